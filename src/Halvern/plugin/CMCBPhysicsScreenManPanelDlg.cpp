/*
 * Keeps one view for each connected controller behind a tab strip and switches between them. An
 * arrival makes the view, an optional environment window and a tab; a removal stops the link,
 * deletes them and brings up a neighbour. The entry list and the strip are joined by the view's
 * address, stored as tab data, so a tab is matched to its entry by that address and not by
 * position. The list lock is not recursive: methods that use CollectScreenControls must not be
 * called while it is held.
 */
#include "Halvern/plugin/CMCBPhysicsScreenManPanelDlg.h"

#include "Halvern/plugin/CMCBPhysicsScreenCtrl.h"
#include "Halvern/plugin/ControllerSession.h"
#include "common/SupportHelpers.h"

#include <QPainter>
#include <QTabBar>

#include <algorithm>

namespace {

const QColor kIdleColour(68, 68, 68);

// The address serves only as an identity to compare and is never turned back into a view. A void
// pointer fits into a QVariant without registering a type.
void* TabData(CMCBPhysicsScreenCtrl* screen) { return static_cast<void*>(screen); }

}  // namespace

CMCBPhysicsScreenManPanelDlg::CMCBPhysicsScreenManPanelDlg(const QString& moduleFolder, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MCBPhysicsScreenManPanelDlg"));
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("TabStrip"));
    m_tabs->setTabsClosable(false);
    m_tabs->hide();
    // tabBarClicked comes only from the mouse, not from setCurrentIndex. With currentChanged
    // instead, selecting a tab in code while the list lock is held would run OnTabPressed, which
    // takes the same lock and would hang.
    connect(m_tabs, &QTabBar::tabBarClicked, this, &CMCBPhysicsScreenManPanelDlg::OnTabPressed);
    connect(m_tabs, &QTabBar::tabBarDoubleClicked, this, &CMCBPhysicsScreenManPanelDlg::OnTabDoubleClicked);
    // With no folder or an unreadable image m_icon stays null, and paintEvent then paints the
    // plain background only.
    if (!moduleFolder.isEmpty())
        m_icon.load(moduleFolder + QStringLiteral("/detect_icon.png"));
}

CMCBPhysicsScreenManPanelDlg::~CMCBPhysicsScreenManPanelDlg()
{
    // This takes the list lock itself, so it must come before the lock below. It also ends the
    // links while the views still exist.
    StopAllDevices();
    std::lock_guard<std::mutex> lock(m_listLock);
    for (Entry& entry : m_entries) {
        // The environment window goes first, because its factory was given a reference to the
        // screen.
        delete entry.environment;
        delete entry.screen;
    }
    m_entries.clear();
}

int CMCBPhysicsScreenManPanelDlg::OnNotify(int msg, WPARAM, LPARAM)
{
    // Message 6 stops the links but leaves views and tabs in place. Other messages are ignored,
    // and the result is 0 either way.
    if (msg == 6)
        StopAllDevices();
    return 0;
}

QString CMCBPhysicsScreenManPanelDlg::TabTitle(const DeviceKey& key, const std::wstring& description)
{
    QString id;
    // Bytes 1 to 6 of the key are joined in hex without leading zeros, so 1, 2, 10, 255, 0, 16
    // give [12AFF010]. The title is for display; lookups compare the whole key.
    for (size_t i = 1; i <= 6; ++i)
        id += QString::number(key[i], 16).toUpper();
    QString title = QStringLiteral("[%1]").arg(id);
    if (!description.empty())
        title += QStringLiteral(" - ") + QString::fromStdWString(description);
    return title;
}

QRect CMCBPhysicsScreenManPanelDlg::ViewRect() const
{
    QRect view = rect();
    // The space is reserved by the flag, even while the strip itself is hidden for want of tabs.
    // setTop keeps the bottom edge, so the view gets shorter and does not move down.
    if (m_tabStripShown)
        view.setTop(kTabStripHeight);
    return view;
}

// Takes no lock of its own; its callers already hold the list lock.
int CMCBPhysicsScreenManPanelDlg::IndexOfKey(const DeviceKey& key) const
{
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].screen->Key() == key)
            return static_cast<int>(i);
    return -1;
}

int CMCBPhysicsScreenManPanelDlg::IndexOfTab(int tab) const
{
    // An empty strip reports -1 as its current index, so that value can be passed in directly and
    // comes back as not found.
    if (tab < 0 || tab >= m_tabs->count())
        return -1;
    void* data = m_tabs->tabData(tab).value<void*>();
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (TabData(m_entries[i].screen) == data)
            return static_cast<int>(i);
    return -1;
}

