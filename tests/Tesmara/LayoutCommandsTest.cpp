// The layout canvas's command side: which commands the toolbar offers in which
// state, the tool modes the commands leave, the walking-point worker's starts, and
// the 200 ms tick that blinks the last walked cell and the first point on the
// hardware and keeps the status strip's walk values (ticked by the test itself).

#include "support/ScriptedPrompts.h"
#include "SimulatedWalkTester.h"

#include "Tesmara/document/ModuleDocument.h"
#include "Tesmara/ui/CLedLayoutCtrl.h"
#include "Tesmara/layout/LayoutCommandRules.h"
#include "Tesmara/ui/ModuleDesignPanelDlg.h"
#include "Tesmara/ui/ModuleDesignToolbar.h"
#include "Tesmara/ui/NewModuleDialog.h"
#include "Tesmara/ui/WalkStatusBar.h"
#include "common/widgets/CGdipButton.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <mutex>

using namespace tesmara;
using testsupport::ScriptedPrompts;
namespace lc = tesmara::layoutcommand;
using lc::ToolMode;

namespace {

// Each string is indexed by the three flags read as a binary number, F worth 4, M worth 2 and A
// worth 1. For kStartWalking, "01000000" has its only 1 at index 1, so the command needs A set and
// both F and M clear. kResetWalk, "00010101", is on at 3, 5 and 7: A together with M, F or both. A
// new command needs a row with all eight characters.
TEST(LayoutCommandRules, EachCommandIsEnabledInTheStatesItsRuleNames)
{
    // command -> enabled for the flag combinations F M A = 000 001 010 011 100 101 110 111
    const struct { int command; const char* enabled; } rules[] = {
        {lc::kWholeWorkArea, "11000000"}, {lc::kClearWorkArea, "11000000"}, {lc::kAddCells, "11000000"},
        {lc::kRemoveCells, "11000000"},   {lc::kBeginWalkArea, "11000000"}, {lc::kDecompose, "11000000"},
        {lc::kRedView, "11000000"},       {lc::kGreenView, "11000000"},     {lc::kBlueView, "11000000"},
        {lc::kWalkMarker, "00010000"},    {lc::kStartWalking, "01000000"},  {lc::kResetWalk, "00010101"},
        {lc::kWalkRed, "00010000"},       {lc::kWalkGreen, "00010000"},     {lc::kWalkBlue, "00010000"},
        {lc::kHardwareWalk, "11000101"},  // the page's start of the first-pass walk, then the test hardware's walk
        {lc::kClickWalk, "11000000"},     // the page's start of the first-pass walk by clicks
        // not canvas commands
        {LayoutPageCommands::kSwitchToBackground, "00000000"}, {LayoutPageCommands::kDesignCells, "00000000"},
    };
    // Eight combinations for each row cover the whole truth table, so a rule that is too generous
    // fails just as one that is too strict.
    for (const auto& rule : rules)
        for (int bits = 0; bits < 8; ++bits) {
            // bits is unpacked in the F, M, A order of the strings: 5 is binary 101, which gives F
            // and A set and M clear.
            const lc::WalkFlags flags{(bits & 4) != 0, (bits & 2) != 0, (bits & 1) != 0};
            EXPECT_EQ(lc::IsEnabled(rule.command, flags), rule.enabled[bits] == '1')
                << rule.command << " with F M A = " << (bits >> 2) << ((bits >> 1) & 1) << (bits & 1);
        }
    // The first, twelfth and last commands are pinned by their numeric ids, so reordering the
    // toolbar or renumbering these commands shows up here even while the symbolic names still
    // agree.
    EXPECT_EQ(lc::kToolbarOrder.front(), 65551);
    EXPECT_EQ(lc::kToolbarOrder[11], 65565);
    EXPECT_EQ(lc::kToolbarOrder.back(), 65567);
}

// The first case, step 3 of 4 per scan, is still walking; the others have a step past the scan.
// There the passes done choose the sentence: with 3 scans, 0 passes gives the MODE1 key, 2 passes
// the MODE2 key, and 1 pass the row-position key even though the mode is not matched. The position
// for step 5 is 4 while no pass is done and 1 afterwards.
TEST(LayoutCommandRules, TheTickChoosesTheStatusSentenceAndRowPositionOfTheWalk)
{
    // walk step, per scan, passes done, scans, mode matched -> sentence, row position
    const struct { int step, perScan, passes, scans; bool matched; const wchar_t* key; int position; } cases[] = {
        {3, 4, 0, 2, true, L"IDS_MODULE_EPSTATUS_BAR_EP_ING", 2},
        {5, 4, 0, 1, true, L"IDS_MODULE_EPSTATUS_BAR_EP_FINISH", 4},
        {5, 4, 0, 1, false, L"IDS_MODULE_EPSTATUS_BAR_EP_NOSUPPORT", 4},
        {5, 4, 0, 3, true, L"IDS_MODULE_EPSTATUS_BAR_EP_MODE1_FINISH", 4},
        {5, 4, 0, 3, false, L"IDS_MODULE_EPSTATUS_BAR_EP_NOSUPPORT", 4},
        {5, 4, 2, 3, true, L"IDS_MODULE_EPSTATUS_BAR_EP_MODE2_FINISH", 1},
        {5, 4, 2, 3, false, L"IDS_MODULE_EPSTATUS_BAR_EP_NOSUPPORT", 1},
        {5, 4, 1, 3, false, L"IDS_MODULE_EPSTATUS_BAR_EP_SCANROW_POS", 1},
    };
    // A fresh WalkProgress for each case keeps values from leaking from one row into the next.
    for (const auto& c : cases) {
        lc::WalkProgress p;
        p.walkStep = c.step;
        p.perScan = c.perScan;
        p.completedPasses = c.passes;
        p.scans = c.scans;
        p.modeMatched = c.matched;
        EXPECT_EQ(std::wstring(lc::StatusTextKey(p)), c.key) << c.step << " " << c.passes << "/" << c.scans;
        EXPECT_EQ(lc::StatusRowPosition(p), c.position) << c.step << " " << c.passes;
        // Every key the rules can return in these cases must also have a built-in sentence, so the
        // strip is not left blank when that fallback is used.
        EXPECT_NE(std::wstring(lc::StatusTextFallback(lc::StatusTextKey(p))), L"");
    }
}

// A panel with its toolbar and a new 4 x 2 module of red and green LEDs on the
// layout page; `complete` assigns the socket's three signals.
class LayoutCommandsTest : public ::testing::Test {
protected:
    // The order matters: the prompts must be in place and scripted before New opens its dialog,
    // and the LED lists must be filled before the cells are built.
    void SetUp() override
    {
        prompts = new testsupport::ScriptedPrompts();
        // The panel takes ownership through the unique_ptr. The raw pointer is kept only to script
        // answers and read messages, and must not be deleted here.
        panel.SetPrompts(std::unique_ptr<UserPrompts>(prompts));
        panel.AttachToolbar(&toolbar);
        // The static_cast relies on the new-module dialog being the only one opened while this
        // script is installed.
        prompts->fillDialog = [](QDialog& d) {
            auto& dialog = static_cast<NewModuleDialog&>(d);
            dialog.PinsField()->setText(QStringLiteral("4"));
            dialog.ScansField()->setText(QStringLiteral("1"));
            dialog.WidthField()->setText(QStringLiteral("4"));
            dialog.HeightField()->setText(QStringLiteral("2"));
            dialog.NameField(0)->setText(QStringLiteral("M"));
            dialog.DriverChips()->addItem(QStringLiteral("DRV"));
            dialog.DriverChips()->setCurrentIndex(0);
            dialog.accept();
        };
        // A fatal failure here ends SetUp, and gtest then skips the test body, so no test runs on
        // a half-made module.
        ASSERT_EQ(panel.New(), 0);
        ModuleLayoutData& layout = panel.Document().layout;
        // Green is the second LED in each list, with index 1 and colour 1. The tests rely on this
        // when they read variants[n][1] and cell.leds[1] as the green LED.
        CellLed red, green;
        red.width = red.height = green.width = green.height = 16;
        green.x = green.y = 40;
        green.colour = 1;
        green.indexInCell = 1;
        for (auto& list : layout.variants)
            list = {red, green};
        // The 4 by 2 size repeats the width and height typed into the dialog; the two must stay in
        // step.
        layout.BuildCells(4, 2);
        // The script is removed because a later dialog is of another type, and the cast to
        // NewModuleDialog would be undefined behaviour on it.
        prompts->fillDialog = {};
    }
    // Pins 0, 1 and 2 receive three consecutive signals, starting at kSignal0x10Command.
    // AssignSignal acts on the selected pin, so Select has to come first. A failed ASSERT leaves
    // only this helper, not the test that called it.
    void CompleteSocket()
    {
        SocketPins& pins = panel.Document().socket;
        for (int pin = 0; pin < 3; ++pin) {
            pins.Select(pin);
            ASSERT_TRUE(pins.AssignSignal(SocketPins::kSignal0x10Command + pin));
        }
    }
    ToolMode Mode() const { return panel.LayoutView()->Mode(); }
    // The commands whose buttons are enabled, in the toolbar's order.
    std::vector<int> Enabled() const
    {
        std::vector<int> on;
        // Commands without a button are passed over, so the result holds only buttons that exist
        // and are enabled, and can be compared directly with an ordered list.
        for (int command : lc::kToolbarOrder)
            if (CGdipButton* button = toolbar.Button(command); button && button->isEnabled())
                on.push_back(command);
        return on;
    }

