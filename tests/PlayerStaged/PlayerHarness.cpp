/*
 * Sets up a disposable copy of the player in the test's own process and drives it with synthetic
 * mouse and key events. The constructor prepares folders, environment, plug-ins and the hook that
 * runs before the modal loop; Play then starts that loop and lets the robot work while it runs.
 * Failures during construction do not throw here but collect in m_problem, which a test reads
 * before it plays. The menu methods build on each other: a title is opened by click or letter,
 * DropDownOf finds the menu that resulted, and ChooseEntry picks from it by keyboard.
 */
#include "PlayerHarness.h"

#include "support/UiRobot.h"

#include "Annodel/AnnodelImpl.h"
#include "Brenvik/BrenvikImpl.h"
#include "Dunmoray/ui/DunmorayImpl.h"
#include "Ebbrel/EbbrelImpl.h"
#include "Elsmoor/ElsmoorImpl.h"
#include "Hestovan/HestovanImpl.h"
#include "Jasmor/JasmorImpl.h"
#include "Ketteril/KetterilImpl.h"
#include "Morvessa/CMorvessaImpl.h"
#include "Ostrelle/OstrelleIds.h"
#include "Ostrelle/OstrelleImpl.h"
#include "Ostrelle/commands/MainMenuModel.h"
#include "Ostrelle/skin/FrameSkinView.h"
#include "Ostrelle/skin/MenuBarLayout.h"
#include "Ostrelle/window/MainFrame.h"
#include "Pardoque/PardoqueImpl.h"
#include "Quillast/QuillastImpl.h"
#include "Silvaro/SilvaroImpl.h"
#include "host/SolutionAutostart.h"
#include "Ostrelle/FrameCore.h"
#include "Wintrel/WintrelImpl.h"
#include "common/ILayoutControlInterface.h"
#include "common/SupportHelpers.h"
#include "outside/Idrenne/IdrennePlugin.h"
#include "outside/Zoravel/ZoravelPlugin.h"
#include "platform/Folders.h"
#include "platform/UserFolders.h"
#include "support/RunInfoEntry.h"
#include "support/StagedProgramFolder.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>

#include <algorithm>

namespace stagedtest {
namespace {

namespace fs = std::filesystem;

// The plug-ins of the player's registry, by module name.
const staged_test::PluginFactories& Factories()
{
    // Built once, on the first call, and shared by later harnesses. Each factory makes a new
    // object per call, so two harnesses do not share plug-in instances through this table.
    static const staged_test::PluginFactories factories = {
        {"Brenvik", [] { return new CBrenvikImpl(); }},
        {"Ketteril", [] { return new CKetterilImpl(); }},
        {"Idrenne", [] { return new idrenne::IdrennePlugin(); }},
        {"Morvessa", [] { return new morvessa::CMorvessaImpl(); }},
        {"Jasmor", [] { return new CJasmorImpl(); }},
        {"Ostrelle", [] { return new ostrelle::COstrelleImpl(); }},
        {"Wintrel", [] { return new wintrel::CWintrelImpl(); }},
        {"Annodel", [] { return new CAnnodelImpl(); }},
        {"Zoravel", [] { return new ZoravelPlugin(); }},
        {"Hestovan", [] { return new hestovan::CHestovanImpl(); }},
        {"Quillast", [] { return new quillast::CQuillastImpl(); }},
        {"Pardoque", [] { return new pardoque::CPardoqueImpl(); }},
        {"Elsmoor", [] { return new elsmoor::CElsmoorImpl(); }},
        {"Dunmoray", [] { return new CDunmorayImpl(); }},
        {"Silvaro", [] { return new silvaro::CSilvaroImpl(); }},
        {"Ebbrel", [] { return new ebbrel::CEbbrelImpl(); }},
    };
    return factories;
}

// The last argument is the button state after the event, as Qt defines it: a press passes
// LeftButton, a release passes NoButton although its button is LeftButton.
void SendMouse(QWidget& window, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), window.mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    // sendEvent delivers before it returns, so the event can live on the stack and the caller sees
    // the effect on its next line.
    QCoreApplication::sendEvent(&window, &event);
}

// Callers may pass null when they do not want the reason.
void Why(std::string* why, const std::string& text)
{
    if (why)
        *why = text;
}

}  // namespace

