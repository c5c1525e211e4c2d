#pragma once
// The left-hand dock area of the solution editor: at creation it collects every
// user-interface plug-in's dock bar (IDockBarCtrlBase, IsDockable) through the host,
// in the host's order, and shows them one at a time. A 20-pixel title band on top
// shows the current panel's title, the panel fills the area below, and a 20-pixel tab
// strip (one tab per panel) takes the bottom edge while more than one panel is shown.
// The panels belong to their plug-ins; the manager never releases them.

#include "common/IDockBarCtrlBase.h"

#include <QColor>
#include <QFont>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QTabBar;

namespace dunmoray {

class CDockPanelManCtrl final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kControlId = 4098;
    static constexpr int kTabStripId = 12289;
    static constexpr int kBand = 20;

    CDockPanelManCtrl();
    ~CDockPanelManCtrl() override;

    // Creates the window in `parent` and docks the panels; true when it exists.
    bool Create(QWidget* parent, const QRect& rect);

    int CountShownPanels() const;
    // Shows or hides the panel with that id; answers CountShownPanels afterwards.
    int ShowPanel(int panelId, bool show);
    bool IsPanelShown(int panelId) const;
    // Brings the property panel's tab to the front.
    void ActivatePropertyPanel();
    // A panel's title changed.
    void OnPanelTitleChanged(IDockBarCtrlBase* panel);
    // The manager became active or inactive (its window or a child took or lost the
    // focus).
    void OnActivityChanged(bool active);

    // The title shortened with "..." to fit `width` pixels.
    static std::wstring ShortenTitle(const std::wstring& text, int width,
                                     const std::function<int(const std::wstring&)>& measure);

    const std::vector<IDockBarCtrlBase*>& Panels() const { return m_panels; }
    IDockBarCtrlBase* CurrentPanel() const;
    QTabBar* TabStrip() const { return m_tabs; }
    bool IsActive() const { return m_active; }
    // The text the title band shows now, and its colour.
    std::wstring BandText() const;
    QColor BandTextColor() const;
    // How many size messages were posted (each lays the area out again).
    int PostedSizes() const { return m_postedSizes; }
    // Lays the area out as a size change does.
    void Relayout();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void CollectPanels();
    void OnTabSelected(int index);
    void SelectPanelTab(IDockBarCtrlBase* panel);
    void PostSize();
    HWND Handle();

    QTabBar* m_tabs = nullptr;
    QColor m_activeColor {211, 211, 211};
    QColor m_inactiveColor {211, 211, 211};
    QFont m_font;
    std::vector<IDockBarCtrlBase*> m_panels;
    bool m_active = false;
    bool m_selecting = false;
    int m_postedSizes = 0;
    QMetaObject::Connection m_focusWatch;
};

}  // namespace dunmoray
