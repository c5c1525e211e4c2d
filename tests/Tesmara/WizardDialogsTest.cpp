// The intelligent-setting wizard's dialogs, offscreen: the step dialogs send and
// refuse as their steps say and show the module's texts of the active language; the
// first page checks its input and, answered step by step, runs the wizard to a box
// component file saved under the user's name.

#include "support/ScriptedPrompts.h"
#include "ShippedTexts.h"
#include "WizardSupport.h"

#include "Tesmara/ui/CResetModuleRangeDlg.h"
#include "Tesmara/ui/ModuleServices.h"
#include "Tesmara/ui/wizard/CFirstPageSettingDlg.h"
#include "Tesmara/ui/wizard/CISSteThree.h"
#include "Tesmara/ui/wizard/CISStepFirst.h"
#include "Tesmara/ui/wizard/CISStepFour.h"
#include "Tesmara/ui/wizard/CISStepSecond.h"
#include "Tesmara/ui/wizard/CISStepSix.h"
#include "common/INotifyService.h"
#include "common/design/lib/BoxComponentFile.h"
#include "support/InProcessHost.h"
#include "support/ServicePlugin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>


using namespace tesmara;
using testsupport::ScriptedPrompts;
using namespace tesmaratest;

namespace {

// Runs the wizard's dialogs without a user, from single steps up to the whole chain that ends in a
// component file. Scripted prompts stand in for message boxes, file choosers and nested dialogs, a
// recording controller keeps the commands sent to the hardware, and the bus records what the
// wizard tells the other designers. The dialogs find texts and bus through the host set by the
// fixture, so it must be in place before a dialog is built. The single-step tests hand a step
// object to its dialog and read the results from either; the last two start at the first page and
// follow everything from there.
class WizardDialogsTest : public ::testing::Test {
protected:
    // Members are initialised in the order of their declaration: `files` needs the path of `dir`,
    // `bus` needs `files`, and the two plugins take the addresses of `texts` and `bus`. Reordering
    // the declarations would hand out objects that do not exist yet.
    WizardDialogsTest()
        : files{dir.path / "temp"},
          bus(files),
          language(ShippedTexts::kClsid, IID_MULTILINGUAL, &texts),
          notify(CLSID_NOTIFY_SERVICE, IID_NOTIFY_SERVICE, &bus)
    {
        // The wizard's working files get a folder below the scratch folder, apart from the place
        // where a test saves its named component.
        std::filesystem::create_directories(files.folder);
        host.Register(&language);
        host.Register(&notify);
        tesmara::SetHost(&host);
    }
    ~WizardDialogsTest() override { tesmara::SetHost(nullptr); }

    ScratchDir dir;
    WizardFiles files;
    ShippedTexts texts;
    DesignerBus bus;
    ServicePlugin language;
    ServicePlugin notify;
    InProcessHost host;
    RecordingController controller;
    ScriptedPrompts prompts;
};

}  // namespace

// Steps one and two share the same logic on different bits and with opposite sense: in step one
// status 2 means bit 1 is set, in step two status 1 means bit 3 is set. Both start from the same
// unchanged command.
TEST_F(WizardDialogsTest, StepsOneAndTwoSendOnlyWhenTheStateChanges)
{
    const TestPatternCommand given{TestPatternCommand::kShowPattern, 0xA0000000, 0x03FF10F6};
    PolarityStep first(PolarityStep::Kind::First, given, controller, 0x30, 0);
    CISStepFirst one(first, prompts);
    EXPECT_EQ(one.windowTitle(), texts.Text(L"IDS_MODULE_STEP1DLG_TITLE"));
    EXPECT_EQ(one.Status2Button()->text(), QStringLiteral("状态2全亮"));
    EXPECT_EQ(one.NextButton()->text(), texts.Text(L"IDS_MODULE_STEP1DLG_NEXT"));
    EXPECT_TRUE(one.Status1Button()->isChecked()) << "bit 1 clear";
    one.Status1Button()->click();
    EXPECT_TRUE(controller.got.empty()) << "status 1 again sends nothing";
    one.Status2Button()->click();
    ASSERT_EQ(controller.got.size(), 1u);
    // The step's 0x30 and the newly set bit 1 are added to the command's own word: 0xA0000000 |
    // 0x30 | 0x02.
    EXPECT_EQ(controller.got[0].scanSettings, 0xA0000032u);
    one.RetryButton()->click();
    // Retry sends a command of its own for the state it returns to.
    EXPECT_EQ(controller.got.size(), 2u);
    EXPECT_TRUE(one.Status1Button()->isChecked()) << "Retry switched the bit back";

    // Two commands have gone out so far, so the next one is the first to be refused.
    controller.refuseFrom = 3;
    one.Status2Button()->click();
    EXPECT_EQ(prompts.told, QStringList{texts.Text(L"IDS_MODULE_FIRSETDLG_CONNFAILED")});
    EXPECT_TRUE(one.Status2Button()->isChecked()) << "the new state stays";
    EXPECT_NE(one.result(), QDialog::Accepted);
    // A refused command does not block the step: Next still accepts with the state chosen last.
    one.NextButton()->click();
    EXPECT_EQ(one.result(), QDialog::Accepted);

    // With 0 the controller refuses nothing; the recorded commands are cleared so that step two is
    // counted from the start.
    controller.refuseFrom = 0;
    controller.got.clear();
    PolarityStep second(PolarityStep::Kind::Second, given, controller, 0, 0);
    CISStepSecond two(second, prompts);
    EXPECT_EQ(two.RetryButton(), nullptr);
    EXPECT_EQ(two.Status1Button()->text(), texts.Text(L"IDS_MODULE_STEP2DLG_STATUS1"));
    EXPECT_TRUE(two.Status2Button()->isChecked()) << "bit 3 clear";
    two.Status1Button()->click();
    EXPECT_EQ(second.DriverPolarity(), 8u);
    ASSERT_EQ(controller.got.size(), 1u);
    // Bit 3 is worth 8, and with a start value of 0 for both polarities nothing else is added.
    EXPECT_EQ(controller.got[0].scanSettings, 0xA0000008u);
}

