#pragma once
#include "common/design/DesignPluginIds.h"
#include "common/design/lib/CDesignServicePlugin.h"

namespace praxon {

// The plug-in object of the box data plug-in: a service that hands out a new box
// data object per query.
class CPraxonImpl final : public design::CDesignServicePlugin<CPraxonImpl> {
public:
    static constexpr const char* kClsid = design_ids::kPraxonClsid;

    CPraxonImpl() = default;
    virtual ~CPraxonImpl() = default;

    bool QueryInterface(int iid, void** out) override;
};

}  // namespace praxon
