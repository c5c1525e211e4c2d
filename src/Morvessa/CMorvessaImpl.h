#pragma once
#include "common/PluginBase.h"

namespace morvessa {

// The plug-in object of the physical-screen data plug-in: a service that hands out
// a new physical-screen reader per query.
class CMorvessaImpl final : public PluginBase<IBasePlugins> {
public:
    CMorvessaImpl() = default;
    virtual ~CMorvessaImpl() = default;

    int Release() override;
    int GetKind() override { return PLUGIN_KIND_SERVICE; }
    int Initialize() override { return 0; }
    const char* GetClsid() override;
    bool QueryInterface(int iid, void** out) override;
};

}  // namespace morvessa
