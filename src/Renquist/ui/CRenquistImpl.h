#pragma once
// The plug-in object of the physical-screen designer: it hands the design tool the
// document panel (as panel and as notification sink) and the toolbar. The panel's
// window lives as every designer's child panel does (ChildPanel.h).

#include "common/PluginBase.h"
#include "common/widgets/ChildPanel.h"

#include <QWidget>

#include <memory>

namespace renquist {

class PhysicsScreenPanel;
class PhysicsScreenToolbar;

class CRenquistImpl final : public PluginBase<IBaseUIPlugin> {
public:
    static constexpr const char* kClsid = "5C7AD3F1-4756-46b0-9A49-E6F7A2D4C26C";

    CRenquistImpl();
    ~CRenquistImpl();

    int Release() override;
    int GetKind() override { return PLUGIN_KIND_UI; }
    int Initialize() override { return 0; }
    const char* GetClsid() override { return kClsid; }
    bool QueryInterface(int iid, void** out) override;
    int RunModal() override;
    int Create(HWND parent, int x, int y, int cx, int cy) override;
    void Move(int x, int y, int cx, int cy, bool repaint) override;
    int Hide() override;
    void Destroy() override;

    PhysicsScreenPanel* Panel();
    PhysicsScreenToolbar* Toolbar();

private:
    // The toolbar goes after the panel, which registered its buttons with it.
    std::unique_ptr<PhysicsScreenToolbar> m_toolbar;
    std::unique_ptr<PhysicsScreenPanel> m_panel;
    // The panel's window goes first: the panel keeps only a guarded pointer to it.
    ChildPanel<QWidget> m_window;
};

}  // namespace renquist
