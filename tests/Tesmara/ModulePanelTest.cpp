// The module panel's document commands: the questions before a design is replaced,
// and that a cancelled dialog, a damaged file or a failed save loses nothing and
// claims nothing.

#include "ModuleSamples.h"
#include "support/ScriptedPrompts.h"

#include "Tesmara/ui/ModuleDesignPanelDlg.h"
#include "Tesmara/ui/NewModuleDialog.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/UserFolders.h"

#include "Tesmara/document/ModuleDocument.h"
#include "Tesmara/ui/CCLayoutPageCtrl.h"
#include "Tesmara/ui/CIEPToolbar.h"
#include "Tesmara/ui/CHUBAddressSelectDlg.h"
#include "Tesmara/ui/CLedLayoutCtrl.h"
#include "Tesmara/ui/CResetModuleRangeDlg.h"
#include "Tesmara/ui/WalkStatusBar.h"
#include "support/ScopedUserFolders.h"

#include <QAbstractButton>
#include <QScrollBar>

#include <QComboBox>
#include <QTest>
#include <QLineEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <tuple>
#include <sys/resource.h>

using tesmara::ModuleDesignPanelDlg;
using testsupport::ScriptedPrompts;

namespace {

// Runs the module panel's commands against a scripted set of prompts that answers the questions,
// fills the dialogs and supplies the file paths. Each test starts from a fresh temporary folder
// and a new panel; most then create a module with a complete socket, run commands, and compare
// what was asked and told, what lies on disk and what the document still holds. Answers, paths and
// the dialog filler have to be set before the command that uses them, and a file dialog with no
// path left counts as cancelled. The visible page decides which file Save writes: the layout page
// the module driver file, the socket page the socket file.
class ModulePanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X's in place, so the pattern has to be a writable string of its
        // own.
        std::string pattern = (std::filesystem::path(testing::TempDir()) / "modulepanel-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        // The panel takes ownership in the next step. The raw pointer only lets the tests reach
        // the script, and it is valid as long as the panel keeps these prompts.
        prompts = new ScriptedPrompts();
        panel.SetPrompts(std::unique_ptr<UserPrompts>(prompts));
        // Without a chip library the page has no chips: the test gives it one.
        prompts->fillDialog = [](QDialog& d) {
            // The cast is unchecked, so this filler fits the new module dialog only. A test that
            // brings up another dialog has to replace fillDialog first.
            auto& dialog = static_cast<tesmara::NewModuleDialog&>(d);
            // One scan over 2 x 2 cells makes a pass of four points, few enough to click by hand.
            // The name M returns later in the titles and in the proposed file names.
            dialog.PinsField()->setText(QStringLiteral("4"));
            dialog.ScansField()->setText(QStringLiteral("1"));
            dialog.WidthField()->setText(QStringLiteral("2"));
            dialog.HeightField()->setText(QStringLiteral("2"));
            dialog.NameField(0)->setText(QStringLiteral("M"));
            dialog.DriverChips()->addItem(QStringLiteral("DRV"));
            dialog.DriverChips()->setCurrentIndex(0);
            dialog.accept();
        };
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // A new module whose socket is complete.
    void NewCompleteModule()
    {
        // A fatal assertion in a helper ends the helper and not the calling test. New also asks
        // its question here if a changed design is still open, so an answer has to be queued in
        // that case.
        ASSERT_EQ(panel.New(), 0);
        tesmara::SocketPins& pins = panel.Document().socket;
        for (int pin = 0; pin < 3; ++pin) {
            // AssignSignal takes no pin number and works on the selected pin, so the selection
            // comes first. Pins 0 to 2 get three consecutive signals; other tests read codes 0x10
            // at pin 0 and 0x3F at pin 2 as proof that the design survived.
            pins.Select(pin);
            ASSERT_TRUE(pins.AssignSignal(tesmara::SocketPins::kSignal0x10Command + pin));
        }
    }
    QString Path(const char* name) const { return QString::fromStdString((dir / name).string()); }

    ModuleDesignPanelDlg panel;
    ScriptedPrompts* prompts = nullptr;
    std::filesystem::path dir;
};

// Open from the file dialog asks about a changed design, with Cancel; Yes writes the
// socket file before the module driver file; a cancelled dialog resets nothing.
TEST_F(ModulePanelTest, OpenWithoutAPathAsksAboutTheChangedDesignWithCancel)
{
    using Answer = ScriptedPrompts::Answer;
    const struct {
        const char* what;
        Answer answer;
        QStringList dialogs;  // the file dialogs run, in order
    } cases[] = {
        {"Cancel", Answer::Cancel, {}},
        {"No", Answer::No, {QStringLiteral("打开模块驱动文件")}},
        {"Yes", Answer::Yes,
         {QStringLiteral("保存插头文件"), QStringLiteral("保存模块驱动文件"), QStringLiteral("打开模块驱动文件")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cancel and No both leave the changed design open, so the second and third cases meet
        // New's own question before they start. The first case has no design yet and queues
        // nothing.
        if (panel.IsDocumentOpen())
            prompts->answers = {Answer::No};  // the last case's design is given up
        NewCompleteModule();
        // Creating the module may itself have asked a question, so the records are emptied to hold
        // only what Open does.
        prompts->asked.clear();
        prompts->cancelOffered.clear();
        prompts->chooserTitles.clear();
        prompts->answers = {c.answer};
        // Two paths serve the two saves after Yes. The open dialog that follows finds none left
        // and is cancelled, which is why Open returns -1 in this case too.
        prompts->paths = {Path("m.mjk"), Path("m.MDR")};
        if (c.answer != Answer::Yes)
            prompts->paths.clear();
        EXPECT_EQ(panel.Open(nullptr), -1) << "cancelled: the question or the file dialog";
        EXPECT_EQ(prompts->asked, QStringList{QStringLiteral("模块设计已经改变,是否保存?")});
        EXPECT_EQ(prompts->cancelOffered, std::deque<bool>{true});
        EXPECT_EQ(prompts->chooserTitles, c.dialogs);
        EXPECT_EQ(panel.Document().socket.Code(0), 0x10) << "nothing was reset";
        EXPECT_EQ(std::filesystem::exists(dir / "m.mjk"), c.answer == Answer::Yes);
        EXPECT_EQ(std::filesystem::exists(dir / "m.MDR"), c.answer == Answer::Yes);
        // IsDocumentOpen tells of unsaved changes here: after Yes both files are written and it is
        // false, although the document still holds its socket codes.
        EXPECT_EQ(panel.IsDocumentOpen(), c.answer != Answer::Yes);
        // Removing a file that does not exist is no error, so the same two lines serve the cases
        // that saved nothing.
        std::filesystem::remove(dir / "m.mjk");
        std::filesystem::remove(dir / "m.MDR");
    }
}

// With the socket incomplete there is nothing fit to save, so New asks whether to abandon the
// design instead of whether to save it. No keeps the design and returns -1, Yes goes on to the new
// module and returns 0.
TEST_F(ModulePanelTest, AnIncompleteDesignIsKeptUnlessTheUserAbandonsIt)
{
    ASSERT_EQ(panel.New(), 0);
    prompts->answers = {ScriptedPrompts::Answer::No};
    EXPECT_EQ(panel.New(), -1);
    EXPECT_EQ(prompts->asked, QStringList{QStringLiteral("是否放弃当前编辑的模块设计 ?")});
    prompts->answers = {ScriptedPrompts::Answer::Yes};
    EXPECT_EQ(panel.New(), 0);
}

TEST_F(ModulePanelTest, ADamagedFileIsRefusedByNameAndTheDesignStays)
{
    NewCompleteModule();
    // Save follows the visible page, so the layout page has to be shown for the module driver file
    // to be written.
    ASSERT_EQ(panel.OnNotify(ModuleDesignPanelDlg::kShowLayoutPage, 0, 0), 0);
    prompts->paths = {Path("good.MDR")};
    ASSERT_EQ(panel.Save(), 0);
    EXPECT_FALSE(panel.IsDocumentOpen());
    ASSERT_TRUE(platform::WriteFileAtomically(dir / "bad.MDR", std::string(".MDR") + std::string(200, 'x')));
    // Open gets a bare pointer, so the wide string has to stay alive in a variable of its own
    // until the call is over.
    const std::wstring bad = Path("bad.MDR").toStdWString();
    // A path is given and the design is already saved, so neither a question nor a file dialog
    // comes. The result 3 stands apart from the -1 of a cancelled Open.
    EXPECT_EQ(panel.Open(bad.c_str()), 3);
    ASSERT_EQ(prompts->told.size(), 1);
    EXPECT_TRUE(prompts->told[0].startsWith(QStringLiteral("驱动文件格式不正确."))) << prompts->told[0].toStdString();
    EXPECT_TRUE(prompts->told[0].contains(QStringLiteral("bad.MDR")));
    // The path and the socket code still belong to the good design: the refused file replaced
    // neither of them.
    EXPECT_EQ(panel.ModulePath(), Path("good.MDR"));
    EXPECT_EQ(panel.Document().socket.Code(2), 0x3F);
}

TEST_F(ModulePanelTest, AFailedSaveLeavesTheDesignUnsaved)
{
    NewCompleteModule();
    panel.OnNotify(ModuleDesignPanelDlg::kShowLayoutPage, 0, 0);
    // The parent folder does not exist, so the write fails in the file system after the user has
    // already chosen a name.
    prompts->paths = {Path("no-such-folder/m.MDR")};
    // Save tells its outcomes apart: 0 is saved, 1 a cancelled file choice, 2 a failed write.
    EXPECT_EQ(panel.Save(), 2);
    ASSERT_EQ(prompts->told.size(), 1);
    EXPECT_TRUE(prompts->told[0].startsWith(QStringLiteral("保存失败."))) << prompts->told[0].toStdString();
    EXPECT_TRUE(prompts->told[0].contains(QStringLiteral("No such file or directory")))
        << "the system's reason: " << prompts->told[0].toStdString();
    EXPECT_TRUE(panel.IsDocumentOpen()) << "still unsaved";
    EXPECT_TRUE(QString::fromWCharArray(panel.GetTitle()).startsWith(QStringLiteral("模块驱动设计")))
        << "no file name taken";
    // The closing question still comes.
    prompts->answers = {ScriptedPrompts::Answer::No};
    panel.OnNotify(DESIGN_NOTIFY_APP_CLOSING, 0, 0);
    EXPECT_EQ(prompts->asked.size(), 1);
}

TEST_F(ModulePanelTest, SocketSaveAsWritesANewFileAndTheTitleFollows)
{
    NewCompleteModule();
    panel.OnNotify(ModuleDesignPanelDlg::kShowSocketPage, 0, 0);
    // Before the first save the title is built from the module's name, and the star marks the
    // unsaved change.
    EXPECT_EQ(QString::fromWCharArray(panel.GetTitle()), QStringLiteral("M.mjk* - 插头设计"));
    // The second path is meant for Save As. If the second Save asked for a file, it would use up
    // this path and the chooser count below would be 2.
    prompts->paths = {Path("first.mjk"), Path("second.mjk")};
    ASSERT_EQ(panel.Save(), 0);
    ASSERT_EQ(panel.Save(), 0) << "the second save asks nothing";
    EXPECT_EQ(prompts->chooserTitles.size(), 1);
    ASSERT_EQ(panel.SaveAs(), 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "second.mjk")) << "Save As creates a file that did not exist";
    EXPECT_EQ(QString::fromWCharArray(panel.GetTitle()), QStringLiteral("second.mjk* - 插头设计"))
        << "changed until the module file is saved";
    std::string bytes;
    ASSERT_TRUE(platform::ReadWholeFile(dir / "second.mjk", bytes));
    EXPECT_EQ(bytes.substr(0, 4), ".MJK");
    EXPECT_EQ(bytes.size(), 56u + 4u);
}

// A design saved for the first time is proposed in the user's library folders, the
// module in ModLib/ (which the box designer lists) and the socket in PinLib/ (which
// the hub designer lists).
TEST_F(ModulePanelTest, AFirstSaveIsProposedInTheUsersLibraries)
{
    // The override applies beyond this panel and is not undone by the fixture. Only EXPECT checks,
    // which never return early, stand in this test before the reset.
    platform::SetUserFolderOverride(dir.string());
    NewCompleteModule();
    panel.OnNotify(ModuleDesignPanelDlg::kShowSocketPage, 0, 0);
    // No path is queued, so the dialog is cancelled, but the name it proposed has been recorded by
    // then. The proposals are compared in this order, socket first and module second.
    EXPECT_EQ(panel.Save(), 1) << "the file choice is cancelled";
    panel.OnNotify(ModuleDesignPanelDlg::kShowLayoutPage, 0, 0);
    EXPECT_EQ(panel.Save(), 1);
    platform::SetUserFolderOverride("");
    EXPECT_EQ(prompts->proposals, (QStringList{Path("data/PinLib/M.mjk"), Path("data/ModLib/M.MDR")}));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "data" / "ModLib")) << "the folder the dialog opens in is made";
}

