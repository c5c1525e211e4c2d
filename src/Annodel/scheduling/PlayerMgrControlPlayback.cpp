// The screen player's side of playback: play, pause and stop reported to the
// editor, the schedule's requests of the screen window, and the z-order of the
// windows while playing and after.
#include "Annodel/scheduling/PlayerMgrControl.h"

#include "Annodel/AnnodelSupport.h"
#include "Annodel/scheduling/VelmoraProgramImpl.h"
#include "Annodel/scheduling/VelmoraProgramWindowImpl.h"
#include "Annodel/screen/ProgramWindowWidget.h"
#include "Annodel/screen/ScreenPlayerWidget.h"
#include "common/AnnodelIds.h"
#include "common/ILayoutControlInterface.h"
#include "common/INotifyService.h"
#include "common/SupportHelpers.h"
#include "common/property/IScreenProperty.h"

#include <optional>

namespace {

// With background play on in the editor, the origin of the monitor the screens play
// on; nothing otherwise.
std::optional<QPoint> BackgroundPlayOffset()
{
    ILayoutControlInterface* editor = GetLayoutControlInterface();
    if (!editor)
        return std::nullopt;
    RECT monitor{};
    // The rectangle is asked for only when background play is on, and both calls must succeed
    // before its origin is used. The interface is released before either return.
    const bool on = editor->GetBackgroundPlay() && editor->GetSecondaryMonitorRect(&monitor);
    editor->Release();
    if (!on)
        return std::nullopt;
    return QPoint(monitor.left, monitor.top);
}

}  // namespace

void CPlayerMgrControl::Repaint()
{
    if (m_widget)
        m_widget->update();
}

void CPlayerMgrControl::HideWindows(CVelmoraProgramImpl* programme)
{
    for (CVelmoraProgramWindowImpl* window : programme->Windows())
        if (window->Widget())
            window->Widget()->hide();
}

void CPlayerMgrControl::RaiseWindows(CVelmoraProgramImpl* programme)
{
    for (CVelmoraProgramWindowImpl* window : programme->Windows())
        if (window->Widget())
            window->Widget()->raise();
}

// Called by the scheduler before it touches its lists, so a window that cannot be created leaves
// the schedule as it was. The disabled widget gets no mouse or key events from Qt, which keeps
// editing out until StopBegins enables it again.
bool CPlayerMgrControl::PrepareToPlay()
{
    if (!m_widget && CreatePlayerWindow() != 0)
        return false;
    m_widget->setEnabled(false);
    ApplyRunningZOrder();
    return true;
}

void CPlayerMgrControl::StopBegins()
{
    if (m_widget)
        m_widget->setEnabled(true);
}

// Runs after the scheduler has set its state to 0 and stopped the programmes, so the windows are
// put back and hidden without a programme still playing in them.
void CPlayerMgrControl::StopEnded()
{
    RestoreZOrder();
}

// The state is read before and after the scheduler's call, as in Pause and Stop, so a call that
// changes nothing reports nothing, even if its result is an error.
int CPlayerMgrControl::Play()
{
    const int before = GetState();
    const int result = m_scheduler.StartOrResume();
    ReportPlayState(before);
    return result;
}

int CPlayerMgrControl::Pause(bool flag)
{
    const int before = GetState();
    const int result = m_scheduler.Pause(flag);
    ReportPlayState(before);
    return result;
}

int CPlayerMgrControl::Stop(bool)
{
    const int before = GetState();
    const int result = m_scheduler.Stop();
    ReportPlayState(before);
    return result;
}

// The receiver gets the new state in wparam and this object in lparam. The cast to
// IVelmoraScreenMgr matters: the class has two bases, so the receiver must convert lparam back to
// exactly that type.
void CPlayerMgrControl::ReportPlayState(int before)
{
    const int state = GetState();
    if (state == before)
        return;
    if (INotifyService* bus = GetNotifyService()) {
        bus->Send(CLSID_LAYOUT_CONTROL, NOTIFY_SCREEN_PLAY_STATE, static_cast<WPARAM>(state),
                  reinterpret_cast<LPARAM>(static_cast<IVelmoraScreenMgr*>(this)));
        bus->Release();
    }
}

// The notification layer is in none of the schedule's lists: it just stops, with no successor to
// start. Other programmes go on to the scheduler.
void CPlayerMgrControl::AdvanceProgram(CVelmoraProgramImpl* programme, int code)
{
    if (!programme)
        return;
    if (programme == m_notificationLayer) {
        programme->Stop(true);
        return;
    }
    m_scheduler.AdvanceProgram(programme, code);
}

// Moves the screen to the monitor for background play, if there is one, and hides the programme
// windows before the first programme starts.
void CPlayerMgrControl::ApplyRunningZOrder()
{
    // Only the exact text "true" puts the windows into the top band while running.
    std::wstring value;
    // A setting that cannot be read counts as not topmost.
    m_topMost = ReadRunningTopMost(value) && value == L"true";
    const std::optional<QPoint> offset = BackgroundPlayOffset();
    if (m_widget) {
        SetTopBand(m_widget.get(), m_topMost);
        // Set from the stored position plus the monitor's origin. Child windows travel with the
        // screen window, so only the separate ones are moved in the loop below.
        if (offset && m_screen)
            m_widget->move(m_screen->GetXPos() + offset->x(), m_screen->GetYPos() + offset->y());
        m_widget->show();
        m_widget->raise();
    }
    for (auto programme = m_programs.rbegin(); programme != m_programs.rend(); ++programme)
        for (auto window = (*programme)->Windows().rbegin(); window != (*programme)->Windows().rend(); ++window) {
            if (QWidget* widget = (*window)->Widget()) {
                // A window made before the screen window lies on the desktop by itself.
                if (widget->isWindow()) {
                    SetTopBand(widget, m_topMost);
                    // Added to the present position, which has to be the editing place at this
                    // point; RestoreZOrder puts the window back there after each run.
                    if (offset)
                        widget->move(widget->pos() + *offset);
                }
                widget->hide();
            }
            (*window)->UpdatePlayRegion();
        }
}

// Undoes ApplyRunningZOrder by placing everything from the stored properties instead of
// subtracting the offset, so it is right even when background play was switched during the run.
// The screen window stays visible and the programme windows are hidden.
void CPlayerMgrControl::RestoreZOrder()
{
    if (m_widget) {
        SetTopBand(m_widget.get(), false);
        if (m_screen)
            m_widget->move(m_screen->GetXPos(), m_screen->GetYPos());
        m_widget->show();
    }
    for (auto programme = m_programs.rbegin(); programme != m_programs.rend(); ++programme)
        for (auto window = (*programme)->Windows().rbegin(); window != (*programme)->Windows().rend(); ++window) {
            SetTopBand((*window)->Widget(), false);
            // This raises the window as well, so walking backwards leaves the first window of the
            // first programme on top.
            PlaceProgramWindow(*window);
            if ((*window)->Widget())
                (*window)->Widget()->hide();
            (*window)->UpdatePlayRegion();
        }
    m_topMost = false;
}