    // What the walking-point worker sent; it outlives the panel's canvas.
    std::mutex lock;
    // Members are destroyed in reverse order, so this record and its mutex must stay declared
    // above the panel.
    std::vector<std::vector<uint8_t>> sent;
    // Declared before the panel so that the attached toolbar still exists while the panel is
    // destroyed.
    ModuleDesignToolbar toolbar;
    ModuleDesignPanelDlg panel;
    testsupport::ScriptedPrompts* prompts = nullptr;
};

// Walks the real buttons through four flag combinations of the rule table: 000, 001, 011 and 111.
TEST_F(LayoutCommandsTest, TheToolbarOffersTheCommandsOfTheCanvasState)
{
    panel.ShowPage(ModuleDesignPanelDlg::Page::Layout);
    const std::vector<int> editing = {lc::kWholeWorkArea, lc::kClearWorkArea, lc::kAddCells,   lc::kRemoveCells,
                                      lc::kBeginWalkArea, lc::kDecompose,     lc::kRedView,    lc::kGreenView,
                                      lc::kBlueView,      lc::kHardwareWalk,  lc::kClickWalk};
    EXPECT_EQ(Enabled(), editing) << "an incomplete socket: no walking point";

    CompleteSocket();
    // The page is shown again after the pins change, so that the toolbar is read in the state of
    // the completed socket.
    panel.ShowPage(ModuleDesignPanelDlg::Page::Layout);
    std::vector<int> startable = editing;
    // Position 9 lies between kBlueView at 8 and kHardwareWalk, which is where the toolbar order
    // puts the start command. Adding a command to the editing list ahead of it shifts this number.
    startable.insert(startable.begin() + 9, lc::kStartWalking);
    EXPECT_EQ(Enabled(), startable);

    panel.LayoutView()->EnterManualWalkingMode(true);  // the walk comes from the hardware
    EXPECT_EQ(Enabled(),
              (std::vector<int>{lc::kWalkMarker, lc::kResetWalk, lc::kWalkRed, lc::kWalkGreen, lc::kWalkBlue}));

    // walkFinished is a plain field, and writing it tells nobody; the signal on the next line
    // makes the toolbar look again.
    panel.Document().layout.walkFinished = true;
    emit panel.LayoutView()->EnableStatesChanged();
    EXPECT_EQ(Enabled(), (std::vector<int>{lc::kResetWalk, lc::kHardwareWalk}))
        << "walking again, or the walking test on the test hardware";
}

// One long sequence in which each step starts from the mode the previous one left, so steps cannot
// be moved or removed on their own.
TEST_F(LayoutCommandsTest, CommandsLeaveTheirToolModes)
{
    ModuleLayoutData& layout = panel.Document().layout;
    EXPECT_EQ(Mode(), ToolMode::None);
    // Without a work area the walk area and the decomposition refuse and keep the mode.
    EXPECT_EQ(panel.LayoutCommand(layoutcommand::kBeginWalkArea), -1);
    // Each refusal adds its own message, which is why the same sentence is expected twice.
    EXPECT_EQ(panel.LayoutCommand(layoutcommand::kDecompose), -1);
    EXPECT_EQ(Mode(), ToolMode::None);
    EXPECT_EQ(prompts->told, (QStringList{QStringLiteral("Please create a work area."),
                                          QStringLiteral("Please create a work area.")}));

    ASSERT_EQ(panel.LayoutCommand(layoutcommand::kWholeWorkArea), 0);
    EXPECT_EQ(Mode(), ToolMode::WholeArea);
    ASSERT_EQ(panel.LayoutCommand(layoutcommand::kAddCells), 0);
    EXPECT_EQ(Mode(), ToolMode::AddCells);
    EXPECT_EQ(panel.LayoutView()->CurrentTool(), CLedLayoutCtrl::Tool::AddToWorkArea);

    // A chosen decomposition, then a cancelled dialog: mode 5, the choices kept.
    prompts->fillDialog = [](QDialog& d) {
        // Real mouse clicks are used so that the dialog's own handling of the radio buttons runs.
        // R_LH stores 1 for red and G_X1 stores 6 for green; blue is not touched and stays 0,
        // which gives the {1, 6, 0} checked below.
        QTest::mouseClick(d.findChild<QRadioButton*>(QStringLiteral("R_LH")), Qt::LeftButton);
        QTest::mouseClick(d.findChild<QRadioButton*>(QStringLiteral("G_X1")), Qt::LeftButton);
        d.accept();
    };
    ASSERT_EQ(panel.LayoutCommand(layoutcommand::kDecompose), 0);
    // Clearing and refilling the work area moves the mode away from Decomposed. Otherwise the
    // cancelled dialog could not be seen to set that mode again. The area must be refilled because
    // decomposing refuses without one.
    ASSERT_EQ(panel.LayoutCommand(layoutcommand::kClearWorkArea), 0);
    EXPECT_EQ(Mode(), ToolMode::ClearedArea);
    ASSERT_EQ(panel.LayoutCommand(layoutcommand::kWholeWorkArea), 0);
    prompts->fillDialog = [](QDialog& d) { d.reject(); };
    // A cancelled dialog returns -1 like a refusal, yet unlike a refusal it changes the mode.
    EXPECT_EQ(panel.LayoutCommand(layoutcommand::kDecompose), -1);
    EXPECT_EQ(Mode(), ToolMode::Decomposed);
    EXPECT_EQ(layout.decomposition, (std::array<uint8_t, 3>{1, 6, 0}));

    // The colour views: green twice returns to mode 5 with the stored choices applied
    // again; red while green is viewed switches straight to red.
    ASSERT_EQ(panel.LayoutCommand(layoutcommand::kGreenView), 0);
    EXPECT_EQ(Mode(), ToolMode::GreenView);
    // Every LED is forced visible to spoil the stored visibility. The checks after the second
    // green command can then pass only if the decomposition is really applied anew.
    for (auto& list : layout.variants)
        for (CellLed& led : list)
            led.visible = 1;  // as a single-colour view leaves nothing to be trusted
    ASSERT_EQ(panel.LayoutCommand(layoutcommand::kGreenView), 0);
    EXPECT_EQ(Mode(), ToolMode::Decomposed);
    EXPECT_FALSE(layout.variants[0][1].visible) << "green X1 shows only in variant B again";
    EXPECT_TRUE(layout.variants[1][1].visible);
    ASSERT_EQ(panel.LayoutCommand(layoutcommand::kGreenView), 0);
    // Only the command of the colour being viewed leaves the view; another colour replaces it
    // without passing through Decomposed.
    ASSERT_EQ(panel.LayoutCommand(layoutcommand::kRedView), 0);
    EXPECT_EQ(Mode(), ToolMode::RedView);
    EXPECT_EQ(panel.LayoutView()->SingleColour(), 0);

    // Beginning the walk area takes the decomposition back to TU for every colour.
    ASSERT_EQ(panel.LayoutCommand(layoutcommand::kBeginWalkArea), 0);
    EXPECT_EQ(Mode(), ToolMode::WalkArea);
    EXPECT_EQ(layout.decomposition, (std::array<uint8_t, 3>{0, 0, 0}));
    // An empty optional means that no single colour is viewed, which differs from 0, the value for
    // red.
    EXPECT_EQ(panel.LayoutView()->SingleColour(), std::nullopt);
    for (const LayoutCell& cell : layout.cells)
        EXPECT_TRUE(cell.leds[1].visible);

    // The walking tools only in manual walking-point mode.
    prompts->told.clear();
    // The earlier messages were cleared just above, so the list compared next holds this refusal
    // alone.
    EXPECT_EQ(panel.LayoutCommand(layoutcommand::kWalkGreen), -1);
    EXPECT_EQ(prompts->told, QStringList{QStringLiteral("未选择手动走点")});
    EXPECT_EQ(Mode(), ToolMode::WalkArea);
    // The blue view is entered first because the mode that manual walking leaves depends on the
    // view it started from.
    ASSERT_EQ(panel.LayoutCommand(layoutcommand::kBlueView), 0);
    panel.LayoutView()->EnterManualWalkingMode(true);
    EXPECT_EQ(Mode(), ToolMode::WalkFromView) << "manual walking started from the blue view";
    EXPECT_EQ(panel.LayoutView()->SingleColour(), std::nullopt);
    for (int command : {lc::kWalkRed, lc::kWalkGreen, lc::kWalkBlue}) {
        ASSERT_EQ(panel.LayoutCommand(command), 0);
        // The three walking modes are numbered 13, 14 and 15 in the order of their commands.
        // kWalkGreen is one above kWalkRed, so it must give 14; the command ids therefore have to
        // stay consecutive.
        EXPECT_EQ(static_cast<int>(Mode()), command - lc::kWalkRed + 13);
    }
}

// Covers both refusals, one full run of the worker and the reset that follows it.
TEST_F(LayoutCommandsTest, StartingAndResettingTheWalkGoThroughTheWalkingPointWorker)
{
    CLedLayoutCtrl& canvas = *panel.LayoutView();
    // The worker calls this while the test thread may be reading the record, so both sides take
    // the lock.
    canvas.SetWalkPointTransport([&](const std::vector<uint8_t>& bytes) {
        std::lock_guard<std::mutex> guard(lock);
        sent.push_back(bytes);
        return true;
    });
    // This refusal is silent: the message list checked further down holds only the later socket
    // message.
    EXPECT_EQ(panel.LayoutCommand(layoutcommand::kStartWalking), -1) << "walking points is not available";
    CompleteSocket();
    panel.ShowPage(ModuleDesignPanelDlg::Page::Layout);
    ASSERT_TRUE(canvas.Flags().allowed);
    // The signal is removed after the page was shown as allowed. The command must check the socket
    // itself and not rely on the flag computed earlier.
    panel.Document().socket.Select(0);
    panel.Document().socket.ClearSignal();
    EXPECT_EQ(panel.LayoutCommand(layoutcommand::kStartWalking), -1);
    EXPECT_EQ(prompts->told, QStringList{QStringLiteral("Please check socket design.")});
    EXPECT_FALSE(canvas.WalkingPointWorkerRunning());
    panel.Document().socket.Select(0);
    ASSERT_TRUE(panel.Document().socket.AssignSignal(SocketPins::kSignal0x10Command));

    // The hardware's channel: one group of 2 points in one scan row.
    ModuleLayoutData& layout = panel.Document().layout;
    layout.groups = {ExecPointGroup{2, 0, 2, 0, {ExecPointRow{1, {}}}}};
    // Starting the walk on the model leaves the hardware busy; the worker's first point is what
    // ends that state.
    canvas.Model().StartPointWalk();
    ASSERT_TRUE(canvas.HardwareBusy());
    ASSERT_EQ(panel.LayoutCommand(layoutcommand::kStartWalking), 0);
    EXPECT_TRUE(canvas.WalkingPointWorkerRunning());
    EXPECT_FALSE(canvas.StartWalkingPointWorker(0)) << "it works already";
    // qWaitFor keeps the event loop running while it polls, so results the worker posts to the
    // canvas can be delivered. A plain sleep would hold them back.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !canvas.WalkingPointWorkerRunning(); }, 5000));
    EXPECT_FALSE(canvas.HardwareBusy()) << "the first point is lit: the user may designate it";
    EXPECT_TRUE(canvas.BlinkTimerActive());
    {
        std::lock_guard<std::mutex> guard(lock);
        ASSERT_EQ(sent.size(), 1u);
        // Byte 9 is the low byte of the point number, the same place BlinkFixture::LastPoint
        // reads.
        EXPECT_EQ(sent[0][9], 1) << "point 1";
        EXPECT_EQ(sent[0][11], 0xF1);
    }

    // The spy is connected before the command so that no emission is missed.
    QSignalSpy reset(&canvas, &CLedLayoutCtrl::WalkResetRequested);
    layout.walkFinished = true;
    ASSERT_EQ(panel.LayoutCommand(layoutcommand::kResetWalk), 0);
    EXPECT_EQ(Mode(), ToolMode::WalkReset);
    // wait succeeds only for a signal that arrives while it waits, so the reset must be reported
    // through the event loop and not from inside LayoutCommand.
    ASSERT_TRUE(reset.wait(5000));
    EXPECT_FALSE(canvas.WalkingPointWorkerRunning());
    EXPECT_FALSE(layout.walkFinished) << "walking again resets the walk";
    EXPECT_TRUE(layout.groups.empty()) << "its groups come from the test hardware next";
}

// A finished walk on a complete socket is combination 101 of the rule table, where the hardware
// walk is offered although the editing commands are not.
TEST_F(LayoutCommandsTest, AFinishedWalkGoesToTheTestHardwareWithTheHardwareWalkCommand)
{
    tesmara::testing_support::SimulatedWalkTester tester;
    CLedLayoutCtrl& canvas = *panel.LayoutView();
    CompleteSocket();
    panel.ShowPage(ModuleDesignPanelDlg::Page::Layout);
    ModuleLayoutData& layout = panel.Document().layout;
    layout.groups = {ExecPointGroup{2, 0, 2, 0, {ExecPointRow{1, {}}}}};
    layout.walkFinished = true;
    canvas.SetWalkTestDevice(tester.Device());
    ASSERT_EQ(panel.LayoutCommand(layoutcommand::kHardwareWalk), 0);
    // Starting involves an exchange with the simulated tester, so the running state is polled for
    // up to ten seconds; on a timeout the collected prompts are printed to show why.
    ASSERT_TRUE(QTest::qWaitFor([&] { return canvas.HardwareWalkRunning(); }, 10000)) << prompts->told.join('|').toStdString();
    const auto received = tester.Received();  // what the test hardware got since it was last asked
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.front(), (std::vector<uint8_t>{0xAC, 0, 0})) << "the link is checked first";
    EXPECT_TRUE(canvas.ManualWalkingMode()) << "the hardware's walk is designated with the walking tools";
    EXPECT_TRUE(layout.walkFinished) << "the finished walk is not replaced";
}

