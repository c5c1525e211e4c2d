/*
 * Plays the items of one window in turn and shows the widget that belongs to them. Play starts the
 * first item and the poll timer; each tick in OnTimer asks the current item whether it is done and
 * steps on, and after the last item the programme player decides whether the cycle ends or the
 * items repeat. A preview runs a single item on a second timer and leaves m_state as it is.
 * m_state is 0 when stopped, 1 when playing and 2 when paused; both timers work on m_current,
 * which is null when there is nothing to poll.
 */
#include "Annodel/scheduling/VelmoraProgramWindowImpl.h"

#include "Annodel/AnnodelSupport.h"
#include "Annodel/items/ItemPlayerFactory.h"
#include "Annodel/items/Program.h"
#include "Annodel/scheduling/PlayerMgrControl.h"
#include "Annodel/scheduling/VelmoraProgramImpl.h"
#include "Annodel/screen/ProgramWindowWidget.h"
#include "common/gui/ColorRef.h"
#include "common/property/IProgramWndProperty.h"
#include "common/property/IScreenProperty.h"
#include "platform/IniFile.h"
#include "platform/UserFiles.h"
#include "platform/WindowHandle.h"

#include <QCursor>
#include <QGuiApplication>

#include <algorithm>
#include <atomic>
#include <cwctype>

namespace {

// One value for all window players. Each constructor reads the file again, so a new player also
// changes the interval the others get at their next Play.
std::atomic<int> g_pollInterval{500};

}  // namespace

int CVelmoraProgramWindowImpl::PollInterval()
{
    return g_pollInterval.load();
}

// The text must begin with a digit, so "-5" keeps 500. std::stoi stops at the first other
// character, which makes "120ms" 120, and throws for a number too large for int, which gives 500
// again.
int CVelmoraProgramWindowImpl::ReadPollInterval()
{
    const platform::IniFile ini(platform::UserPath("runinfo.ini"));
    const std::wstring text = ini.ReadString(L"QueryTime", L"time", L"500");
    int value = 500;
    if (!text.empty() && std::iswdigit(text[0])) {
        try {
            value = std::stoi(text);
        } catch (...) {
            value = 500;
        }
        // A poll of 0 ms would spin the user-interface thread.
        value = std::max(value, kMinPollInterval);
    }
    g_pollInterval.store(value);
    return value;
}

CVelmoraProgramWindowImpl::CVelmoraProgramWindowImpl()
{
    ReadPollInterval();
    // The numbers are the ids that OnTimer tells apart. The callbacks hold a plain this, so
    // neither timer may outlive the object; Play and the preview start them later.
    m_pollTimer = PlayerClock().CreateTimer([this] { OnTimer(1); });
    m_previewTimer = PlayerClock().CreateTimer([this] { OnTimer(2); });
}

CVelmoraProgramWindowImpl::~CVelmoraProgramWindowImpl()
{
    // Clearing the list below drops pointers without deleting a player; that is left to Release
    // and DestroyItem.
    m_pollTimer.reset();
    m_previewTimer.reset();
    m_items.clear();
}

// Ends the life of the object, which must have been created with new; the pointer is invalid
// afterwards. The timers stop before the items are deleted, so that no tick reaches a deleted
// item.
int CVelmoraProgramWindowImpl::Release()
{
    m_pollTimer->Stop();
    m_previewTimer->Stop();
    for (CProgram* item : m_items) {
        item->Stop(true);
        SafeDelete(item);
    }
    m_items.clear();
    m_current = nullptr;
    m_widget.reset();
    delete this;
    return 0;
}

// The handle is compared by address and not dereferenced, so one that has left the list yields
// nullptr. OnTimer and OnNotify use this to check m_current during a preview.
CProgram* CVelmoraProgramWindowImpl::Find(HPROGRAM handle) const
{
    for (CProgram* item : m_items)
        if (static_cast<HPROGRAM>(item) == handle)
            return item;
    return nullptr;
}

// ---- IPlayerMgr ----

