/*
 * Answers a query for the large-screen data interface with a new reader, the one interface this
 * plug-in registers here.
 */
#include "Tiberlin/CTiberlinImpl.h"

#include "Tiberlin/CParseLargeScreenData.h"
#include "common/design/DesignPluginIds.h"

namespace tiberlin {

bool CTiberlinImpl::QueryInterface(int iid, void** out)
{
    return AnswerQuery(
        iid, out,
        ServeNew<ILogicLargeScreenDataInterface, CParseLargeScreenData>(design_ids::IID_LOGIC_LARGE_SCREEN_DATA));
}

}  // namespace tiberlin
