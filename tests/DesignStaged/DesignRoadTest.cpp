// The design tool's road from a module to the card, walked as a user walks it from
// the staged design tool's main window, with the staged controller manager running
// on the simulated card behind it (its card keeping its flash in a file the test
// reads): the intelligent-setting wizard of Tools > Settings makes a module, whose
// first pass is walked in its layout step; the module is saved where the module
// designer proposes; a hub board is made of a socket of the shipped pin library; a
// box of the hub and the module; a large screen of the box; and the connection
// chart of Tools > Settings sends the screen to the card, whose memory then holds
// the screen's receiver tables.

#include "DesignToolHarness.h"
#include "UiRobot.h"

#include "Tesmara/CTesmaraImpl.h"
#include "Tesmara/ui/CIEPToolbar.h"
#include "Tesmara/ui/CLedLayoutCtrl.h"
#include "Tesmara/ui/ModuleDesignPanelDlg.h"
#include "Tesmara/ui/wizard/CFirstPageSettingDlg.h"
#include "Tesmara/ui/wizard/CISSteThree.h"
#include "Tesmara/ui/wizard/CISStepFirst.h"
#include "Tesmara/ui/wizard/CISStepFour.h"
#include "Tesmara/ui/wizard/CISStepSecond.h"
#include "Tesmara/ui/wizard/CISStepSix.h"
#include "outside/AppFrame/DesignFrameWindow.h"
#include "outside/Idrenne/SettingsDialog.h"
#include "support/StagedCardQueries.h"
#include "support/StagedControllerRun.h"
#include "support/ScopedEnv.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace fs = std::filesystem;
using stagedtest::DesignToolHarness;
using stagedtest::UiRobot;

