#pragma once
// The controller plug-in object: a user-interface plug-in that owns the main panel
// (made on first need) and hands out its notification sink and its settings page.

#include "common/HalvernIds.h"
#include "common/PluginInterfaces.h"

#include <memory>

class CMasterControlBoardManPanel;

class CHalvernImpl final : public IBaseUIPlugin {
public:
    CHalvernImpl();

    int GetStatus() override { return m_status; }
    int Release() override;
    int GetKind() override { return PLUGIN_KIND_UI; }
    int Initialize() override;
    const char* GetClsid() override { return HALVERN_PLUGIN_GUID; }
    bool QueryInterface(int iid, void** out) override;
    void SetHost(IPluginHost* host) override;

    int RunModal() override;
    int Create(HWND parent, int x, int y, int cx, int cy) override;
    void Move(int x, int y, int cx, int cy, bool repaint) override;
    int Hide() override;
    void Destroy() override;

    CMasterControlBoardManPanel* Panel() const { return m_panel.get(); }
    ISettingBase* Page() const { return m_page.get(); }

private:
    ~CHalvernImpl();
    CMasterControlBoardManPanel* EnsurePanel();
    ISettingBase* EnsurePage();

    int m_status = 0;
    IPluginHost* m_host = nullptr;
    std::unique_ptr<CMasterControlBoardManPanel> m_panel;
    std::shared_ptr<ISettingBase> m_page;
};