// Compares one pixel on the cell's edge before, during and after the marker, with column 1 walked
// and column 2 not.
TEST_F(LayoutCommandsTest, TheWalkMarkerOutlinesTheCellsOfTheRowWalkedNow)
{
    CLedLayoutCtrl& canvas = *panel.LayoutView();
    panel.ShowPage(ModuleDesignPanelDlg::Page::Layout);
    panel.resize(600, 500);
    ModuleLayoutData& layout = panel.Document().layout;
    ExecPoint walked;
    walked.column = 1;
    layout.groups = {ExecPointGroup{4, 0, 4, 0, {ExecPointRow{1, {walked}}}}};
    canvas.Model().StartPointWalk();
    EXPECT_EQ(panel.LayoutCommand(layoutcommand::kWalkMarker), -1) << "not in manual walking-point mode";
    canvas.EnterManualWalkingMode(true);
    const LayoutViewport& view = canvas.Viewport();
    // The grab comes first because rendering brings the layout up to date; the viewport is read
    // only afterwards, so the sampled position fits the image. The offset (4, 32) is in window
    // pixels from the cell's top left corner.
    auto edge = [&](int column) {
        const QImage shown = canvas.grab().toImage();  // laid out by now
        return shown.pixel(view.ToWindow(view.CellRect(column, 0).topLeft()) + QPoint(4, 32));
    };
    const QRgb before = edge(1);
    // The command is a toggle: this call turns the outline on, and the same call below turns it
    // off and must restore the original pixel.
    ASSERT_EQ(panel.LayoutCommand(layoutcommand::kWalkMarker), 0);
    EXPECT_TRUE(canvas.WalkMarker());
    EXPECT_EQ(edge(1), 0xFFFFFF00) << "the walked cell of the row is outlined";
    EXPECT_NE(edge(2), 0xFFFFFF00);
    ASSERT_EQ(panel.LayoutCommand(layoutcommand::kWalkMarker), 0);
    EXPECT_EQ(edge(1), before);
}

