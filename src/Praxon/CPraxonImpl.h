#pragma once
#include "common/PluginBase.h"

namespace praxon {

// The plug-in object of the box data plug-in: a service that hands out a new box
// data object per query.
class CPraxonImpl final : public PluginBase<IBasePlugins> {
public:
    CPraxonImpl() = default;
    virtual ~CPraxonImpl() = default;

    int Release() override;
    int GetKind() override { return PLUGIN_KIND_SERVICE; }
    int Initialize() override { return 0; }
    const char* GetClsid() override;
    bool QueryInterface(int iid, void** out) override;
};

}  // namespace praxon