void CMCBPhysicsScreenManPanelDlg::ShowEntry(Entry& entry)
{
    // The environment window is shown only in mode 0 and only if there is one; in every other case
    // the screen is. The two share one rectangle, so one is hidden before the other is shown.
    if (entry.viewMode == 0 && entry.environment) {
        entry.screen->ShowViews(false);
        entry.environment->show();
        return;
    }
    if (entry.environment)
        entry.environment->hide();
    entry.screen->ShowViews(true);
}

void CMCBPhysicsScreenManPanelDlg::HideEntry(Entry& entry)
{
    entry.screen->ShowViews(false);
    if (entry.environment)
        entry.environment->hide();
}

int CMCBPhysicsScreenManPanelDlg::OnDeviceArrived(const std::shared_ptr<ControllerSession>& session,
                                                  const std::wstring& description)
{
    // A missing session gives 0, the same as a successful arrival; -1 means a view with this key
    // is already listed.
    if (!session)
        return 0;
    std::lock_guard<std::mutex> lock(m_listLock);
    if (IndexOfKey(session->Key()) >= 0)
        return -1;
    const int current = IndexOfTab(m_tabs->currentIndex());
    if (current >= 0)
        HideEntry(m_entries[static_cast<size_t>(current)]);
    Entry entry;
    entry.connectedAt = QDateTime::currentDateTime();
    entry.screen = new CMCBPhysicsScreenCtrl(session, this);
    // The key is copied into the lambda, because the signal fires long after this call has ended.
    const DeviceKey key = session->Key();
    connect(entry.screen, &CMCBPhysicsScreenCtrl::driverShown, this,
            [this, key](const QString& path) { emit deviceStatusText(key, path); });
    connect(entry.screen, &CMCBPhysicsScreenCtrl::userGammaTableRequested, this,
            &CMCBPhysicsScreenManPanelDlg::userGammaTableRequested);
    entry.screen->setGeometry(ViewRect());
    if (m_environmentFactory) {
        // The factory may return null, and the entry then has a screen alone. The window starts
        // hidden because a new controller opens on its screen.
        entry.environment = m_environmentFactory(*entry.screen, this);
        if (entry.environment) {
            entry.environment->setGeometry(ViewRect());
            entry.environment->hide();
        }
    }
    entry.screen->ShowViews(true);
    if (m_tabStripShown)
        m_tabs->show();
    // The card's type as the active language names it; the type table's name else.
    const std::wstring typeKey = L"IDS_MCBMAN_SENDER_TYPE_" + std::to_wstring(session->Core().DeviceType());
    // Type 5, for example, looks up IDS_MCBMAN_SENDER_TYPE_5. An empty answer falls back to the
    // description that came with the arrival.
    const std::wstring named = GetModuleLanguageText(L"Halvern", typeKey.c_str());
    const int tab = m_tabs->addTab(TabTitle(session->Key(), named.empty() ? description : named));
    // Without this address IndexOfTab could not match the tab to its entry.
    m_tabs->setTabData(tab, QVariant::fromValue(TabData(entry.screen)));
    m_tabs->setCurrentIndex(tab);
    m_entries.push_back(entry);
    LayOut();
    update();
    return 0;
}

int CMCBPhysicsScreenManPanelDlg::OnDeviceRemoved(const DeviceKey& key)
{
    std::lock_guard<std::mutex> lock(m_listLock);
    const int index = IndexOfKey(key);
    if (index < 0)
        return 0;
    // The entry is copied because erase below ends the life of the stored one, while its pointers
    // are still needed for the deletes.
    Entry entry = m_entries[static_cast<size_t>(index)];
    // Open dialogs and the link both use the view's session, so they are ended before the view is
    // deleted.
    entry.screen->CloseChildDialogs();
    entry.screen->Session().Dialog().StopLink();
    int removedTab = -1;
    for (int tab = 0; tab < m_tabs->count(); ++tab)
        if (m_tabs->tabData(tab).value<void*>() == TabData(entry.screen))
            removedTab = tab;
    // Worked out before removeTab changes the count. Of three tabs, removing number 2 selects
    // number 1; removing number 0 selects the new number 0, which was number 1 before.
    const bool wasLast = removedTab == m_tabs->count() - 1;
    if (removedTab >= 0)
        m_tabs->removeTab(removedTab);
    m_entries.erase(m_entries.begin() + index);
    delete entry.environment;
    delete entry.screen;
    if (m_tabs->count() > 0 && removedTab >= 0) {
        const int next = wasLast ? removedTab - 1 : removedTab;
        m_tabs->setCurrentIndex(next);
        // By now both the tab and the entry are gone, so the lookup matches only controllers that
        // remain.
        const int shown = IndexOfTab(next);
        if (shown >= 0)
            ShowEntry(m_entries[static_cast<size_t>(shown)]);
    } else if (m_tabs->count() == 0) {
        m_tabs->hide();
    }
    update();
    return 0;
}