// Step three turns a choice into a scan interval; step four lights single lines and collects a
// colour for each. The second half shows that step four insists on at least one line that is not
// black.
TEST_F(WizardDialogsTest, StepsThreeAndFourGiveTheIntervalAndTheLinesColours)
{
    CISSteThree three;
    EXPECT_EQ(three.windowTitle(), texts.Text(L"IDS_MODULE_STEP3DLG_TITLE"));
    three.NextButton()->click();
    EXPECT_EQ(three.result(), QDialog::Accepted);
    EXPECT_EQ(three.ScanInterval(), 8) << "Next alone takes 8";

    // The flags passed as the last argument take the place of the 0 in the command, as the value
    // sent by the line button shows.
    LineColourStep step({TestPatternCommand::kShowPattern, 0xA0000012, 0}, controller, 0x03FF0807);
    CISStepFour four(step, prompts);
    EXPECT_EQ(four.ColourBox(0)->currentText(), texts.Text(L"IDS_MODULE_STEP4DLG_REDCOLOR"));
    EXPECT_EQ(four.ColourBox(3)->currentText(), texts.Text(L"IDS_MODULE_STEP4DLG_BLACKCOLOR"));
    four.LineButton(2)->click();
    ASSERT_EQ(controller.got.size(), 1u);
    // The button's index counts from 0. Compared with the starting 0x03FF0807, the low byte
    // changes from 0x07 to 0x47, so lighting this line adds 0x40.
    EXPECT_EQ(controller.got[0].displayFlags, 0x03FF0847u) << "button 3 lights line 3 alone";
    // All four black means no data line was seen, which Next must refuse.
    for (int i = 0; i < 4; ++i)
        four.ColourBox(i)->setCurrentIndex(LineColourStep::kBlack);
    four.NextButton()->click();
    EXPECT_EQ(prompts.told, QStringList{texts.Text(L"IDS_MODULE_STEP4DLG_ERROR")});
    EXPECT_NE(four.result(), QDialog::Accepted) << "the step stays open";
    four.ColourBox(0)->setCurrentIndex(0);
    four.ColourBox(2)->setCurrentIndex(2);
    four.NextButton()->click();
    EXPECT_EQ(four.result(), QDialog::Accepted);
    std::vector<int> colours;
    std::vector<uint8_t> order;
    ASSERT_TRUE(step.Finish(colours, order));
    // The two black lines drop out, so each list has two entries instead of four: the first and
    // third lines with colours 0 and 2.
    EXPECT_EQ(colours, (std::vector<int>{0, 2}));
    EXPECT_EQ(order, (std::vector<uint8_t>{0, 2}));
}

