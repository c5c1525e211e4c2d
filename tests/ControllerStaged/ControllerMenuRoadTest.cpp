// The controller manager's window menus as a user meets them, in each shipped
// language, on the simulated card the program is started with: View > Device list
// shows the device list view with the card's row in place of the tabs and back;
// Tools > Settings runs the settings dialog, whose controller page keeps the
// correction data source chosen there; Tools > Sending card information queries the
// card and lists what it holds. The window is titled with the program's name, and a
// stray Escape leaves it open.

#include "ControllerHarness.h"

#include "Halvern/dialogs/CMCBSettingPage.h"
#include "Halvern/dialogs/CSendCardInfoQueryDlg.h"
#include "Halvern/plugin/CMCBPhysicsScreenManPanelDlg.h"
#include "Halvern/plugin/CMasterControlBoardManPanel.h"
#include "Halvern/plugin/CMasterControlBoardManagerDlg.h"
#include "outside/AppFrame/controller/AppFrameWindow.h"
#include "support/Eventually.h"
#include "support/LanguageFileTexts.h"
#include "support/UiRobot.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

using stagedtest::ButtonOf;
using stagedtest::ControllerHarness;
using stagedtest::UiRobot;

namespace {

// Fixture for the menu tests. Each test runs on a fixture of its own, so a menu ticked or a
// setting changed in one is not carried over through these members. Expected wording comes from
// two places: FrameText for the IDS_APPFRAME_ keys and program->Text for the IDS_MCBMAN_ ones.
class ControllerMenuRoad : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        program = std::make_unique<ControllerHarness>(GetParam(), 1);
        // A fatal failure here or below ends SetUp and Google Test then skips the test body, so
        // the bodies may use the window and panel without checking the start again.
        ASSERT_EQ(program->Problem(), "");
        // The parameter is a file name suffix with its own underscore: "_en-us" gives
        // Modules/ControllerFrame/ControllerFrame_en-us.lang under the program's folder.
        frameTexts = testsupport::ReadLanguageFileTexts(
            (program->ProgramFolder() / "Modules" / "ControllerFrame" / (std::string("ControllerFrame") + GetParam() + ".lang"))
                .string());
        ASSERT_NE(program->WaitForScreen(), nullptr);
    }

    QString FrameText(const wchar_t* key) const
    {
        // A missing key gives a null QString. Qt compares that equal to an empty string, so a
        // caller that needs the key to exist must test for emptiness too, as Entry does.
        const auto found = frameTexts.find(key);
        return found == frameTexts.end() ? QString() : QString::fromStdWString(found->second);
    }

    // The window's entry, checked to carry the language's text for `key`.
    QAction* Entry(const char* name, const wchar_t* key)
    {
        QAction* action = program->Window().Action(name);
        // ASSERT_ macros need a function returning void, so the failure is only recorded here and
        // the null goes back to the caller. A test that uses the action has to assert on it.
        EXPECT_NE(action, nullptr) << name;
        if (!action)
            return nullptr;
        // Without this, a key absent from the language file and an action with no text would count
        // as a match in the next check.
        EXPECT_FALSE(FrameText(key).isEmpty()) << name;
        EXPECT_EQ(action->text(), FrameText(key)) << name;
        EXPECT_TRUE(action->isEnabled()) << name;
        return action;
    }

    std::unique_ptr<ControllerHarness> program;
    std::map<std::wstring, std::wstring> frameTexts;
};

