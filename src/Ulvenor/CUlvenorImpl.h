#pragma once
#include "common/PluginBase.h"

namespace ulvenor {

// The plug-in object of the module data plug-in: a service that hands out a new
// module data object or socket file object per query.
class CUlvenorImpl final : public PluginBase<IBasePlugins> {
public:
    CUlvenorImpl() = default;
    virtual ~CUlvenorImpl() = default;

    int Release() override;
    int GetKind() override { return PLUGIN_KIND_SERVICE; }
    int Initialize() override { return 0; }
    const char* GetClsid() override;
    bool QueryInterface(int iid, void** out) override;
};

}  // namespace ulvenor
