#pragma once
// The property panel plug-in object: a user-interface plug-in that serves its panel
// as IShowProperty, INotifySink and IDockBarCtrlBase, the panel made on first demand.

#include "common/PluginBase.h"

#include <memory>

namespace silvaro {

class CPropertyPanel;

class CSilvaroImpl final : public PluginBase<IBaseUIPlugin> {
public:
    CSilvaroImpl();
    ~CSilvaroImpl();

    int Release() override;
    int GetKind() override { return PLUGIN_KIND_UI; }
    int Initialize() override { return 0; }
    const char* GetClsid() override;
    bool QueryInterface(int iid, void** out) override;
    int RunModal() override { return 0; }
    int Create(HWND parent, int x, int y, int cx, int cy) override;
    void Move(int x, int y, int cx, int cy, bool repaint) override;
    int Hide() override;
    void Destroy() override;

    // Null until first needed.
    CPropertyPanel* Panel() const { return m_panel.get(); }

private:
    CPropertyPanel& EnsurePanel();

    std::unique_ptr<CPropertyPanel> m_panel;
};

}  // namespace silvaro
