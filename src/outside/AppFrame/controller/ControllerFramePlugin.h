#pragma once
// The controller manager's main frame as a plug-in of its own: a user-interface
// plug-in whose modal run is the application's main loop, showing the main window
// (AppFrameWindow) in which the controller plug-in's panel is the whole content. It
// runs in the controller manager only; the design tool's frame is the plug-in
// AppFrame.

#include "common/PluginInterfaces.h"

#include <memory>

class EndRequests;

namespace appframe {

class AppFrameWindow;

inline constexpr const char* CLSID_CONTROLLER_FRAME = "237FABFA-0154-4345-880E-B6AEAEFDE893";

class ControllerFramePlugin final : public IBaseUIPlugin {
public:
    ControllerFramePlugin();

    int GetStatus() override { return 0; }
    int Release() override;
    int GetKind() override { return PLUGIN_KIND_UI; }
    // Hears SIGTERM and SIGINT from here on: the open dialogs are closed, then the
    // window ends its loop.
    int Initialize() override;
    const char* GetClsid() override { return CLSID_CONTROLLER_FRAME; }
    bool QueryInterface(int iid, void** out) override;
    void SetHost(IPluginHost* host) override;

    int RunModal() override;
    int Create(HWND parent, int x, int y, int cx, int cy) override;
    void Move(int x, int y, int cx, int cy, bool repaint) override;
    int Hide() override;
    void Destroy() override;

    AppFrameWindow* window() const { return m_window.get(); }
    // The controller manager's window (made on the first call), as its modal run shows it.
    AppFrameWindow& MakeControllerWindow() { return *EnsureWindow(); }

private:
    // A closing controller manager that does not end within this is ended by its alarm.
    static constexpr unsigned kCloseGraceSeconds = 15;

    ~ControllerFramePlugin();
    AppFrameWindow* EnsureWindow();
    void OnEndRequest(int signal);

    IPluginHost* m_host = nullptr;
    std::unique_ptr<AppFrameWindow> m_window;
    std::unique_ptr<EndRequests> m_endRequests;
};

}  // namespace appframe
