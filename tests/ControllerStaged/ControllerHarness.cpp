/*
 * Builds a throwaway program folder, points the process at it through folder overrides and
 * environment variables, then loads the plug-ins and shows the frame's window. The constructor's
 * order matters, because the plug-ins start only after the language, the folders and the simulated
 * bus are in place. The lookups and waits after it work on the live widgets and run events until a
 * state is reached. End() takes the plug-ins down, and the destructor calls it before it clears
 * the overrides and deletes the folder they ran from.
 */
#include "ControllerHarness.h"

#include "Brenvik/BrenvikImpl.h"
#include "Halvern/dialogs/CEnvironmentManDlg.h"
#include "Halvern/plugin/CHalvernImpl.h"
#include "Halvern/plugin/CMCBPhysicsScreenCtrl.h"
#include "Halvern/plugin/CMCBPhysicsScreenManPanelDlg.h"
#include "Halvern/plugin/CMasterControlBoardManPanel.h"
#include "Halvern/plugin/ControllerSession.h"
#include "Jasmor/JasmorImpl.h"
#include "Ketteril/KetterilImpl.h"
#include "Morvessa/CMorvessaImpl.h"
#include "Sorrent/CMultiDeviceUIPluginImpl.h"
#include "common/usb/UsbTransportChoice.h"
#include "common/usb/sim/SimulatedSendingCard.h"
#include "common/usb/sim/StandInBus.h"
#include "outside/AppFrame/controller/ControllerFramePlugin.h"
#include "outside/AppFrame/controller/AppFrameWindow.h"
#include "outside/Idrenne/IdrennePlugin.h"
#include "platform/Folders.h"
#include "platform/LocalIpc.h"
#include "platform/UserFolders.h"
#include "support/Eventually.h"
#include "support/LanguageFileTexts.h"
#include "support/RunInfoEntry.h"
#include "support/StagedPlugins.h"
#include "support/StagedProgramFolder.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <algorithm>

#include <stdexcept>

#include <sys/stat.h>