TEST_F(ModulePanelTest, TheBackgroundPageNeedsADefinedModule)
{
    // The notification returns 0 even when the page is not shown, so the visible page and the
    // missing title are what prove the refusal.
    EXPECT_EQ(panel.OnNotify(ModuleDesignPanelDlg::kShowBackgroundPage, 0, 0), 0);
    EXPECT_EQ(panel.VisiblePage(), ModuleDesignPanelDlg::Page::None);
    EXPECT_EQ(panel.GetTitle(), nullptr);
    NewCompleteModule();
    panel.OnNotify(ModuleDesignPanelDlg::kShowBackgroundPage, 0, 0);
    EXPECT_EQ(panel.VisiblePage(), ModuleDesignPanelDlg::Page::Background);
}

// The layout page: the walking-point strip above the canvas, the page strip with
// its bar under it and the status strip at the bottom; the strips' buttons and the
// bar reach the canvas.
TEST_F(ModulePanelTest, TheLayoutPageStripsStandAroundTheCanvasAndDriveIt)
{
    prompts->fillDialog = [](QDialog& d) {
        auto& dialog = static_cast<tesmara::NewModuleDialog&>(d);
        dialog.PinsField()->setText(QStringLiteral("4"));
        dialog.ScansField()->setText(QStringLiteral("1"));
        // 64 cells in one row make the canvas wider than the 700-pixel panel, so there is
        // something to scroll, and one scan makes the whole row a single pass.
        dialog.WidthField()->setText(QStringLiteral("64"));
        dialog.HeightField()->setText(QStringLiteral("1"));
        dialog.NameField(0)->setText(QStringLiteral("M"));
        dialog.DriverChips()->addItem(QStringLiteral("DRV"));
        dialog.DriverChips()->setCurrentIndex(0);
        dialog.accept();
    };
    ASSERT_EQ(panel.New(), 0);
    panel.resize(700, 500);
    panel.show();
    panel.ShowPage(ModuleDesignPanelDlg::Page::Layout);
    // The strips get their final geometry only once the panel is shown and its pending events have
    // run; measuring earlier would read unfinished positions.
    QCoreApplication::processEvents();

    tesmara::CIEPToolbar* strip = panel.WalkPointStrip();
    tesmara::CCLayoutPageCtrl* pages = panel.PageStrip();
    tesmara::CLedLayoutCtrl* canvas = panel.LayoutView();
    ASSERT_TRUE(strip && pages && canvas);
    ASSERT_TRUE(strip->isVisible() && pages->isVisible());
    const QWidget* page = canvas->parentWidget();
    // Positions are mapped to the canvas's parent, so that all the strips are measured from the
    // same origin.
    const auto top = [page](const QWidget* w) { return w->mapTo(page, QPoint(0, 0)).y(); };
    EXPECT_EQ(top(strip), 0);
    EXPECT_EQ(strip->height(), 40);
    EXPECT_EQ(top(canvas), 40) << "the canvas begins under the walking-point strip";
    EXPECT_EQ(top(pages), top(canvas) + canvas->height()) << "the page strip lies right under the canvas";
    EXPECT_EQ(pages->height(), 18);
    EXPECT_EQ(top(panel.WalkStatus()), top(pages) + pages->height());
    // The bar's rectangle is relative to the page strip: 2 pixels of margin and 16 of bar make up
    // the strip's 18.
    EXPECT_EQ(pages->ScrollBar()->geometry(), QRect(0, 2, pages->width(), 16));
    for (int id : {tesmara::CIEPToolbar::kMagnify, tesmara::CIEPToolbar::kReduce, tesmara::CIEPToolbar::kRepeat,
                   tesmara::CIEPToolbar::kFinish, tesmara::CIEPToolbar::kOptions, tesmara::CIEPToolbar::kVirtualPoints})
        ASSERT_TRUE(strip->Button(id) && strip->Button(id)->isVisible()) << id;

    // Zoom in and out through the strip; the page strip's bar follows the canvas.
    const int pitch = canvas->CellPixels();
    // Reduce comes before Magnify so that the pair ends at the starting cell size. The scroll
    // range read next then belongs to the original zoom.
    strip->Button(tesmara::CIEPToolbar::kReduce)->click();
    EXPECT_LT(canvas->CellPixels(), pitch);
    strip->Button(tesmara::CIEPToolbar::kMagnify)->click();
    EXPECT_EQ(canvas->CellPixels(), pitch);
    const int widest = canvas->Viewport().MaxHorizontalOffset();
    // The steps below scroll to 30 and then 10 further, so the range has to reach beyond 40 or the
    // offsets would be cut short.
    ASSERT_GT(widest, 40) << "64 cells are wider than the window";
    QScrollBar* bar = pages->ScrollBar();
    EXPECT_TRUE(bar->isEnabled());
    EXPECT_EQ(bar->maximum(), widest);

    bar->setValue(30);
    EXPECT_EQ(canvas->Viewport().HorizontalOffset(), 30) << "the bar moves the canvas sideways";
    // The bar itself now stands at 0 while the canvas stays at 30. The next scroll adds 10 to the
    // canvas's offset, giving 40, and brings the bar back in step with it.
    bar->setValue(0);
    EXPECT_EQ(canvas->Viewport().HorizontalOffset(), 30) << "position 0 is ignored";
    canvas->ScrollBy(10, 0);
    EXPECT_EQ(bar->value(), 40) << "the bar follows the canvas";

    // Options: the HUB plug address the canvas holds, edited in its dialog.
    prompts->fillDialog = [](QDialog& d) {
        // Here the cast is checked, so a wrong dialog behind the button fails the test instead of
        // being misread.
        auto* dialog = dynamic_cast<tesmara::CHUBAddressSelectDlg*>(&d);
        ASSERT_NE(dialog, nullptr);
        dialog->AddressList()->setCurrentIndex(5);
    };
    strip->Button(tesmara::CIEPToolbar::kOptions)->click();
    EXPECT_EQ(canvas->HubPlugAddress(), 5);
    prompts->fillDialog = nullptr;

    // Walking the first pass: "Undo a step" takes a point back, "Finish" generates
    // the walk from the pass.
    ASSERT_EQ(panel.LayoutCommand(tesmara::layoutcommand::kWholeWorkArea), 0);
    ASSERT_EQ(panel.LayoutCommand(tesmara::layoutcommand::kClickWalk), 0);
    tesmara::LayoutModel& model = canvas->Model();
    // Point numbers count from 1: after three points the next is 4, and taking one back makes it
    // 3, with (0, 0) and (1, 0) left.
    for (int c = 0; c < 3; ++c)
        ASSERT_EQ(model.WalkTo(c, 0), tesmara::LayoutModel::Step::PointRecorded) << c;
    EXPECT_EQ(model.NextPointNumber(), 4);
    strip->Button(tesmara::CIEPToolbar::kRepeat)->click();
    EXPECT_EQ(model.NextPointNumber(), 3) << "one step back";
    strip->Button(tesmara::CIEPToolbar::kFinish)->click();
    EXPECT_FALSE(panel.Document().layout.walkFinished) << "two of 64 points are no pass";
    ASSERT_FALSE(prompts->told.isEmpty());
    EXPECT_EQ(prompts->told.last(), QStringLiteral("This mode is not supported!!!"));
    // The walk resumes at column 2, the point that was taken back. The check is for "not refused"
    // because the last cell completes the pass and so does not answer like the others.
    for (int c = 2; c < 64; ++c)
        ASSERT_NE(model.WalkTo(c, 0), tesmara::LayoutModel::Step::Refused) << c;
    strip->Button(tesmara::CIEPToolbar::kFinish)->click();
    EXPECT_TRUE(panel.Document().layout.walkFinished);
    ASSERT_EQ(panel.Document().layout.groups.size(), 1u);
    EXPECT_EQ(panel.Document().layout.groups[0].rows.at(0).points.size(), 64u);
}

}  // namespace

