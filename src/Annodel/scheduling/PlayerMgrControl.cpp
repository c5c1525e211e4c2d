/*
 * Keeps the screen window and the programmes together and connects them to the scheduler and the
 * edit controller. Programmes sit as raw pointers in m_programs, the list the scheduler reads by
 * reference; one with a temporary property goes to m_notificationLayer instead and so stays out of
 * the schedule. Notifications enter through OnNotify, which decides by GetState() what is
 * accepted: stepping between programmes while the state is not 0, property changes and presets
 * while it is 0. Window positions are computed from m_screen, so SetProperty has to come before
 * the calls that place windows.
 */
#include "Annodel/scheduling/PlayerMgrControl.h"

#include "Annodel/AnnodelSupport.h"
#include "Annodel/scheduling/VelmoraProgramImpl.h"
#include "Annodel/scheduling/VelmoraProgramWindowImpl.h"
#include "Annodel/screen/ProgramWindowWidget.h"
#include "Annodel/screen/ScreenEditing.h"
#include "Annodel/screen/ScreenPlayerWidget.h"
#include "common/AnnodelIds.h"
#include "common/property/IProgramProperty.h"
#include "common/property/IProgramWndProperty.h"
#include "common/property/IScreenProperty.h"
#include "platform/WindowHandle.h"

#include <QMenu>

#include <algorithm>

namespace {

constexpr const char* kScreenPlayerSource = "src/Annodel/PlayerMgrControl";

}  // namespace

CPlayerMgrControl::CPlayerMgrControl() = default;

CPlayerMgrControl::~CPlayerMgrControl()
{
    // The timers stop first, so that no tick can reach a programme that the loop below has already
    // deleted.
    m_scheduler.StopTimers();
    for (CVelmoraProgramImpl* programme : m_programs) {
        programme->Stop(true);
        for (CVelmoraProgramWindowImpl* window : programme->Windows())
            window->Release();
        programme->ClearProgramWindows();
        delete programme;
    }
    m_programs.clear();
    if (m_notificationLayer)
        m_notificationLayer->Release();
    m_notificationLayer = nullptr;
    // Destroyed here rather than with the members: m_editor is declared after m_widget and would
    // be gone before it, while OnWidgetGone still needs the editor.
    m_widget.reset();
}

// The object deletes itself, so it must come from new, and the caller's pointer is dangling once
// this returns.
int CPlayerMgrControl::Release()
{
    // The programme windows are children of the screen window: the players go first.
    delete this;
    return 0;
}

// A null object, or one that is no screen property, clears m_screen; the methods here then skip
// the screen's position or refuse the call.
bool CPlayerMgrControl::SetProperty(IProperty* object)
{
    m_screen = dynamic_cast<IScreenProperty*>(object);
    return false;
}

IProperty* CPlayerMgrControl::GetProperty() { return m_screen; }

QWidget* CPlayerMgrControl::Widget() const { return m_widget.get(); }

HWND CPlayerMgrControl::GetHwnd()
{
    return m_widget ? platform::ToHandle(m_widget.get()) : nullptr;
}

bool CPlayerMgrControl::SetSelected(bool selected)
{
    if (m_screen)
        m_screen->SetSelected(selected);
    return true;
}

bool CPlayerMgrControl::IsSelected()
{
    return m_screen && m_screen->IsSelected();
}

// Can be called again: an existing window is kept with its geometry and just hidden, while a new
// one takes the screen's rectangle if a screen is set. An exception from the construction becomes
// -1, which SetZOrder and PrepareToPlay pass on as their own failure.
int CPlayerMgrControl::CreatePlayerWindow()
{
    if (!m_widget) {
        try {
            m_widget = std::make_unique<ScreenPlayerWidget>(this);
        } catch (...) {
            return -1;
        }
        if (m_screen)
            m_widget->setGeometry(m_screen->GetXPos(), m_screen->GetYPos(), m_screen->GetWidth(),
                                  m_screen->GetHeight());
    }
    m_widget->hide();
    return 0;
}

QRect CPlayerMgrControl::ClientRect() const
{
    if (m_widget)
        return m_widget->rect();
    return m_screen ? QRect(0, 0, m_screen->GetWidth(), m_screen->GetHeight()) : QRect();
}


std::unique_ptr<QMenu> CPlayerMgrControl::BuildContextMenu(const EditorPlayState& editor)
{
    return m_editor.BuildContextMenu(editor);
}

void CPlayerMgrControl::OnWidgetGone()
{
    m_editor.WidgetGone();
}

void CPlayerMgrControl::OnWindowPlaced()
{
    if (m_notificationLayer)
        m_notificationLayer->UpdateFirstWindowRegion();
}