// The options are moved into the member, so the body reads m_options and not the parameter.
PlayerHarness::PlayerHarness(Options options) : m_options(std::move(options)), m_run("psr")
{
    // Leaving here keeps m_main null, so Frame gives null and Play returns false instead of
    // running anything.
    if (!m_run.Ready()) {
        m_problem = "no private folder";
        return;
    }
    // The staged layout: the controller manager's folder beside the player's.
    m_run.CopyProgramFolder();
    m_program = staged_test::MakeProgramFolder(fs::path(LEDSUITE_STAGE_DIR) / "player", m_run.Folder() / "player",
                                               {"runinfo.ini", "userdata", "Mouleconfig", "Startup", "Container"});
    // The run-info edits need m_program set and must come before LoadStagedPlugins, so that the
    // plug-ins start with the language and monitor setting asked for.
    staged_test::SetRunInfoLanguage(m_program / "runinfo.ini", m_options.language);
    // Without the device monitor the player starts no controller manager.
    if (!m_options.controllerManager)
        staged_test::SetRunInfoEntry(m_program / "runinfo.ini", "monitor", "false");
    // A private home: the desktop's places (documents, configuration, data) below it.
    const fs::path home = m_run.Folder() / "home";
    for (const auto& [name, below] : {std::pair{"HOME", ""}, std::pair{"XDG_CONFIG_HOME", ".config"},
                                      std::pair{"XDG_DATA_HOME", ".local/share"}, std::pair{"XDG_CACHE_HOME", ".cache"},
                                      std::pair{"XDG_STATE_HOME", ".local/state"}}) {
        // XDG_CONFIG_HOME, for example, becomes home/.config. The folder is created before the
        // variable names it.
        const fs::path place = *below ? home / below : home;
        fs::create_directories(place);
        m_home.push_back(std::make_unique<testsupport::ScopedEnv>(name, place.string()));
    }
    fs::create_directories(Documents());
    // Both overrides, like the environment above, are in place before any plug-in is made, so
    // nothing a plug-in looks up while it starts is taken from the real user's folders.
    platform::SetProgramFolderOverride(m_program.string() + "/");
    platform::SetUserFolderOverride((m_run.Folder() / "user").string());

    // As the program's host: a plug-in's settings are its modal run.
    m_host.SetRunsPluginsModally(true);
    m_plugins = staged_test::LoadStagedPlugins(m_program, Factories(), m_host);
    m_problem = m_plugins.problem;
    m_main = dynamic_cast<ostrelle::COstrelleImpl*>(m_plugins.Find("Ostrelle"));
    // The text is appended, so a problem reported by the loading stays in front of this one.
    if (!m_main || m_plugins.mainPlugin != m_main->GetClsid()) {
        m_problem += "the player's frame is not its main plug-in\n";
        return;
    }
    // The command line as the player's host takes it: --solution is the host's, the
    // rest goes on to the player behind the program's name.
    std::vector<std::wstring> arguments{L"Container"};
    // With {"--solution", "Hall.slw", "/start"}, m_solution becomes "Hall.slw" and the player gets
    // {"Container", "/start"}. A "--solution" in last place has no value and is passed on like any
    // other argument; of several, the last one counts.
    for (size_t i = 0; i < m_options.arguments.size(); ++i) {
        if (m_options.arguments[i] == "--solution" && i + 1 < m_options.arguments.size())
            m_solution = QString::fromStdString(m_options.arguments[++i]);
        else
            arguments.push_back(QString::fromStdString(m_options.arguments[i]).toStdWString());
    }
    // The closure holds its own copy of the arguments and a share in the clock offset, so the
    // clock it installs stays valid whatever the harness's lifetime. The offset is read at each
    // call, which lets AdvanceClock act on a running player.
    m_main->SetBeforeModalLoop([arguments, ahead = m_clockAhead](ostrelle::CMainFrame& frame) {
        frame.SetArguments(arguments);
        frame.Core().SetClock([ahead] { return std::chrono::system_clock::now() + std::chrono::minutes(ahead->load()); });
    });
}

PlayerHarness::~PlayerHarness()
{
    // Order matters: open menus go first, then the autostart object, which was given a pointer to
    // m_host, then what the host holds. The folder overrides change only after that. The members
    // follow in reverse order of declaration, so m_plugins and m_host go before the environment
    // entries and m_run.
    CloseDropDowns();
    m_solutionStart.reset();
    m_host.ReleaseAll();
    platform::SetUserFolderOverride("");
    platform::SetProgramFolderOverride("");
}

// Must name the same "home" folder the constructor gives to HOME.
fs::path PlayerHarness::Documents() const { return m_run.Folder() / "home" / "Documents"; }