namespace stagedtest {
namespace {

namespace fs = std::filesystem;

// The plug-ins of the controller manager's registry, by module name; the device
// manager opens the transport it is handed, as its module opens the one the
// launcher chose.
staged_test::PluginFactories Factories(std::shared_ptr<sim::SimulatedUsbBus> bus)
{
    return {
        {"ControllerFrame", [] { return new appframe::ControllerFramePlugin(); }},
        {"Brenvik", [] { return new CBrenvikImpl(); }},
        {"Ketteril", [] { return new CKetterilImpl(); }},
        {"Idrenne", [] { return new idrenne::IdrennePlugin(); }},
        {"Sorrent",
         [bus] {
             // The inner lambda hands out the bus it captured instead of making one, so the device
             // manager and the harness share the same simulated cards.
             return new CMultiDeviceUIPluginImpl(nullptr, std::wstring(), nullptr,
                                                 [bus]() -> std::shared_ptr<platform::IUsbTransport> { return bus; });
         }},
        {"Morvessa", [] { return new morvessa::CMorvessaImpl(); }},
        {"Jasmor", [] { return new CJasmorImpl(); }},
        {"Halvern", [] { return new CHalvernImpl(); }},
    };
}

}  // namespace

ControllerHarness::ControllerHarness(const std::string& language, int deviceType)
{
    // Short: the sockets of the pipes lie below it.
    std::string pattern = (fs::temp_directory_path() / "ccs-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so `pattern` has to be a writable string and holds
    // the real path afterwards. Nothing can be staged without the folder, hence a throw and not a
    // Problem() text.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("no temporary folder");
    m_folder = pattern;
    m_program = staged_test::MakeProgramFolder(fs::path(LEDSUITE_STAGE_DIR) / "controller", m_folder / "controller",
                                               {"runinfo.ini", "userdata", "Mouleconfig", "Dravenholt", "Container"});
    staged_test::SetRunInfoLanguage(m_program / "runinfo.ini", language);
    // The suffix carries its own underscore: "_zh-cn" reads Modules/Halvern/Halvern_zh-cn.lang.
    // The texts come from the private copy, so Text() answers from the folder the program runs in.
    m_texts = testsupport::ReadLanguageFileTexts(
        (m_program / "Modules" / "Halvern" / ("Halvern" + language + ".lang")).string());
    const fs::path ipc = m_folder / "ipc";
    fs::create_directories(ipc);
    ::chmod(ipc.c_str(), 0700);
    // These overrides hold for the whole process, so two harnesses must not be alive at once: the
    // second would redirect the first, and whichever ends first clears them for both.
    platform::SetLocalIpcFolderOverride(ipc.string() + "/");
    platform::SetProgramFolderOverride(m_program.string() + "/");
    platform::SetUserFolderOverride((m_folder / "user").string());

    if (deviceType > 0) {
        // What --simulated-card=TYPE sets, and the card it brings.
        m_transport.emplace(usbchoice::kTransportVariable, usbchoice::kSimulated);
        m_type.emplace(usbchoice::kSimulatedTypeVariable, std::to_string(deviceType));
        // SimulatedCardType() takes no argument; the type travels through the variable set just
        // above, so both variables must be set before the bus is made.
        m_bus = sim::MakeStandInBus(usbchoice::SimulatedCardType());
    } else {
        m_bus = std::make_shared<sim::SimulatedUsbBus>();  // a machine without a card
    }

    // A plug-in the program shows (the settings dialog) runs modally, as the launcher's host runs it.
    m_host.SetRunsPluginsModally(true);
    // The bus must exist by now, since Factories() copies the shared pointer into the device
    // manager's factory.
    staged_test::StagedPlugins started = staged_test::LoadStagedPlugins(m_program, Factories(m_bus), m_host);
    m_problem = std::move(started.problem);
    m_frame = started.Find("ControllerFrame");
    m_controller = started.Find("Halvern");
    // The cast gives null both for a frame that was not found and for one of another type. The
    // text is appended, which keeps what the loader reported. After the early return m_window
    // stays null, so a test checks Problem() before it calls Window() or Panel().
    auto* frame = dynamic_cast<appframe::ControllerFramePlugin*>(m_frame);
    if (!frame || !m_controller) {
        m_problem += "no frame or no controller plug-in\n";
        return;
    }
    // The window the frame's modal run shows, shown without its own loop: the test's
    // steps run the events.
    m_window = &frame->MakeControllerWindow();
    m_window->show();
}

int ControllerHarness::RunModal()
{
    auto* frame = dynamic_cast<appframe::ControllerFramePlugin*>(m_frame);
    return frame ? frame->RunModal() : -1;
}

// Can be called by a test and again by the destructor: the second call finds both pointers null
// and skips the Destroy() calls. Window(), Panel() and RunModal() have nothing to work on
// afterwards, while Card() still answers, because the harness keeps its hold on the bus.
void ControllerHarness::End()
{
    // The panel's window goes before the frame takes its children down.
    if (m_controller)
        static_cast<CHalvernImpl*>(m_controller)->Destroy();
    if (m_frame)
        static_cast<appframe::ControllerFramePlugin*>(m_frame)->Destroy();
    // Cleared before the release, so no pointer to a released plug-in is left behind.
    m_controller = m_frame = nullptr;
    m_window = nullptr;
    m_host.ReleaseAll();
}

ControllerHarness::~ControllerHarness()
{
    End();
    platform::SetUserFolderOverride("");
    platform::SetProgramFolderOverride("");
    platform::SetLocalIpcFolderOverride("");
    // The variables are dropped in the reverse of the order they were set.
    m_type.reset();
    m_transport.reset();
    std::error_code ignored;
    // The error_code overload reports a failure instead of throwing, which a destructor must not
    // do; a folder that can't be removed is simply left.
    fs::remove_all(m_folder, ignored);
}

// Unchecked: needs a harness that started without a problem and has not been ended.
CMasterControlBoardManPanel& ControllerHarness::Panel() { return *static_cast<CHalvernImpl*>(m_controller)->Panel(); }

sim::SimulatedSendingCard* ControllerHarness::Card()
{
    return m_bus && m_bus->CardCount() > 0 ? &m_bus->Card(0) : nullptr;
}

QString ControllerHarness::Text(const wchar_t* key) const
{
    const auto found = m_texts.find(key);
    return found == m_texts.end() ? QString() : QString::fromStdWString(found->second);
}

CMCBPhysicsScreenCtrl* ControllerHarness::WaitForScreen()
{
    const int boxes = sim::kStandInCardsPort0 + sim::kStandInCardsPort1;
    CMCBPhysicsScreenCtrl* shown = nullptr;
    testsupport::EventuallyWithEvents(
        [&] {
            const auto screens = Panel().Tabs().CollectScreenControls();
            // Exactly one tab is accepted, and its driver file must be loaded before the grid is
            // worth reading.
            if (screens.size() != 1 || !screens.front()->Session().Dialog().DriverLoaded())
                return false;
            const auto* grid = screens.front()->findChild<QAbstractItemView*>(QStringLiteral("MCBViewGridCtrl"));
            // The row count has to match before the rows are read, or a grid with fewer rows would
            // be asked for rows it does not have.
            if (!grid || !grid->isVisible() || !grid->model() || grid->model()->rowCount() != boxes)
                return false;
            // Every box's card found by the detection (the connection picture 1).
            for (int row = 0; row < boxes; ++row)
                if (grid->model()->index(row, 2).data(Qt::UserRole).toInt() != 1)
                    return false;
            // Set only once every check has passed, so a timeout returns null without looking at
            // the wait's own result.
            shown = screens.front();
            return true;
        },
        std::chrono::seconds(40));
    return shown;
}

CEnvironmentManDlg* ControllerHarness::OpenEnvironmentView()
{
    QTabBar* tabs = Panel().Tabs().TabStrip();
    if (!tabs || tabs->count() < 1)
        return nullptr;
    // The first tab is clicked at its centre, in the tab bar's own coordinates, which is what
    // tabRect() gives.
    QTest::mouseDClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    CEnvironmentManDlg* view = nullptr;
    testsupport::EventuallyWithEvents([&] {
        // Views that exist but are hidden don't count; the wait goes on until one is visible.
        for (CEnvironmentManDlg* candidate : Panel().findChildren<CEnvironmentManDlg*>())
            if (candidate->isVisible())
                view = candidate;
        return view != nullptr;
    });
    return view;
}

std::string LanguageTestName(const char* language)
{
    // Skips the leading underscore, so the string must not be empty: "_en-us" becomes "en-us",
    // then "enus". The dashes go because GoogleTest does not accept them in a parameter's test
    // name.
    std::string name = language + 1;
    name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
    return name;
}

QPushButton* ButtonOf(QWidget& window, const QString& text)
{
    // Mnemonic marks are stripped from copies of both texts, so "&Cancel" and "Cancel" match while
    // the button keeps its own text. Otherwise the match is exact, and the first visible one wins.
    const QString wanted = QString(text).remove(u'&');
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->text().remove(u'&') == wanted && button->isVisible())
            return button;
    return nullptr;
}

}  // namespace stagedtest