// Accepts 0, 1, -1 and -2. The value -1 puts the window into the top band and -2 takes it out;
// afterwards 1 lowers the window and the other three raise it. The window is created on demand and
// its geometry read again from the screen, so a call also shows it at its present place.
int CPlayerMgrControl::SetZOrder(int z)
{
    if (!m_screen || (z != 0 && z != 1 && z != -1 && z != -2))
        return -1;
    if (!m_widget && CreatePlayerWindow() != 0)
        return -1;
    m_widget->setGeometry(m_screen->GetXPos(), m_screen->GetYPos(), m_screen->GetWidth(), m_screen->GetHeight());
    if (z == -1 || z == -2)
        SetTopBand(m_widget.get(), z == -1);
    m_widget->show();
    if (z == 1)
        m_widget->lower();
    else
        m_widget->raise();
    return 0;
}

// The result is owned by the screen player. A temporary property replaces the notification layer,
// whose predecessor is released; it is not entered in m_programs, so DestroyProgram answers -1 for
// it. Running out of memory gives nullptr, other exceptions pass through.
IVelmoraProgramMgr* CPlayerMgrControl::CreateProgram(IProperty* object)
{
    try {
        auto* programme = new CVelmoraProgramImpl();
        programme->SetScreenPlayer(this);
        programme->SetParent(this);
        programme->SetProperty(object);
        if (object && object->GetId() == PROPERTY_TEMPORARY_ID) {
            if (m_notificationLayer)
                m_notificationLayer->Release();
            m_notificationLayer = programme;
        } else {
            m_programs.push_back(programme);
        }
        return programme;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

int CPlayerMgrControl::DestroyProgram(IVelmoraProgramMgr* player)
{
    // Compared as interface pointers, because the caller holds the IVelmoraProgramMgr part of the
    // object. The pointer is not dereferenced before it is found in the list, so an unknown one
    // just yields -1.
    auto it = std::find_if(m_programs.begin(), m_programs.end(), [player](CVelmoraProgramImpl* listed) {
        return static_cast<IVelmoraProgramMgr*>(listed) == player;
    });
    if (!player || it == m_programs.end())
        return -1;
    CVelmoraProgramImpl* programme = *it;
    m_programs.erase(it);
    // Forget every reference the schedule and the editing hold.
    m_scheduler.Forget(programme);
    m_editor.Forget(programme);
    // Stopped after the scheduler has forgotten it, so the schedule no longer holds a slot or a
    // place in the order for it. The windows are released before the programme that lists them is
    // deleted.
    programme->Stop(true);
    for (CVelmoraProgramWindowImpl* window : programme->Windows())
        window->Release();
    programme->ClearProgramWindows();
    delete programme;
    return 0;
}

IVelmoraProgramMgr* CPlayerMgrControl::AddProgram(IVelmoraProgramMgr* player)
{
    auto* programme = dynamic_cast<CVelmoraProgramImpl*>(player);
    if (!programme)
        return nullptr;
    m_programs.push_back(programme);
    return programme;
}

// Empties the list without deleting the players. The destructor deletes only listed ones, so they
// have to come back through AddProgram to be freed with the screen player.
void CPlayerMgrControl::ClearPrograms()
{
    m_programs.clear();
    m_scheduler.ForgetCurrent();
    m_editor.ForgetAll();
}

int CPlayerMgrControl::OnNotify(int msg, WPARAM, LPARAM lparam)
{
    switch (msg) {
    case NOTIFY_PREVIOUS_PROGRAM:
    case NOTIFY_NEXT_PROGRAM:
        if (GetState() == 0)
            return -1;
        // An insert programme that is playing is stepped before anything else; otherwise the step
        // goes to the back of the running stack, the programme started last. A paused insert
        // (state 2) is passed over.
        if (CurrentInsert() && CurrentInsert()->GetState() == 1) {
            AdvanceProgram(CurrentInsert(), msg);
            return 0;
        }
        if (RunningStack().empty())
            return -1;
        AdvanceProgram(RunningStack().back(), msg);
        return 0;
    case NOTIFY_PROPERTY_CHANGED:
        return GetState() != 0 ? -1 : ApplyScreenChange(reinterpret_cast<PropertyChangeInfo*>(lparam));
    // Accepted in any state, unlike the property change above, since a placement also has to reach
    // a screen that is playing.
    case NOTIFY_SCREEN_PLACEMENT:
        return ApplyPlacement(reinterpret_cast<const RECT*>(lparam));
    default:
        break;
    }
    // The remaining messages may stand for a preset of the editor, 0 meaning that this one does
    // not. Presets move things on the screen and are refused with -1 unless the state is 0.
    const int command = PresetCommandOfNotification(msg);
    if (command != 0) {
        if (GetState() != 0)
            return -1;
        ApplyPreset(command);
        return 0;
    }
    return GetState() != 0 ? -1 : 0;
}

// Each window is placed afresh from its property instead of being shifted, so repeated calls
// cannot add up an error.
void CPlayerMgrControl::MoveProgrammeWindows(QPoint)
{
    for (CVelmoraProgramImpl* programme : m_programs)
        for (CVelmoraProgramWindowImpl* window : programme->Windows())
            PlaceProgramWindow(window);
}

// Reads the new values from m_screen, so the property has to be changed before the notification is
// sent. The result goes both to the caller and into the record.
int CPlayerMgrControl::ApplyScreenChange(PropertyChangeInfo* info)
{
    if (!m_screen || !info) {
        WriteTraceA({kScreenPlayerSource, __LINE__, TRACE_LEVEL_INFO}, "pointer null");
        return -1;
    }
    int result = 0;
    const int detail = info->detail;
    // Gives the furthest right or bottom edge of the programmes that have windows, or -1 when none
    // has. The -1 keeps an empty screen apart from one whose content ends at 0.
    auto extent = [this](bool right) {
        int edge = 0;
        bool any = false;
        for (CVelmoraProgramImpl* programme : m_programs)
            if (!programme->Windows().empty()) {
                any = true;
                edge = std::max(edge, right ? programme->GetContentRight() : programme->GetContentBottom());
            }
        return any ? edge : -1;
    };
    switch (detail) {
    case CHANGE_X:
    case CHANGE_Y:
        if (m_widget)
            m_widget->move(m_screen->GetXPos(), m_screen->GetYPos());
        MoveProgrammeWindows(QPoint());
        break;
    case CHANGE_WIDTH:
    case CHANGE_HEIGHT: {
        const bool width = detail == CHANGE_WIDTH;
        const int value = width ? m_screen->GetWidth() : m_screen->GetHeight();
        const int edge = extent(width);
        // A screen may not become smaller than its content or than 2 pixels. With content reaching
        // to 800, a width of 640 gives -1 and the window keeps its size, while 1024 is applied.
        // Without programme windows the edge is -1 and just the minimum of 2 counts.
        if (value < 2 || (edge >= 0 && value < edge))
            result = -1;
        else if (m_widget)
            m_widget->resize(m_screen->GetWidth(), m_screen->GetHeight());
        break;
    }
    case CHANGE_BACKGROUND_COLOR:
    case CHANGE_IMAGE_ENABLED:
    case CHANGE_IMAGE_STYLE:
    case CHANGE_IMAGE_NAME:
    case CHANGE_BORDER_WIDTH:
    case CHANGE_BORDER_COLOR:
    case CHANGE_BORDER_STYLE:
        if (m_widget)
            m_widget->InvalidateBackground();
        break;
    case CHANGE_NAME: break;
    // A code that is not handled here comes back as the result itself.
    default: result = detail; break;
    }
    info->result = result;
    Repaint();
    return result;
}

int CPlayerMgrControl::ApplyPlacement(const RECT* monitor)
{
    // The monitor's origin is added to the stored position, not to the present one: a screen at x
    // 100 on a monitor starting at 1920 lands at 2020, however often this is called.
    if (monitor) {
        if (m_widget && m_screen)
            m_widget->move(m_screen->GetXPos() + monitor->left, m_screen->GetYPos() + monitor->top);
        return 0;
    }
    if (m_widget)
        m_widget->raise();
    // Backwards, because each raise() puts a window above the ones raised before: the first window
    // of the first programme ends on top.
    for (auto programme = m_programs.rbegin(); programme != m_programs.rend(); ++programme)
        for (auto window = (*programme)->Windows().rbegin(); window != (*programme)->Windows().rend(); ++window) {
            if (QWidget* widget = (*window)->Widget()) {
                widget->raise();
                // While playing the windows show their items: only the order changes.
                if (GetState() == 0)
                    widget->hide();
            }
            (*window)->UpdatePlayRegion();
        }
    return 0;
}

void CPlayerMgrControl::PlaceProgramWindow(CVelmoraProgramWindowImpl* window)
{
    if (!window || !window->Widget())
        return;
    auto* object = dynamic_cast<IProgramWndProperty*>(window->GetProperty());
    if (!object)
        return;
    QWidget* widget = window->Widget();
    // A child of the screen window sits in its client coordinates; a window made
    // before the screen window had one is placed on the desktop.
    const bool child = widget->parentWidget() != nullptr;
    // With the screen at x 100 and the object at x 20, a child goes to 20 and a window on the
    // desktop to 120.
    const int x = (child || !m_screen ? 0 : m_screen->GetXPos()) + object->GetXPos();
    const int y = (child || !m_screen ? 0 : m_screen->GetYPos()) + object->GetYPos();
    widget->setGeometry(x, y, object->GetWidth(), object->GetHeight());
    widget->raise();
}