int CVelmoraProgramWindowImpl::Play()
{
    try {
        // Returns 1 when an item started, 0 when there was nothing to start or the item refused,
        // -1 on an exception. m_state is 1 before the item's Play runs and stays 1 if it refuses.
        if (m_state == 0) {
            m_previewTimer->Stop();
            m_pollTimer->Stop();
            m_pollTimer->Start(PollInterval());
            ShowNoActivate();
            if (!m_current && !m_items.empty()) {
                m_current = m_items.front();
                m_state = 1;
                return m_current->Play() ? 1 : 0;
            }
            return 0;
        }
        // Resuming needs no timer start: Pause leaves the poll timer running, and its ticks do
        // nothing while m_state is 2.
        if (m_state == 2 && m_current) {
            ShowNoActivate();
            m_state = 1;
            return m_current->Play() ? 1 : 0;
        }
        return 0;
    } catch (...) {
        return -1;
    }
}

int CVelmoraProgramWindowImpl::Stop(bool release)
{
    if (m_state == 0 || !m_current)
        return -1;
    try {
        m_state = 0;
        m_pollTimer->Stop();
        m_current->Stop(release);
        m_finished = false;
        // With no current item, the next Play begins at the first one.
        m_current = nullptr;
        HideWindow();
        return 0;
    } catch (...) {
        WriteTraceA({kWindowPlayerSource, __LINE__, TRACE_LEVEL_ERROR_CODE},
                    "[Exception][VelmoraProgramWindowImpl->IEventStop]");
        return -1;
    }
}

// m_state becomes 2 whatever the flag, which goes to the item alone. Play takes the window back to
// 1; a second Pause returns -1.
int CVelmoraProgramWindowImpl::Pause(bool flag)
{
    if (m_state != 1 || !m_current)
        return -1;
    try {
        m_state = 2;
        return m_current->Pause(flag) ? 1 : 0;
    } catch (...) {
        WriteTraceA({kWindowPlayerSource, __LINE__, TRACE_LEVEL_ERROR_CODE},
                    "[Exception][VelmoraProgramWindowImpl->IEventPause]");
        return -1;
    }
}

bool CVelmoraProgramWindowImpl::SetProperty(IProperty* object)
{
    m_property = dynamic_cast<IProgramWndProperty*>(object);
    if (m_property)
        m_tracker = QRect(QPoint(m_property->GetXPos(), m_property->GetYPos()),
                          QSize(m_property->GetWidth(), m_property->GetHeight()));
    return false;
}

IProperty* CVelmoraProgramWindowImpl::GetProperty() { return m_property; }
IPlayerMgr* CVelmoraProgramWindowImpl::GetParent() { return m_programme; }
IPlayerMgr* CVelmoraProgramWindowImpl::GetScreenPlayer() { return m_screenPlayer; }

HWND CVelmoraProgramWindowImpl::GetHwnd()
{
    return m_widget ? platform::ToHandle(m_widget.get()) : nullptr;
}

bool CVelmoraProgramWindowImpl::SetSelected(bool)
{
    // The selection of a window is the object's own: the editor marks the object.
    if (m_property)
        m_property->SetSelected(m_property->IsSelected());
    return true;
}

bool CVelmoraProgramWindowImpl::IsSelected()
{
    return m_property && m_property->IsSelected();
}

// ---- items ----

HPROGRAM CVelmoraProgramWindowImpl::CreateItem(IProperty* item)
{
    // GetHwnd is null until the widget exists, so an item made earlier is created with a null
    // window handle.
    CProgram* player = CreateItemPlayer(GetHwnd(), item);
    if (!player)
        return nullptr;
    player->SetProgramWindow(this);
    m_items.push_back(player);
    return player;
}

bool CVelmoraProgramWindowImpl::DestroyItem(HPROGRAM handle)
{
    CProgram* item = Find(handle);
    if (!item)
        return false;
    // Cleared before the deletion so that no later tick uses the item. A preview of it ends at its
    // next tick, which finds m_current null.
    if (m_current == item)
        m_current = nullptr;
    item->Stop(true);
    m_items.erase(std::find(m_items.begin(), m_items.end(), item));
    SafeDelete(item);
    return true;
}

// The cast is unchecked, so the handle must belong to a CProgram. It must not be listed already,
// as Release deletes the player of each entry.
void CVelmoraProgramWindowImpl::AddItemPlayer(HPROGRAM handle)
{
    if (handle)
        m_items.push_back(static_cast<CProgram*>(handle));
}