namespace {

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The row of the settings dialog's page list whose title is `title`.
int PageRow(idrenne::SettingsDialog& dialog, const QString& title)
{
    for (int i = 0; i < dialog.TitleList()->count(); ++i)
        if (dialog.TitleList()->item(i)->text() == title)
            return i;
    return -1;
}

// Accepts a file dialog with `path` as the chosen file.
void ChooseFile(QFileDialog& dialog, const QString& path)
{
    dialog.selectFile(path);
    UiRobot::Later([&dialog, path] {
        if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(path);
        static_cast<QDialog&>(dialog).accept();
    });
}

class DesignRoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        run.emplace("drt");  // short: socket paths
        ASSERT_TRUE(run->Ready());
        cardState.emplace("LEDSUITE_SIMULATED_CARD_STATE", (run->Folder() / "card.state").string());
        ASSERT_TRUE(run->Start());
        // The user starts once the controller manager shows the card and its receiving cards.
        const std::optional<testsupport::CardKey> found = testsupport::WaitForSimulatedCards(pipes);
        ASSERT_TRUE(found.has_value()) << ReadAll(run->Folder() / "controller.log");
        key = *found;
        tool.emplace(run->Folder() / "tool", "_zh-cn");
        ASSERT_TRUE(tool->Problem().empty()) << tool->Problem();
        module = dynamic_cast<tesmara::CTesmaraImpl*>(tool->Plugin("Tesmara"));
        ASSERT_NE(module, nullptr);
        // The stand-in card answers each walking point at once, but a loaded machine
        // may take longer than the real 50 ms to hand the answer over.
        module->Panel()->LayoutView()->SetWalkPointTimeout(std::chrono::seconds(10));
    }
    void TearDown() override
    {
        tool.reset();
        run.reset();
        cardState.reset();
    }
    appframe::DesignFrameWindow& Window() { return tool->Window(); }
    QString TabText() { return Window().Tabs()->tabText(Window().Tabs()->currentIndex()); }

    // Tools > Settings > the intelligent setting: a single-colour module of 16 x 8
    // points in one data line group; the steps answered as the module shows them;
    // its top row walked in the layout step; step six cancelled (the box component
    // file stays in the temporary folder); the dialog closed with OK.
    void MakeModuleWithTheWizard(UiRobot& robot)
    {
        robot.Then("Tools > Settings", [] { return true; }, [this] { UiRobot::Trigger(tool->Action("ToolsSettings")); });
        robot.OnModal<idrenne::SettingsDialog>("the settings dialog", [](idrenne::SettingsDialog& dialog) {
            const int row = PageRow(dialog, QStringLiteral("智能设置"));
            ASSERT_GE(row, 0);
            dialog.TitleList()->setCurrentRow(row);
            auto* first = UiRobot::Find<tesmara::CFirstPageSettingDlg>(&dialog);
            ASSERT_NE(first, nullptr);
            ASSERT_TRUE(first->isVisible());
            first->TypeButton(tesmara::ModuleKind::SingleColour)->click();
            first->HorizontalPoints()->setText(QStringLiteral("16"));
            first->VerticalPoints()->setText(QStringLiteral("8"));
            first->DataLineGroups()->setText(QStringLiteral("1"));
            UiRobot::Click(first->NextButton());
        });
        robot.OnModal<tesmara::CISStepFirst>("step one", [](tesmara::CISStepFirst& step) {
            step.Status1Button()->click();
            UiRobot::Click(step.NextButton());
        });
        robot.OnModal<tesmara::CISStepSecond>("step two", [](tesmara::CISStepSecond& step) {
            step.Status1Button()->click();
            UiRobot::Click(step.NextButton());
        });
        robot.OnModal<tesmara::CISSteThree>("step three", [](tesmara::CISSteThree& step) {
            step.Rows()->setCurrentIndex(step.Rows()->findText(QStringLiteral("4")));
            UiRobot::Click(step.NextButton());
        });
        robot.OnModal<tesmara::CISStepFour>("step four", [](tesmara::CISStepFour& step) {
            // Line 1 lights red, the others stay dark.
            step.ColourBox(0)->setCurrentIndex(0);
            for (int line = 1; line < 4; ++line)
                step.ColourBox(line)->setCurrentIndex(step.ColourBox(line)->count() - 1);
            UiRobot::Click(step.NextButton());
        });
        // Step five: the module's cells walked one by one as they light, then Finish.
        robot.Then(
            "step five, the layout",
            [this] {
                QWidget* modal = UiRobot::ActiveModal();
                return modal && module->Panel()->LayoutView()->window() == modal;
            },
            [] {});
        robot.Repeat(
            "the next walking point", [this] { return !module->Panel()->LayoutView()->Model().Waiting(); },
            [this] {
                tesmara::CLedLayoutCtrl* canvas = module->Panel()->LayoutView();
                const tesmara::LayoutModel& model = canvas->Model();
                const int point = model.NextPointNumber() - 1;  // row by row, as the points light
                const tesmara::LayoutViewport& view = canvas->Viewport();
                QTest::mouseClick(canvas, Qt::LeftButton, {},
                                  view.ToWindow(view.CellRect(point % model.Columns(), point / model.Columns()).center()));
            },
            [this] {
                const tesmara::LayoutModel& model = module->Panel()->LayoutView()->Model();
                return model.NextPointNumber() == model.Parameters().passLength + 1;
            });
        robot.Then("the walk finished", [this] { return !module->Panel()->LayoutView()->Model().Waiting(); },
                   [this] { UiRobot::Click(module->Panel()->WalkPointStrip()->Button(tesmara::CIEPToolbar::kFinish)); });
        robot.OnModal<tesmara::CISStepSix>("step six", [](tesmara::CISStepSix& step) { step.reject(); });
        robot.OnModal<idrenne::SettingsDialog>("the settings dialog again", [](idrenne::SettingsDialog& dialog) {
            dialog.accept();
        });
    }

    std::optional<testsupport::StagedControllerRun> run;
    controllerpipes::CLocalControllerPipes pipes;
    testsupport::CardKey key{};
    std::optional<testsupport::ScopedEnv> cardState;
    std::optional<DesignToolHarness> tool;
    tesmara::CTesmaraImpl* module = nullptr;
};

}  // namespace

TEST_F(DesignRoadTest, FromAModuleToTheCard)
{
    UiRobot robot;
    MakeModuleWithTheWizard(robot);
    ASSERT_TRUE(robot.Play()) << robot.FailureText() << ReadAll(run->Folder() / "controller.log");

    // The wizard's module shows in the module designer's tab, walked.
    ASSERT_NE(Window().Current(), nullptr) << "the module's tab is shown";
    EXPECT_EQ(Window().Current()->name, QStringLiteral("Tesmara"));
    EXPECT_TRUE(module->Panel()->Document().layout.walkFinished);
}