bool PlayerHarness::Play(UiRobot& robot)
{
    if (!m_main)
        return false;
    // m_result is set when the loop ends, so a later Play does not start the player again and only
    // plays the robot.
    if (!m_result) {
        m_running = true;
        // As the host: the solution to play waits for the editor the modal run makes.
        if (!m_solution.isEmpty())
            m_solutionStart = std::make_unique<host::SolutionAutostart>(&m_host, m_solution);
        // As the host runs its main plug-in: the frame's modal run is the main loop.
        UiRobot::Later([this] {
            // Handed to Later instead of being called directly, because the modal run returns only
            // when the frame is done and robot.Play below would not be reached in time.
            m_result = m_main->RunModal();
            m_running = false;
        });
    }
    return robot.Play();
}

ostrelle::CMainFrame* PlayerHarness::Frame() const { return m_main ? m_main->Frame() : nullptr; }

ILayoutControlInterface* PlayerHarness::Editor() const
{
    // The cast is needed because this method is const while the lookup takes a host it may change.
    return GetLayoutControlInterface(ostrelle::kClsidEditor, IID_LAYOUT_CONTROL, const_cast<InProcessHost*>(&m_host));
}

QString PlayerHarness::Text(const wchar_t* key) const
{
    return QString::fromStdWString(GetModuleLanguageText(ostrelle::kModuleName, key));
}

// A popup that is not a QMenu, such as a combo box's list, gives null, as does no popup at all.
QMenu* PlayerHarness::OpenDropDown() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

