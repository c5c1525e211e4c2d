/*
 * Answers each interface query with a newly made object: a CSocketData for the socket design id, a
 * CModuleDesignImpl for the LED layout id.
 */
#include "Ulvenor/CUlvenorImpl.h"

#include "Ulvenor/CModuleDesignImpl.h"
#include "Ulvenor/CSocketData.h"
#include "common/design/DesignPluginIds.h"

namespace ulvenor {

bool CUlvenorImpl::QueryInterface(int iid, void** out)
{
    return AnswerQuery(iid, out, ServeNew<ISocketDesign, CSocketData>(design_ids::IID_SOCKET_DESIGN),
                       ServeNew<IModuleLedLayoutInterface, CModuleDesignImpl>(design_ids::IID_MODULE_LED_LAYOUT));
}

}  // namespace ulvenor