// Covers the page without starting a step: which chips are offered, which options each module type
// switches on, and which entries Next refuses before anything is sent.
TEST_F(WizardDialogsTest, TheFirstPageRefusesWhatItCannotTestAndShowsItsTypesOptions)
{
    CFirstPageSettingDlg page({{L"DRV16", 0, 0, 2}, {L"DEC3-8", 0, 1, 16}, {L"SHIFT-ROW", 1, 1, 48}}, controller,
                              prompts, files);
    EXPECT_EQ(page.windowTitle(), texts.Text(L"IDS_MODULE_SETTING_TITLE"));
    // The chips whose third value is 1 are offered here, so DRV16 is left out and the first
    // remaining one is selected.
    EXPECT_EQ(page.ScanChips()->count(), 2) << "scan chips only";
    EXPECT_EQ(page.ScanChips()->currentText(), QStringLiteral("DEC3-8"));
    EXPECT_TRUE(page.TypeButton(ModuleKind::FullColour)->isChecked());
    EXPECT_FALSE(page.VirtualModes()->isEnabled());
    // isHidden is asked because the page itself is not shown; isVisible would be false for every
    // control on it, whatever the page had set.
    EXPECT_TRUE(page.ColourSwap()->isHidden());
    page.TypeButton(ModuleKind::Virtual)->click();
    EXPECT_TRUE(page.VirtualModes()->isEnabled());
    EXPECT_FALSE(page.ColourSwap()->isHidden());
    page.TypeButton(ModuleKind::DoubleColour)->click();
    EXPECT_FALSE(page.VirtualModes()->isEnabled());
    EXPECT_TRUE(page.ColourSwap()->isHidden());
    EXPECT_EQ(page.CopyModes()->itemText(2), texts.Text(L"IDS_MODULE_FIRSETDLG_COPYMODE3"));

    // Each Next adds one message and leaves the page open, so the two refusals can be provoked one
    // after the other on the same page. The sizes are valid in the second attempt, which leaves
    // the split with 3 data line groups as the reason.
    page.HorizontalPoints()->setText(QStringLiteral("257"));
    page.VerticalPoints()->setText(QStringLiteral("1"));
    page.NextButton()->click();
    page.HorizontalPoints()->setText(QStringLiteral("16"));
    page.DataLineGroups()->setText(QStringLiteral("3"));
    page.Split()->setChecked(true);
    page.VerticalPoints()->setText(QStringLiteral("16"));
    page.NextButton()->click();
    EXPECT_EQ(prompts.told, (QStringList{texts.Text(L"IDS_MODULE_FIRSETDLG_MODULESIZEERROR"),
                                         texts.Text(L"IDS_MODULE_FIRSETDLG_UNSUPPORTHORZSPLIT")}));
    EXPECT_EQ(page.HorizontalPoints()->text(), QStringLiteral("16")) << "the page keeps what was entered";
    // Both refusals come before the first test pattern, so the controller has received nothing.
    EXPECT_TRUE(controller.got.empty());
    // Without a range dialog to read from, the call reports failure instead of using the pointer.
    EXPECT_EQ(page.OnModuleRange(nullptr), -1);
}

