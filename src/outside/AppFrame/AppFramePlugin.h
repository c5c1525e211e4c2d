#pragma once
// The stand-in frame's plug-in object: a user-interface plug-in whose modal run is
// the application's main loop.

#include "common/PluginInterfaces.h"

#include <memory>

namespace appframe {

class AppFrameWindow;

inline constexpr const char* CLSID_APP_FRAME = "367C3469-8F0D-4DED-8AB6-4BBA2C0C7A85";

class AppFramePlugin final : public IBaseUIPlugin {
public:
    AppFramePlugin();

    int GetStatus() override { return 0; }
    int Release() override;
    int GetKind() override { return PLUGIN_KIND_UI; }
    int Initialize() override { return 0; }
    const char* GetClsid() override { return CLSID_APP_FRAME; }
    bool QueryInterface(int iid, void** out) override;
    void SetHost(IPluginHost* host) override;

    int RunModal() override;
    int Create(HWND parent, int x, int y, int cx, int cy) override;
    void Move(int x, int y, int cx, int cy, bool repaint) override;
    int Hide() override;
    void Destroy() override;

    AppFrameWindow* window() const { return m_window.get(); }

private:
    ~AppFramePlugin();
    AppFrameWindow* EnsureWindow();

    IPluginHost* m_host = nullptr;
    std::unique_ptr<AppFrameWindow> m_window;
};

}  // namespace appframe
