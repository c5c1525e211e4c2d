/*
 * Answers a query for IID_BOX_DESIGN_DATA with a new CBoxDesignDataImpl, which the caller must
 * release.
 */
#include "Praxon/CPraxonImpl.h"

#include "Praxon/CBoxDesignDataImpl.h"
#include "common/design/DesignPluginIds.h"

namespace praxon {

bool CPraxonImpl::QueryInterface(int iid, void** out)
{
    return AnswerQuery(iid, out,
                       ServeNew<IBoxDesignDataInterface, CBoxDesignDataImpl>(design_ids::IID_BOX_DESIGN_DATA));
}

}  // namespace praxon
