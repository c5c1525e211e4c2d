#pragma once
// The large-screen designer's plug-in object. It makes its document panel and
// toolbar on demand and owns them:
//   IID_DESIGN_UI_PLUGIN  the panel, only while its window exists (after Create);
//   IID_NOTIFY_SINK       the panel, made without a window when missing;
//   IID_DESIGN_TOOLBAR    the toolbar, made on the first query.

#include "common/PluginInterfaces.h"

#include <memory>

namespace vesperon {

class LargeScreenPanel;
class LargeScreenToolbar;

class CVesperonImpl final : public IBaseUIPlugin {
public:
    CVesperonImpl();

    int GetStatus() override { return 0; }
    int Release() override;
    int GetKind() override { return PLUGIN_KIND_UI; }
    int Initialize() override { return 0; }
    const char* GetClsid() override;
    bool QueryInterface(int iid, void** out) override;
    void SetHost(IPluginHost* host) override;

    int RunModal() override;
    int Create(HWND parent, int x, int y, int cx, int cy) override;
    void Move(int x, int y, int cx, int cy, bool repaint) override;
    int Hide() override;
    void Destroy() override;

    LargeScreenPanel* Panel() const { return m_panel.get(); }
    LargeScreenToolbar* Toolbar() const { return m_toolbar.get(); }

private:
    ~CVesperonImpl();
    LargeScreenPanel& EnsurePanel();
    LargeScreenToolbar& EnsureToolbar();

    // The panel goes first: its buttons live on the toolbar.
    std::unique_ptr<LargeScreenToolbar> m_toolbar;
    std::unique_ptr<LargeScreenPanel> m_panel;
    bool m_windowCreated = false;
};

}  // namespace vesperon