// A 3 x 1 module walked by clicks with the hardware lighting the points.
struct BlinkFixture {
    // The canvas member already exists when this body runs and has seen an empty document, so it
    // is refreshed once the module is filled in.
    BlinkFixture()
    {
        doc.info.width = 3;
        doc.info.height = 1;
        doc.info.scans = 1;
        CellLed red;
        red.width = red.height = 16;
        red.x = red.y = 8;
        for (auto& list : doc.layout.variants)
            list = {red};
        doc.layout.BuildCells(3, 1);
        // The cells are put into the work area directly, without the toolbar commands.
        for (LayoutCell& cell : doc.layout.cells)
            cell.inWorkArea = 1;
        canvas.resize(300, 200);
        canvas.Refresh();
        // The callback captures this, so the fixture must stay where it was built; its mutex
        // already prevents copying.
        canvas.StartHardwareWalk(std::chrono::seconds(5), [this](const std::vector<uint8_t>& bytes) {
            std::lock_guard<std::mutex> guard(lock);
            sent.push_back(bytes);
            return true;
        });
    }
    size_t Sent()
    {
        std::lock_guard<std::mutex> guard(lock);
        return sent.size();
    }
    // The point number of the last command.
    int LastPoint()
    {
        std::lock_guard<std::mutex> guard(lock);
        // The number is stored high byte first: bytes 0 and 1 give 1, bytes 1 and 0 would give
        // 256. At least one command must have been sent, since back() on an empty vector is
        // undefined.
        return sent.back()[8] << 8 | sent.back()[9];
    }
    // u and v are window pixels from the cell's top left corner. The LED starts at 8 and is 16
    // wide, so (16, 16) hits its middle.
    QRgb Pixel(int column, int u, int v)
    {
        const LayoutViewport& view = canvas.Viewport();
        return canvas.grab().toImage().pixel(view.ToWindow(view.CellRect(column, 0).topLeft()) + QPoint(u, v));
    }

