#include "Tiberlin/CTiberlinImpl.h"

#include "Tiberlin/CParseLargeScreenData.h"
#include "common/design/DesignPluginIds.h"

namespace tiberlin {

bool CTiberlinImpl::QueryInterface(int iid, void** out)
{
    if (out == nullptr)
        return false;
    *out = nullptr;
    if (iid != design_ids::IID_LOGIC_LARGE_SCREEN_DATA)
        return false;
    return HandOutNew<ILogicLargeScreenDataInterface, CParseLargeScreenData>(out);
}

}  // namespace tiberlin
