// Road (Tools and Help): every screen-control dialog of the Tools menu lists the
// simulated card the staged controller manager serves; the player's options set
// start with the session and change the language (the player closes to start again
// in it); the advanced settings refuse a wrong password and, behind
// the right one, report a design tool that cannot be reached; Help > the user guide
// hands the guide of the active language to the desktop's opener; the debug tool
// (the test-pattern program) starts in the player's language and closing it leaves
// the player as it was. Each is walked from the player's window.

#include "PlayerHarness.h"
#include "PlayerRoadSteps.h"
#include "support/UiRobot.h"

#include "Ostrelle/commands/MainMenuModel.h"
#include "Ostrelle/controller_manager/FrameMonitor.h"
#include "Ostrelle/screen_control/DisconnectDisplaySettingDlg.h"
#include "Ostrelle/screen_control/GlobalACScreenDlg.h"
#include "Ostrelle/screen_control/GlobalAdjustLUMDlg.h"
#include "Ostrelle/screen_control/GlobalBPVSettingDlg.h"
#include "Ostrelle/screen_control/GlobalScreenDriverSettingDlg.h"
#include "Ostrelle/screen_control/GlobalScreenOffsetDlg.h"
#include "Ostrelle/screen_control/ScreenDialogServices.h"
#include "Ostrelle/settings/MainFrmSettingDlg.h"
#include "Ostrelle/settings/PasswordDialog.h"
#include "Ostrelle/window/MainFrame.h"
#include "common/IMultilingualInterface.h"
#include "common/SupportHelpers.h"
#include "common/gate/PasswordGate.h"
#include "outside/Idrenne/SettingsDialog.h"
#include "platform/UserFiles.h"
#include "support/LanguageFileTexts.h"
#include "tools/Tolvik/CTolvikDlg.h"
#include "tools/Tolvik/CTolvikPage.h"
#include "tools/Tolvik/TolvikProgram.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

namespace stagedtest {
namespace {

using namespace ostrelle;

// The value of the first row of the dialog's grid: the id of the first sending card.
QString FirstDevice(QWidget& dialog)
{
    auto* grid = dialog.findChild<QTreeWidget*>();
    if (!grid || grid->topLevelItemCount() == 0 || grid->topLevelItem(0)->childCount() == 0)
        return {};
    return grid->topLevelItem(0)->child(0)->text(1);
}

// The value of `key=` in an ini file; empty without it.
std::string ReadEntry(const std::filesystem::path& file, const std::string& key)
{
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + "=", 0) == 0)
            return QString::fromStdString(line.substr(key.size() + 1)).trimmed().toStdString();
    return {};
}

struct ScreenTool {
    const char* name;
    int entry;
    std::function<bool(QWidget*)> isIt;
};

template <typename T>
std::function<bool(QWidget*)> Is()
{
    return [](QWidget* window) { return dynamic_cast<T*>(window) != nullptr; };
}