namespace {

// The road of the layout page: a work area, a walk by clicks, Finish, and the walk
// saved in the module driver file and read back.
TEST_F(ModulePanelTest, AWalkMadeOnTheLayoutPageIsSavedInTheModuleFile)
{
    NewCompleteModule();
    tesmara::CLedLayoutCtrl& canvas = *panel.LayoutView();
    // The canvas is never shown in this test, so it gets its size and its refresh by hand before
    // cell positions are read from its viewport.
    canvas.resize(300, 300);
    canvas.Refresh();
    EXPECT_EQ(panel.LayoutCommand(tesmara::layoutcommand::kClickWalk), -1) << "no work area yet";
    EXPECT_EQ(prompts->told.size(), 1);
    EXPECT_EQ(panel.LayoutCommand(tesmara::layoutcommand::kWholeWorkArea), 0);
    EXPECT_EQ(panel.LayoutCommand(tesmara::CIEPToolbar::kFinish), -1) << "nothing walked: nothing to finish";
    ASSERT_EQ(panel.LayoutCommand(tesmara::layoutcommand::kClickWalk), 0);
    const tesmara::LayoutViewport& view = canvas.Viewport();
    // The clicks go round the 2 x 2 module. Each cell's centre is turned from canvas into window
    // coordinates, which is what a mouse event carries.
    for (auto [c, r] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}})
        QTest::mouseClick(&canvas, Qt::LeftButton, {}, view.ToWindow(view.CellRect(c, r).center()));
    ASSERT_EQ(panel.LayoutCommand(tesmara::CIEPToolbar::kFinish), 0);
    const tesmara::ModuleDocument& doc = panel.Document();
    ASSERT_TRUE(doc.layout.walkFinished);
    ASSERT_EQ(doc.layout.groups.size(), 1u);
    ASSERT_EQ(doc.layout.groups[0].rows.at(0).points.size(), 4u);
    EXPECT_EQ(doc.layout.groups[0].rows[0].points[0].column, 0) << "stored from the last point walked: (0, 1)";
    EXPECT_EQ(doc.layout.groups[0].rows[0].points[0].row, 1);

    const QString path = Path("walked.MDR");
    ASSERT_EQ(panel.SaveToFile(path), 0);
    tesmara::ModuleDocument read;
    QString error;
    ASSERT_EQ(tesmara::ModuleDriverFile::Open(path.toStdString(), read, &error), tesmara::ModuleDriverFile::kOk)
        << error.toStdString();
    // The comparison uses a document freshly read from disk, so it proves that the finished walk,
    // its groups and the work area marks all reached the file.
    EXPECT_TRUE(read.layout.walkFinished);
    EXPECT_EQ(read.layout.groups, doc.layout.groups);
    EXPECT_EQ(read.layout.cells[0].inWorkArea, 1);
}

}  // namespace