    // The commands' record outlives the canvas, whose worker may still be sending.
    std::mutex lock;
    std::vector<std::vector<uint8_t>> sent;
    ModuleDocument doc;
    // Built from doc and therefore declared after it, so the document is still there when the
    // canvas is destroyed.
    CLedLayoutCtrl canvas{doc};
};

TEST(LayoutBlink, TheFirstPointBlinksOnTheHardwareAloneAndTheLastWalkedCellOnTheCanvas)
{
    BlinkFixture f;
    const QImage before = f.canvas.grab().toImage();
    std::vector<int> points;
    // Each tick waits for its command before the next one, so no point number is missed between
    // two reads of the last command. The count must be exact: one command per tick.
    for (int tick = 0; tick < 4; ++tick) {
        f.canvas.BlinkTick();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.Sent() == size_t(tick + 1); }, 5000));
        points.push_back(f.LastPoint());
    }
    EXPECT_EQ(points, (std::vector<int>{1, 0, 1, 0})) << "variants 2, 3, 2, 3 of point 1";
    EXPECT_EQ(f.canvas.grab().toImage(), before) << "the canvas is left alone";

    // Point 2 walked on cell (0, 0): its own picture dims the red LED, the tile shows it lit.
    const LayoutViewport& view = f.canvas.Viewport();
    QTest::mouseClick(&f.canvas, Qt::LeftButton, {}, view.ToWindow(view.CellRect(0, 0).center()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.canvas.Model().Waiting(); }, 5000));
    ASSERT_EQ(f.canvas.BlinkCell(), std::optional<size_t>(0));
    // Dimming makes the cell's own picture differ from the tile; with equal pictures the two
    // phases could not be told apart.
    for (CellLed& led : f.doc.layout.cells[0].leds)
        led.dim = 1;
    // Taken after the click has been handled, so that only commands caused by the ticks are
    // counted below.
    const size_t sentBefore = f.Sent();
    // tick -> the LED's pixel and the selected cell's frame
    const QRgb phases[] = {0xFFFF0000, 0xFF7F0000, 0xFFFF0000};
    // The first tick shows the lit tile, the second the dimmed red 7F and the third the lit tile
    // again. These ticks need no wait between them because the pixels come from the canvas, not
    // from the hardware.
    for (QRgb expected : phases) {
        f.canvas.BlinkTick();
        EXPECT_EQ(f.Pixel(0, 16, 16), expected);
        EXPECT_EQ(f.Pixel(0, 2, 32), 0xFFFF0000) << "the frame in both phases";
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.Sent() == sentBefore + 3; }, 5000));

    // A blinking cell without its own picture is not redrawn.
    f.doc.layout.cells[0].ownPicture = 0;
    // The phase serves as the witness for a skipped redraw: a tick that redraws the cell flips it.
    const bool phase = f.canvas.BlinkPhase();
    f.canvas.BlinkTick();
    EXPECT_EQ(f.canvas.BlinkPhase(), phase);
    // While a click is handled the tick does nothing.
    f.doc.layout.cells[0].ownPicture = 1;
    // The own picture was restored first, so being busy is the only thing left that can stop the
    // tick.
    f.canvas.SetBusy(true);
    f.canvas.BlinkTick();
    EXPECT_EQ(f.canvas.BlinkPhase(), phase);
}

