#include "outside/Lunthrop/LunthropPlugin.h"

#include "outside/Lunthrop/TraceActivation.h"

namespace lunthrop {

int LunthropPlugin::Release()
{
    delete this;
    return 0;
}

bool LunthropPlugin::QueryInterface(int iid, void** out)
{
    return AnswerQuery(iid, out, ServeInterface<IQuibTraceInterface>(IID_TRACE, [this] {
                           return EnsureObject(m_writer, IsTraceActive(Host()));
                       }));
}

}  // namespace lunthrop
