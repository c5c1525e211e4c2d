/*
 * Turns mouse, key and menu input into changes of the screen's and windows' property objects. A
 * hover move sets m_overWindow and m_hitZone; the next press reads them and starts either a window
 * track (m_tracked) or a screen drag (m_capturing), which later moves feed and the release ends. A
 * tracked window's geometry is written once, at the end of the track, whereas a screen drag writes
 * at each accepted move. Menu choices and hot keys meet in OnCommand, where locking works on
 * m_menuTarget and presets work on the selection. Presses, moves, presets and arrow steps do
 * nothing unless the owner's state is 0.
 */
#include "Annodel/screen/ScreenEditController.h"

#include "Annodel/scheduling/PlayerMgrControl.h"
#include "Annodel/scheduling/ProgramWindowObject.h"
#include "Annodel/scheduling/VelmoraProgramImpl.h"
#include "Annodel/scheduling/VelmoraProgramWindowImpl.h"
#include "Annodel/screen/ProgramWindowWidget.h"
#include "Annodel/screen/ScreenEditing.h"
#include "common/AnnodelIds.h"
#include "common/IShowProperty.h"
#include "common/PluginHost.h"
#include "common/SupportHelpers.h"
#include "common/property/IProgramWndProperty.h"
#include "common/property/IScreenProperty.h"

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace {

// Shared by all controllers in the process; while it is empty, DesktopSize asks Qt for the screen
// size.
std::optional<QSize> g_desktopSize;

// An empty lookup result counts as a missing text, so the caller's UTF-8 fallback is shown instead
// of a blank menu entry.
QString Text(const wchar_t* key, const char* fallback)
{
    const std::wstring text = GetModuleLanguageText(L"Annodel", key);
    return text.empty() ? QString::fromUtf8(fallback) : QString::fromStdWString(text);
}

}  // namespace

ScreenEditController::ScreenEditController(CPlayerMgrControl& owner)
    : m_owner(owner), m_screenTracker(QRect(), CRectTrackerEx::resizeInside)
{
    m_windowTracker.m_nStyle = CRectTrackerEx::resizeInside;
}

IScreenProperty* ScreenEditController::Screen() const
{
    return m_owner.ScreenObject();
}

QWidget* ScreenEditController::Widget() const
{
    return m_owner.Widget();
}

// Reads the tracked window's programme through m_tracked, so it has to run while that window still
// exists. The track is dropped without writing any geometry.
void ScreenEditController::Forget(CVelmoraProgramImpl* programme)
{
    if (m_selected == programme)
        m_selected = nullptr;
    if (m_tracked && m_tracked->GetProgramPlayer() == programme)
        m_tracked = nullptr;
}

void ScreenEditController::ForgetAll()
{
    m_selected = nullptr;
    m_tracked = nullptr;
}

// Only the pointer work stops here; the selection stays as it is, since it does not depend on the
// widget.
void ScreenEditController::WidgetGone()
{
    m_tracked = nullptr;
    m_capturing = false;
}

QSize ScreenEditController::DesktopSize()
{
    if (g_desktopSize)
        return *g_desktopSize;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        return screen->size();
    // Without a primary screen the key steps still need a finite limit.
    return QSize(1920, 1080);
}

void ScreenEditController::SetDesktopSize(QSize size)
{
    // A default-constructed QSize is -1 by -1 and so invalid, which removes the override. A size
    // of 0 by 0 is valid to Qt and is kept.
    g_desktopSize = size.isValid() ? std::optional<QSize>(size) : std::nullopt;
}

void ScreenEditController::SetActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    m_owner.Repaint();
}

// ---- selection ----

