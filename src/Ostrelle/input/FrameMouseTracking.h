#pragma once
// What the frameless main window does with the mouse: the button under the pointer
// (hover look and tip), the pressed look while the left button is held, the
// button's action when it is released over it, dragging the volume thumb, moving
// the window by an empty spot and resizing it from its 3-pixel edges. A state
// machine over the skin model; the window hands it its mouse messages.
//
//   Idle --over a button--> Hot --press--> Pressed inside <--> Pressed outside
//     \--press elsewhere or on an edge--> Frame drag --release--> Idle

#include "Ostrelle/skin/FrameButtonStates.h"
#include "Ostrelle/skin/IFrameSkinHost.h"
#include "Ostrelle/skin/SkinModel.h"

#include <QPoint>

namespace ostrelle {

class CFrameMouseTracking {
public:
    CFrameMouseTracking(FrameSkin& skin, CFrameButtonStates& buttons, IFrameSkinHost& host)
        : m_skin(skin), m_buttons(buttons), m_host(host)
    {
    }

    void OnMouseMove(int flags, QPoint point);
    void OnLButtonDown(int flags, QPoint point);
    void OnLButtonUp(int flags, QPoint point);
    // The pointer left the window.
    void OnMouseLeave();

    // Without the left button: the command id under the point, or -1. With it held:
    // tracks the pressed button and returns its id while the point is on it.
    int HitTestButton(int flags, QPoint point);
    // Ends a press and carries out the button's action; 0.
    int ReleaseButton(QPoint point);
    // The press of the hot button.
    void PressButton(QPoint point);

    int HotButton() const { return m_nHotButton; }
    // After a command: the hot button loses its look and is hot no more; with
    // `pressedToo` no button stays pressed either.
    void ResetHotButton(bool pressedToo);
    int PressedButton() const { return m_nPressedButton; }
    int FrameZone() const { return m_nFrameZone; }
    bool FrameDragging() const { return m_bFrameDragging; }

private:
    int HitTestFree(QPoint point);
    void TrackPressed(QPoint point);
    void DragFrame(QPoint point);
    QRect Rect(const SkinButton& button) const;
    bool Contains(const SkinButton& button, QPoint point) const;
    void SetCursorZone(int zone);

    FrameSkin& m_skin;
    CFrameButtonStates& m_buttons;
    IFrameSkinHost& m_host;
    int m_nHotButton = -1;
    int m_nPressedButton = -1;
    int m_nFrameZone = 0;
    bool m_bFrameDragging = false;
    QPoint m_ptLastMouse;
};

}  // namespace ostrelle