namespace {

// The range dialog after OK with these (column, row) cells selected.
void ChooseCells(tesmara::CResetModuleRangeDlg& range, std::initializer_list<std::pair<int, int>> cells)
{
    QTableWidget* table = range.Table();
    // The model's index takes the row first, while the pairs give the column first. Select adds to
    // the selection, so earlier cells stay chosen.
    for (auto [column, row] : cells)
        table->selectionModel()->select(table->model()->index(row, column), QItemSelectionModel::Select);
    range.accept();
}

// Notification 33: the range the wizard's range dialog chose becomes the module file
// "zv2Module.MDR" in the user's "temp/" (never the program folder), a module of the
// range's size; the design, its title and its changed state stay as they were.
TEST_F(ModulePanelTest, TheWizardsRangeIsWrittenAsTheTemporaryModuleFile)
{
    platform::SetProgramFolderOverride((dir / "program/").string());
    // The destructor resets the program folder even when a fatal assertion leaves the test early.
    struct Restore {
        ~Restore() { platform::SetProgramFolderOverride(""); }
    } restore;
    const testsupport::ScopedUserFolders user(dir / "user");
    const std::filesystem::path target = user.Cache() / "temp" / "zv2Module.MDR";

    tesmara::CResetModuleRangeDlg range(6, 4);
    ChooseCells(range, {{1, 1}, {3, 1}, {2, 2}});
    // The chosen columns run from 1 to 3 and the rows from 1 to 2, so the range is 3 wide and 2
    // high.
    ASSERT_EQ(range.Range().width, 3);
    EXPECT_EQ(panel.OnNotify(ModuleDesignPanelDlg::kWriteRangeModule, 0, LPARAM(&range)), -1) << "no design";
    EXPECT_FALSE(std::filesystem::exists(target));

    NewCompleteModule();
    // The sample replaces the whole document, its socket included, so completeness is checked
    // again.
    panel.Document() = tesmaratest::SampleModule(6, 4, 0);
    ASSERT_TRUE(panel.Document().socket.IsComplete());
    // The title is copied, so that the later comparison is of its text and not of a pointer into
    // the panel.
    const std::wstring title = panel.GetTitle();
    const bool changed = panel.IsDocumentOpen();
    EXPECT_EQ(panel.OnNotify(ModuleDesignPanelDlg::kWriteRangeModule, 0, 0), 0) << "no dialog: nothing to write";
    EXPECT_FALSE(std::filesystem::exists(target));

    ASSERT_EQ(panel.OnNotify(ModuleDesignPanelDlg::kWriteRangeModule, 0, LPARAM(&range)), 0);
    tesmara::ModuleDocument read;
    QString error;
    ASSERT_EQ(tesmara::ModuleDriverFile::Open(target, read, &error), tesmara::ModuleDriverFile::kOk)
        << error.toStdString();
    EXPECT_EQ(std::tie(read.info.width, read.info.height), std::make_tuple(uint16_t(3), uint16_t(2)));
    EXPECT_EQ(read.layout.cells.size(), 6u);
    std::set<std::pair<int, int>> real;
    // Entries of colour 4 are skipped; the rest are counted from the range's corner (1, 1), so the
    // chosen (3, 1) becomes (2, 0). The cell (2, 1) between them was not chosen and must not turn
    // up.
    for (const tesmara::ExecPoint& p : read.layout.groups.at(0).rows.at(1).points)
        if (p.colour != 4)
            real.emplace(p.column, p.row);
    EXPECT_EQ(real, (std::set<std::pair<int, int>>{{0, 0}, {2, 0}})) << "module row 1: the chosen (1, 1) and (3, 1)";
    EXPECT_EQ(std::tie(panel.Document().info.width, panel.Document().info.height),
              std::make_tuple(uint16_t(6), uint16_t(4)));
    EXPECT_EQ(panel.Document().background.Width(), 6u);
    EXPECT_EQ(panel.GetTitle(), title);
    EXPECT_EQ(panel.IsDocumentOpen(), changed);

    // Refused writes leave the file of the last range whole, and nothing beside it:
    // a range beyond the module, and a disk that takes only part of the file (the
    // file size limit stands in for a full disk).
    std::string before;
    ASSERT_TRUE(platform::ReadWholeFile(target, before));
    // This dialog offers 8 columns while the module has 6, so the cell (7, 1) lies outside it and
    // the write is refused.
    tesmara::CResetModuleRangeDlg wider(8, 4);
    ChooseCells(wider, {{5, 0}, {7, 1}});
    EXPECT_EQ(panel.OnNotify(ModuleDesignPanelDlg::kWriteRangeModule, 0, LPARAM(&wider)), -1);

    tesmara::CResetModuleRangeDlg whole(6, 4);
    ChooseCells(whole, {{0, 0}, {5, 3}});
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // A write past the file size limit raises SIGXFSZ, which ends the process by default. Ignored,
    // it lets the write fail with an error that the panel can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered; the hard limit stays, so the old value can be set again.
    small.rlim_cur = 200;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int answer = panel.OnNotify(ModuleDesignPanelDlg::kWriteRangeModule, 0, LPARAM(&whole));
    // The limit and the handler are restored before the answer is checked, so that a failing check
    // neither leaves them in force nor has its own output cut.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(answer, -1);

    std::string after;
    ASSERT_TRUE(platform::ReadWholeFile(target, after));
    EXPECT_EQ(after, before);
    int leftovers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(user.Cache() / "temp"))
        leftovers += entry.path() != target;
    EXPECT_EQ(leftovers, 0) << "no part-written file stays beside it";
}

}  // namespace