void ScreenEditController::ApplySelection(IPlayerMgr* selected)
{
    if (!Screen())
        return;
    // With no selected player the screen object's own flag decides, and a repaint is needed only
    // when that flag differs from the copy held here.
    if (!selected) {
        if (Screen()->IsSelected() != m_screenSelected) {
            m_screenSelected = Screen()->IsSelected();
            m_owner.Repaint();
        }
        return;
    }
    // The selection belongs to another screen, so this one gives up its mark. m_selected is left
    // alone; only the screen flag falls.
    if (selected->GetScreenPlayer() != static_cast<IPlayerMgr*>(&m_owner)) {
        Screen()->SetSelected(false);
        m_screenSelected = false;
        m_owner.Repaint();
        return;
    }
    // The programme is found by climbing from the selected player: a programme is itself, a
    // window's parent is its programme, and an item's grandparent is its programme. A player
    // without a property object gets type -1, matches none of these and ends as a selection of the
    // screen.
    IProperty* object = selected->GetProperty();
    IPlayerMgr* programme = nullptr;
    const int type = object ? object->GetType() : -1;
    if (type == PROPERTY_PROGRAM)
        programme = selected;
    else if (type == PROPERTY_PROGRAM_WINDOW)
        programme = selected->GetParent();
    else if (type >= PROPERTY_TEXT && type <= PROPERTY_VIDEO_INPUT && selected->GetParent())
        programme = selected->GetParent()->GetParent();
    // The climb yields only an interface pointer; the search turns it into the owner's concrete
    // programme and also proves that the programme is still listed.
    auto it = std::find_if(m_owner.Programs().begin(), m_owner.Programs().end(), [programme](CVelmoraProgramImpl* listed) {
        return programme && static_cast<IPlayerMgr*>(listed) == programme;
    });
    if (it != m_owner.Programs().end()) {
        m_selected = *it;
        // The screen counts as selected when no window of the programme is, so a programme without
        // windows also gives true, because none_of holds for an empty list.
        m_screenSelected = std::none_of(m_selected->Windows().begin(), m_selected->Windows().end(),
                                        [](CVelmoraProgramWindowImpl* window) { return window->IsSelected(); });
    } else {
        // m_selected keeps the programme chosen before, so its windows can still be picked with
        // the mouse while the screen itself is selected.
        m_screenSelected = true;
    }
    m_owner.Repaint();
}

// Compares pointers only and never reads through m_selected, so the test also holds for a
// programme that has left the owner's list. Code that uses m_selected's windows outside
// ApplySelection goes through this check.
bool ScreenEditController::SelectedInList() const
{
    return m_selected && std::find(m_owner.Programs().begin(), m_owner.Programs().end(), m_selected) != m_owner.Programs().end();
}

CVelmoraProgramImpl* ScreenEditController::SelectedProgram() const
{
    return SelectedInList() ? m_selected : nullptr;
}

std::vector<CVelmoraProgramWindowImpl*> ScreenEditController::SelectedWindows() const
{
    if (!SelectedInList())
        return {};
    return m_selected->Windows();
}

// Skips windows without a property object, so callers may use WindowObject of the result without
// testing it again.
CVelmoraProgramWindowImpl* ScreenEditController::FirstSelectedWindow() const
{
    for (CVelmoraProgramWindowImpl* window : SelectedWindows())
        if (window->IsSelected() && WindowObject(window))
            return window;
    return nullptr;
}

void ScreenEditController::NotifyChanged(IProperty* object, int detail)
{
    if (!object)
        return;
    // The structure lives on this stack frame and travels as a bare pointer, so it is valid only
    // until OnNotify returns.
    PropertyChangeInfo info;
    info.origin = 1;
    info.notification = NOTIFY_PROPERTY_CHANGED;
    info.detail = detail;
    object->OnNotify(NOTIFY_PROPERTY_CHANGED, 0, reinterpret_cast<LPARAM>(&info));
}

// The common way for presets, key steps and finished tracks to place a window. The property
// object, the tracker rectangle and the placed window are brought into line first and the
// notification goes last, so a listener that reads the geometry back finds the new values.
void ScreenEditController::ApplyWindowGeometry(CVelmoraProgramWindowImpl* window, QRect rect, int detail)
{
    IProgramWndProperty* object = WindowObject(window);
    if (!object)
        return;
    object->SetXPos(rect.x());
    object->SetYPos(rect.y());
    object->SetWidth(rect.width());
    object->SetHeight(rect.height());
    window->SetTrackerRect(rect);
    m_owner.PlaceProgramWindow(window);
    m_owner.Repaint();
    NotifyChanged(object, detail);
}

// ---- presets and keys ----

void ScreenEditController::ApplyPreset(int command)
{
    if (m_owner.GetState() != 0 || !SelectedInList() || m_screenSelected)
        return;
    CVelmoraProgramWindowImpl* window = FirstSelectedWindow();
    // A locked window stays where it is, whatever moves it.
    if (window && !WindowObject(window)->IsLocked()) {
        QRect rect = ObjectRect(WindowObject(window));
        // The rule edits rect in place and returns the change bits to report; 0 means that there
        // is nothing to apply, so no notification goes out.
        const int detail = ApplyPresetRule(command, m_owner.ClientRect().size(), rect);
        if (detail != 0)
            ApplyWindowGeometry(window, rect, detail);
    }
    m_owner.Repaint();
}

