#pragma once
// The player's main plug-in: the host runs the whole player inside its RunModal.
// It serves the frame's notification sink (IID_NOTIFY_SINK) from the frame core,
// which exists from the first need of the frame until the plug-in is released; the
// window itself is made on the user-interface thread by RunModal or Create.
//
// It also serves the frame's page of the settings dialog (IID_SETTING_BASE), made on
// the first query.

#include "Ostrelle/window/FramePrompts.h"
#include "common/PluginBase.h"

#include <functional>
#include <memory>
#include <mutex>

namespace ostrelle {

class CFrameCore;
class CMainFrame;
class CMainFrmSettingDlg;
class IControllerManager;

class COstrelleImpl final : public PluginBase<IBaseUIPlugin> {
public:
    COstrelleImpl();

    int Release() override;
    int GetKind() override { return PLUGIN_KIND_UI; }
    int Initialize() override { return 0; }
    const char* GetClsid() override;
    bool QueryInterface(int iid, void** out) override;

    // -1 when the frame cannot be had; otherwise the dialog's result.
    int RunModal() override;
    int Create(HWND parent, int x, int y, int cx, int cy) override;
    void Move(int x, int y, int cx, int cy, bool repaint) override;
    int Hide() override;
    void Destroy() override;

    CFrameCore* Core();
    CMainFrame* Frame() const { return m_frame.get(); }
    // Tests give the core a controller manager of their own; by default it is the
    // program of the program folder.
    using ManagerFactory = std::function<std::unique_ptr<IControllerManager>()>;
    void SetControllerManagerFactory(ManagerFactory factory) { m_managerFactory = std::move(factory); }
    // Runs once the window exists, before the modal loop (tests drive the window here).
    void SetBeforeModalLoop(std::function<void(CMainFrame&)> hook) { m_beforeModal = std::move(hook); }

private:
    ~COstrelleImpl();
    CFrameCore* EnsureCore();
    CMainFrame* EnsureFrame();
    CMainFrmSettingDlg* EnsurePage();

    ManagerFactory m_managerFactory;
    std::function<void(CMainFrame&)> m_beforeModal;
    // The first query for the sink may come from the bus's worker while the
    // user-interface thread runs RunModal: the core is made once, under this lock.
    std::mutex m_coreMutex;
    std::unique_ptr<CFrameCore> m_core;
    std::unique_ptr<CMainFrame> m_frame;
    CMessageBoxPrompts m_pagePrompts;
    std::unique_ptr<CMainFrmSettingDlg> m_page;
};

}  // namespace ostrelle