TEST(PlayerToolsRoad, TheScreenToolsOptionsAdvancedSettingsAndTheUserGuideFromTheToolsAndHelpMenus)
{
    const ScreenTool screenTools[] = {
        {"brightness", ID_TOOL_BRIGHTNESS, Is<CGlobalAdjustLUMDlg>()},
        {"screen switch", ID_TOOL_SCREEN, Is<CGlobalACScreenDlg>()},
        {"screen offsets", ID_TOOL_SCREENPOSITION, Is<CGlobalScreenOffsetDlg>()},
        {"driver file", ID_TOOL_SCREENDRIVER, Is<CGlobalScreenDriverSettingDlg>()},
        {"point correction", ID_TOOL_CHECKSETTING, Is<CGlobalBPVSettingDlg>()},
        {"broken-line display", ID_TOOL_BROKENLINE, Is<CDisconnectDisplaySettingDlg>()},
    };
    PlayerHarness player({.controllerManager = true});
    ASSERT_EQ(player.Problem(), "");
    // The advanced settings' password, as an installer set it.
    const QString passwordFile = QString::fromStdString(
        platform::UserPathOf(player.ProgramFolder().string() + "/", "advancesetting_auth.dat"));
    ASSERT_TRUE(passwordgate::StorePasswordFile(passwordFile, QStringLiteral("Hall-2027")));
    const std::filesystem::path autostart = player.Documents().parent_path() / ".config" / "autostart" / "zv-velmora.desktop";
    QStringList opened;
    UiRobot robot(std::chrono::seconds(30));
    const auto atTheFrame = [&player] { return UiRobot::ActiveModal() == player.Frame(); };
    QString card;  // the simulated card's id, as the dialogs show it

    AtTheMainWindow(robot, player, [] {});
    for (const ScreenTool& tool : screenTools) {
        robot.Then(std::string("Tools > ") + tool.name,
                   [&] { return atTheFrame() && player.Frame()->Monitor().DeviceCount() > 0; }, [&] {
                       card = DeviceIdText(player.Frame()->Monitor().Devices().front().id);
                       Choose(player, menu::kTool, tool.entry);
                   });
        robot.Then(std::string("the ") + tool.name + " dialog", [&] { return tool.isIt(UiRobot::ActiveModal()); }, [&] {
            QWidget& dialog = *UiRobot::ActiveModal();
            EXPECT_FALSE(dialog.windowTitle().isEmpty()) << tool.name;
            EXPECT_EQ(FirstDevice(dialog).toStdString(), card.toStdString()) << tool.name << ": the simulated card";
            static_cast<QDialog&>(dialog).done(QDialog::Rejected);
        });
    }

    // The player's options: start with the session, on its own page.
    robot.Then("Tools > Player options", atTheFrame, [&] { Choose(player, menu::kTool, ID_TOOL_PLAYSETTING); });
    robot.OnModal<idrenne::SettingsDialog>("the settings dialog", [&](idrenne::SettingsDialog& dialog) {
        ASSERT_TRUE(ShowPlayerOptionsPage(dialog, player)) << "the player's page is listed";
        auto* start = Control<QCheckBox>(dialog, CMainFrmSettingDlg::kAutoStartup);
        ASSERT_NE(start, nullptr);
        EXPECT_TRUE(start->isVisible());
        EXPECT_FALSE(start->isChecked());
        start->click();
        UiRobot::Click(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
    });
    robot.Then("start with the session set", [&] { return atTheFrame() && std::filesystem::exists(autostart); }, [&] {
        QFile entry(QString::fromStdString(autostart.string()));
        ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
        EXPECT_TRUE(entry.readAll().contains(" /start")) << "the entry starts the player with /start";
        Choose(player, menu::kTool, ID_TOOL_ADVANCED);
    });

    // Advanced settings: a wrong password is refused, the right one passes.
    robot.OnModal<Passwordauthentication>("the password dialog", [](Passwordauthentication& dialog) {
        Control<QLineEdit>(dialog, Passwordauthentication::kPasswordEdit)->setText("hall-2026");
        UiRobot::Click(Control<QPushButton>(dialog, 1));
    });
    robot.OnModal<QMessageBox>("the refusal", [](QMessageBox& box) {
        EXPECT_EQ(box.text(), QStringLiteral("密码错误"));
        UiRobot::Click(box.button(QMessageBox::Ok));
    });
    robot.OnModal<Passwordauthentication>("the password dialog again", [](Passwordauthentication& dialog) {
        Control<QLineEdit>(dialog, Passwordauthentication::kPasswordEdit)->setText("Hall-2027");
        UiRobot::Click(Control<QPushButton>(dialog, 1));
    });
    // The design tool shows them; this program folder has none to start.
    robot.OnModal<QMessageBox>("the design tool's absence", [&](QMessageBox& box) {
        EXPECT_EQ(box.text(), player.Text(L"IDS_OSTREL_DESIGNTOOL_UNREACHABLE"));
        UiRobot::Click(box.button(QMessageBox::Ok));
    });

    // Help > the user guide: the active language's guide goes to the desktop's opener.
    robot.Then("Help > User guide", atTheFrame, [&] {
        player.Frame()->Launchers().SetFileOpener([&opened](const QString& path) {
            opened << path;
            return true;
        });
        Choose(player, menu::kHelp, ID_HELP_HELP);
    });
    robot.Then("the guide handed on", [&] { return atTheFrame() && !opened.isEmpty(); }, [&] {
        const std::filesystem::path guide = player.ProgramFolder() / "usermanual" / "usermanual_zh-cn.html";
        EXPECT_EQ(opened, QStringList{QString::fromStdString(guide.string())});
        EXPECT_TRUE(std::filesystem::is_regular_file(guide));
        Choose(player, menu::kTool, ID_TOOL_PLAYSETTING);
    });

    // The player's options again: English, and the player restarts in it.
    bool restarted = false;
    robot.OnModal<idrenne::SettingsDialog>("the settings dialog's languages", [&](idrenne::SettingsDialog& dialog) {
        player.Frame()->Launchers().SetRestartLauncher([&restarted] { return restarted = true; });
        dialog.TitleList()->setCurrentRow(0);
        QAbstractButton* english = nullptr;
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
            if (button->isVisible() && button->isCheckable() && button->text() == QStringLiteral("English"))
                english = button;
        ASSERT_NE(english, nullptr) << "English among the languages";
        english->click();
        UiRobot::Click(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
    });
    robot.OnModal<QMessageBox>("the restart question", [&](QMessageBox& box) {
        EXPECT_EQ(box.text(), player.Text(L"IDS_OSTREL_CHANGE_LANGUAGE"));
        UiRobot::Click(box.button(QMessageBox::Ok));
    });
    ASSERT_TRUE(player.Play(robot)) << robot.FailureText();
    EXPECT_FALSE(player.Running());
    EXPECT_TRUE(restarted) << "the player closed to start again in English";
    // The language the player starts in next, which the language service writes to
    // the user's run-info file as it ends.
    IMultilingualInterface* language = GetMultilingualInterface();
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(std::wstring(language->GetPendingLanguage()), L"_en-us");
    language->Release();
    EXPECT_EQ(ReadEntry(player.ProgramFolder() / "runinfo.ini", "active"), "_zh-cn") << "the shipped file is left alone";
}

// Tools > the debug tool starts the program of the player's folder, which the test
// runs here from that folder as its process would run it, so that its window is the
// user's to look at: its pages and buttons in the player's language (traditional
// Chinese here; the tool's own file says English until the player hands its language
// on), and its Quit leaves the player usable.
TEST(PlayerToolsRoad, TheDebugToolShowsItsPagesInThePlayersLanguageAndQuittingItReturnsToThePlayer)
{
    namespace fs = std::filesystem;
    PlayerHarness player({.language = "_zh-tw"});
    ASSERT_EQ(player.Problem(), "");
    const fs::path toolFolder = player.ProgramFolder() / "tolvikter";
    std::map<std::wstring, std::wstring> texts =
        testsupport::ReadLanguageFileTexts((toolFolder / "MonitorLanguage" / "Resource_zh-tw.lang").string());
    ASSERT_FALSE(texts.empty());
    std::string started;
    std::vector<std::string> arguments;
    std::unique_ptr<TolvikProgram> tool;
    bool ended = false;
    UiRobot robot(std::chrono::seconds(30));
    const auto atTheFrame = [&player] { return UiRobot::ActiveModal() == player.Frame(); };
    AtTheMainWindow(robot, player, [&] {
        player.Frame()->Launchers().SetProgramStarter([&](const std::string& program, const std::vector<std::string>& args) {
            started = program;
            arguments = args;
            tool = std::make_unique<TolvikProgram>(fs::path(program).parent_path(), [&ended] { ended = true; });
            tool->Show();
            return true;
        });
        Choose(player, menu::kTool, ID_TOOL_TESTTOOL);
    });
    robot.Then("the debug tool's window", [&] { return tool && tool->MainWindow().isVisible(); }, [&] {
        EXPECT_EQ(fs::path(started).lexically_normal(), (toolFolder / "Tolvikcheck").lexically_normal());
        const fs::perms perms = fs::status(started).permissions();
        EXPECT_TRUE(fs::is_regular_file(started) && (perms & fs::perms::owner_exec) != fs::perms::none)
            << started << " is the staged program";
        EXPECT_EQ(arguments, std::vector<std::string>{"/start"});
        CTolvikDlg& window = tool->MainWindow();
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Tolvikcheck1.0"));
        ASSERT_EQ(window.Tabs()->count(), 5);
        for (int tab = 0; tab < 5; ++tab)
            EXPECT_EQ(window.Tabs()->tabText(tab).toStdWString(), texts[L"IDS_MAIN_ITEM" + std::to_wstring(tab + 1)])
                << "tab " << tab;
        EXPECT_EQ(window.QuitButton()->text().toStdWString(), texts[L"IDS_MAIN_BTN_CANCEL"]);
        EXPECT_EQ(window.LanguageButton()->text().toStdWString(), texts[L"IDS_MAIN_LANGUAGE"]);
        EXPECT_TRUE(window.ExistingPage(window.Tabs()->currentIndex()) &&
                    window.ExistingPage(window.Tabs()->currentIndex())->isVisible())
            << "the chosen tab's page is shown";
        UiRobot::Click(window.QuitButton());
    });
    robot.Then("the player after the debug tool", [&] { return ended && atTheFrame(); }, [&] {
        EXPECT_FALSE(tool->MainWindow().isVisible());
        EXPECT_TRUE(player.Frame()->isVisible());
        Choose(player, menu::kFile, ID_FILE_EXIT);
    });
    robot.OnModal<QMessageBox>("the exit question", [](QMessageBox& box) { UiRobot::Click(box.button(QMessageBox::Yes)); });
    ASSERT_TRUE(player.Play(robot)) << robot.FailureText();
    EXPECT_FALSE(player.Running()) << "the player ended from its own menu";
    tool.reset();
}

// The children of this process that run (or ran, and were not collected) the
// program named `name`.
int ChildrenNamed(const std::string& name)
{
    int count = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        // pid (comm) state ppid ...
        const size_t open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos)
            continue;
        std::istringstream rest(line.substr(close + 2));
        char state = 0;
        long parent = 0;
        rest >> state >> parent;
        count += line.substr(open + 1, close - open - 1) == name && parent == ::getpid() ? 1 : 0;
    }
    return count;
}

