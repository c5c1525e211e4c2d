/*
 * Shows the start-up and timed-exit options as check boxes and a minutes field, and stores them on
 * Apply. One table ties each switch to its control id, settings key, field and label, and drives
 * building, reading and filling the page. The window is made by the first Create; m_values holds
 * the last loaded or applied state, against which CanApply compares the controls. Apply writes the
 * user settings, updates the autostart entry and then sends the timed exit to the main plug-in.
 */
#include "Ostrelle/settings/MainFrmSettingDlg.h"

#include "Ostrelle/settings/FrameSettings.h"
#include "Ostrelle/settings/RunInfoFile.h"
#include "Ostrelle/window/FramePrompts.h"
#include "common/OstrelleIds.h"
#include "common/SupportHelpers.h"
#include "platform/WindowHandle.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

namespace ostrelle {

namespace {

constexpr const wchar_t* kStartup = L"StartupParameter";
constexpr const wchar_t* kPlayer = L"PlayerParameter";
// The stored texts of the switches; every reader takes any text but "true" as off.
constexpr const wchar_t* kOn = L"true";
constexpr const wchar_t* kOff = L"flase";

QString Text(const wchar_t* key) { return QString::fromStdWString(GetModuleLanguageText(L"Ostrelle", key)); }

// One row of the switch table. The member pointer lets a loop reach the matching bool in any
// Values object, as in values.*s.member.
struct Switch {
    int id;
    const wchar_t* section;
    const wchar_t* key;
    bool CMainFrmSettingDlg::Values::*member;
    const wchar_t* textKey;
};

// The order here is the order of the boxes on the page. Timed exit must stay last, because
// InitWindow puts the minutes field beside the last row. A new switch also needs its own write in
// Apply, which does not go through this table.
const Switch kSwitches[] = {
    {CMainFrmSettingDlg::kStartMinimised, kStartup, L"StartupMinimize", &CMainFrmSettingDlg::Values::startupMinimize,
     L"IDS_OSTREL_DLG_PLAYSETING_STARTMIN"},
    {CMainFrmSettingDlg::kAutoStartup, kStartup, L"AutoStartup", &CMainFrmSettingDlg::Values::autoStartup,
     L"IDS_OSTREL_DLG_PLAYSETING_AUTORUN"},
    {CMainFrmSettingDlg::kAutoLoadFile, kStartup, L"StartupAutoLoadFile", &CMainFrmSettingDlg::Values::autoLoadFile,
     L"IDS_OSTREL_DLG_PLAYSETING_STARTWITHFILE"},
    {CMainFrmSettingDlg::kAutoStartupPlay, kStartup, L"AutoStartupPlay", &CMainFrmSettingDlg::Values::autoStartupPlay,
     L"IDS_OSTREL_DLG_PLAYSETING_AUTORUNAUTOPLAY"},
    {CMainFrmSettingDlg::kManualStartupPlay, kStartup, L"MaualStartupPlay",
     &CMainFrmSettingDlg::Values::manualStartupPlay, L"IDS_OSTREL_DLG_PLAYSETING_MANURUNAUTOPLAY"},
    {CMainFrmSettingDlg::kPlayerTopMost, kPlayer, L"PlayerWndRunningTopMost", &CMainFrmSettingDlg::Values::playerTopMost,
     L"IDS_OSTREL_DLG_PLAYSETING_PLAYTOPMOST"},
    {CMainFrmSettingDlg::kTimedExit, kStartup, L"TimedExit", &CMainFrmSettingDlg::Values::timedExit,
     L"IDS_OSTREL_BASIC_SETTING_TIMER_EXIT"},
};

std::optional<std::wstring> UserThenSystem(const wchar_t* section, const wchar_t* key)
{
    if (auto user = ReadUserValue(section, key))
        return user;
    return ReadSystemValue(section, key);
}

// Finds a child of type T by the id stored as a property, searching nested children too; null when
// none matches. Callers use the result unchecked, so each id they ask for must have been set in
// InitWindow.
template <typename T>
T* Control(QWidget* window, int id)
{
    for (T* child : window->findChildren<T*>())
        if (child->property(kControlIdProperty).toInt() == id)
            return child;
    return nullptr;
}

}  // namespace

// A null autostart or an empty executable is replaced by a default, so both can be used later
// without a check. The prompts object is held by reference and must outlive the page.
CMainFrmSettingDlg::CMainFrmSettingDlg(std::unique_ptr<IAutostartEntry> autostart, IFramePrompts& prompts,
                                       std::function<QString()> executable)
    : m_autostart(autostart ? std::move(autostart) : std::make_unique<CXdgAutostartEntry>()),
      m_prompts(prompts),
      m_executable(executable ? std::move(executable) : [] { return QCoreApplication::applicationFilePath(); })
{
    m_values = {};
    m_values.exitTime = 5;
}

// A parent widget may have deleted the window already; the QPointer is then null and the delete
// does nothing.
CMainFrmSettingDlg::~CMainFrmSettingDlg()
{
    delete m_window.data();
}

// The returned pointer refers to m_title, so it holds only until the next call or the end of the
// page object.
const wchar_t* CMainFrmSettingDlg::GetTitle()
{
    m_title = GetModuleLanguageText(L"Ostrelle", L"IDS_OSTREL_DLG_PLAYSETING");
    return m_title.c_str();
}

// Of the passed values only exitTime can survive, since each switch is overwritten and a missing
// key turns it off. With exitTime 5 and no ExitTime key the result stays 5; a stored "30" gives
// 30.
CMainFrmSettingDlg::Values CMainFrmSettingDlg::ReadValues(Values start)
{
    Values values = start;
    for (const Switch& s : kSwitches) {
        const auto text = UserThenSystem(s.section, s.key);
        values.*s.member = text && *text == kOn;
    }
    if (const auto minutes = UserThenSystem(kStartup, L"ExitTime"))
        values.exitTime = ParseDecimal(*minutes);
    return values;
}

// Builds the controls first and loads the settings last, because ToControls looks the controls up
// by their ids.
void CMainFrmSettingDlg::InitWindow()
{
    m_window = new QWidget;
    auto* group = new QGroupBox(Text(L"IDS_OSTREL_DLG_PLAYSETING_GROUP1"), m_window);
    group->setProperty(kControlIdProperty, kGroup);
    auto* grid = new QGridLayout(group);
    int row = 0;
    for (const Switch& s : kSwitches) {
        auto* box = new QCheckBox(Text(s.textKey), group);
        box->setProperty(kControlIdProperty, s.id);
        grid->addWidget(box, row++, 0);
    }
    auto* minutes = new QLineEdit(group);
    minutes->setProperty(kControlIdProperty, kExitTime);
    minutes->setValidator(new QIntValidator(0, 1000000, minutes));
    auto* label = new QLabel(Text(L"IDS_OSTREL_BASIC_SETTING_TIMER_MINUTE"), group);
    label->setProperty(kControlIdProperty, kMinutesLabel);
    // The loop has moved row one past the last box, so row - 1 is the timed-exit line.
    grid->addWidget(minutes, row - 1, 1);
    grid->addWidget(label, row - 1, 2);
    auto* layout = new QGridLayout(m_window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group);

    QCheckBox* timed = Control<QCheckBox>(m_window, kTimedExit);
    // Each click flips the field's enabled state instead of copying the box's, so both must agree
    // at the start; the setEnabled call at the end of this method sees to that. A setChecked from
    // code does not emit clicked and leaves the field alone.
    QObject::connect(timed, &QCheckBox::clicked, minutes, [minutes] { minutes->setEnabled(!minutes->isEnabled()); });

    m_values = ReadValues(m_values);
    ToControls(m_values);
    minutes->setEnabled(m_values.timedExit);
}

void CMainFrmSettingDlg::ToControls(const Values& values)
{
    for (const Switch& s : kSwitches)
        Control<QCheckBox>(m_window, s.id)->setChecked(values.*s.member);
    Control<QLineEdit>(m_window, kExitTime)->setText(QString::number(values.exitTime));
}

// Builds a fresh Values from the widgets and leaves m_values untouched. An empty minutes field
// converts to 0.
CMainFrmSettingDlg::Values CMainFrmSettingDlg::FromControls() const
{
    Values values;
    for (const Switch& s : kSwitches)
        values.*s.member = Control<QCheckBox>(m_window, s.id)->isChecked();
    values.exitTime = Control<QLineEdit>(m_window, kExitTime)->text().toInt();
    return values;
}

// Can be called repeatedly: the window and any unsaved edits in it are kept, and only parent,
// place and visibility change. Returns 0, or -1 when there is no window.
int CMainFrmSettingDlg::Create(HWND parent, int x, int y, int cx, int cy)
{
    QWidget* parentWidget = platform::ToWidget(parent);
    if (!m_window) {
        InitWindow();
        if (!m_window)
            return -1;
    }
    // Changing the parent hides a widget and resets its position, so this has to come before Move
    // and show. With a null parent the window keeps the one it has.
    if (parentWidget && m_window->parentWidget() != parentWidget)
        m_window->setParent(parentWidget);
    Move(x, y, cx, cy, true);
    m_window->show();
    return 0;
}

int CMainFrmSettingDlg::Hide()
{
    if (!m_window)
        return -1;
    m_window->hide();
    return 0;
}

void CMainFrmSettingDlg::Move(int x, int y, int cx, int cy, bool)
{
    if (m_window)
        m_window->setGeometry(x, y, cx, cy);
}

bool CMainFrmSettingDlg::CanApply()
{
    // An edit that is undone by hand compares equal again, so there is then nothing to apply.
    return m_window && !(FromControls() == m_values);
}

// Returns 0 on success, also when no window was made yet, and -1 when the autostart entry can't be
// changed. A failure returns before the remaining keys are written and before the notification;
// the minimise, timed-exit and minutes values are stored by then.
int CMainFrmSettingDlg::Apply()
{
    if (!m_window)
        return 0;
    // Saved before m_values is overwritten, for a failed Install. If autostart was off and the
    // user ticks it, the failure sets the stored value back to off while the box stays ticked, so
    // CanApply still reports a change.
    const bool wasAutoStartup = m_values.autoStartup;
    m_values = FromControls();
    const auto write = [](const wchar_t* section, const wchar_t* key, bool on) {
        WriteUserSetting(section, key, on ? kOn : kOff);
    };
    write(kStartup, L"StartupMinimize", m_values.startupMinimize);
    write(kStartup, L"TimedExit", m_values.timedExit);
    WriteUserSetting(kStartup, L"ExitTime", std::to_wstring(m_values.exitTime).c_str());

    QString error;
    // The entry is installed or removed on each Apply, not just when the switch has changed.
    if (m_values.autoStartup) {
        if (!m_autostart->Install(m_executable(), &error)) {
            // Told with the system's reason; the switch stays to be applied.
            m_values.autoStartup = wasAutoStartup;
            m_prompts.Ask(m_window, Text(L"IDS_OSTREL_DLG_PLAYSETING_AUTOSTARTERR") + QLatin1Char('\n') + error,
                          Text(L"IDS_OSTREL_PROMPT"), PromptButtons::Ok, PromptIcon::Exclamation);
            return -1;
        }
    } else if (!m_autostart->Remove(&error)) {
        m_prompts.Ask(m_window, Text(L"IDS_OSTREL_DLG_PLAYSETING_REGEDITERR"), Text(L"IDS_OSTREL_PROMPT"),
                      PromptButtons::Ok, PromptIcon::Exclamation);
        return -1;
    }
    write(kStartup, L"AutoStartup", m_values.autoStartup);
    write(kStartup, L"StartupAutoLoadFile", m_values.autoLoadFile);
    write(kStartup, L"AutoStartupPlay", m_values.autoStartupPlay);
    write(kStartup, L"MaualStartupPlay", m_values.manualStartupPlay);
    write(kPlayer, L"PlayerWndRunningTopMost", m_values.playerTopMost);

    // Sent after each Apply that gets this far, whether or not the timed exit changed; 30 minutes
    // switched on goes out as 1 and 30. Without a notify service, a host or a main plug-in id the
    // settings are stored and nothing is sent.
    if (INotifyService* bus = GetNotifyService()) {
        IPluginHost* host = GetPluginHost();
        const char* mainPlugin = host ? host->GetMainPluginClsid() : nullptr;
        if (mainPlugin)
            bus->Send(mainPlugin, NTF_TIMED_EXIT, m_values.timedExit ? 1 : 0, m_values.exitTime);
    }
    return 0;
}

}  // namespace ostrelle