bool ScreenEditController::NudgeSelection(int direction) { return StepSelection(direction, false); }

bool ScreenEditController::ResizeSelection(int direction) { return StepSelection(direction, true); }

// One arrow-key step of the selection: the screen within the desktop, or the first
// selected window within the screen; locked objects stay where they are.
bool ScreenEditController::StepSelection(int direction, bool resize)
{
    if (m_owner.GetState() != 0 || !Screen())
        return false;
    // Both functions share one signature: they alter the rectangle within the given limit, set the
    // change bits in detail, and return false when the step is refused. Nothing has been written
    // at that point, so a refusal needs no undoing.
    const auto step = resize ? ResizeRect : NudgeRect;
    int detail = 0;
    if (m_screenSelected) {
        if (Screen()->IsLocked())
            return false;
        QRect rect(Screen()->GetXPos(), Screen()->GetYPos(), Screen()->GetWidth(), Screen()->GetHeight());
        if (!step(rect, DesktopSize(), direction, detail))
            return false;
        if (resize) {
            Screen()->SetWidth(rect.width());
            Screen()->SetHeight(rect.height());
            // The property object is updated even when there is no widget; the widget only follows
            // it.
            if (Widget())
                Widget()->resize(rect.size());
            m_owner.Repaint();
        } else {
            Screen()->SetXPos(rect.x());
            Screen()->SetYPos(rect.y());
            if (Widget())
                Widget()->move(rect.topLeft());
        }
        NotifyChanged(Screen(), detail);
        return true;
    }
    CVelmoraProgramWindowImpl* window = FirstSelectedWindow();
    if (!window || WindowObject(window)->IsLocked())
        return false;
    QRect rect = ObjectRect(WindowObject(window));
    if (!step(rect, QSize(Screen()->GetWidth(), Screen()->GetHeight()), direction, detail))
        return false;
    ApplyWindowGeometry(window, rect, detail);
    return true;
}

bool ScreenEditController::KeyPress(int key, Qt::KeyboardModifiers modifiers)
{
    // Cancelling needs no restoring of the window, because its geometry is not written before
    // FinishWindowTrack. Without a track, Escape is left to the caller.
    if (key == Qt::Key_Escape && m_tracked) {
        m_windowTracker.CancelTrack();
        m_tracked = nullptr;
        m_owner.Repaint();
        return true;
    }
    // Other flags, such as the keypad one, are masked out so that they do not spoil the exact
    // comparisons below.
    const Qt::KeyboardModifiers mods = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (mods == Qt::AltModifier) {
        // The order must match the position commands, as the index is added to CMD_POSITION_FIRST:
        // Alt+C is 0 (centre), Alt+L is 3 (left), Alt+B is 6 (bottom).
        static const int letters[] = {Qt::Key_C, Qt::Key_H, Qt::Key_V, Qt::Key_L, Qt::Key_T, Qt::Key_R, Qt::Key_B};
        for (int i = 0; i < 7; ++i)
            if (key == letters[i]) {
                OnCommand(CMD_POSITION_FIRST + i);
                return true;
            }
        if (key >= Qt::Key_1 && key <= Qt::Key_4) {
            // The vertical sizes start at index 5 of the size commands: Alt+1 gives 5 + 0,
            // vertical full, and Alt+4 gives 5 + 3 = 8, vertical quarter.
            OnCommand(CMD_SIZE_FIRST + 5 + (key - Qt::Key_1));
            return true;
        }
    }
    if (mods == Qt::ControlModifier && key >= Qt::Key_0 && key <= Qt::Key_4) {
        // Ctrl+0 is index 0, full screen; Ctrl+1 to Ctrl+4 are the horizontal sizes at indices 1
        // to 4.
        OnCommand(CMD_SIZE_FIRST + (key - Qt::Key_0));
        return true;
    }
    static const int arrows[] = {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down};
    for (int direction = 0; direction < 4; ++direction)
        if (key == arrows[direction]) {
            // The step's own result is ignored: an arrow key counts as taken even when the step
            // was refused, for instance because the object is locked or at its limit.
            if (mods == Qt::NoModifier)
                NudgeSelection(direction);
            else if (mods == Qt::ShiftModifier)
                ResizeSelection(direction);
            else
                return false;
            return true;
        }
    return false;
}

