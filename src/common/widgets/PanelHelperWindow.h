#pragma once
// A helper window that floats over the design tool's whole frame (the box's HUB plug
// popup, the hub's address window) and belongs to one panel: it goes while the
// panel is hidden (another tab is shown) and comes back with the panel when it was
// up. The panel forwards its show and hide events; the window itself stays the
// panel's to make and delete.

#include <QPointer>
#include <QWidget>

class PanelHelperWindow {
public:
    void Set(QWidget* window)
    {
        m_window = window;
        m_hiddenWithPanel = false;
    }
    QWidget* Window() const { return m_window.data(); }

    void PanelHidden()
    {
        if (m_window && m_window->isVisible()) {
            m_window->hide();
            m_hiddenWithPanel = true;
        }
    }
    // `mayShow`: the panel's page that the window belongs to is the one shown.
    void PanelShown(bool mayShow = true)
    {
        if (m_window && m_hiddenWithPanel && mayShow)
            m_window->show();
        m_hiddenWithPanel = false;
    }

private:
    QPointer<QWidget> m_window;
    bool m_hiddenWithPanel = false;
};
