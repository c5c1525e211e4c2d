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
    if (out)
        *out = nullptr;
    if (iid != IID_TRACE)
        return false;
    if (m_writer)
        return ServeObject<IQuibTraceInterface>(m_writer, out);
    return ServeObject<IQuibTraceInterface>(m_writer, out, IsTraceActive(platform::ProgramFolder()));
}

}  // namespace lunthrop