void ScreenEditController::OnCommand(int id)
{
    static const std::pair<int, int> frame[] = {{CMD_PLAYER_PLAY, NOTIFY_FRAME_PLAY},
                                                {CMD_PLAYER_PAUSE, NOTIFY_FRAME_PAUSE},
                                                {CMD_PLAYER_STOP, NOTIFY_FRAME_STOP},
                                                {CMD_PLAYER_MUTE, NOTIFY_FRAME_MUTE}};
    for (const auto& [command, notification] : frame)
        if (id == command) {
            if (INotifyService* service = GetNotifyService()) {
                // Playback is not run here; the command is passed on to the main frame as a
                // notification. The service came with a reference, which is given back straight
                // after.
                service->Send(CLSID_MAIN_FRAME, notification, 0, 0);
                service->Release();
            }
            return;
        }
    if (id == CMD_PLAYER_LOCK || id == CMD_PLAYER_UNLOCK) {
        const bool lock = id == CMD_PLAYER_LOCK;
        int rows = 0;
        bool changed = false;
        if (auto* screen = dynamic_cast<IScreenProperty*>(m_menuTarget)) {
            // The old state must be compared before SetLocked overwrites it; otherwise no change
            // would ever be reported. With a null menu target both casts fail, rows stays 0 and
            // nothing happens.
            changed = screen->IsLocked() != lock;
            screen->SetLocked(lock);
            rows = PANEL_ROW_SCREEN_LOCK;
        } else if (auto* window = dynamic_cast<IProgramWndProperty*>(m_menuTarget)) {
            changed = window->IsLocked() != lock;
            window->SetLocked(lock);
            rows = PANEL_ROW_WINDOW_LOCK;
        }
        // The property panel shows the lock and the position rows it holds back.
        if (rows)
            if (IShowProperty* panel =
                    QueryPluginInterface<IShowProperty>(CLSID_PROPERTY_PANEL, IID_SHOW_PROPERTY, GetPluginHost())) {
                panel->UpdateProperty(m_menuTarget, rows);
                panel->Release();
            }
        // The lock flag is saved with the object: a change the editor hears of, as
        // every change made here.
        if (changed)
            NotifyChanged(m_menuTarget, CHANGE_LOCK);
        return;
    }
    // The ranges hold seven position commands and nine size commands; any other id is ignored.
    if ((id >= CMD_POSITION_FIRST && id <= CMD_POSITION_FIRST + 6) || (id >= CMD_SIZE_FIRST && id <= CMD_SIZE_FIRST + 8))
        ApplyPreset(id);
}

// ---- context menu ----

