// Road (its menus): at the default width of 490 px every drop-down of the player is
// reachable in every shipped language, by the mouse (its title, or the overflow
// button that lists the titles without room) and by Alt and the title's letter, each
// listing its entries in that language; Help > About then shows the version the
// program folder records.

#include "PlayerHarness.h"
#include "PlayerRoadSteps.h"
#include "support/UiRobot.h"

#include "Ostrelle/OstrelleIds.h"
#include "Ostrelle/commands/MainMenuModel.h"
#include "Ostrelle/window/AboutBox.h"
#include "Ostrelle/window/MainFrame.h"

#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace stagedtest {
namespace {

using namespace ostrelle;

// The texts of a drop-down's entries, separators left out.
std::vector<QString> Entries(const QMenu& menu)
{
    std::vector<QString> texts;
    for (const QAction* action : menu.actions())
        if (!action->isSeparator())
            texts.push_back(action->text());
    return texts;
}

// The version the program folder's run-info file records ("[version] version=").
QString RecordedVersion(const std::filesystem::path& runinfo)
{
    std::ifstream in(runinfo);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("version=", 0) == 0)
            return QString::fromStdString(line.substr(8)).trimmed();
    return {};
}

std::vector<QString> ModelEntries(CMainFrame& frame, int position)
{
    std::vector<QString> texts;
    for (const MenuEntry& entry : frame.Menu().DropDown(position).entries)
        if (entry.id != 0)
            texts.push_back(QString::fromStdWString(entry.text));
    return texts;
}

TEST(PlayerMenusRoad, EveryMenuIsReachableAtTheDefaultWidthInEveryLanguage)
{
    for (const char* language : {"_zh-cn", "_zh-tw", "_en-us"}) {
        SCOPED_TRACE(language);
        PlayerHarness player({.language = language});
        ASSERT_EQ(player.Problem(), "");
        UiRobot robot(std::chrono::seconds(20));
        AtTheMainWindow(robot, player, [&] {
            CMainFrame& frame = *player.Frame();
            EXPECT_EQ(frame.width(), kStartWidth);
            const size_t count = frame.Menu().DropDowns().size();
            ASSERT_EQ(count, 7u);
            for (int position = 0; position < static_cast<int>(count); ++position) {
                SCOPED_TRACE("drop-down " + std::to_string(position));
                const std::vector<QString> expected = ModelEntries(frame, position);
                ASSERT_FALSE(expected.empty());
                EXPECT_FALSE(expected.front().isEmpty()) << "the entries have their language's texts";
                for (const bool byLetter : {false, true}) {
                    std::string why;
                    QMenu* menu = byLetter ? player.OpenMenuByLetter(position, &why) : player.OpenMenu(position, &why);
                    ASSERT_NE(menu, nullptr) << (byLetter ? "Alt and the letter: " : "the mouse: ") << why;
                    EXPECT_TRUE(menu->isVisible());
                    EXPECT_EQ(Entries(*menu), expected) << (byLetter ? "by the letter" : "by the mouse");
                    PlayerHarness::CloseDropDowns();
                }
            }
            Choose(player, menu::kHelp, ID_HELP_ABOUT);
        });
        const QString recorded = RecordedVersion(player.ProgramFolder() / "runinfo.ini");
        ASSERT_FALSE(recorded.isEmpty());
        robot.OnModal<CZVVelmoraAbout>("the about box", [recorded](CZVVelmoraAbout& about) {
            bool version = false;
            for (const QLabel* label : about.findChildren<QLabel*>())
                version = version || (label->isVisible() && label->text() == recorded);
            EXPECT_TRUE(version) << "the version " << recorded.toStdString() << " of the program folder's runinfo.ini";
            about.accept();
        });
        robot.Then("File > Exit", [&] { return UiRobot::ActiveModal() == player.Frame(); },
                   [&] { Choose(player, menu::kFile, ID_FILE_EXIT); });
        robot.OnModal<QMessageBox>("the exit question", [](QMessageBox& box) { UiRobot::Click(box.button(QMessageBox::Yes)); });
        ASSERT_TRUE(player.Play(robot)) << robot.FailureText();
        EXPECT_FALSE(player.Running());
    }
}

}  // namespace
}  // namespace stagedtest
