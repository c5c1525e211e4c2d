#pragma once
// The design tool's stand-in frame as a plug-in: a user-interface plug-in whose modal
// run is the application's main loop, showing the design tool's main window, which
// hosts the designers. Its notification sink takes the panels' notification 6 (read
// the titles again) and 8 (export, handed to the current panel). It runs in the
// design tool only; the controller manager's frame is the plug-in ControllerFrame
// (controller/ControllerFramePlugin.h).

#include "common/PluginInterfaces.h"

#include <memory>

class EndRequests;

namespace appframe {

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
    // The design tool's window is the application's own: it is never made a child
    // window of another (Create answers 0).
    int Create(HWND parent, int x, int y, int cx, int cy) override;
    void Move(int x, int y, int cx, int cy, bool repaint) override;
    int Hide() override;
    void Destroy() override;

    DesignFrameWindow* designWindow() const { return m_designWindow.get(); }
    // The design tool's window (made on the first call) and its end.
    DesignFrameWindow& MakeDesignWindow();
    void CloseDesignWindow();

private:
    // A closing design tool that does not end within this is ended by its alarm.
    static constexpr unsigned kCloseGraceSeconds = 15;

    ~AppFramePlugin();
    void OnEndRequest(int signal);

    class Sink;
    IPluginHost* m_host = nullptr;
    std::unique_ptr<DesignFrameWindow> m_designWindow;
    std::unique_ptr<Sink> m_sink;
    std::unique_ptr<EndRequests> m_endRequests;
    bool m_closingDesign = false;
};

}  // namespace appframe
