// What the controller manager's window shows in each shipped language, read as a
// user reads it: the card's tab names the card's type in the language, the box grid's
// columns and the automatic brightness rows' columns are wide enough for their
// header texts, and the offset dialog's labels are the language's.

#include "ControllerHarness.h"

#include "Halvern/dialogs/CAutoLUMConfigDlg.h"
#include "Halvern/dialogs/CAutoLUMMan.h"
#include "Halvern/dialogs/CEnvironmentManDlg.h"
#include "Halvern/dialogs/CPhysicsScreenOffsetCtrl.h"
#include "Halvern/models/PhysicsScreenPropertyModel.h"
#include "Halvern/plugin/CMCBPhysicsScreenCtrl.h"
#include "Halvern/plugin/CMCBPhysicsScreenManPanelDlg.h"
#include "Halvern/plugin/CMasterControlBoardManPanel.h"
#include "Halvern/ui/PropertyGridWidget.h"
#include "support/Eventually.h"
#include "support/UiRobot.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using stagedtest::ButtonOf;
using stagedtest::ControllerHarness;
using stagedtest::UiRobot;

namespace {

// The columns of `header` whose section is narrower than its text needs (the text's
// widest line and the header's margins on both sides), named with their texts.
std::vector<std::string> CutColumns(const QHeaderView& header)
{
    // The style in use supplies the margin, so the limit follows the platform's look instead of a
    // fixed pixel count.
    const int margins = 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    std::vector<std::string> cut;
    for (int column = 0; column < header.count(); ++column) {
        const QString text = header.model()->headerData(column, header.orientation()).toString();
        int widest = 0;
        // A header text may hold line breaks, and only its widest line decides: lines of 40 and 60
        // pixels need 60, not 100.
        for (const QString& line : text.split(QLatin1Char('\n')))
            widest = std::max(widest, header.fontMetrics().horizontalAdvance(line));
        // With a widest line of 60 and margins of 8 in all, a section of 68 passes and one of 67
        // is listed as "text (67 < 68)". A hidden section has size 0 in Qt, so it would be listed
        // too.
        if (header.sectionSize(column) < widest + margins)
            cut.push_back(text.toStdString() + " (" + std::to_string(header.sectionSize(column)) + " < " +
                          std::to_string(widest + margins) + ")");
    }
    return cut;
}

// Each test gets a program of its own, started in the parameter's language with a simulated card
// of type 1.
class ControllerLanguagesRoad : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        program = std::make_unique<ControllerHarness>(GetParam(), 1);
        // Checked before WaitForScreen(), which reaches through Panel() and needs a controller
        // plug-in. A fatal failure in SetUp() keeps the test's body from running, so the bodies
        // use `program` and `screen` unchecked.
        ASSERT_EQ(program->Problem(), "");
        screen = program->WaitForScreen();
        ASSERT_NE(screen, nullptr);
    }

    std::unique_ptr<ControllerHarness> program;
    // Borrowed from the program's window; not to be used once `program` has ended.
    CMCBPhysicsScreenCtrl* screen = nullptr;
};

TEST_P(ControllerLanguagesRoad, TheCardsTabNamesItsTypeInTheLanguage)
{
    QTabBar* tabs = program->Panel().Tabs().TabStrip();
    ASSERT_EQ(tabs->count(), 1);
    // The key's last digit goes with the device type 1 that SetUp() asks for; another type there
    // needs another key here.
    const QString type = program->Text(L"IDS_MCBMAN_SENDER_TYPE_1");
    // Text() is empty for an unknown key, and the comparison below would then accept a tab with no
    // type name at all.
    ASSERT_FALSE(type.isEmpty());
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("[53494D001] - ") + type);
    // The comparison above would still hold if a translated language file carried the English
    // name, which this catches. The std::string matters: GetParam() is a const char*, and a bare
    // != would compare addresses.
    if (std::string(GetParam()) != "_en-us") {
        EXPECT_FALSE(tabs->tabText(0).contains(QStringLiteral("sending card"))) << tabs->tabText(0).toStdString();
    }
}

TEST_P(ControllerLanguagesRoad, TheBoxGridsColumnsFitTheirHeaders)
{
    auto* grid = screen->findChild<QTableView*>(QStringLiteral("MCBViewGridCtrl"));
    ASSERT_NE(grid, nullptr);
    const QHeaderView* header = grid->horizontalHeader();
    // Keeps the check below from passing on a header with few or no columns.
    ASSERT_GT(header->count(), 20);
    // Compared with an empty list instead of testing empty(), so a failure prints the columns that
    // are too narrow and by how much.
    EXPECT_EQ(CutColumns(*header), std::vector<std::string>());
}

