#include "Ulvenor/CUlvenorImpl.h"

#include "Ulvenor/CModuleDesignImpl.h"
#include "Ulvenor/CSocketData.h"
#include "common/design/DesignPluginIds.h"

#include <new>

namespace ulvenor {

int CUlvenorImpl::Release()
{
    delete this;
    return 0;
}

const char* CUlvenorImpl::GetClsid() { return design_ids::kUlvenorClsid; }

bool CUlvenorImpl::QueryInterface(int iid, void** out)
{
    if (out == nullptr)
        return false;
    *out = nullptr;
    if (iid == design_ids::IID_SOCKET_DESIGN) {
        auto* socket = new (std::nothrow) CSocketData();
        if (socket == nullptr)
            return false;
        *out = static_cast<IBaseInterface*>(static_cast<ISocketDesign*>(socket));
        return true;
    }
    if (iid == design_ids::IID_MODULE_LED_LAYOUT) {
        auto* module = new (std::nothrow) CModuleDesignImpl();
        if (module == nullptr)
            return false;
        *out = static_cast<IBaseInterface*>(static_cast<IModuleLedLayoutInterface*>(module));
        return true;
    }
    return false;
}

}  // namespace ulvenor
