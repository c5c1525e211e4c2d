#include "Tiberlin/CTiberlinImpl.h"

#include "Tiberlin/CParseLargeScreenData.h"
#include "common/design/DesignPluginIds.h"

#include <new>

namespace tiberlin {

int CTiberlinImpl::Release()
{
    delete this;
    return 0;
}

const char* CTiberlinImpl::GetClsid() { return design_ids::kTiberlinClsid; }

bool CTiberlinImpl::QueryInterface(int iid, void** out)
{
    if (out == nullptr)
        return false;
    *out = nullptr;
    if (iid != design_ids::IID_LOGIC_LARGE_SCREEN_DATA)
        return false;
    auto* reader = new (std::nothrow) CParseLargeScreenData();
    if (reader == nullptr)
        return false;
    *out = static_cast<IBaseInterface*>(static_cast<ILogicLargeScreenDataInterface*>(reader));
    return true;
}

}  // namespace tiberlin
