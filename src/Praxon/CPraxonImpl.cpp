#include "Praxon/CPraxonImpl.h"

#include "Praxon/CBoxDesignDataImpl.h"
#include "common/design/DesignPluginIds.h"

namespace praxon {

bool CPraxonImpl::QueryInterface(int iid, void** out)
{
    if (out == nullptr)
        return false;
    *out = nullptr;
    if (iid != design_ids::IID_BOX_DESIGN_DATA)
        return false;
    return HandOutNew<IBoxDesignDataInterface, CBoxDesignDataImpl>(out);
}

}  // namespace praxon
