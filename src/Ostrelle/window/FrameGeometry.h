#pragma once
// The frameless main frame's maximised and normal geometry: maximised, it covers its
// screen's available area (the desktop's panels and task bars stay visible), taken
// by the frame itself, since a window manager need not maximise a frameless window
// and may not be there at all; leaving the state, it takes back the size it had.

#include <QRect>

#include <functional>

class QScreen;
class QWidget;

namespace ostrelle {

class CFrameGeometry {
public:
    explicit CFrameGeometry(QWidget& frame) : m_frame(frame) {}

    // Where the screen's available area comes from (the screen's own by default).
    void SetWorkAreaSource(std::function<QRect(const QScreen&)> source) { m_workArea = std::move(source); }
    // The frame's window state changed from `old` (its change event).
    void StateChanged(Qt::WindowStates old);

private:
    void ApplyMaximisedGeometry();
    void RestoreNormalGeometry();

    QWidget& m_frame;
    QRect m_restoreGeometry;  // where Restore takes the maximised frame back to
    std::function<QRect(const QScreen&)> m_workArea;
};

}  // namespace ostrelle