// The user answers each dialog as it comes: step one's "status 2" (chosen already:
// the driver chip's polarity 2 has bit 1 set), step two's "status 1", Next
// everywhere, interval 4 in step three, and a name for the box component in step six.
TEST_F(WizardDialogsTest, TheFirstPageRunsEveryStepDialogToTheSavedComponent)
{
    CFirstPageSettingDlg page({{L"DRV16", 0, 0, 2}, {L"DEC3-8", 0, 1, 16}}, controller, prompts, files);
    page.HorizontalPoints()->setText(QStringLiteral("32"));
    page.VerticalPoints()->setText(QStringLiteral("32"));
    page.DataLineGroups()->setText(QStringLiteral("1"));
    page.CopyModes()->setCurrentIndex(1);
    QStringList titles;
    // The name is given without an extension; the file loaded below shows that .MHR is appended.
    prompts.paths = {QString::fromStdWString((dir.path / "Box 1").wstring())};
    // Called for each dialog the wizard opens, in place of the user. The type of the dialog
    // decides the answer, and the titles keep the order in which they came.
    prompts.fillDialog = [&](QDialog& dialog) {
        titles << dialog.windowTitle();
        if (auto* one = dynamic_cast<CISStepFirst*>(&dialog)) {
            one->Status2Button()->click();
            one->NextButton()->click();
        } else if (auto* two = dynamic_cast<CISStepSecond*>(&dialog)) {
            two->Status1Button()->click();
            two->NextButton()->click();
        } else if (auto* three = dynamic_cast<CISSteThree*>(&dialog)) {
            // The rows start at an interval of 1, so index 3 selects 4, which differs from the 8
            // that Next alone would give.
            three->Rows()->setCurrentIndex(3);
            three->NextButton()->click();
        } else if (auto* four = dynamic_cast<CISStepFour*>(&dialog)) {
            four->NextButton()->click();
        } else if (auto* six = dynamic_cast<CISStepSix*>(&dialog)) {
            six->FinishButton()->click();
        }
    };
    EXPECT_EQ(page.OnNext(), IntelligentSettingWizard::Outcome::Finished);
    EXPECT_TRUE(prompts.told.isEmpty()) << prompts.told.join(QLatin1Char('|')).toStdString();
    // The order is part of the check, and so is the absence of a step five dialog: step four leads
    // directly to step six.
    EXPECT_EQ(titles, (QStringList{texts.Text(L"IDS_MODULE_STEP1DLG_TITLE"), texts.Text(L"IDS_MODULE_STEP2DLG_TITLE"),
                                   texts.Text(L"IDS_MODULE_STEP3DLG_TITLE"), texts.Text(L"IDS_MODULE_STEP4DLG_TITLE"),
                                   texts.Text(L"IDS_MODULE_STEP6DLG_TITLE")}));
    EXPECT_EQ(prompts.chooserTitles, QStringList{texts.Text(L"IDS_MODULE_STEP6DLG_SAVEMHRFILE")});
    // The description keeps its own "(.MHR)", and the pattern follows in the parentheses from
    // which Qt reads it.
    EXPECT_EQ(CISStepSix::QtFilter(texts.Text(L"IDS_MODULE_STEP6DLG_MHRFILTER")),
              QStringLiteral("箱体组件文件 (.MHR) (*.MHR)"));

    EXPECT_EQ(bus.module.scanInterval, 4);
    EXPECT_EQ(bus.module.copyMode, 1);
    EXPECT_EQ(std::tie(bus.module.width, bus.module.height), std::make_tuple(32u, 32u));
    const fs::path saved = dir.path / "Box 1.MHR";
    design::BoxComponent c;
    std::string error;
    ASSERT_TRUE(design::BoxComponentFile::Load(saved, c, &error)) << error;
    ASSERT_TRUE(c.parameters.has_value()) << "one data line group carries the block";
    // 2 | 8 = 10: each step changes its own bit and leaves the other as it found it.
    EXPECT_EQ(c.parameters->driverPolarity, 2u | 8u) << "bit 1 as it was, bit 3 set in step two";
    EXPECT_EQ(c.parameters->scanInterval, 4);
    EXPECT_EQ(c.parameters->hubPlugCount, 16) << "64 / 1 group / line width 4";
    // The last thing announced is the file under the user's name, so the receiver gets a path that
    // already exists.
    EXPECT_EQ(std::tie(bus.calls.back().msg, bus.calls.back().wparam, bus.calls.back().text),
              std::make_tuple(23, WPARAM(0), saved.wstring()));
    // The test pattern is ended as the final command, so the controller does not stay in test
    // display after the wizard.
    EXPECT_EQ(controller.got.back().subCommand, TestPatternCommand::kEndPattern);
}

