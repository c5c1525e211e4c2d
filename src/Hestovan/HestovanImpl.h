#pragma once
// `CHestovanImpl`: the countdown plug-in object. Every query for IID_CAL_TIME makes a
// new countdown player, which its caller owns until Release.

#include "common/PluginBase.h"

namespace hestovan {

class CHestovanImpl final : public PluginBase<IBasePlugins> {
public:
    int Release() override;
    int GetKind() override { return PLUGIN_KIND_SERVICE; }
    int Initialize() override { return 0; }
    const char* GetClsid() override;
    // Unknown interface ids (and allocation failure) answer false with a null object.
    bool QueryInterface(int iid, void** out) override;
};

}  // namespace hestovan