std::vector<CMCBPhysicsScreenCtrl*> CMCBPhysicsScreenManPanelDlg::CollectScreenControls()
{
    // The lock is held only for the copying, so callers can do slow work without blocking the
    // list. The pointers do not own the views and are good only until a removal deletes them.
    std::lock_guard<std::mutex> lock(m_listLock);
    std::vector<CMCBPhysicsScreenCtrl*> screens;
    for (const Entry& entry : m_entries)
        screens.push_back(entry.screen);
    return screens;
}

void CMCBPhysicsScreenManPanelDlg::SwitchDriverForDevice(const DeviceKey& key, const std::wstring& path, bool load)
{
    for (CMCBPhysicsScreenCtrl* screen : CollectScreenControls()) {
        if (screen->Key() != key)
            continue;
        ControlDialogModel& dialog = screen->Session().Dialog();
        // A driver that is already loaded from the same path is not loaded again. Unloading skips
        // this test and always goes through.
        if (load && dialog.DriverLoaded() && dialog.DriverFilePath() == path)
            continue;
        screen->SwitchDeviceDriver(load, path);
    }
}

std::function<bool(const std::array<uint8_t, 2048>&)> CMCBPhysicsScreenManPanelDlg::PrepareUserGammaWrite()
{
    // The sessions are held by the write, so a card that leaves meanwhile ends only after it.
    std::vector<std::shared_ptr<ControllerSession>> sessions;
    for (CMCBPhysicsScreenCtrl* screen : CollectScreenControls())
        sessions.push_back(screen->SessionPtr());
    // A failure does not stop the loop: the other cards still get the table, and the result is
    // false if even one was closed or refused it. With no controllers the result is true.
    return [sessions](const std::array<uint8_t, 2048>& table) {
        bool all = true;
        for (const auto& session : sessions)
            if (!session->PictureQuality().IsOpen() || !session->PictureQuality().WriteUserGammaTable(table))
                all = false;
        return all;
    };
}

void CMCBPhysicsScreenManPanelDlg::SetAutoSaveDataAll(bool on)
{
    // This reaches the controllers connected now; the setting is not kept here for later arrivals.
    for (CMCBPhysicsScreenCtrl* screen : CollectScreenControls())
        screen->Session().SetAutoSaveData(on);
}

void CMCBPhysicsScreenManPanelDlg::SetAutoSaveStartSettingAll(bool on)
{
    for (CMCBPhysicsScreenCtrl* screen : CollectScreenControls())
        screen->Session().SetAutoSaveStartSettings(on);
}

bool CMCBPhysicsScreenManPanelDlg::QuerySenderSettingsAll(std::vector<SenderSettingsRecord>& records)
{
    const std::vector<CMCBPhysicsScreenCtrl*> screens = CollectScreenControls();
    // Without controllers the result is false and the records stay as they were. Otherwise the new
    // records are added behind whatever the caller's vector already holds.
    if (screens.empty())
        return false;
    for (CMCBPhysicsScreenCtrl* screen : screens) {
        SenderSettingsRecord record;
        screen->Session().GetSenderSettingTexts(record);
        records.push_back(std::move(record));
    }
    return true;
}

