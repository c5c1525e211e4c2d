#pragma once
#include "common/PluginBase.h"

namespace tiberlin {

// The plug-in object of the large-screen data plug-in: a service that hands out a
// new large-screen reader per query.
class CTiberlinImpl final : public PluginBase<IBasePlugins> {
public:
    CTiberlinImpl() = default;
    virtual ~CTiberlinImpl() = default;

    int Release() override;
    int GetKind() override { return PLUGIN_KIND_SERVICE; }
    int Initialize() override { return 0; }
    const char* GetClsid() override;
    bool QueryInterface(int iid, void** out) override;
};

}  // namespace tiberlin