void CVelmoraProgramWindowImpl::ClearItemPlayers()
{
    // The players are neither stopped nor deleted here, so someone else must still hold them.
    m_items.clear();
    m_current = nullptr;
}

bool CVelmoraProgramWindowImpl::PrepareItems(bool flag)
{
    if (m_items.empty()) {
        m_finished = true;
        return false;
    }
    // Takes back the mark that the last item of an earlier round set in OnTimer.
    m_finished = false;
    for (CProgram* item : m_items)
        item->PreparePlay(flag);
    return true;
}

// ---- window ----

bool CVelmoraProgramWindowImpl::CreateWindowIfNeeded()
{
    if (m_widget)
        return true;
    if (!m_screenPlayer || !m_property)
        return false;
    auto* screen = dynamic_cast<IScreenProperty*>(m_screenPlayer->GetProperty());
    // Desktop position for a widget without a parent: a screen at 100 and a window at 20 give 120.
    // A child gets plain 20, counted from its parent's corner.
    const int left = (screen ? screen->GetXPos() : 0) + m_property->GetXPos();
    const int top = (screen ? screen->GetYPos() : 0) + m_property->GetYPos();
    m_widget = std::make_unique<ProgramWindowWidget>();
    // A child of the screen window, in its client coordinates, once that exists.
    if (QWidget* parent = platform::ToWidget(m_screenPlayer->GetHwnd())) {
        // Qt::Widget removes the tool-window flags set in the widget's constructor and makes it a
        // real child. It comes before setGeometry, whose position then counts from the parent.
        m_widget->setParent(parent, Qt::Widget);
        m_widget->setGeometry(m_property->GetXPos(), m_property->GetYPos(), m_property->GetWidth(),
                              m_property->GetHeight());
    } else {
        m_widget->setGeometry(left, top, m_property->GetWidth(), m_property->GetHeight());
    }
    m_widget->SetBackground(ColorRefToQColor(m_property->GetBackgroundColor()));
    m_widget->SetMouseTarget(platform::ToWidget(m_screenPlayer->GetHwnd()));
    // The cursor is changed only while stopped: the move cross when this window is selected and
    // the screen is not, otherwise the hand. The plain this relies on the object owning the
    // widget.
    m_widget->SetMouseHook([this] {
        if (!m_property || m_state != 0)
            return;
        auto* screenObject = m_screenPlayer ? m_screenPlayer->GetProperty() : nullptr;
        const bool move = m_property->IsSelected() && !(screenObject && screenObject->IsSelected());
        const Qt::CursorShape shape = move ? Qt::SizeAllCursor : Qt::PointingHandCursor;
        if (m_widget->cursor().shape() != shape)
            m_widget->setCursor(shape);
    });
    m_widget->setEnabled(false);
    return true;
}

int CVelmoraProgramWindowImpl::ShowPlayerWindow()
{
    if (!m_screenPlayer || !m_screenPlayer->GetHwnd() || !m_property)
        return -1;
    const bool created = !m_widget;
    if (!CreateWindowIfNeeded())
        return -1;
    if (created)
        m_widget->setEnabled(false);
    m_widget->show();
    m_widget->raise();
    return 0;
}

void CVelmoraProgramWindowImpl::HidePlayerWindow()
{
    if (!m_screenPlayer || !m_screenPlayer->GetHwnd() || !m_property)
        return;
    // The widget is created even to stay hidden, so that GetHwnd has a handle to give and Play a
    // window to show.
    if (CreateWindowIfNeeded())
        m_widget->hide();
}

void CVelmoraProgramWindowImpl::ShowNoActivate()
{
    if (m_widget)
        m_widget->show();
}

void CVelmoraProgramWindowImpl::HideWindow()
{
    if (m_widget)
        m_widget->hide();
}

void CVelmoraProgramWindowImpl::EnableWindow(bool enable)
{
    if (m_widget)
        m_widget->setEnabled(enable);
}

// ---- timer ----