TEST(LayoutBlink, TheTickWritesTheWalkToTheStatusStrip)
{
    // Declared before the fixture so that the canvas, which is given a pointer to the strip, is
    // destroyed first.
    WalkStatusBar bar;
    BlinkFixture f;
    f.canvas.SetStatusBar(&bar);
    // The strip is written by the tick, so nothing can be read from it until one has run.
    f.canvas.BlinkTick();
    EXPECT_EQ(bar.StatusText(), QStringLiteral("Walking point..."));
    const LayoutViewport& view = f.canvas.Viewport();
    for (int column = 0; column < 3; ++column) {
        QTest::mouseClick(&f.canvas, Qt::LeftButton, {}, view.ToWindow(view.CellRect(column, 0).center()));
        // The next cell is clicked only when the model has finished with the previous point.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.canvas.Model().Waiting(); }, 5000));
    }
    // One more tick is needed after the last click to bring the strip up to date with all three
    // points.
    f.canvas.BlinkTick();
    EXPECT_TRUE(bar.WalkText().endsWith(QStringLiteral("3"))) << bar.WalkText().toStdString();
    EXPECT_EQ(bar.StatusText(), QStringLiteral("Take the point is completed,clck Finish."))
        << "one scan row, a pass along the top edge";
}

}  // namespace
