#pragma once
// `CWintrelImpl`: the clock plug-in object. Every query for IID_DATE_TIME_PLAY makes
// a new clock player, which its caller owns until Release.

#include "common/PluginBase.h"

namespace wintrel {

class CWintrelImpl final : public PluginBase<IBaseUIPlugin> {
public:
    int Release() override;
    int GetKind() override { return PLUGIN_KIND_SERVICE; }
    int Initialize() override { return 0; }
    const char* GetClsid() override;
    // Unknown interface ids (and allocation failure) answer false with a null object.
    bool QueryInterface(int iid, void** out) override;

    // No window of its own: these only answer.
    int RunModal() override { return 0; }
    int Create(HWND, int, int, int, int) override { return 0; }
    void Move(int, int, int, int, bool) override {}
    int Hide() override { return 0; }
    void Destroy() override {}
};

}  // namespace wintrel
