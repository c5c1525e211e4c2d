#include "Praxon/CPraxonImpl.h"

#include "Praxon/CBoxDesignDataImpl.h"
#include "common/design/DesignPluginIds.h"

#include <new>

namespace praxon {

int CPraxonImpl::Release()
{
    delete this;
    return 0;
}

const char* CPraxonImpl::GetClsid() { return design_ids::kPraxonClsid; }

bool CPraxonImpl::QueryInterface(int iid, void** out)
{
    if (out == nullptr)
        return false;
    *out = nullptr;
    if (iid != design_ids::IID_BOX_DESIGN_DATA)
        return false;
    auto* box = new (std::nothrow) CBoxDesignDataImpl();
    if (box == nullptr)
        return false;
    *out = static_cast<IBaseInterface*>(static_cast<IBoxDesignDataInterface*>(box));
    return true;
}

}  // namespace praxon