void PlayerHarness::CloseDropDowns()
{
    // Popups can be nested. The active one is the innermost, so a submenu closes before the menu
    // that opened it.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

// Expects the menu to have been opened just before and the frame to exist, which both callers have
// checked through FrameForMenus.
QMenu* PlayerHarness::DropDownOf(int position, std::string* why)
{
    QMenu* menu = OpenDropDown();
    if (!menu) {
        Why(why, "the menu at " + std::to_string(position) + " did not open");
        return nullptr;
    }
    // A title listed by the overflow button: its entry in the list opens its menu.
    const auto& titles = Frame()->SkinView()->Skin().menuBarItems;
    // at() throws for a position outside the bar; a negative one turns into a huge index and
    // throws too.
    const QString title = QString::fromStdWString(titles.at(static_cast<size_t>(position)).text);
    for (QAction* listed : menu->actions())
        if (listed->menu() && listed->text() == title) {
            menu->setActiveAction(listed);
            QTest::keyClick(menu, Qt::Key_Right);
            return listed->menu();
        }
    // No entry with a submenu bears the title, so the open menu is the drop-down itself and not
    // the overflow list.
    return menu;
}

bool PlayerHarness::ChooseEntry(QMenu& menu, int id, std::string* why)
{
    for (QAction* entry : menu.actions()) {
        // The entry in a submenu (File's recent files), opened by the keyboard.
        if (entry->menu() && entry->isEnabled()) {
            const QList<QAction*> below = entry->menu()->actions();
            // Only the submenu's direct entries are searched, so an id two levels down is not
            // found. A submenu without the id is left closed.
            if (std::none_of(below.begin(), below.end(), [id](QAction* sub) { return sub->data().toInt() == id; }))
                continue;
            menu.setActiveAction(entry);
            QTest::keyClick(&menu, Qt::Key_Right);
            return ChooseEntry(*entry->menu(), id, why);
        }
        // An entry without data reads as 0, so 0 is not a usable id.
        if (entry->data().toInt() != id)
            continue;
        if (!entry->isEnabled()) {
            Why(why, "\"" + entry->text().toStdString() + "\" is greyed");
            // The reason is taken from the entry first, then the menus are closed so that a failed
            // choice leaves none open for the next step.
            CloseDropDowns();
            return false;
        }
        menu.setActiveAction(entry);
        QTest::keyClick(&menu, Qt::Key_Return);
        return true;
    }
    Why(why, "no entry " + std::to_string(id) + " in the menu \"" + menu.title().toStdString() + "\"");
    CloseDropDowns();
    return false;
}

ostrelle::CMainFrame* PlayerHarness::FrameForMenus(std::string* why) const
{
    ostrelle::CMainFrame* frame = Frame();
    if (!frame || !frame->isVisible()) {
        Why(why, "no main window");
        return nullptr;
    }
    // A menu left open would otherwise be what OpenDropDown finds, and pass for the one opened
    // next.
    CloseDropDowns();
    return frame;
}

QMenu* PlayerHarness::OpenMenu(int position, std::string* why)
{
    ostrelle::CMainFrame* frame = FrameForMenus(why);
    if (!frame)
        return nullptr;
    const ostrelle::FrameSkin& skin = frame->SkinView()->Skin();
    const ostrelle::MenuBarFit fit = ostrelle::FitMenuBar(skin, frame->width(), frame->height());
    QPoint on;
    // With four titles shown, position 3 is clicked on its own title, while position 5 goes to the
    // overflow button and DropDownOf then looks it up in the list.
    if (static_cast<size_t>(position) < fit.shown) {
        const ostrelle::MenuBarItem& title = skin.menuBarItems.at(static_cast<size_t>(position));
        on = QRect(title.x, title.y, title.cx, title.cy).center();
    } else if (fit.overflow) {
        on = fit.overflowRect.center();
    } else {
        Why(why, "the title " + std::to_string(position) + " is neither drawn nor listed");
        return nullptr;
    }
    // The move comes first, so the frame has the pointer on the title before the press, as with a
    // real mouse.
    SendMouse(*frame, QEvent::MouseMove, on, Qt::NoButton, Qt::NoButton);
    SendMouse(*frame, QEvent::MouseButtonPress, on, Qt::LeftButton, Qt::LeftButton);
    SendMouse(*frame, QEvent::MouseButtonRelease, on, Qt::LeftButton, Qt::NoButton);
    return DropDownOf(position, why);
}

QMenu* PlayerHarness::OpenMenuByLetter(int position, std::string* why)
{
    ostrelle::CMainFrame* frame = FrameForMenus(why);
    if (!frame)
        return nullptr;
    const QChar letter = ostrelle::MenuTitleMnemonic(frame->Menu().DropDown(position).text);
    if (letter.isNull()) {
        Why(why, "the title " + std::to_string(position) + " has no letter");
        return nullptr;
    }
    // The distance from A carries over to Qt's key codes: F is 5 after A, giving Key_F. This holds
    // for capital letters A to Z.
    PressKey(Qt::Key_A + (letter.unicode() - u'A'), Qt::AltModifier);
    return DropDownOf(position, why);
}

bool PlayerHarness::ChooseMenu(int position, int id, std::string* why)
{
    QMenu* menu = OpenMenu(position, why);
    // A null menu stops here, with `why` already filled by OpenMenu.
    return menu && ChooseEntry(*menu, id, why);
}

std::optional<QPoint> PlayerHarness::ButtonCentre(int id) const
{
    ostrelle::CMainFrame* frame = Frame();
    if (!frame)
        return std::nullopt;
    QRect found;
    // Samples every second pixel each way, so a frame 490 wide takes 245 tests a row. The hits
    // grow one bounding rectangle: hits from x 10 to 28 give a centre at x 19.
    for (int y = 0; y < frame->height(); y += 2)
        for (int x = 0; x < frame->width(); x += 2)
            if (frame->SkinView()->Mouse().HitTestButton(0, QPoint(x, y)) == id)
                found |= QRect(x, y, 1, 1);
    if (found.isNull())
        return std::nullopt;
    return found.center();
}

bool PlayerHarness::ClickButton(int id)
{
    ostrelle::CMainFrame* frame = Frame();
    const std::optional<QPoint> on = ButtonCentre(id);
    // A missing frame and a button with no hit both end here, before any event is sent.
    if (!frame || !on)
        return false;
    SendMouse(*frame, QEvent::MouseMove, *on, Qt::NoButton, Qt::NoButton);
    SendMouse(*frame, QEvent::MouseButtonPress, *on, Qt::LeftButton, Qt::LeftButton);
    SendMouse(*frame, QEvent::MouseButtonRelease, *on, Qt::LeftButton, Qt::NoButton);
    return true;
}

void PlayerHarness::PressKey(int key, Qt::KeyboardModifiers modifiers)
{
    ostrelle::CMainFrame* frame = Frame();
    if (!frame)
        return;
    // Activated first so that the key meets an active main window. Without a frame, or before it
    // has a native window, the key is dropped silently.
    frame->activateWindow();
    QApplication::setActiveWindow(frame);
    // To the native window, as the window system delivers a key: the player's hot
    // keys are read there.
    if (QWindow* window = frame->windowHandle())
        QTest::keyClick(window, static_cast<Qt::Key>(key), modifiers);
}

// Adds to the offset, so two calls of 5 minutes put the player 10 minutes ahead of the system
// clock. The counter is atomic, and the player notices at its next clock reading.
void PlayerHarness::AdvanceClock(std::chrono::minutes time) { *m_clockAhead += time.count(); }

}  // namespace stagedtest