void CVelmoraProgramWindowImpl::AfterCycleDone()
{
    if (!m_programme)
        return;
    // An answer of 1 keeps the programme and starts its next cycle. With any other answer the
    // screen player moves on from this programme by one.
    if (m_programme->OnNotify(NOTIFY_ANOTHER_CYCLE, 0, 0) == 1) {
        m_programme->OnNotify(NOTIFY_NEXT_CYCLE, 0, 0);
    } else if (auto* screen = dynamic_cast<CPlayerMgrControl*>(m_screenPlayer)) {
        screen->AdvanceProgram(m_programme, 1);
    }
}

void CVelmoraProgramWindowImpl::OnTimer(int id)
{
    if (m_inTimer)
        return;
    m_inTimer = true;
    // Resets the flag on every return and on an exception. It writes to a member as the call ends,
    // so nothing called from a tick may Release this object.
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{m_inTimer};

    if (id == 1) {
        if (m_state != 1 || !m_current)
            return;
        // Asked on each tick before the item is polled, so the programme player can end the cycle
        // in the middle of an item. The return matters, since m_current may have changed by then.
        if (m_programme && m_programme->OnNotify(NOTIFY_WINDOW_CYCLE_DONE, 0, 0) == 1) {
            AfterCycleDone();
            return;
        }
        if (m_current->Timer(1) != 1)
            return;
        CProgram* finished = m_current;
        finished->Stop(false);
        // With items A, B and C, the end of A starts B, and the end of C ends the round. An item
        // no longer listed also ends it.
        auto it = std::find(m_items.begin(), m_items.end(), finished);
        if (it != m_items.end() && std::next(it) != m_items.end()) {
            m_current = *std::next(it);
            m_current->Play();
            return;
        }
        m_finished = true;
        if (m_programme && m_programme->OnNotify(NOTIFY_WINDOW_CYCLE_DONE, 0, 0) == 1) {
            AfterCycleDone();
            return;
        }
        // The cycle goes on, so the window repeats from its first item, with m_finished still
        // true. m_state is tested again because the notification may have stopped the window.
        if (!m_items.empty() && m_state == 1) {
            m_current = m_items.front();
            m_current->Play();
        }
        return;
    }
    if (id == 2) {
        if (!m_current || !Find(m_current)) {
            m_previewTimer->Stop();
            HideWindow();
            return;
        }
        if (m_current->Timer(2) == 1) {
            m_previewTimer->Stop();
            HideWindow();
            m_current->Stop(true);
            m_current = nullptr;
        }
        return;
    }
    if (m_current)
        m_current->Timer(unsigned(id));
}

// ---- notifications ----

int CVelmoraProgramWindowImpl::OnNotify(int msg, WPARAM wparam, LPARAM lparam)
{
    switch (msg) {
    case NOTIFY_ITEM_PREVIEW: {
        if (wparam == 1) {
            if (m_current && Find(m_current))
                m_current->Stop(true);
            m_current = nullptr;
            CProgram* item = Find(reinterpret_cast<HPROGRAM>(lparam));
            if (!item)
                return 0;
            m_previewTimer->Stop();
            m_current = item;
            // Stopping with release and preparing anew lets the preview start afresh even if the
            // item was already in use.
            item->Stop(true);
            item->PreparePlay(true);
            CreateWindowIfNeeded();
            ShowNoActivate();
            if (!item->Play()) {
                HideWindow();
                return -1;
            }
            // A fixed 50 ms, independent of the configured poll interval.
            m_previewTimer->Start(50);
            return 0;
        }
        m_previewTimer->Stop();
        if (m_current && m_current->GetStatus() != 0)
            m_current->Stop(true);
        m_current = nullptr;
        HideWindow();
        if (m_widget && m_widget->IsLayered() && m_screenPlayer)
            if (QWidget* screen = platform::ToWidget(m_screenPlayer->GetHwnd()))
                screen->update();
        return 0;
    }
    case NOTIFY_PLAYER_VOLUME:
        m_volume = int(wparam);
        return 0;
    case NOTIFY_PLAYER_MUTE:
        m_mute = wparam != 0;
        return 0;
    case NOTIFY_PROPERTY_CHANGED:
        return ApplyWindowChange(reinterpret_cast<PropertyChangeInfo*>(lparam));
    default:
        return 0;
    }
}