std::unique_ptr<QMenu> ScreenEditController::BuildContextMenu(const EditorPlayState& editor)
{
    auto menu = std::make_unique<QMenu>();
    auto add = [&menu](QMenu* into, int id, const QString& text, bool enabled) {
        QAction* action = into->addAction(text);
        // The id travels in the action's data, from which ShowContextMenu reads it back for
        // OnCommand.
        action->setData(id);
        action->setEnabled(enabled);
        return action;
    };
    (void)menu;
    QAction* play = add(menu.get(), CMD_PLAYER_PLAY, Text(L"IDS_PLAYERMGR_PLAY", "Play"), false);
    QAction* pause = add(menu.get(), CMD_PLAYER_PAUSE, Text(L"IDS_PLAYERMGR_PAUSE", "Pause"), false);
    QAction* stop = add(menu.get(), CMD_PLAYER_STOP, Text(L"IDS_PLAYERMGR_STOP", "Stop"), false);
    // m_menuTarget is set by the release of the right button, so that release has to be handled
    // before the menu is built.
    const bool screenTarget = m_menuTarget && m_menuTarget == Screen();
    if (editor.present) {
        // Play doubles as resume: while playing and paused, Play and Stop are enabled and Pause is
        // not; while running, Pause and Stop are. Without an editor all three stay disabled.
        if (!editor.playing) {
            play->setEnabled(editor.canPlay);
        } else {
            play->setEnabled(editor.paused);
            pause->setEnabled(!editor.paused);
            stop->setEnabled(true);
            if (screenTarget) {
                menu->addSeparator();
                QAction* mute = add(menu.get(), CMD_PLAYER_MUTE, Text(L"IDS_PLAYERMGR_CLIENT", "Sound off"), true);
                mute->setCheckable(true);
                mute->setChecked(editor.mute);
            }
        }
    }
    if (m_owner.GetState() == 0 && m_menuTarget) {
        bool locked = false;
        if (auto* screen = dynamic_cast<IScreenProperty*>(m_menuTarget))
            locked = screen->IsLocked();
        else if (auto* window = dynamic_cast<IProgramWndProperty*>(m_menuTarget))
            locked = window->IsLocked();
        menu->addSeparator();
        add(menu.get(), CMD_PLAYER_LOCK, Text(L"IDS_PLAYERMGR_LOCK", "Lock"), !locked);
        add(menu.get(), CMD_PLAYER_UNLOCK, Text(L"IDS_PLAYERMGR_UNLOCK", "Unlock"), locked);
    }
    if (m_owner.GetState() == 0 && SelectedInList() && !m_screenSelected) {
        menu->addSeparator();
        QMenu* position = menu->addMenu(Text(L"IDS_PLAYERMGR_POSITION", "Position"));
        static const char* positions[] = {"Centre", "Horizontal centre", "Vertical centre", "Left", "Top",
                                          "Right", "Bottom"};
        // The loop index gives the command while the text key counts from 1: index 0 is
        // CMD_POSITION_FIRST with the key IDS_PLAYERMGR_POSITION1. The size menu below follows the
        // same scheme, so the order of both name lists is fixed.
        for (int i = 0; i < 7; ++i)
            add(position, CMD_POSITION_FIRST + i,
                Text((L"IDS_PLAYERMGR_POSITION" + std::to_wstring(i + 1)).c_str(), positions[i]), true);
        QMenu* size = menu->addMenu(Text(L"IDS_PLAYERMGR_SIZE", "Size"));
        static const char* sizes[] = {"Full screen",     "Horizontal full", "Horizontal half",
                                      "Horizontal third", "Horizontal quarter", "Vertical full",
                                      "Vertical half",   "Vertical third",  "Vertical quarter"};
        for (int i = 0; i < 9; ++i) {
            // Separators set full screen, the four horizontal sizes and the four vertical sizes
            // apart.
            if (i == 1 || i == 5)
                size->addSeparator();
            add(size, CMD_SIZE_FIRST + i, Text((L"IDS_PLAYERMGR_SIZE" + std::to_wstring(i + 1)).c_str(), sizes[i]),
                true);
        }
    }
    return menu;
}

EditorPlayState ScreenEditController::QueryEditorPlayState()
{
    EditorPlayState editor;
    if (ILayoutControlInterface* control = GetLayoutControlInterface()) {
        editor.present = true;
        editor.canPlay = control->CanPlay();
        editor.playing = control->IsPlaying();
        editor.paused = control->IsPaused();
        editor.mute = control->GetMute();
        control->Release();
    }
    return editor;
}

void ScreenEditController::ShowContextMenu(QPoint global)
{
    // The menu must outlive the use of the chosen action, which it owns. exec blocks until the
    // menu closes and returns null when nothing was chosen.
    std::unique_ptr<QMenu> menu = BuildContextMenu(QueryEditorPlayState());
    if (QAction* chosen = menu->exec(global))
        OnCommand(chosen->data().toInt());
}

// ---- mouse ----

CVelmoraProgramWindowImpl* ScreenEditController::PickWindow(QPoint point)
{
    // The first candidate is picked; every window that is no candidate loses its
    // selection mark, before the picked one or after it (later candidates keep theirs).
    CVelmoraProgramWindowImpl* candidate = nullptr;
    for (CVelmoraProgramWindowImpl* window : SelectedWindows()) {
        const CRectTrackerEx tracker(window->TrackerRect(), CRectTrackerEx::resizeInside);
        const bool hit = tracker.HitTest(point) != CRectTrackerEx::hitNothing;
        // With the screen selected any window under the pointer may be picked; otherwise only one
        // that is already selected, so a click on an unselected window does not reach it.
        if (hit && (m_screenSelected || window->IsSelected())) {
            if (!candidate)
                candidate = window;
        } else if (window->GetProperty()) {
            window->GetProperty()->SetSelected(false);
        }
    }
    return candidate;
}