// Tools > the debug tool started for real (a stand-in that ends at once takes the
// program's place in the player's folder): once it has ended, no zombie of it is
// left while the player goes on.
TEST(PlayerToolsRoad, AToolStartedFromTheMenuIsCollectedWhenItEnds)
{
    namespace fs = std::filesystem;
    PlayerHarness player({});
    ASSERT_EQ(player.Problem(), "");
    fs::path toolFolder = player.ProgramFolder() / "tolvikter";
    if (fs::is_symlink(toolFolder)) {
        // A folder of the copy's own: the staged one stays as it is.
        fs::remove(toolFolder);
        fs::create_directories(toolFolder);
    }
    const fs::path program = toolFolder / "Tolvikcheck";
    const fs::path ran = toolFolder / "ran";
    fs::remove(program);
    std::ofstream(program) << "#!/bin/sh\ntouch \"$(dirname \"$0\")/ran\"\nexit 0\n";
    fs::permissions(program, fs::perms::owner_all);

    UiRobot robot(std::chrono::seconds(30));
    AtTheMainWindow(robot, player, [&] { Choose(player, menu::kTool, ID_TOOL_TESTTOOL); });
    robot.Then("the tool has run", [&] { return fs::exists(ran); }, [] {});
    robot.Then("the tool collected", [] { return ChildrenNamed("Tolvikcheck") == 0; }, [&] {
        EXPECT_TRUE(player.Frame()->isVisible());
        Choose(player, menu::kFile, ID_FILE_EXIT);
    });
    robot.OnModal<QMessageBox>("the exit question", [](QMessageBox& box) { UiRobot::Click(box.button(QMessageBox::Yes)); });
    ASSERT_TRUE(player.Play(robot)) << robot.FailureText() << " (" << ChildrenNamed("Tolvikcheck") << " left)";
    EXPECT_FALSE(player.Running());
}

}  // namespace
}  // namespace stagedtest
