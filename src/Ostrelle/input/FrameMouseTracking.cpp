/*
 * Turns the mouse events of the frameless window into button looks, menu openings, commands and
 * window drags. A move finds what lies under the pointer and records it as the hot button or the
 * frame zone; a press uses that record either to press the button or to start a drag; a release
 * acts only when the pressed button is still the hot one. In the hot and pressed fields -1 stands
 * for none. Hit tests and looks both work on the shared skin model, while the host supplies the
 * window and playback state and carries out the commands.
 */
#include "Ostrelle/input/FrameMouseTracking.h"

#include "Ostrelle/input/FrameDragGeometry.h"
#include "Ostrelle/skin/FramePainter.h"
#include "Ostrelle/skin/MenuBarLayout.h"

#include <algorithm>
#include <cstdio>

namespace ostrelle {

namespace {

bool InRect(int left, int top, int right, int bottom, QPoint p)
{
    return p.x() >= left && p.x() < right && p.y() >= top && p.y() < bottom;
}

bool IsCaptionOrNavigation(int id)
{
    switch (id) {
    case ID_MINIMIZE: case ID_RESTORE: case ID_MAXIMIZE: case ID_CLOSE:
    case ID_BACK: case ID_BACK_HISTORY: case ID_FORWARD: case ID_FORWARD_HISTORY: case ID_UP:
        return true;
    default:
        return false;
    }
}

bool IsTab(int id) { return id == ID_EXPLORER_TAB || id == ID_PROPERTY_TAB || id == ID_SCREEN_TAB; }

}  // namespace

// Worked out from the present client size at each call, so the hit areas follow a resize at once.
QRect CFrameMouseTracking::Rect(const SkinButton& button) const
{
    const QSize size = m_host.ClientSize();
    return AnchoredRect(button, size.width(), size.height(), m_skin.tabBar);
}

bool CFrameMouseTracking::Contains(const SkinButton& button, QPoint point) const
{
    // A button without width counts as absent and is never hit.
    return button.cx > 0 && Rect(button).contains(point);
}

void CFrameMouseTracking::SetCursorZone(int zone)
{
    if (m_nFrameZone == zone)
        return;
    m_nFrameZone = zone;
    m_host.SetCursorZone(zone);
}

// While the left button is held, only the pressed button can be the answer, and only as long as
// the pointer is on it; sliding over other buttons does not make them hot.
int CFrameMouseTracking::HitTestButton(int flags, QPoint point)
{
    if (!(flags & MK_LBUTTON))
        return HitTestFree(point);
    TrackPressed(point);
    return m_nHotButton != -1 && m_nHotButton == m_nPressedButton ? m_nPressedButton : -1;
}

// The first hit wins, so the order of the tests is the priority where areas overlap. Nothing
// becomes hot or pressed here; the callers decide what to do with the id.
int CFrameMouseTracking::HitTestFree(QPoint point)
{
    const QSize size = m_host.ClientSize();
    const int W = size.width(), H = size.height();
    // The caption buttons first: a title under them (the window too narrow for the
    // menu bar) must not take their clicks.
    const bool zoomed = m_host.IsZoomed();
    for (const SkinButton* button : {&m_skin.minimizeButton, zoomed ? &m_skin.restoreButton : &m_skin.maximizeButton,
                                     &m_skin.closeButton}) {
        if (Contains(*button, point))
            return button->commandId;
    }
    const MenuBarFit fit = FitMenuBar(m_skin, W, H);
    const size_t titles = fit.shown;
    for (size_t i = 0; i < titles; ++i) {
        const MenuBarItem& title = m_skin.menuBarItems[i];
        char line[96];
        std::snprintf(line, sizeof line, "[MouseMove][%d,%d,%d,%d][%d,%d]", title.x, title.y, title.x + title.cx,
                      title.y + title.cy, point.x(), point.y());
        m_host.Trace(line);
        if (InRect(title.x, title.y, title.x + title.cx, title.y + title.cy, point))
            return kFirstMenuTitleId + static_cast<int>(i);
    }
    if (fit.overflow && fit.overflowRect.contains(point))
        return kMenuOverflowId;
    if (IsExpanded(H)) {
        for (const SkinButton* button : {&m_skin.backButton, &m_skin.backHistoryButton, &m_skin.forwardButton,
                                         &m_skin.forwardHistoryButton, &m_skin.upButton}) {
            if (Contains(*button, point))
                return button->commandId;
        }
        // A reference, so the new width is written into the skin. It must be set before the tabs
        // are tested, because Contains places them by this same rectangle.
        QRect& bar = m_skin.tabBar;
        bar.setWidth(TabBarWidth(bar, W));
        if (InRect(bar.x(), bar.y(), bar.x() + bar.width(), bar.y() + bar.height(), point)) {
            // A point in the tab bar ends the search here: a disabled tab or a gap between tabs
            // gives -1 rather than a control tested further down.
            for (const auto& tab : m_skin.tabButtons) {
                if (Contains(*tab, point))
                    return tab->state != SKIN_DISABLED ? tab->commandId : -1;
            }
            return -1;
        }
    }
    // Only the shown one of each pair is tested. While playback is paused both flags are true,
    // which gives the play button together with the file information button.
    const bool playing = m_host.IsPlaying();
    const bool playShown = !playing || m_host.IsPaused();
    for (const SkinButton* button :
         {playShown ? &m_skin.playButton : &m_skin.pauseButton,
          playing ? &m_skin.playFileInfoButton : &m_skin.previewButton, &m_skin.previousProgramButton,
          &m_skin.stopButton, &m_skin.nextProgramButton, &m_skin.soundButton}) {
        if (Contains(*button, point))
            return button->commandId;
    }
    // The slider's position counts from the right and bottom edges of the client area, hence the
    // sums with W and H.
    const SkinSlider& slider = m_skin.volumeSlider;
    const int sx = W + slider.x, sy = H + slider.y;
    if (slider.cx > 0 && InRect(sx, sy, sx + slider.cx, sy + slider.cy, point)) {
        // Four volume steps make one pixel: a value of 128 puts the thumb 33 pixels into the
        // track, 255 puts it at 64. The thumb is tested before the track because it lies on it.
        const int t = slider.value / 4 + 1;
        if (InRect(sx + t, sy, sx + t + slider.thumb.cx, sy + slider.thumb.cy, point))
            return ID_VOLUME_THUMB;
        return ID_VOLUME_TRACK;
    }
    // Relies on the four counter ids being consecutive and in the order of CounterRect's index.
    for (int counter = 0; counter < 4; ++counter) {
        if (m_host.CounterRect(counter).contains(point))
            return ID_COUNTER_CONNECTED + counter;
    }
    return -1;
}

// Follows the button that was pressed, wherever the pointer is. The hot field tells whether a
// release now would count: it keeps the id while the pointer is on the button and becomes -1 off
// it.
void CFrameMouseTracking::TrackPressed(QPoint point)
{
    const int id = m_nPressedButton;
    if (id == -1)
        return;
    SkinSlider& slider = m_skin.volumeSlider;
    if (id == ID_VOLUME_TRACK) {
        if (slider.thumb.state == SKIN_DISABLED)
            return;
        // Moving along a pressed track does not change the volume; the value was set by the press.
        const QSize size = m_host.ClientSize();
        const bool inside = InRect(size.width() + slider.x, size.height() + slider.y,
                                   size.width() + slider.x + slider.cx, size.height() + slider.y + slider.cy, point);
        m_nHotButton = inside ? id : -1;
        return;
    }
    if (id == ID_VOLUME_THUMB) {
        if (slider.thumb.state == SKIN_DISABLED)
            return;
        m_buttons.SetVolumeThumbState(SKIN_PRESSED);
        // The distance is that since the last move, as m_ptLastMouse advances each time. From
        // level 20 a step of -30 stops at 0, and a step of 50 gives 4 * 70 = 280, cut to 255.
        const int dx = point.x() - m_ptLastMouse.x();
        const int t = SliderLevel(slider.value);
        const int n = dx < 1 ? std::max(0, t + dx) : t + dx;
        const int value = std::min(4 * n, 255);
        m_ptLastMouse = point;
        // Small moves can end at the same value; the command and the redraw are left out then.
        if (value != slider.value) {
            slider.value = value;
            m_host.PostCommand(ID_VOLUME_THUMB);
            m_buttons.RedrawVolumeSlider();
        }
        return;
    }
    SkinButton* button = m_skin.Find(id);
    if (!button)
        return;
    const bool inside = Contains(*button, point);
    if (IsCaptionOrNavigation(id) || IsTab(id)) {
        m_nHotButton = inside ? id : -1;
        if (button->state == SKIN_DISABLED)
            return;
        if (inside)
            m_buttons.SetState(*button, SKIN_PRESSED);
        else if (!IsTab(id) || button->state != SKIN_PRESSED || IsCaptionOrNavigation(id))
            m_buttons.SetState(*button, SKIN_NORMAL);
        return;
    }
    if (button->state == SKIN_DISABLED)
        return;
    m_nHotButton = inside ? id : -1;
    if (id == ID_SOUND) {
        // Off the button the look returns to the one for the present sound state, so a muted
        // button does not turn normal.
        m_buttons.SetState(*button, inside ? SKIN_PRESSED : (m_host.IsMuted() ? SKIN_ALTERNATE : SKIN_NORMAL));
        return;
    }
    if (m_buttons.IsShown(id))
        m_buttons.SetState(*button, inside ? SKIN_PRESSED : SKIN_NORMAL);
}

void CFrameMouseTracking::OnMouseMove(int flags, QPoint point)
{
    // A frame drag takes every move, so no button becomes hot during it. A maximised window stays
    // where it is.
    if (m_bFrameDragging) {
        if (!m_host.IsZoomed())
            DragFrame(point);
        return;
    }
    const bool left = flags & MK_LBUTTON;
    if (!left && m_nPressedButton == -1)
        m_host.RequestMouseLeave();
    const QSize size = m_host.ClientSize();
    const int W = size.width(), H = size.height();
    bool inside = InRect(kEdgeThickness, kEdgeThickness, W - kEdgeThickness, H - kEdgeThickness, point);
    if (inside) {
        const int id = HitTestButton(flags, point);
        if (!left) {
            if (id == -1 && m_nHotButton != -1) {
                m_buttons.SetButtonHot(m_nHotButton, false);
                m_nHotButton = -1;
            }
            // The old button is cooled before the new one is heated, and nothing is redrawn while
            // the pointer stays on the same button.
            if (id != -1 && id != m_nHotButton) {
                if (m_nHotButton != -1)
                    m_buttons.SetButtonHot(m_nHotButton, false);
                m_nHotButton = id;
                m_buttons.SetButtonHot(id, true);
            }
            if (id == -1 || m_buttons.ShowButtonTip(id) == -1)
                m_host.HideTip();
        }
        SetCursorZone(ZONE_INSIDE);
    } else if (m_nPressedButton != -1) {
        // A pressed button is followed into the border and beyond the window too; otherwise it
        // would stay hot there and a release outside would trigger it.
        HitTestButton(flags, point);
    } else if (m_nHotButton != -1) {
        m_buttons.SetButtonHot(m_nHotButton, false);
        m_nHotButton = -1;
    }
    // The zone stays as it is during a press, so the cursor does not change while the pointer
    // crosses the border.
    if (m_nPressedButton != -1)
        return;
    if (m_host.IsPlaying()) {
        m_nFrameZone = ZONE_INSIDE;  // no resizing while playing
        return;
    }
    if (!inside) {
        // EdgeZone also answers 0 for a point outside the window; the last zone is kept then.
        const int zone = EdgeZone(point, W, H);
        if (zone != ZONE_INSIDE)
            SetCursorZone(zone);
    }
}

void CFrameMouseTracking::DragFrame(QPoint point)
{
    const QRect window = m_host.WindowRect();
    // The event's point is relative to the client area; adding the window's corner makes it a
    // screen position, as a frameless window has no border between the two. For a move,
    // m_ptLastMouse must remain the point of the press: pressed at (100, 20) and now at (130, 25),
    // the window shifts by (30, 5), which brings the pointer back to (100, 20) in the client area.
    const std::optional<QRect> target =
        FrameDragRect(m_nFrameZone, window, window.topLeft() + point, point - m_ptLastMouse);
    if (!target)
        return;
    m_host.PlaceWindow(*target);
    // A plain move leaves the size and so the contents as they are; a resize shifts everything
    // anchored to the right or bottom.
    if (m_nFrameZone != ZONE_INSIDE)
        m_host.PaintAll();
}

void CFrameMouseTracking::OnLButtonDown(int flags, QPoint point)
{
    m_ptLastMouse = point;
    // A press with no move before it (the pointer stayed where it was while a modal
    // window had the mouse, and the window heard it leave): the button under it is
    // hot, as a move would have made it.
    if (m_nHotButton == -1 && !m_bFrameDragging) {
        const QSize size = m_host.ClientSize();
        if (InRect(kEdgeThickness, kEdgeThickness, size.width() - kEdgeThickness, size.height() - kEdgeThickness,
                   point)) {
            if (const int id = HitTestFree(point); id != -1) {
                m_nHotButton = id;
                m_buttons.SetButtonHot(id, true);
                SetCursorZone(ZONE_INSIDE);
            }
        }
    }
    // A hot button is pressed only in the inside zone; on the border the press belongs to the
    // resize.
    if (m_nHotButton != -1 && m_nFrameZone == ZONE_INSIDE) {
        PressButton(point);
        return;
    }
    // Compares the whole flags, so a press with Ctrl, Shift or another mouse button held starts no
    // drag.
    if (flags != MK_LBUTTON)
        return;
    // If the host takes the drag over, nothing is recorded here and no mouse capture is taken.
    // Otherwise the moves are handled by DragFrame until the button is released.
    if (m_host.StartSystemDrag(m_nFrameZone))
        return;
    m_bFrameDragging = true;
    m_host.Capture(true);
}

// Clearing the pressed id as well makes the next release do nothing. Mouse capture is not given
// back here.
void CFrameMouseTracking::ResetHotButton(bool pressedToo)
{
    if (m_nHotButton != -1)
        m_buttons.SetButtonHot(m_nHotButton, false);
    m_nHotButton = -1;
    if (pressedToo)
        m_nPressedButton = -1;
}

// Menu titles and the overflow mark open at the press and are not recorded as pressed, so the
// release that follows has nothing to do for them.
void CFrameMouseTracking::PressButton(QPoint point)
{
    const int id = m_nHotButton;
    const int titles = static_cast<int>(m_skin.menuBarItems.size());
    if (id >= kFirstMenuTitleId && id < kFirstMenuTitleId + titles) {
        const MenuBarItem& title = m_skin.menuBarItems[static_cast<size_t>(id - kFirstMenuTitleId)];
        // The hot id may date from an earlier move, so the point is tested again against the
        // present layout.
        if (InRect(title.x, title.y, title.x + title.cx, title.y + title.cy, point))
            m_host.OpenMenuTitle(id);
        return;
    }
    if (id == kMenuOverflowId) {
        const QSize size = m_host.ClientSize();
        const MenuBarFit fit = FitMenuBar(m_skin, size.width(), size.height());
        if (fit.overflow && fit.overflowRect.contains(point))
            m_host.OpenMenuTitle(id);
        return;
    }
    SkinSlider& slider = m_skin.volumeSlider;
    if (id == ID_VOLUME_TRACK) {
        if (slider.thumb.state == SKIN_DISABLED)
            return;
        m_host.Capture(true);
        m_nPressedButton = id;
        // The value jumps to the pointer: 40 pixels into the track gives 160, 64 or more gives
        // 255, and left of the track gives 0.
        const int v = point.x() - (m_host.ClientSize().width() + slider.x);
        const int value = v < 0 ? 0 : (v < 64 ? v * 4 : 255);
        if (value != slider.value) {
            // Stored before the command goes out, so that a handler reading the slider finds the
            // new value.
            slider.value = value;
            m_host.SendCommand(ID_VOLUME_TRACK);
            m_buttons.RedrawVolumeSlider();
        }
        return;
    }
    SkinButton* button = m_skin.Find(id);
    if (!button)
        return;
    // Done for a disabled button as well: it keeps its disabled look, but the press still belongs
    // to it until the release and cannot turn into a window drag.
    m_host.Capture(true);
    m_nPressedButton = id;
    if (button->state == SKIN_DISABLED)
        return;
    if (id == ID_VOLUME_THUMB || IsCaptionOrNavigation(id) || IsTab(id) || id == ID_SOUND) {
        m_buttons.SetState(*button, SKIN_PRESSED);
        return;
    }
    // The other playback buttons look pressed only while something plays, in line with the
    // release, which sends their commands only then.
    if (m_buttons.IsShown(id) && (id == ID_PLAY || id == ID_PAUSE || id == ID_PREVIEW || m_host.IsPlaying()))
        m_buttons.SetState(*button, SKIN_PRESSED);
}

void CFrameMouseTracking::OnLButtonUp(int, QPoint point)
{
    // The end of a drag skips ReleaseButton, so no button command can come from it.
    if (m_bFrameDragging) {
        m_nPressedButton = -1;
        m_nHotButton = -1;
        m_bFrameDragging = false;
        m_host.Capture(false);
        return;
    }
    ReleaseButton(point);
}

// The pressed id is kept, so a press in progress is still ended by its release.
void CFrameMouseTracking::OnMouseLeave()
{
    if (m_nHotButton != -1) {
        m_buttons.SetButtonHot(m_nHotButton, false);
        m_nHotButton = -1;
    }
    m_host.HideTip();
    m_nFrameZone = ZONE_INSIDE;
}

int CFrameMouseTracking::ReleaseButton(QPoint point)
{
    // Given back before any command runs, since closing or a sent command may open a window that
    // needs the mouse.
    m_host.Capture(false);
    bool done = false;
    const int id = m_nPressedButton;
    if (id != -1 && id == m_nHotButton) {
        const int titles = static_cast<int>(m_skin.menuBarItems.size());
        SkinButton* button = m_skin.Find(id);
        const bool enabled = button && button->state != SKIN_DISABLED;
        const bool playing = m_host.IsPlaying();
        const bool paused = m_host.IsPaused();
        // Reads the state again instead of using `enabled`, because the command sent before it may
        // have disabled the button.
        const auto hotAfter = [&] {
            if (button && button->state != SKIN_DISABLED)
                m_buttons.SetState(*button, SKIN_HOT);
        };
        done = true;
        if (id >= kFirstMenuTitleId && id < kFirstMenuTitleId + titles) {
            const MenuBarItem& title = m_skin.menuBarItems[static_cast<size_t>(id - kFirstMenuTitleId)];
            done = InRect(title.x, title.y, title.x + title.cx, title.y + title.cy, point);
        } else if (id == kMenuOverflowId) {
            const QSize size = m_host.ClientSize();
            done = FitMenuBar(m_skin, size.width(), size.height()).overflowRect.contains(point);
        } else {
            switch (id) {
            case ID_MINIMIZE:
                if (Contains(*button, point)) {
                    if (enabled) {
                        // Set before minimising, so the button is not found still pressed when the
                        // window comes back.
                        button->state = SKIN_NORMAL;
                        m_host.Minimise();
                    }
                } else {
                    done = false;
                }
                break;
            case ID_RESTORE:
                if (enabled)
                    m_host.Restore();
                break;
            case ID_MAXIMIZE:
                if (enabled)
                    m_host.Maximise();
                break;
            case ID_CLOSE:
                // The press is over: the question before closing takes the mouse, and
                // after "No" the button is not left looking pressed.
                hotAfter();
                if (enabled)
                    m_host.Close();
                break;
            case ID_BACK:
            case ID_BACK_HISTORY:
            case ID_FORWARD:
                m_host.PostCommand(id);
                hotAfter();
                break;
            case ID_FORWARD_HISTORY:
            case ID_UP:
                m_host.SendCommand(id);
                hotAfter();
                break;
            case ID_EXPLORER_TAB:
            case ID_PROPERTY_TAB:
                if (enabled) {
                    // Without a value neither the menu check nor the tab's look changes. Otherwise
                    // both follow the panel: shown gives a checked item and a pressed tab.
                    if (const std::optional<bool> shown = m_host.TogglePanel(id)) {
                        m_host.SetPanelMenuCheck(id, *shown);
                        m_buttons.SetState(*button, *shown ? SKIN_PRESSED : SKIN_HOT);
                    }
                }
                break;
            case ID_SCREEN_TAB:
                if (enabled) {
                    m_host.SendCommand(id);
                    // The look comes from the host's screen state after the command, not from a
                    // toggle, so it stays right when the command did not switch the screen.
                    m_buttons.SetState(*button, m_host.IsScreenOn() ? SKIN_PRESSED : SKIN_NORMAL);
                }
                break;
            case ID_PLAY:
                // Playback may have started, paused or ended between press and release, so the
                // state is asked again; this is the same condition under which HitTestFree offers
                // the play button.
                if (enabled && (!playing || paused))
                    m_host.PostCommand(id);
                break;
            case ID_PAUSE:
                if (enabled && playing && !paused)
                    m_host.PostCommand(id);
                break;
            case ID_PREVIEW:
                if (enabled && !playing)
                    m_host.PostCommand(id);
                break;
            case ID_PLAY_FILE_INFO:
            case ID_PREVIOUS_PROGRAM:
            case ID_STOP:
            case ID_NEXT_PROGRAM:
                if (enabled && playing)
                    m_host.PostCommand(id);
                break;
            case ID_SOUND:
                if (enabled)
                    m_host.PostCommand(id);
                break;
            case ID_VOLUME_THUMB:
                // The volume was already reported during the drag; only the pressed look is taken
                // back.
                if (enabled)
                    m_buttons.SetState(*button, SKIN_NORMAL);
                break;
            default:  // the volume track and anything else: nothing
                break;
            }
        }
    }
    // The release came off the pressed button, or the pointer had left the title or minimise
    // button: no command was given, and the button loses its hot look.
    if (!done && m_nPressedButton != -1) {
        m_buttons.SetButtonHot(m_nPressedButton, false);
        m_nHotButton = -1;
    }
    m_nPressedButton = -1;
    return 0;
}

}  // namespace ostrelle
