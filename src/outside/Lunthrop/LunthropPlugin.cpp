#include "outside/Lunthrop/LunthropPlugin.h"

#include "outside/Lunthrop/TraceActivation.h"
#include "platform/Folders.h"

namespace lunthrop {

int LunthropPlugin::Release()
{
    delete this;
    return 0;
}

bool LunthropPlugin::QueryInterface(int iid, void** out)
{
    return AnswerQuery(iid, out, ServeInterface<IQuibTraceInterface>(IID_TRACE, [this] {
                           return EnsureObject(m_writer, IsTraceActive(platform::ProgramFolder()));
                       }));
}

}  // namespace lunthrop