TEST_P(ControllerLanguagesRoad, TheScreenPropertyGridsChoicesStandInFull)
{
    // The port's list offers "All access point box" beside the ports, among others.
    QTreeWidget* tree = screen->PropertyGrid()->Tree();
    // Widths mean nothing before the tree is laid out, so the test waits for a visible viewport
    // with a real width, then lets pending events run.
    ASSERT_TRUE(testsupport::EventuallyWithEvents([tree] { return tree->isVisible() && tree->viewport()->width() > 0; }));
    QCoreApplication::processEvents();
    const QList<QComboBox*> lists = tree->findChildren<QComboBox*>();
    // Without any combo box the loop would find nothing cut and the test would pass for no reason.
    ASSERT_FALSE(lists.isEmpty());
    std::vector<std::string> cut;
    for (QComboBox* list : lists) {
        if (!list->isVisible())
            continue;
        // The list's right edge in the viewport's coordinates: a list that starts at 100 and is 80
        // wide ends at 180.
        const int right = list->mapTo(tree->viewport(), QPoint(list->width(), 0)).x();
        // Two ways to be cut: the list is narrower than its size hint, or it runs past the
        // viewport. In a viewport 170 wide, an edge at 180 fails even when the list has its full
        // width.
        if (list->width() < list->sizeHint().width() || right > tree->viewport()->width())
            cut.push_back(list->currentText().toStdString() + " (" + std::to_string(list->width()) + " < " +
                          std::to_string(list->sizeHint().width()) + ")");
    }
    EXPECT_EQ(cut, std::vector<std::string>());
}

TEST_P(ControllerLanguagesRoad, TheAutomaticBrightnessRowsColumnsFitTheirHeaders)
{
    CEnvironmentManDlg* view = program->OpenEnvironmentView();
    ASSERT_NE(view, nullptr) << "the environment view shown by the double click";
    CAutoLUMMan* panel = view->AutoBrightnessPanel();
    UiRobot robot(std::chrono::seconds(30));
    // The condition is already true, so the step waits for nothing. The dialog's step is queued
    // before Play() because the steps only run there.
    robot.Then("Configure", [] { return true; }, [panel] { UiRobot::Click(panel->ConfigureButton()); });
    robot.OnModal<CAutoLUMConfigDlg>("the rows' editor", [this](CAutoLUMConfigDlg& editor) {
        EXPECT_EQ(CutColumns(*editor.List()->header()), std::vector<std::string>());
        QPushButton* cancel = ButtonOf(editor, program->Text(L"IDS_MCBMAN_AUTO_BRIGHTNESS_CONFIG_CANCEL"));
        // An ASSERT inside the lambda leaves only the lambda; the test itself goes on to the
        // result of Play().
        ASSERT_NE(cancel, nullptr);
        // The click is handed to Later() and not made here, where `editor` is still in use.
        // `cancel` is captured by value because the local is gone by the time it runs.
        UiRobot::Later([cancel] { UiRobot::Click(cancel); });
    });
    ASSERT_TRUE(robot.Play()) << robot.FailureText();
}

TEST_P(ControllerLanguagesRoad, TheOffsetDialogsLabelsAreTheLanguages)
{
    // The button sits inside the offset row's editor widget, so the search starts there and can't
    // pick up another row's button of the same name.
    QWidget* editor = screen->PropertyGrid()->Editor(PhysicsScreenPropertyModel::kOffset);
    ASSERT_NE(editor, nullptr);
    QToolButton* button = editor->findChild<QToolButton*>(QStringLiteral("dialogButton"));
    ASSERT_NE(button, nullptr);
    UiRobot robot(std::chrono::seconds(30));
    robot.Then("the offsets' button", [] { return true; }, [button] { UiRobot::Click(button); });
    robot.OnModal<CPhysicsScreenOffsetCtrl>("the offset dialog", [this](CPhysicsScreenOffsetCtrl& dialog) {
        QStringList labels;
        // findChildren() searches nested widgets as well, so labels inside group boxes are
        // included.
        for (QLabel* label : dialog.findChildren<QLabel*>())
            labels << label->text();
        const QString row = program->Text(L"IDS_MCBMAN_SYSTEM_OFFSET_STATIC_ROW");
        // An empty text could match a blank label in the list, so a missing key has to fail by
        // itself.
        EXPECT_FALSE(row.isEmpty());
        EXPECT_TRUE(labels.contains(row)) << labels.join(QStringLiteral(" | ")).toStdString();
        if (std::string(GetParam()) != "_en-us") {
            EXPECT_FALSE(labels.contains(QStringLiteral("Row:"))) << "an English label in this language";
        }
        // Rejecting closes the dialog without accepting its values. The capture refers to the
        // dialog itself, not to the callback's parameter, so it stays valid for as long as the
        // dialog exists.
        UiRobot::Later([&dialog] { dialog.reject(); });
    });
    ASSERT_TRUE(robot.Play()) << robot.FailureText();
}

// Each of the five tests runs once for each suffix, fifteen runs in all. A new language needs its
// suffix here and its language file in the staged folder.
INSTANTIATE_TEST_SUITE_P(ShippedLanguages, ControllerLanguagesRoad, ::testing::Values("_zh-cn", "_zh-tw", "_en-us"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // The names must differ between parameters, as zhcn, zhtw and enus
                             // do; GoogleTest refuses duplicates.
                             return stagedtest::LanguageTestName(info.param);
                         });

}  // namespace
