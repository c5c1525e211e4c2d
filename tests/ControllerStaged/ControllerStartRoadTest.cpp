// The controller manager's start as a user meets it, from the staged program's own
// window: with the simulated sending card its tab, the screen property grid of the
// staged driver file, the box grid with a row per box and the status bar's three
// counts; with no card, the line that says so, in each shipped language.

#include "ControllerHarness.h"

#include "Halvern/dialogs/CStatusBarMgr.h"
#include "Halvern/models/PhysicsScreenPropertyModel.h"
#include "Halvern/plugin/CMCBPhysicsScreenCtrl.h"
#include "Halvern/plugin/CMCBPhysicsScreenManPanelDlg.h"
#include "Halvern/plugin/CMasterControlBoardManPanel.h"
#include "Halvern/ui/PropertyGridWidget.h"
#include "common/usb/sim/StandInBus.h"
#include "outside/AppFrame/controller/AppFrameWindow.h"
#include "support/Eventually.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QTabBar>
#include <QTableView>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

namespace {

using stagedtest::ControllerHarness;

}  // namespace

TEST(ControllerStartRoad, TheSimulatedCardsTabShowsItsScreenBoxesAndCounts)
{
    ControllerHarness program("_zh-cn", 1);
    ASSERT_EQ(program.Problem(), "");
    CMCBPhysicsScreenCtrl* screen = program.WaitForScreen();
    ASSERT_NE(screen, nullptr) << "the card's tab with the staged screen and every box's card found";
    ASSERT_FALSE(program.Text(L"IDS_MCBMAN_SYSTEM_PROPERTY_BOXCOUNT").isEmpty()) << "the program's texts";

    // The one tab, titled with the card's six id bytes, and no line of a missing card.
    QTabBar* tabs = program.Panel().Tabs().TabStrip();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 1);
    EXPECT_TRUE(tabs->isVisible());
    EXPECT_TRUE(tabs->tabText(0).startsWith(QStringLiteral("[53494D001]"))) << tabs->tabText(0).toStdString();
    EXPECT_FALSE(program.Panel().NoCardLine()->isVisible());

    // The property grid: the screen of the staged driver file, under the labels of the
    // program's language.
    PropertyGridWidget* grid = screen->PropertyGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->isVisible());
    struct Line {
        int id;
        const wchar_t* label;
        QString value;  // empty: not checked
    };
    const int boxes = sim::kStandInCardsPort0 + sim::kStandInCardsPort1;
    for (const Line& line : {Line{PhysicsScreenPropertyModel::kScreenName, L"IDS_MCBMAN_SYSTEM_PROPERTY_PHYSICSCREENNAME",
                                  QStringLiteral("Simulated screen")},
                             Line{PhysicsScreenPropertyModel::kScreenCount, L"IDS_MCBMAN_SYSTEM_PROPERTY_SCREENCOUNT",
                                  QStringLiteral("2")},
                             Line{PhysicsScreenPropertyModel::kBoxCount, L"IDS_MCBMAN_SYSTEM_PROPERTY_BOXCOUNT",
                                  QString::number(boxes)},
                             Line{PhysicsScreenPropertyModel::kBrightness, L"IDS_MCBMAN_SYSTEM_PROPERTY_LUMADJUST", {}},
                             Line{PhysicsScreenPropertyModel::kGamma, L"IDS_MCBMAN_SYSTEM_PROPERTY_GMAADJUST", {}}}) {
        QTreeWidgetItem* row = grid->Row(line.id);
        ASSERT_NE(row, nullptr) << "line " << line.id;
        EXPECT_EQ(row->text(0), program.Text(line.label)) << "line " << line.id;
        if (!line.value.isEmpty()) {
            EXPECT_EQ(row->text(1), line.value) << "line " << line.id;
        }
    }

    // The box grid: a row per box of the driver file, four behind port 0, three behind port 1.
    auto* boxGrid = screen->findChild<QTableView*>(QStringLiteral("MCBViewGridCtrl"));
    ASSERT_NE(boxGrid, nullptr);
    QStringList names;
    for (int row = 0; row < boxGrid->model()->rowCount(); ++row)
        names << boxGrid->model()->index(row, 0).data().toString();
    EXPECT_EQ(names, QStringList({"P0-1", "P0-2", "P0-3", "P0-4", "P1-3", "P1-2", "P1-1"}));

    // The status bar's counts: every box connected, none disconnected, none faulty.
    CStatusBarMgr* bar = screen->StatusBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(testsupport::EventuallyWithEvents(
        [&] { return bar->Pane(CStatusBarMgr::kConnected).text == std::to_wstring(boxes); }, std::chrono::seconds(20)))
        << "connected: " << QString::fromStdWString(bar->Pane(CStatusBarMgr::kConnected).text).toStdString();
    EXPECT_EQ(bar->Pane(CStatusBarMgr::kDisconnected).text, L"0");
    EXPECT_EQ(bar->Pane(CStatusBarMgr::kFaulty).text, L"0");
    EXPECT_TRUE(bar->BarVisible());
}

TEST(ControllerStartRoad, WithoutACardALineSaysSoInEveryLanguage)
{
    for (const std::string language : {"_zh-cn", "_zh-tw", "_en-us"}) {
        SCOPED_TRACE(language);
        ControllerHarness program(language, 0);
        ASSERT_EQ(program.Problem(), "");
        const QString expected = program.Text(L"IDS_MCBMAN_NO_SENDING_CARD");
        ASSERT_FALSE(expected.isEmpty());
        QLabel* line = program.Panel().NoCardLine();
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(testsupport::EventuallyWithEvents([&] { return line->isVisible(); }));
        EXPECT_EQ(line->text(), expected);
        EXPECT_TRUE(program.Panel().Tabs().CollectScreenControls().empty());
        EXPECT_TRUE(program.Panel().SummaryText().isEmpty());
    }
}
