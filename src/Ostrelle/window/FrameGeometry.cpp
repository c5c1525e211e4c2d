#include "Ostrelle/window/FrameGeometry.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace ostrelle {

void CFrameGeometry::StateChanged(Qt::WindowStates old)
{
    if (m_frame.isMinimized())
        return;
    if (m_frame.isMaximized()) {
        // The size to come back to, as it was when the state changed (before the
        // frame took the available area).
        if (!(old & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            m_restoreGeometry = m_frame.normalGeometry();
        ApplyMaximisedGeometry();
    } else if (old & Qt::WindowMaximized) {
        RestoreNormalGeometry();
    }
}

void CFrameGeometry::ApplyMaximisedGeometry()
{
    // Maximised, the frame covers its screen's available area: the desktop's panels
    // and task bars stay visible. The frame is frameless and draws its own caption
    // band and border, so there is no caption or dialog frame of the window manager
    // to add to the height. The native window is resized: a widget geometry change
    // outside a window-state change would count as leaving the maximised state.
    QWindow* window = m_frame.windowHandle();
    const QScreen* frameScreen = m_frame.screen();
    if (!window || !frameScreen)
        return;
    const QRect area = m_workArea ? m_workArea(*frameScreen) : frameScreen->availableGeometry();
    if (m_frame.geometry() != area)
        window->setGeometry(area);
}

void CFrameGeometry::RestoreNormalGeometry()
{
    // The frame took its maximised size itself (a window manager need not maximise
    // a frameless window, and may not be there at all): leaving the state, it takes
    // back the size it had before, which no one else would give it back.
    QWindow* window = m_frame.windowHandle();
    if (window && m_restoreGeometry.isValid() && m_frame.geometry() != m_restoreGeometry)
        window->setGeometry(m_restoreGeometry);
}

}  // namespace ostrelle
