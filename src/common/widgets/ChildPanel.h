#pragma once
// The life of a designer's panel as a child of one of the host's windows, the same
// for every designer and editor of the design tool:
//
//   - the panel is made on first need and kept for the plug-in's life;
//   - Create puts it into the host's window at the place given and shows it;
//   - ShowAlone shows it as a window of its own, which counts as a window of the host's;
//   - Move places it, Hide hides it (both only while it is in a window);
//   - Destroy hides it and takes it out of the host's window: its document stays, and
//     a later Create shows it again in whatever window the host gives;
//   - a panel that the host's window deleted with itself is forgotten, never deleted
//     a second time.
//
// A panel with ShowPanel(bool) is shown and hidden through it (it may show or hide
// windows of its own beside it); any other through setVisible.

#include "platform/WindowHandle.h"

#include <QObject>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

template <typename Panel>
class ChildPanel {
public:
    using Factory = std::function<std::unique_ptr<Panel>()>;

    explicit ChildPanel(Factory make) : m_make(std::move(make)) {}
    ~ChildPanel() { Reset(); }
    ChildPanel(const ChildPanel&) = delete;
    ChildPanel& operator=(const ChildPanel&) = delete;

    Panel* Get() const { return m_panel.get(); }
    // The panel, made when there is none yet (null when the factory makes none).
    Panel* Ensure()
    {
        if (!m_panel && m_make) {
            m_panel = m_make();
            if (m_panel)
                m_forget = QObject::connect(m_panel.get(), &QObject::destroyed, [this] {
                    (void)m_panel.release();
                    m_inWindow = false;
                });
        }
        return m_panel.get();
    }
    // True from Create to Destroy: the panel is in a window of the host's.
    bool InWindow() const { return m_inWindow && m_panel; }

    // The panel shown in `parent` at the rectangle; null when there is none.
    Panel* Create(HWND parent, int x, int y, int cx, int cy)
    {
        Panel* panel = Ensure();
        if (!panel)
            return nullptr;
        QWidget* window = platform::ToWidget(parent);
        if (panel->parentWidget() != window)
            panel->setParent(window, Qt::Widget);
        m_inWindow = true;
        panel->setGeometry(x, y, cx, cy);
        Show(*panel, true);
        return panel;
    }
    // The panel shown as a window of its own (the plug-in run on its own): it counts
    // as in a window until Destroy.
    Panel* ShowAlone()
    {
        Panel* panel = Ensure();
        if (!panel)
            return nullptr;
        if (panel->parentWidget())
            panel->setParent(nullptr);
        m_inWindow = true;
        Show(*panel, true);
        return panel;
    }
    void Move(int x, int y, int cx, int cy, bool repaint)
    {
        if (!InWindow())
            return;
        m_panel->setGeometry(x, y, cx, cy);
        if (repaint)
            m_panel->update();
    }
    void Hide()
    {
        if (m_panel)
            Show(*m_panel, false);
    }
    void Destroy()
    {
        if (!m_panel)
            return;
        Show(*m_panel, false);
        m_panel->setParent(nullptr);
        m_inWindow = false;
    }
    // Deletes the panel (the plug-in's release).
    void Reset()
    {
        if (m_panel)
            QObject::disconnect(m_forget);
        m_panel.reset();
        m_inWindow = false;
    }

private:
    static void Show(Panel& panel, bool show)
    {
        if constexpr (requires { panel.ShowPanel(show); })
            panel.ShowPanel(show);
        else
            panel.setVisible(show);
    }

    Factory m_make;
    std::unique_ptr<Panel> m_panel;
    QMetaObject::Connection m_forget;
    bool m_inWindow = false;
};