void ScreenEditController::MousePress(QPoint point, Qt::MouseButton button, Qt::KeyboardModifiers)
{
    if (m_owner.GetState() != 0 || !Screen())
        return;
    if (button == Qt::RightButton) {
        // During a track the right button only cancels it, and neither starts a screen drag nor
        // changes the hit zone.
        if (m_tracked) {
            m_windowTracker.CancelTrack();
            m_tracked = nullptr;
            m_owner.Repaint();
            return;
        }
        m_down = point;
        // The right button always moves the screen, even when the pointer is on an edge that the
        // left button would resize.
        m_hitZone = ZONE_BODY;
        if (!Screen()->IsLocked()) {
            m_capturing = true;
            m_downOrigin = Widget() ? Widget()->pos() : QPoint();
        }
        return;
    }
    if (button != Qt::LeftButton)
        return;
    m_down = point;
    // This relies on the last hover move. Where the pointer was not over a window, the press goes
    // to the screen, and m_hitZone decides whether the drag moves or resizes it.
    if (!m_overWindow) {
        Screen()->OnNotify(NOTIFY_PROPERTY_SELECT, 0, 0);
        if (!Screen()->IsLocked()) {
            m_capturing = true;
            m_downOrigin = Widget() ? Widget()->pos() : QPoint();
        }
        return;
    }
    CVelmoraProgramWindowImpl* window = PickWindow(point);
    if (!window) {
        m_owner.Repaint();
        Screen()->OnNotify(NOTIFY_PROPERTY_SELECT, 0, 0);
        return;
    }
    IProgramWndProperty* object = WindowObject(window);
    object->OnNotify(NOTIFY_PROPERTY_SELECT, 0, 0);
    if (window->Widget() && window->Widget()->isVisible())
        window->Widget()->raise();
    if (object->IsLocked())
        return;
    // A fresh tracker starts from the window's present rectangle. m_tracked is set only when
    // BeginTrack hits, so it being non-null means that a track is running.
    m_windowTracker = CRectTrackerEx(window->TrackerRect(), CRectTrackerEx::resizeInside);
    if (m_windowTracker.BeginTrack(point, m_owner.ClientRect()))
        m_tracked = window;
}

void ScreenEditController::FinishWindowTrack()
{
    CVelmoraProgramWindowImpl* window = m_tracked;
    // Cleared before the geometry is applied, because that repaints and notifies, and by then no
    // window may appear as tracked.
    m_tracked = nullptr;
    if (!m_windowTracker.EndTrack() || !WindowObject(window))
        return;
    QRect rect = m_windowTracker.m_rect.normalized();
    // moveLeft and moveTop shift the rectangle and keep its size: x = -12 with width 200 becomes x
    // = 0, still 200 wide.
    if (rect.left() < 0)
        rect.moveLeft(0);
    if (rect.top() < 0)
        rect.moveTop(0);
    ApplyWindowGeometry(window, rect, CHANGE_X | CHANGE_Y | CHANGE_WIDTH | CHANGE_HEIGHT);
}

void ScreenEditController::DragScreen(QPoint point)
{
    if (!Widget() || Screen()->IsLocked())
        return;
    // The farthest right and bottom edges of all programmes with windows form the smallest size
    // the screen may take.
    int right = 0, bottom = 0;
    bool any = false;
    for (CVelmoraProgramImpl* programme : m_owner.Programs())
        if (!programme->Windows().empty()) {
            any = true;
            right = std::max(right, programme->GetContentRight());
            bottom = std::max(bottom, programme->GetContentBottom());
        }
    switch (m_hitZone) {
    case ZONE_BODY: {
        // The point is relative to the widget, which moves along, so m_down stays fixed. With the
        // widget at (100, 100) and the press at (50, 40), a move to (60, 45) puts it at (110,
        // 105), where the same pointer position reads (50, 40) again.
        const QPoint origin = Widget()->pos() + (point - m_down);
        Screen()->SetXPos(origin.x());
        Screen()->SetYPos(origin.y());
        Widget()->move(origin);
        Widget()->raise();
        NotifyChanged(Screen(), CHANGE_X | CHANGE_Y);
        m_owner.Repaint();
        return;
    }
    case ZONE_RIGHT:
    case ZONE_BOTTOM:
    case ZONE_CORNER: {
        int width = Screen()->GetWidth(), height = Screen()->GetHeight();
        // The widget's origin is its top left corner, so the pointer's coordinate is the new size
        // directly. An edge drag changes one side, a corner drag both. If either side would cut
        // into the content, the whole step is dropped: with content reaching to 800, a drag to 700
        // leaves the last accepted size.
        if (m_hitZone != ZONE_BOTTOM)
            width = std::max(point.x(), kMinEditSize);
        if (m_hitZone != ZONE_RIGHT)
            height = std::max(point.y(), kMinEditSize);
        // The screen never gets smaller than its programme windows.
        if (any && (width < right || height < bottom))
            return;
        Screen()->SetWidth(width);
        Screen()->SetHeight(height);
        Widget()->resize(width, height);
        m_owner.Repaint();
        NotifyChanged(Screen(), CHANGE_WIDTH | CHANGE_HEIGHT);
        return;
    }
    default: return;
    }
}

