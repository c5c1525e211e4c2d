#pragma once
// The property panel window: the grid view over the panel's rows, docked into the
// solution editor (IDockBarCtrlBase, panel 4097) and driven by it (IShowProperty).
// One object answers the three interfaces; it belongs to the plug-in object, so the
// interfaces' Release does nothing.

#include "Silvaro/PanelCore.h"
#include "common/IDockBarCtrlBase.h"
#include "common/IShowProperty.h"

#include <QWidget>

#include <memory>
#include <string>

namespace propgrid {
class PropertyGridView;
}

namespace silvaro {

class PanelDialogs;

class CPropertyPanel final : public QWidget, public INotifySink, public IDockBarCtrlBase, public IShowProperty {
public:
    static constexpr int kGridId = 1101;
    static constexpr int kControlId = 4096;

    // `services` null: the Qt dialogs.
    explicit CPropertyPanel(IPanelServices* services = nullptr);
    ~CPropertyPanel() override;

    PanelCore& Core() { return *m_core; }
    // Null until the window was created.
    propgrid::PropertyGridView* View() const { return m_view; }

    // IBaseInterface (shared by the three interfaces)
    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    // INotifySink: the panel handles no notification.
    int OnNotify(int msg, WPARAM wparam, LPARAM lparam) override;
    // IDockBarCtrlBase
    const wchar_t* GetIconPath() override;
    const wchar_t* GetTitle() override;
    bool IsDockable() override { return true; }
    int InitContent() override;
    int Create(HWND parent, int x, int y, int cx, int cy) override;
    int Hide() override;
    void Move(int x, int y, int cx, int cy, bool repaint) override;
    int GetPanelId() override { return DOCK_PANEL_PROPERTIES; }
    bool GetFlag() override { return m_shown; }
    bool SetFlag(bool shown) override;
    // IShowProperty
    bool ShowProperty(IProperty* object, int mask) override;
    void SetCurrent(IProperty* object) override;
    bool UpdateProperty(IProperty* object, int mask) override;

    // The window as the plug-in object creates it (no focus taken).
    int CreateWindow(QWidget* parent, int x, int y, int cx, int cy, bool focus);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<PanelDialogs> m_ownServices;
    std::unique_ptr<PanelCore> m_core;
    propgrid::PropertyGridView* m_view = nullptr;
    std::wstring m_title;
    std::wstring m_iconPath;
    bool m_shown = false;
    bool m_created = false;
};

}  // namespace silvaro