TEST_P(ControllerMenuRoad, TheWindowIsNamedInTheLanguageAndItsMenusReadSo)
{
    appframe::AppFrameWindow& window = program->Window();
    EXPECT_EQ(window.windowTitle(), FrameText(L"IDS_APPFRAME_TITLE"));
    EXPECT_FALSE(window.windowTitle().contains(QStringLiteral("controller"))) << "not the folder's name";
    auto* bar = window.findChild<QMenuBar*>(QStringLiteral("AppFrameMenuBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    QStringList titles;
    for (QAction* menu : bar->actions())
        titles << menu->text();
    // The whole list is compared, so a third menu, a missing one or the two in the other order
    // fails as well as a wrong title.
    EXPECT_EQ(titles, QStringList({FrameText(L"IDS_APPFRAME_MENU_VIEW"), FrameText(L"IDS_APPFRAME_MENU_TOOLS")}));
    // The checks are inside Entry, so the returned actions are not needed here.
    Entry("ViewDeviceList", L"IDS_APPFRAME_MENU_DEVICELIST");
    Entry("ToolsSettings", L"IDS_APPFRAME_MENU_SETTINGS");
    Entry("ToolsSenderInfo", L"IDS_APPFRAME_MENU_SENDERINFO");
}

TEST_P(ControllerMenuRoad, ViewDeviceListShowsTheCardsRowAndHidesItAgain)
{
    QAction* entry = Entry("ViewDeviceList", L"IDS_APPFRAME_MENU_DEVICELIST");
    ASSERT_NE(entry, nullptr);
    CMasterControlBoardManagerDlg& list = program->Panel().DeviceListView();
    CMCBPhysicsScreenManPanelDlg& tabs = program->Panel().Tabs();
    // The starting state matters because the entry is a toggle: the first trigger in each pass
    // must lead to the list and the second back to the tabs.
    ASSERT_FALSE(list.isVisible());
    ASSERT_TRUE(tabs.isVisible());
    // Walked twice: the second time the view shows the same one row.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        UiRobot::Trigger(entry);
        ASSERT_TRUE(testsupport::EventuallyWithEvents([&] { return list.isVisible(); })) << "the device list shown";
        EXPECT_FALSE(tabs.isVisible());
        EXPECT_TRUE(entry->isChecked());
        // Fatal, because front() on an empty container is undefined; the device snapshot below is
        // guarded in the same way.
        ASSERT_EQ(list.Rows().size(), 1u);
        const auto devices = program->Panel().Devices().Snapshot();
        ASSERT_EQ(devices.size(), 1u);
        EXPECT_EQ(list.Rows().front().id, devices.front()->Key()) << "the row of the simulated card";
        UiRobot::Trigger(entry);
        ASSERT_TRUE(testsupport::EventuallyWithEvents([&] { return tabs.isVisible(); })) << "the tabs shown again";
        EXPECT_FALSE(list.isVisible());
        EXPECT_FALSE(entry->isChecked());
    }
}

TEST_P(ControllerMenuRoad, ChoosingTheCardInTheDeviceListShowsItsTabAndTheViewEntryFollows)
{
    QAction* entry = Entry("ViewDeviceList", L"IDS_APPFRAME_MENU_DEVICELIST");
    ASSERT_NE(entry, nullptr);
    CMasterControlBoardManagerDlg& list = program->Panel().DeviceListView();
    UiRobot::Trigger(entry);
    ASSERT_TRUE(testsupport::EventuallyWithEvents([&] { return list.isVisible() && list.Rows().size() == 1; }));
    // Where the card's id link lies on the view, as the user sees it.
    std::optional<QPoint> idLink;
    // Samples every third pixel and stops both loops at the first hit. An area at least 3 pixels
    // wide and high cannot slip between the samples: one spanning x 10 to 12 is met at x = 12.
    for (int y = 0; y < list.height() && !idLink; y += 3)
        for (int x = 0; x < list.width() && !idLink; x += 3) {
            const auto hit = list.HitTest(QPoint(x, y));
            // The order of the conditions guards the dereferences: first that something was hit,
            // then that the hit carries an id, then that the id is this card's. The code is
            // compared last, so other spots belonging to the same card do not count.
            if (hit && hit->second && *hit->second == list.Rows().front().id && hit->first.code == 6)
                idLink = QPoint(x, y);
        }
    ASSERT_TRUE(idLink) << "the card's id link on the view";
    QTest::mouseClick(&list, Qt::LeftButton, {}, *idLink);
    EXPECT_TRUE(testsupport::EventuallyWithEvents([&] { return program->Panel().Tabs().isVisible(); }))
        << "the card's tab shown";
    EXPECT_FALSE(list.isVisible());
    // The click changed the view without going through the entry. Were the entry still ticked, the
    // next trigger would untick it instead of asking for the list.
    EXPECT_FALSE(entry->isChecked()) << "View > Device list follows the view the panel shows";
    // Ticked again, the list shows again.
    UiRobot::Trigger(entry);
    EXPECT_TRUE(testsupport::EventuallyWithEvents([&] { return list.isVisible(); }));
}

TEST_P(ControllerMenuRoad, ToolsSettingsKeepsTheCorrectionDataSourceChosenOnTheControllerPage)
{
    QAction* entry = Entry("ToolsSettings", L"IDS_APPFRAME_MENU_SETTINGS");
    ASSERT_NE(entry, nullptr);
    const QString pageTitle = program->Text(L"IDS_MCBMAN_SYSTEM_SETTING_MCBSETTING");
    const QString receivers = program->Text(L"IDS_MCBMAN_SYSTEM_SETTING_BOXDEVICE");
    ASSERT_FALSE(pageTitle.isEmpty());
    ASSERT_FALSE(receivers.isEmpty());

    // Opens the settings dialog from the menu, shows the controller page and hands its
    // source choice to `act` before the dialog closes with the button `closeWith`.
    auto walk = [&](QDialogButtonBox::StandardButton closeWith, const std::function<void(QComboBox&)>& act) {
        // Each call of walk has its own robot, whose steps are queued first and run by Play. The
        // callbacks capture locals by reference, which holds because Play is called before walk
        // returns.
        UiRobot robot(std::chrono::seconds(30));
        robot.Then("Tools > Settings", [] { return true; }, [entry] { UiRobot::Trigger(entry); });
        robot.OnModal<QDialog>("the settings dialog", [&](QDialog& dialog) {
            QListWidget* titles = dialog.findChild<QListWidget*>();
            ASSERT_NE(titles, nullptr);
            const QList<QListWidgetItem*> found = titles->findItems(pageTitle, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << "the controller page listed";
            titles->setCurrentItem(found.front());
            QComboBox* source = nullptr;
            // The combo box is found by content, not by name: it must be visible, which leaves out
            // those on hidden pages, and must offer the receiving cards' text.
            for (QComboBox* combo : dialog.findChildren<QComboBox*>())
                if (combo->isVisible() && combo->findText(receivers) >= 0)
                    source = combo;
            ASSERT_NE(source, nullptr) << "the correction data source on the shown page";
            act(*source);
            auto* buttons = dialog.findChild<QDialogButtonBox*>();
            ASSERT_NE(buttons, nullptr);
            QAbstractButton* close = buttons->button(closeWith);
            ASSERT_NE(close, nullptr);
            // The button pointer is captured by value, since the local variable is gone once this
            // callback has returned.
            UiRobot::Later([close] { UiRobot::Click(close); });
        });
        // A fatal failure inside the lambda leaves only walk, not the test that called it.
        ASSERT_TRUE(robot.Play()) << robot.FailureText();
    };

    QString before;
    walk(QDialogButtonBox::Cancel, [&](QComboBox& source) {
        before = source.currentText();
        const int other = source.findText(receivers);
        source.setCurrentIndex(other);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand to complete the choice.
        emit source.activated(other);
    });
    // The later comparisons rest on this: if the receiving cards were already the source, a choice
    // dropped by Cancel and one kept by OK would look the same.
    ASSERT_NE(before, receivers) << "the shipped source is the folder, not the receiving cards";
    QString shown;
    // The text is read before the new choice is made, so it shows what the cancelled walk left
    // behind.
    walk(QDialogButtonBox::Ok, [&](QComboBox& source) {
        shown = source.currentText();  // Cancel kept nothing
        const int other = source.findText(receivers);
        source.setCurrentIndex(other);
        emit source.activated(other);
    });
    EXPECT_EQ(shown, before) << "Cancel kept nothing";
    // A third opening that only reads, to see the source as a newly opened dialog shows it after
    // OK.
    walk(QDialogButtonBox::Cancel, [&](QComboBox& source) { shown = source.currentText(); });
    EXPECT_EQ(shown, receivers) << "OK kept the receiving cards as the source";
}

TEST_P(ControllerMenuRoad, ToolsSendingCardInformationListsWhatTheCardHolds)
{
    QAction* entry = Entry("ToolsSenderInfo", L"IDS_APPFRAME_MENU_SENDERINFO");
    ASSERT_NE(entry, nullptr);
    UiRobot::Trigger(entry);
    CSendCardInfoQueryDlg* query = nullptr;
    ASSERT_TRUE(testsupport::EventuallyWithEvents([&] {
        // Looked up again on each poll; the cast gives null while there is no dialog of this type,
        // and the wait goes on. Once the assertion has passed, query is not null.
        query = dynamic_cast<CSendCardInfoQueryDlg*>(program->Panel().SenderQueryDialog());
        return query && query->isVisible();
    })) << "the sending-card information dialog shown";
    EXPECT_EQ(query->windowTitle(), program->Text(L"IDS_MCBMAN_SYSTEM_SENDERINFO_QUERY_TITLE"));

    // Each query adds the card's group: walked twice, two groups of the same card.
    for (size_t groups = 1; groups <= 2; ++groups) {
        SCOPED_TRACE(groups);
        UiRobot robot(std::chrono::seconds(30));
        robot.Then("Query", [] { return true; }, [query] { UiRobot::Click(query->QueryButton()); });
        // Both conditions are needed: no modal window is also true before the query starts, and
        // the group count tells this round's result from the last one's. In the second round one
        // group is not enough.
        robot.Then("the query's end", [&] { return UiRobot::ActiveModal() == nullptr && query->Items().Groups().size() == groups; },
                   [] {});
        ASSERT_TRUE(robot.Play()) << robot.FailureText();
        const PropertyGridGroup& group = query->Items().Groups().back();
        // Indexes up to 6 are read below, so at least seven items must be there; back() is the
        // group added by this round.
        ASSERT_GE(group.items.size(), 7u);
        EXPECT_EQ(group.items[0].label, program->Text(L"IDS_MCBMAN_SYSTEM_SENDERINFO_QUERY_DEVICEID").toStdWString());
        // The value only has to contain this text somewhere, while the two items below must match
        // exactly.
        EXPECT_NE(QString::fromStdWString(group.items[0].value).indexOf(QStringLiteral("53494D")), -1)
            << QString::fromStdWString(group.items[0].value).toStdString();
        // The receiving cards of the boxes behind each port, as the driver file addressed them.
        EXPECT_EQ(group.items[5].value, L"4");
        EXPECT_EQ(group.items[6].value, L"3");
    }
    query->close();
}

TEST_P(ControllerMenuRoad, EscapeLeavesTheWindowOpenAndItsCloseStillEndsIt)
{
    appframe::AppFrameWindow& window = program->Window();
    window.activateWindow();
    QTest::keyClick(&window, Qt::Key_Escape);
    // Sent to a child as well, because a key press that a widget ignores passes on to its parent
    // and may reach the window that way.
    QTest::keyClick(program->Panel().Tabs().TabStrip(), Qt::Key_Escape);
    // Lets events posted by the key presses run first, so that a delayed close would show in the
    // checks below.
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.isVisible()) << "a stray Escape ended the program";
    EXPECT_EQ(window.result(), 0);
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible()) << "the window's close ends it";
}

// Every test above runs once for each suffix, six tests in three languages making eighteen.
INSTANTIATE_TEST_SUITE_P(ShippedLanguages, ControllerMenuRoad, ::testing::Values("_zh-cn", "_zh-tw", "_en-us"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Google Test does not accept a hyphen in a test name, so a suffix
                             // such as "_zh-cn" cannot serve as it stands.
                             return stagedtest::LanguageTestName(info.param);
                         });

}  // namespace
