#pragma once
// The solution editor's plug-in object: it serves the editor's control interface
// (IID_LAYOUT_CONTROL, and as its notification sink), the play-settings page
// (IID_SETTING_BASE) and the solution tree's dock bar (IID_DOCK_BAR), and creates
// the editor's panel inside the window the host gives it.

#include "common/PluginBase.h"

#include <memory>

class CLayoutMainPanelDlg;
namespace dunmoray {
class EditorViewServices;
}

constexpr const char* CLSID_DUNMORAY = "5F2E4C5B-1324-4c2a-9FEE-CC690A4574D8";

class CDunmorayImpl final : public PluginBase<IBaseUIPlugin> {
public:
    CDunmorayImpl();
    ~CDunmorayImpl();

    int Release() override;
    int GetKind() override { return PLUGIN_KIND_UI; }
    int Initialize() override { return 0; }
    const char* GetClsid() override { return CLSID_DUNMORAY; }
    bool QueryInterface(int iid, void** out) override;
    int RunModal() override;
    int Create(HWND parent, int x, int y, int cx, int cy) override;
    void Move(int x, int y, int cx, int cy, bool repaint) override;
    int Hide() override;
    void Destroy() override;

    CLayoutMainPanelDlg* Panel();
    dunmoray::EditorViewServices* Views();

private:
    std::unique_ptr<dunmoray::EditorViewServices> m_views;  // outlives the panel
    std::unique_ptr<CLayoutMainPanelDlg> m_panel;
};
