#pragma once
// `CElsmoorImpl`: the slide-show plug-in object, serving its one player.

#include "Elsmoor/SlideShowPlayImpl.h"
#include "common/PluginBase.h"

#include <memory>

namespace elsmoor {

class CElsmoorImpl final : public PluginBase<IBaseUIPlugin> {
public:
    int Release() override;
    int GetKind() override { return PLUGIN_KIND_SERVICE; }
    int Initialize() override { return 0; }
    const char* GetClsid() override;
    // IID_SLIDE_SHOW_PLAY makes the player if needed; IID_NOTIFY_SINK answers it
    // once made; other ids answer false with a null object.
    bool QueryInterface(int iid, void** out) override;
    int RunModal() override { return 0; }
    // The show windows live inside the items' windows: the plug-in's own window is
    // only the player.
    int Create(HWND parent, int x, int y, int cx, int cy) override;
    void Move(int, int, int, int, bool) override {}
    int Hide() override { return 0; }
    void Destroy() override;

private:
    bool MakePlayer();

    std::unique_ptr<ISlideShowPlayImpl> m_player;
};

}  // namespace elsmoor