void ScreenEditController::UpdateHitZone(QPoint point)
{
    m_hitZone = ScreenHitZone(point, Screen()->GetWidth(), Screen()->GetHeight(), m_hitZone);
}

void ScreenEditController::MouseMove(QPoint point, Qt::MouseButtons, Qt::KeyboardModifiers modifiers)
{
    if (m_owner.GetState() != 0 || !Screen())
        return;
    // A running track comes before a screen drag, and both come before hovering, so m_overWindow
    // and m_hitZone stay fixed while a button action is under way.
    if (m_tracked) {
        m_windowTracker.TrackTo(point);
        m_owner.Repaint();
        return;
    }
    if (m_capturing) {
        DragScreen(point);
        return;
    }
    m_overWindow = false;
    // Holding Shift skips the windows, so that the next press takes hold of the screen even where
    // a window covers it.
    if (!(modifiers & Qt::ShiftModifier)) {
        for (CVelmoraProgramWindowImpl* window : SelectedWindows()) {
            const CRectTrackerEx tracker(window->TrackerRect(), CRectTrackerEx::resizeInside);
            bool counts = false;
            // A selected window counts by its tracker's hit test, handles included; an unselected
            // one counts by its plain rectangle, and only while the screen is selected, in line
            // with what PickWindow accepts.
            if (window->IsSelected())
                counts = tracker.HitTest(point) != CRectTrackerEx::hitNothing;
            else if (m_screenSelected)
                counts = window->TrackerRect().contains(point);
            if (counts) {
                m_overWindow = true;
                return;
            }
        }
    }
    UpdateHitZone(point);
}

void ScreenEditController::MouseRelease(QPoint point, Qt::MouseButton button)
{
    if (button == Qt::LeftButton) {
        if (m_tracked) {
            // The release point is fed in first, so the final rectangle matches where the button
            // was let go even if no move came before.
            m_windowTracker.TrackTo(point);
            FinishWindowTrack();
        }
        m_capturing = false;
        m_owner.ApplyPlacement(nullptr);
        return;
    }
    if (button != Qt::RightButton)
        return;
    m_capturing = false;
    // The screen is the default target; a window replaces it only when one is picked. PickWindow
    // also clears selection marks here, just as on a left press.
    m_menuTarget = Screen();
    if (m_overWindow)
        if (CVelmoraProgramWindowImpl* window = PickWindow(point))
            m_menuTarget = window->GetProperty();
}

Qt::CursorShape ScreenEditController::CursorShape(QPoint point) const
{
    if (m_owner.GetState() != 0)
        return Qt::ArrowCursor;
    if (m_overWindow) {
        for (CVelmoraProgramWindowImpl* window : SelectedWindows()) {
            // The same condition as in PickWindow, so a resize cursor appears only over a window
            // that a press could take.
            if (!m_screenSelected && !window->IsSelected())
                continue;
            Qt::CursorShape shape;
            if (CRectTrackerEx(window->TrackerRect(), CRectTrackerEx::resizeInside).CursorShapeAt(point, shape))
                return shape;
        }
    }
    // Reached as well when the pointer is over a window but no tracker gives a shape; the last hit
    // zone then decides.
    switch (m_hitZone) {
    case ZONE_RIGHT: return Qt::SizeHorCursor;
    case ZONE_BOTTOM: return Qt::SizeVerCursor;
    case ZONE_CORNER: return Qt::SizeFDiagCursor;
    default: return Qt::PointingHandCursor;
    }
}