bool CMCBPhysicsScreenManPanelDlg::RunDeviceListCommand(int code, const uint8_t* id)
{
    const std::vector<CMCBPhysicsScreenCtrl*> screens = CollectScreenControls();
    // Codes 0 to 5 go to all controllers: 0 pauses, 1 resumes, and 2 to 5 wait for idle. The
    // outcome of the waits is not passed on, so the answer is true even for an empty list.
    if (code >= 0 && code <= 5) {
        for (CMCBPhysicsScreenCtrl* screen : screens) {
            if (code <= 1)
                screen->Session().SetPatrolPaused(code == 0);
            else
                screen->Session().WaitDeviceIdle();
        }
        return true;
    }
    if (code < 6 || code > 12 || !id)
        return false;
    DeviceKey key{};
    // The pointer carries no length, so the caller must supply at least key.size() bytes.
    std::copy(id, id + key.size(), key.begin());
    const auto found = std::find_if(screens.begin(), screens.end(),
                                    [&](CMCBPhysicsScreenCtrl* screen) { return screen->Key() == key; });
    if (found == screens.end())
        return false;
    CMCBPhysicsScreenCtrl* screen = *found;
    // Codes 9 to 12 share the default branch and return the outcome of the wait, unlike the
    // commands for all controllers.
    switch (code) {
    case 6: {
        std::lock_guard<std::mutex> lock(m_listLock);
        for (int tab = 0; tab < m_tabs->count(); ++tab)
            if (m_tabs->tabData(tab).value<void*>() == TabData(screen))
                m_tabs->setCurrentIndex(tab);
        for (Entry& entry : m_entries)
            entry.screen->ShowViews(false);
        screen->ShowViews(true);
        // The list lock is still held here, so a directly connected slot must not call back into a
        // method that takes it.
        emit deviceSelected(key);
        return true;
    }
    case 7: screen->Session().SetPatrolPaused(true); return true;
    case 8: screen->Session().SetPatrolPaused(false); return true;
    default: return screen->Session().WaitDeviceIdle();
    }
}

void CMCBPhysicsScreenManPanelDlg::StopAllDevices()
{
    for (CMCBPhysicsScreenCtrl* screen : CollectScreenControls())
        screen->Session().Dialog().StopLink();
}

void CMCBPhysicsScreenManPanelDlg::OnTabPressed(int index)
{
    std::lock_guard<std::mutex> lock(m_listLock);
    const int chosen = IndexOfTab(index);
    // The other entries are hidden before the chosen one is shown, because all views occupy the
    // same rectangle.
    for (int i = 0; i < static_cast<int>(m_entries.size()); ++i)
        if (i != chosen)
            HideEntry(m_entries[static_cast<size_t>(i)]);
    if (chosen >= 0)
        ShowEntry(m_entries[static_cast<size_t>(chosen)]);
}

void CMCBPhysicsScreenManPanelDlg::OnTabDoubleClicked(int index)
{
    std::lock_guard<std::mutex> lock(m_listLock);
    const int chosen = IndexOfTab(index);
    for (int i = 0; i < static_cast<int>(m_entries.size()); ++i)
        if (i != chosen)
            HideEntry(m_entries[static_cast<size_t>(i)]);
    if (chosen < 0)
        return;
    Entry& entry = m_entries[static_cast<size_t>(chosen)];
    // Mode 1 goes to 0 and anything else to 1. A controller without an environment window changes
    // its mode too, but ShowEntry still shows its screen.
    entry.viewMode = entry.viewMode == 1 ? 0 : 1;
    ShowEntry(entry);
    update();
}

void CMCBPhysicsScreenManPanelDlg::OnTabBarCloseClicked()
{
    // The flag is cleared before LayOut, which then gives the strip's height to the views.
    m_tabStripShown = false;
    m_tabs->hide();
    LayOut();
}

void CMCBPhysicsScreenManPanelDlg::ToggleTabBar()
{
    m_tabStripShown = !m_tabStripShown;
    // With no tabs the strip stays hidden even when switched on; the next arrival shows it.
    m_tabs->setVisible(m_tabStripShown && m_tabs->count() > 0);
    LayOut();
}

void CMCBPhysicsScreenManPanelDlg::LayOut()
{
    // Hidden views are sized too, so a tab change needs no layout. No lock is taken here, because
    // OnDeviceArrived calls this while holding it.
    const QRect view = ViewRect();
    for (const Entry& entry : m_entries) {
        entry.screen->setGeometry(view);
        if (entry.environment)
            entry.environment->setGeometry(view);
    }
    m_tabs->setGeometry(0, 0, width(), kTabStripHeight);
}

void CMCBPhysicsScreenManPanelDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOut();
}

void CMCBPhysicsScreenManPanelDlg::paintEvent(QPaintEvent*)
{
    // The idle picture appears only while no controller is listed, which is why arrivals and
    // removals ask for a repaint.
    if (!m_entries.empty())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), kIdleColour);
    // The image sits in the bottom right corner: 200 by 100 in an 800 by 600 panel is drawn at
    // 600, 500. An image larger than the panel starts at 0, so its top left part stays in view.
    if (!m_icon.isNull())
        painter.drawImage(std::max(0, width() - m_icon.width()), std::max(0, height() - m_icon.height()), m_icon);
}