// Step six's "Range": the module range dialog over the module's points; after OK the
// module designer gets the dialog with notification 33, and only when it answers 0
// the component file is written again with the range's width and height and
// announced to the box designer.
TEST_F(WizardDialogsTest, StepSixsRangeRewritesTheComponentWithTheChosenRange)
{
    CFirstPageSettingDlg page({{L"DRV16", 0, 0, 2}, {L"DEC3-8", 0, 1, 16}}, controller, prompts, files);
    page.HorizontalPoints()->setText(QStringLiteral("32"));
    page.VerticalPoints()->setText(QStringLiteral("16"));
    page.DataLineGroups()->setText(QStringLiteral("1"));
    std::vector<ModuleRange> sent;
    int rangeAnswer = 0;
    // The notification carries a pointer to the open dialog, so the range is copied here, while
    // the dialog still exists. The value returned decides whether the wizard goes on to rewrite
    // the file.
    bus.onModuleRange = [&](LPARAM lparam) {
        sent.push_back(reinterpret_cast<const CResetModuleRangeDlg*>(lparam)->Range());
        return rangeAnswer;
    };
    // Each range run chooses a cell and, with Ctrl, a second one (row, column).
    std::vector<std::array<int, 4>> choices{{1, 2, 3, 6}, {0, 0, 1, 1}};
    size_t run = 0;
    std::vector<std::pair<int, int>> tableSizes;
    std::vector<size_t> callsAfterRange;
    // Entered again while it is still running: pressing Range in step six opens the range dialog,
    // which arrives here as a nested call. `run` therefore counts range dialogs only, and the
    // first three steps are passed with Next alone.
    prompts.fillDialog = [&](QDialog& dialog) {
        if (auto* one = dynamic_cast<CISStepFirst*>(&dialog)) {
            one->NextButton()->click();
        } else if (auto* two = dynamic_cast<CISStepSecond*>(&dialog)) {
            two->NextButton()->click();
        } else if (auto* three = dynamic_cast<CISSteThree*>(&dialog)) {
            three->NextButton()->click();
        } else if (auto* four = dynamic_cast<CISStepFour*>(&dialog)) {
            four->NextButton()->click();
        } else if (auto* range = dynamic_cast<CResetModuleRangeDlg*>(&dialog)) {
            tableSizes.emplace_back(range->Table()->columnCount(), range->Table()->rowCount());
            // The dialog needs a real size and has to be shown, so that the cells are laid out and
            // their centres can be clicked.
            range->resize(900, 600);
            range->show();
            QTableWidget* table = range->Table();
            const auto at = [table](int row, int column) {
                return table->visualItemRect(table->item(row, column)).center();
            };
            // at() throws if a third range dialog should open unexpectedly.
            const std::array<int, 4>& c = choices.at(run++);
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at(c[0], c[1]));
            // Ctrl keeps the first cell selected; a plain click would replace it, and the range
            // would shrink to one cell.
            QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ControlModifier, at(c[2], c[3]));
            range->OkButton()->click();
        } else if (auto* six = dynamic_cast<CISStepSix*>(&dialog)) {
            EXPECT_EQ(six->RangeButton()->text(), texts.Text(L"IDS_MODULE_STEP6DLG_RANGE"));
            // Taken once before both runs, so the two counts are running totals: 2 calls after the
            // first run, 3 after the second.
            const size_t before = bus.calls.size();
            six->RangeButton()->click();
            callsAfterRange.push_back(bus.calls.size() - before);
            rangeAnswer = -1;  // the module designer cannot write this one
            six->RangeButton()->click();
            callsAfterRange.push_back(bus.calls.size() - before);
            // Leaving step six without saving still ends the wizard as finished, as the outcome
            // checked below shows.
            six->reject();
        }
    };
    ASSERT_EQ(page.OnNext(), IntelligentSettingWizard::Outcome::Finished);
    EXPECT_EQ(tableSizes, (std::vector<std::pair<int, int>>{{32, 16}, {32, 16}})) << "the module's points";
    ASSERT_EQ(sent.size(), 2u);
    // Corner cells (row 1, column 2) and (row 3, column 6) give left 2, top 1, width 6 - 2 + 1 = 5
    // and height 3 - 1 + 1 = 3.
    EXPECT_EQ((std::array{sent[0].left, sent[0].top, sent[0].width, sent[0].height}), (std::array{2, 1, 5, 3}));
    // The range lists the two cells that were clicked, not the 15 points of the rectangle around
    // them.
    EXPECT_EQ(sent[0].cells.size(), 2u);
    EXPECT_EQ((std::array{sent[1].width, sent[1].height}), (std::array{2, 2}));
    EXPECT_EQ(callsAfterRange, (std::vector<size_t>{2, 3})) << "33 and 23, then 33 alone";

    // The component holds the first range's size; the refused second one left it.
    design::BoxComponent c;
    std::string error;
    // No name was chosen in this run, so the working component in the wizard's own folder is the
    // one to look at.
    ASSERT_TRUE(design::BoxComponentFile::Load(files.Component(), c, &error)) << error;
    ASSERT_TRUE(c.parameters.has_value());
    EXPECT_EQ(std::tie(c.parameters->horizontalPoints, c.parameters->verticalPoints), std::make_tuple(5, 3));
    const auto& calls = bus.calls;
    ASSERT_GE(calls.size(), 3u);
    // Counted from the end because the wizard's earlier steps have made calls of their own: the
    // last three are the accepted range, its announcement, and the refused range.
    EXPECT_EQ(std::tie(calls[calls.size() - 3].target, calls[calls.size() - 3].msg, calls[calls.size() - 3].wparam),
              std::make_tuple(std::string(WizardPeers::kModuleDesigner), 33, WPARAM(0)));
    // This announcement carries 0x10001 and the path of the working component, whereas saving
    // under a name announces the same message with 0 and the chosen path.
    EXPECT_EQ(std::tie(calls[calls.size() - 2].target, calls[calls.size() - 2].msg, calls[calls.size() - 2].wparam,
                       calls[calls.size() - 2].text),
              std::make_tuple(std::string(WizardPeers::kBoxDesigner), 23, WPARAM(0x10001), files.Component().wstring()));
    // Nothing follows the refused range: no file was rewritten, so the box designer hears nothing.
    EXPECT_EQ(calls.back().msg, 33);
}