void CVelmoraProgramWindowImpl::NotifyDesktopPlace()
{
    if (auto* screen = dynamic_cast<CPlayerMgrControl*>(m_screenPlayer)) {
        screen->PlaceProgramWindow(this);
        if (QWidget* widget = platform::ToWidget(screen->GetHwnd()))
            widget->update();
    }
}

// Judges the values already stored in the object and returns the bits left over: those whose rule
// failed and those without a rule. On a screen 800 wide, x 700 and width 200 end at 900, so
// CHANGE_X and CHANGE_WIDTH both stay set.
int CVelmoraProgramWindowImpl::ApplyWindowChange(PropertyChangeInfo* info)
{
    if (!m_property || !info) {
        WriteTraceA({kWindowPlayerSource, __LINE__, TRACE_LEVEL_INFO}, "pointer null");
        return -1;
    }
    auto* screen = m_screenPlayer ? dynamic_cast<IScreenProperty*>(m_screenPlayer->GetProperty()) : nullptr;
    const int screenWidth = screen ? screen->GetWidth() : 0;
    const int screenHeight = screen ? screen->GetHeight() : 0;
    const int x = m_property->GetXPos(), y = m_property->GetYPos();
    const int w = m_property->GetWidth(), h = m_property->GetHeight();
    int detail = info->detail;
    struct Rule {
        int bit;
        bool accepted;
        bool geometry;
    };
    const Rule rules[] = {
        {CHANGE_X, x >= 0 && x + w <= screenWidth, true},
        {CHANGE_Y, y >= 0 && y + h <= screenHeight, true},
        {CHANGE_WIDTH, w >= 0 && x + w <= screenWidth, true},
        {CHANGE_HEIGHT, h >= 0 && y + h <= screenHeight, true},
        {CHANGE_BORDER_WIDTH, m_property->GetBorderWidth() >= 0 && m_property->GetBorderWidth() <= 10, false},
        {CHANGE_BORDER_COLOR, true, false},
    };
    for (const Rule& rule : rules) {
        if (!(detail & rule.bit) || !rule.accepted)
            continue;
        detail &= ~rule.bit;
        if (rule.geometry) {
            m_tracker = QRect(QPoint(x, y), QSize(w, h));
            NotifyDesktopPlace();
        } else if (m_screenPlayer) {
            if (QWidget* widget = platform::ToWidget(m_screenPlayer->GetHwnd()))
                widget->update();
        }
    }
    return detail;
}

void CVelmoraProgramWindowImpl::UpdatePlayRegion()
{
    if (m_items.empty())
        return;
    if (m_property && m_property->GetId() == PROPERTY_TEMPORARY_ID && m_screenPlayer) {
        QWidget* screen = platform::ToWidget(m_screenPlayer->GetHwnd());
        IProperty* first = m_items.front()->GetProperty();
        // For the temporary id, the owner pointer of the first item must be null or point to four
        // int32 values: left, right and bottom margin, then height.
        const auto* layout = first ? static_cast<const int32_t*>(first->GetOwner()) : nullptr;
        if (screen && layout) {
            const QRect area(screen->mapToGlobal(QPoint(0, 0)), screen->size());
            const int leftMargin = layout[0], rightMargin = layout[1], bottomMargin = layout[2], height = layout[3];
            const int right = area.left() + area.width(), bottom = area.top() + area.height();
            // The object gets positions relative to the screen window. For a screen of 800 x 600
            // at (100, 50), margins 10, 20, 30 and height 100, y is 650 - 100 - 30 - 50 = 470 and
            // the width 900 - 10 - 20 - 100 = 770.
            m_property->SetXPos(leftMargin);
            m_property->SetYPos(bottom - height - bottomMargin - area.top());
            m_property->SetWidth(right - leftMargin - rightMargin - area.left());
            m_property->SetHeight(height);
            CreateWindowIfNeeded();
            const int left = area.left() + leftMargin;
            if (m_widget->parentWidget()) {
                m_widget->setGeometry(m_property->GetXPos(), m_property->GetYPos(), m_property->GetWidth(), height);
                m_widget->raise();
            } else {
                m_widget->setWindowFlag(Qt::WindowStaysOnTopHint, true);
                m_widget->setGeometry(left, bottom - height - bottomMargin, right - rightMargin - left, height);
            }
        }
    }
    m_items.front()->UpdatePlayRegion();
}
