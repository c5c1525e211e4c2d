#include "Ulvenor/CUlvenorImpl.h"

#include "Ulvenor/CModuleDesignImpl.h"
#include "Ulvenor/CSocketData.h"
#include "common/design/DesignPluginIds.h"

namespace ulvenor {

bool CUlvenorImpl::QueryInterface(int iid, void** out)
{
    if (out == nullptr)
        return false;
    *out = nullptr;
    if (iid == design_ids::IID_SOCKET_DESIGN)
        return HandOutNew<ISocketDesign, CSocketData>(out);
    if (iid == design_ids::IID_MODULE_LED_LAYOUT)
        return HandOutNew<IModuleLedLayoutInterface, CModuleDesignImpl>(out);
    return false;
}

}  // namespace ulvenor
