#pragma once
// The stand-in frame's plug-in object: a user-interface plug-in whose modal run is
// the application's main loop. With the controller plug-in loaded its window is the
// controller manager's; otherwise it is the design tool's main window, which hosts
// the designers. Its notification sink takes the panels' notification 6 (read the
// titles again) and 8 (export, handed to the current panel).

#include "common/PluginInterfaces.h"

#include <memory>

class EndRequests;

namespace appframe {

class AppFrameWindow;
class DesignFrameWindow;

inline constexpr const char* CLSID_APP_FRAME = "367C3469-8F0D-4DED-8AB6-4BBA2C0C7A85";

class AppFramePlugin final : public IBaseUIPlugin {
public:
    AppFramePlugin();

    int GetStatus() override { return 0; }
    int Release() override;
    int GetKind() override { return PLUGIN_KIND_UI; }
    // Hears SIGTERM and SIGINT from here on: the open dialogs are closed, then OnEndRequest.
    int Initialize() override;
    const char* GetClsid() override { return CLSID_APP_FRAME; }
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
    DesignFrameWindow* designWindow() const { return m_designWindow.get(); }
    // The design tool's window (made on the first call) and its end.
    DesignFrameWindow& MakeDesignWindow();
    void CloseDesignWindow();
    // True when the controller plug-in is loaded (the controller manager's frame).
    bool HostsController() const;

private:
    // A closing controller manager that does not end within this is ended by its alarm.
    static constexpr unsigned kCloseGraceSeconds = 15;

    ~AppFramePlugin();
    AppFrameWindow* EnsureWindow();
    void OnEndRequest(int signal);

    class Sink;
    IPluginHost* m_host = nullptr;
    std::unique_ptr<AppFrameWindow> m_window;
    std::unique_ptr<DesignFrameWindow> m_designWindow;
    std::unique_ptr<Sink> m_sink;
    std::unique_ptr<EndRequests> m_endRequests;
    bool m_closingDesign = false;
};

}  // namespace appframe
