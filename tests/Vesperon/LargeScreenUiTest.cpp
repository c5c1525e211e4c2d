// The large-screen designer's plug-in object, toolbar, canvas editing with the mouse
// and the document's title and questions, without the frame.

#include "ScreenSamples.h"
#include "support/ScriptedPrompts.h"

#include "Vesperon/CVesperonImpl.h"
#include "Vesperon/model/AutoCreate.h"
#include "Vesperon/model/LargeScreenFile.h"
#include "Vesperon/model/TempScreenFile.h"
#include "Vesperon/ui/CLargeScreenDesignCtrl.h"
#include "Vesperon/ui/CLargeScreenPanelDlg.h"
#include "Vesperon/ui/ChartSendChain.h"
#include "Vesperon/ui/LargeScreenToolbar.h"
#include "Vesperon/ui/CNewLargeScreenDlg.h"
#include "common/design/IDesignUIPlugin.h"
#include "common/widgets/CGdipButton.h"
#include "common/widgets/CPromptMessageDlg.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "support/DesignFiles/BdtBuilder.h"
#include "support/FixtureHelpers.h"

#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace vesperon;
using testsupport::ScriptedPrompts;

namespace {

// Ends the plug-in through its own Release() instead of delete, so unique_ptr gives back the
// single reference the test took with new.
struct PluginDeleter {
    void operator()(CVesperonImpl* p) const { p->Release(); }
};

}  // namespace

TEST(VesperonPluginTest, PanelOnlyWithItsWindowToolbarOnDemand)
{
    // The override applies to the whole process and decides where the toolbar pictures are looked
    // for, so the test sets it before it makes the plug-in and clears it in its last line.
    platform::SetProgramFolderOverride(LEDSUITE_DESIGN_STAGE);
    // The frame's window goes before the plug-in, with the panel and toolbar in it.
    auto parent = std::make_unique<QWidget>();
    parent->resize(800, 600);
    std::unique_ptr<CVesperonImpl, PluginDeleter> plugin(new CVesperonImpl());
    // Starts as a non-null dummy so that the null check after the failed query proves that
    // QueryInterface wrote the pointer itself.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_FALSE(plugin->QueryInterface(IID_DESIGN_UI_PLUGIN, &out));
    EXPECT_EQ(out, nullptr);
    void* sink = nullptr;
    ASSERT_TRUE(plugin->QueryInterface(IID_NOTIFY_SINK, &sink));
    // The panel object can be had before it has a window, but the query right after it still
    // fails: the interface is served once Create has run, not once the object exists.
    CLargeScreenPanelDlg* panel = plugin->Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(plugin->QueryInterface(IID_DESIGN_UI_PLUGIN, &out));
    void* other = reinterpret_cast<void*>(7);
    EXPECT_FALSE(plugin->QueryInterface(0x1234, &other));
    EXPECT_EQ(other, nullptr) << "an unserved id answers false with a null interface";

    EXPECT_EQ(plugin->Create(reinterpret_cast<HWND>(parent.get()), 0, 30, 800, 570), 1);
    // A second Create on the same parent makes no new panel. It moves the one there, so the
    // geometry checked below is that of this call, with top 40 and height 560.
    EXPECT_EQ(plugin->Create(reinterpret_cast<HWND>(parent.get()), 0, 40, 800, 560), 1);
    EXPECT_EQ(plugin->Panel(), panel) << "one panel object";
    EXPECT_EQ(panel->geometry(), QRect(0, 40, 800, 560));
    ASSERT_TRUE(plugin->QueryInterface(IID_DESIGN_UI_PLUGIN, &out));
    // A void pointer carries no type, so it has to hold the address of the IDesignUIPlugin part.
    // Casting the panel to the same base compares like with like even if that part does not lie at
    // the start of the object.
    EXPECT_EQ(static_cast<IDesignUIPlugin*>(out), static_cast<IDesignUIPlugin*>(panel));

    void* bar = nullptr;
    // The toolbar interface is queried while the panel has its window, and Toolbar() is used
    // without a null check from here on, so this query has to succeed first.
    ASSERT_TRUE(plugin->QueryInterface(IID_DESIGN_TOOLBAR, &bar));
    LargeScreenToolbar* toolbar = plugin->Toolbar();
    EXPECT_FALSE(toolbar->IsVisible()) << "before Create";
    // The toolbar's Create answers 0 for success, whereas the plug-in's Create above answers 1.
    EXPECT_EQ(toolbar->Create(reinterpret_cast<HWND>(parent.get()), 0, 0, 800, 32), 0);
    using Command = CLargeScreenPanelDlg::Command;
    const int commands[] = {Command::AddManually, Command::CreateAutomatically, Command::Connect,
                            Command::ShowInfo,    Command::DeleteSelected,      Command::CheckConnections};
    // The buttons stand in the order of the array, 28 pixels wide with 5 between them: the first
    // at x = 5, the second at 38, the sixth at 5 + 33 * 5 = 170.
    for (int i = 0; i < 6; ++i) {
        CGdipButton* button = toolbar->Button(commands[i]);
        ASSERT_NE(button, nullptr) << commands[i];
        EXPECT_EQ(button->geometry(), QRect(5 + 33 * i, 2, 28, 28)) << commands[i];
        EXPECT_FALSE(button->FaceImage(CGdipButton::NormalFace).isNull()) << "its picture from the module folder";
    }
    // A command already there keeps its first button; a second owner's group stays
    // hidden and passes nothing on.
    EXPECT_FALSE(toolbar->AddButton(panel, Command::AddManually, QString(), QString()));
    int other_calls = 0;
    const int otherOwner = 0;
    // A group is known by the address of its owner, so the value of the int does not matter; the
    // variable has to live as long as the address is used as a key.
    toolbar->AddButtonGroup(&otherOwner, [&](int) { return ++other_calls; });
    ASSERT_TRUE(toolbar->AddButton(&otherOwner, 2000, QString(), QString()));
    EXPECT_FALSE(toolbar->Button(2000)->isVisible());
    // The event goes straight to the hidden button, so the counter staying at 0 shows that the
    // group's callback is held back and not merely out of the mouse's reach.
    QTest::mouseClick(toolbar->Button(2000), Qt::LeftButton);
    EXPECT_EQ(other_calls, 0);
    // Destroy takes the panel's interface back: the query that succeeded after Create fails again,
    // although the plug-in itself still lives.
    plugin->Destroy();
    EXPECT_FALSE(plugin->QueryInterface(IID_DESIGN_UI_PLUGIN, &out));
    parent.reset();  // the toolbar goes with it; the plug-in must not delete it again
    // The null answer shows that the plug-in notices when the parent window deletes the toolbar. A
    // pointer kept past that would be deleted a second time by the reset below.
    EXPECT_EQ(plugin->Toolbar(), nullptr);
    plugin.reset();
    platform::SetProgramFolderOverride("");
}

// The toolbar shows the picture of its module folder unscaled from its top-left
// corner, the buttons over it; without the picture it is plain grey. The shipped
// strip's rows 0, 16 and 31 show in a toolbar 32 pixels high; of a picture whose
// left half is red and right half blue, 800 pixels show only the red half.
TEST(VesperonPluginTest, TheToolbarShowsTheBackgroundPictureOfItsModuleFolder)
{
    const std::filesystem::path halves = fixture::MakeTemporaryFolder("vesperon-toolbar");
    std::filesystem::create_directories(halves / "Modules/Vesperon");
    // Wider and higher than the 800 x 32 toolbar, so scaling would show: shrunk to 800 pixels, the
    // picture would turn blue at x = 400 and the pixel at 799 would not be red.
    QImage picture(1800, 34, QImage::Format_RGB32);
    picture.fill(qRgb(255, 0, 0));
    // The temporary painter ends with this statement, so the picture is no longer being painted on
    // when it is saved on the next line.
    QPainter(&picture).fillRect(900, 0, 900, 34, QColor(0, 0, 255));
    ASSERT_TRUE(picture.save(QString::fromStdString((halves / "Modules/Vesperon/toolbar_background.bmp").string())));

    const QRgb grey = qRgb(100, 100, 100), red = qRgb(255, 0, 0);
    // One entry for each background: the staged picture, no picture at all, and the two-coloured
    // one made above. The three points lie at the top, middle and bottom rows of the toolbar.
    const struct {
        std::string programFolder;
        std::vector<std::pair<QPoint, QRgb>> shown;  // left of the first button, right of it, the far end
    } cases[] = {
        {LEDSUITE_DESIGN_STAGE,
         {{{2, 0}, qRgb(150, 150, 150)}, {{400, 16}, qRgb(103, 103, 103)}, {{799, 31}, qRgb(87, 87, 87)}}},
        {"/nonexistent", {{{2, 0}, grey}, {{400, 16}, grey}, {{799, 31}, grey}}},
        {halves.string(), {{{2, 0}, red}, {{400, 16}, red}, {{799, 31}, red}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.programFolder);
        // Set before the toolbar is constructed, so that its background comes from this case's
        // folder whether it is read on construction or in Create.
        platform::SetProgramFolderOverride(c.programFolder);
        QWidget frame;
        frame.resize(800, 100);
        LargeScreenToolbar toolbar;
        const int owner = 0;
        toolbar.AddButtonGroup(&owner, [](int) { return 0; });
        // The button's picture is given by its full path, independent of the override, so it is
        // there even in the case whose program folder does not exist.
        ASSERT_TRUE(toolbar.AddButton(&owner, CLargeScreenPanelDlg::AddManually,
                                      LEDSUITE_DESIGN_STAGE "/Modules/Vesperon/toolbar_manual.png", "t"));
        ASSERT_EQ(toolbar.Create(reinterpret_cast<HWND>(&frame), 0, 0, 800, 32), 0);
        // grab() renders the widget into a pixmap without the frame having to be shown on a
        // screen.
        const QImage shown = toolbar.grab().toImage();
        ASSERT_EQ(shown.size(), QSize(800, 32));
        for (const auto& [at, colour] : c.shown)
            EXPECT_EQ(shown.pixel(at), colour) << at.x() << "," << at.y();
        // The point (18, 16) lies near the middle of the first button, which covers 28 x 28 pixels
        // from (5, 2), so the colour there has to come from the button and not from the
        // background.
        EXPECT_EQ(shown.pixel(18, 16), qRgb(255, 215, 0)) << "the button is drawn over it";
    }
    platform::SetProgramFolderOverride("");
    std::filesystem::remove_all(halves);
}

namespace {

// Two boxes of 64 x 32 side by side, with connector 1 at (2, 16) and connector 2 at (62, 16)
// inside each. On the canvas box 1 has them at x = 2 and 62, box 2 at x = 66 and 126. The tests'
// coordinates are worked out from this layout.
class CanvasEditingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        canvas.resize(800, 600);
        // Shown before the tests run because some of them ask whether the scroll bars are visible,
        // and a child of a hidden widget never is.
        canvas.show();
        const auto d = vesperontest::SampleDesign(64, 32, {2, 16}, {62, 16}, 1);
        ASSERT_TRUE(canvas.AddBox(d, 0, 0));
        ASSERT_TRUE(canvas.AddBox(d, 64, 0));
        // Connected after the boxes are added, so the counter starts at 0 and counts just the
        // changes that a test makes itself.
        QObject::connect(&canvas, &CLargeScreenDesignCtrl::Changed, [this] { ++changes; });
    }
    // Takes canvas units and converts them at the moment of the click, so the same point is hit
    // whatever the zoom or the scroll position is by then.
    void Click(double x, double y) { QTest::mouseClick(&canvas, Qt::LeftButton, {}, canvas.ToClient(x, y)); }

    CLargeScreenDesignCtrl canvas;
    int changes = 0;
};

}  // namespace

TEST_F(CanvasEditingTest, LinesJoinConnectorOneWithConnectorTwoOfAnotherBox)
{
    // A reference to the canvas's own model, so the checks see the effect of mouse input without
    // fetching it again.
    LargeScreenModel& m = canvas.Model();
    canvas.ToggleConnectMode();
    // A left click on a free connector starts a line, each further click commits a
    // point, the right button ends it on the connector under the last point.
    struct Attempt {
        const char* what;
        std::vector<std::pair<double, double>> clicks;
        bool drawn;
    };
    // The order matters: the last attempt starts from a connector that the attempt before it has
    // taken, and it would prove nothing if it ran earlier.
    const Attempt attempts[] = {
        {"connector 1 to connector 1", {{2, 16}, {66, 16}}, false},
        {"on the same box", {{2, 16}, {62, 16}}, false},
        {"ending on no connector", {{62, 16}, {100, 5}}, false},
        {"a single point", {{62, 16}}, false},
        {"connector 2 of box 1 to connector 1 of box 2, with bends", {{62, 16}, {62, 40}, {66, 40}, {66, 16}}, true},
        {"from a taken connector", {{62, 16}, {2, 16}}, false},
    };
    for (const auto& a : attempts) {
        SCOPED_TRACE(a.what);
        const size_t before = m.connectionLines.size();
        for (auto [x, y] : a.clicks)
            Click(x, y);
        // The right click lands where the last left click did, so the line ends on the connector
        // under that point, or on none.
        QTest::mouseClick(&canvas, Qt::RightButton, {}, canvas.ToClient(a.clicks.back().first, a.clicks.back().second));
        // Kept or refused, the attempt must leave no line in progress, or the first click of the
        // next attempt would add a point to the old line instead of starting one.
        EXPECT_FALSE(canvas.LineInProgress());
        EXPECT_EQ(m.connectionLines.size(), before + (a.drawn ? 1 : 0));
    }
    ASSERT_EQ(m.connectionLines.size(), 1u);
    const auto& line = m.connectionLines[0];
    EXPECT_EQ(line.fromBoxNumber, 1);
    EXPECT_EQ(line.fromConnector, 2);
    EXPECT_EQ(line.toBoxNumber, 2);
    EXPECT_EQ(line.toConnector, 1);
    // Screen points are units times the zoom of 4, without the 16 pixel margin that ToClient adds:
    // (62, 16) becomes (248, 64) and (66, 40) becomes (264, 160).
    EXPECT_EQ(line.screenPoints, (std::vector<CanvasPoint>{{248, 64}, {248, 160}, {264, 160}, {264, 64}}));
    ASSERT_EQ(line.unitPoints.size(), 4u);
    EXPECT_EQ(line.unitPoints[1].dX, 62.0);
    EXPECT_EQ(line.unitPoints[1].dY, 40.0);
    // The link is stored on both sides: the line names its boxes by number, and the boxes hold the
    // line's number in the connector used. Both have to agree for deletion to free the right
    // connectors.
    EXPECT_EQ(m.boxItems[0].connector2LineNumber, line.lineNumber);
    EXPECT_EQ(m.boxItems[1].connector1LineNumber, line.lineNumber);
    // One change for six attempts: the five refused ones must not mark the document as changed.
    EXPECT_EQ(changes, 1);

    // A cancel while drawing drops the line and keeps the connection mode; a second
    // cancel leaves the mode. Then a press on the line selects it, and Delete frees
    // exactly its two connectors.
    Click(2, 16);
    ASSERT_TRUE(canvas.LineInProgress());
    canvas.CancelMode();
    EXPECT_FALSE(canvas.LineInProgress());
    EXPECT_TRUE(canvas.ConnectMode());
    canvas.CancelMode();
    EXPECT_FALSE(canvas.ConnectMode());
    // (64, 40) is the middle of the line's lower stretch from (62, 40) to (66, 40). The boxes end
    // at y = 32, so the press can hit nothing but the line.
    Click(64, 40);
    EXPECT_EQ(canvas.SelectionKind(), CLargeScreenDesignCtrl::Selection::Line);
    QTest::keyClick(&canvas, Qt::Key_Delete);
    EXPECT_TRUE(m.connectionLines.empty());
    EXPECT_EQ(m.boxItems[0].Degree() + m.boxItems[1].Degree(), 0);
}

TEST_F(CanvasEditingTest, DraggingMovesByWholePixelsAndStopsAtTheEdge)
{
    LargeScreenModel& m = canvas.Model();
    ASSERT_EQ(m.zoom, 4);
    // The centre of box 2. The offsets below are added to this press position, in screen pixels.
    const QPoint grab = canvas.ToClient(96, 16);
    QTest::mousePress(&canvas, Qt::LeftButton, {}, grab);
    EXPECT_EQ(canvas.SelectionKind(), CLargeScreenDesignCtrl::Selection::Box);
    EXPECT_EQ(canvas.SelectedIndex(), 1u);
    // 3 / 4 gives no whole unit, so neither the box moves nor is a change reported.
    QTest::mouseMove(&canvas, grab + QPoint(3, 0));  // less than one screen pixel at zoom 4
    EXPECT_EQ(m.boxItems[1].x, 64);
    EXPECT_EQ(changes, 0);
    // The way counts from the press, not from the last move: 9 / 4 gives 2 and 64 + 2 = 66, while
    // 4 / 4 moves it down by 1. Adding up the separate steps of 3 and 6 pixels would lose the
    // remainders and give 65.
    QTest::mouseMove(&canvas, grab + QPoint(9, 4));
    EXPECT_EQ(m.boxItems[1].x, 66);
    EXPECT_EQ(m.boxItems[1].y, 1);
    // 600 pixels left are 150 units, which would put the box at 64 - 150 = -86; it stops at 0, and
    // so does its y. It now lies exactly on box 1, which the overlap check below makes use of.
    QTest::mouseMove(&canvas, grab + QPoint(-600, -100));
    EXPECT_EQ(m.boxItems[1].x, 0);
    EXPECT_EQ(m.boxItems[1].y, 0);
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, grab + QPoint(-600, -100));
    EXPECT_GT(changes, 0);
    // Earliest added wins where boxes overlap.
    Click(10, 10);
    EXPECT_EQ(canvas.SelectedIndex(), 0u);
    // A press on empty canvas clears the selection.
    Click(300, 100);
    EXPECT_EQ(canvas.SelectionKind(), CLargeScreenDesignCtrl::Selection::None);
    // With nothing selected the deletion answers -1; deleting a box answers 0.
    EXPECT_EQ(canvas.DeleteSelection(), -1);
}

TEST(LargeScreenPanelTest, TitleSaveAsAndClosingQuestion)
{
    const auto dir = fixture::MakeTemporaryFolder("vesperon-panel");
    CLargeScreenPanelDlg panel;
    // The panel owns the prompts from the next line on. The raw pointer is kept to script answers
    // and read back questions, and is good for as long as the panel lives.
    auto* prompts = new ScriptedPrompts();
    panel.SetPrompts(std::unique_ptr<UserPrompts>(prompts));
    panel.SetMcbConfigPath(std::filesystem::path(LEDSUITE_SOURCE_DIR "/data/design/Modules/Vesperon/CMBConfig.xml").wstring());
    // Runs in place of the user for the dialog that New() opens. The cast is unchecked, so this
    // script may stay in place only while that is the dialog being shown.
    prompts->fillDialog = [](QDialog& d) {
        static_cast<CNewLargeScreenDlg&>(d).NameEdit()->setText(QStringLiteral("A1"));
        d.accept();
    };
    ASSERT_EQ(panel.New(), 0);
    // The star marks a screen that is not saved, which a new one is from the start, even before a
    // box is added.
    EXPECT_EQ(std::wstring(panel.GetTitle()), L"A1.LDT* - 大屏设计") << "the file name the save proposes";

    // Closing asks about the new screen; Cancel keeps it.
    prompts->answers = {DesignDocumentPanel::Answer::Cancel};
    EXPECT_EQ(panel.OnNotify(DESIGN_NOTIFY_APP_CLOSING, 0, 0), DESIGN_CLOSE_KEPT);
    EXPECT_EQ(prompts->asked, QStringList{QStringLiteral("是否保存当前编辑的大屏设计 ?")});
    EXPECT_EQ(panel.State(), CLargeScreenPanelDlg::Fresh);
    // Emptied so that the list compared after the second closing holds that one question alone.
    prompts->asked.clear();
    // An export request without a request structure, here a null LPARAM, is refused with -1.
    EXPECT_EQ(panel.OnNotify(DESIGN_NOTIFY_EXPORT_FILE, 0, 0), -1);

    const auto d = vesperontest::SampleDesign(64, 32, {2, 16}, {62, 16}, 1);
    ASSERT_TRUE(AutoCreate::Run(panel.Canvas().Model(), d, 2, 1, true));
    // The boxes went straight into the model, past the canvas's own editing, so the change has to
    // be reported by hand.
    panel.Canvas().MarkChanged();
    const QString b = QString::fromStdString((dir / "B.LDT").string());
    // The answer the scripted file chooser will give to SaveAs.
    prompts->paths = {b};
    ASSERT_EQ(panel.SaveAs(), 0);
    EXPECT_EQ(std::wstring(panel.GetTitle()), L"B.LDT - 大屏设计");
    // IsDocumentOpen answers false after the save although the panel still holds the screen and
    // names it in the title.
    EXPECT_FALSE(panel.IsDocumentOpen());
    // A file that cannot be written: the user is told which, the document stays as it was.
    const QString unwritable = QString::fromStdString((dir / "missing-folder" / "C.LDT").string());
    // The folder in this path was never created, so writing there fails whatever rights the test
    // runs with.
    prompts->paths = {unwritable};
    prompts->told.clear();
    EXPECT_EQ(panel.SaveAs(), -1);
    ASSERT_EQ(prompts->told.size(), 1);
    EXPECT_TRUE(prompts->told.front().contains(unwritable)) << prompts->told.front().toStdString();
    // The failed path must not replace the old one: the Save below takes its target from the
    // document and would otherwise go to C.LDT.
    EXPECT_EQ(std::wstring(panel.GetTitle()), L"B.LDT - 大屏设计");
    // The number of choosers opened so far; an equal number after Save means that no further one
    // was opened.
    const int dialogs = prompts->chooserTitles.size();
    ASSERT_EQ(panel.Save(), 0);
    EXPECT_EQ(prompts->chooserTitles.size(), dialogs) << "Save writes to the same path without asking";

    // Changed: closing offers to save, Yes saves, and the panel then holds nothing.
    panel.Canvas().Model().boxItems[0].name = L"renamed";
    panel.Canvas().MarkChanged();
    EXPECT_EQ(std::wstring(panel.GetTitle()), L"B.LDT* - 大屏设计");
    prompts->answers = {DesignDocumentPanel::Answer::Yes};
    // 0 lets the application close, in contrast to DESIGN_CLOSE_KEPT after the Cancel above.
    EXPECT_EQ(panel.OnNotify(DESIGN_NOTIFY_APP_CLOSING, 0, 0), 0);
    EXPECT_EQ(prompts->asked, QStringList{QStringLiteral("是否保存当前编辑的大屏设计 ?")});
    EXPECT_EQ(panel.State(), CLargeScreenPanelDlg::NoDocument);
    EXPECT_TRUE(panel.Canvas().Model().boxItems.empty());
    EXPECT_TRUE(panel.Canvas().isHidden());
    EXPECT_EQ(std::wstring(panel.GetTitle()), L"大屏设计");
    LargeScreenInfo info;
    LargeScreenModel reread;
    // Read back from the disk into a fresh model, because the panel has emptied its own: the new
    // name can only come from the file that Yes wrote.
    ASSERT_TRUE(LargeScreenFile::Open(b.toStdString(), info, reread));
    EXPECT_EQ(reread.boxItems[0].name, L"renamed");
    std::filesystem::remove_all(dir);
}

namespace {

// A port's screen of two default boxes, the second at `second`.
PortScreenRequest TwoBoxRequest(const wchar_t* name, const std::filesystem::path& box, QPoint second)
{
    PortScreenRequest request;
    request.name = name;
    request.defaultBoxPath = box.wstring();
    // The first cell keeps its default values; just the second is given an offset, in x and y
    // separately.
    request.cells.resize(2);
    request.cells[1].offsetX = second.x();
    request.cells[1].offsetY = second.y();
    return request;
}

// The port's screen file as written: its name and its two boxes, the second at `second`.
void ExpectTwoBoxScreen(const std::filesystem::path& file, const std::wstring& name, QPoint second)
{
    LargeScreenInfo info;
    LargeScreenModel written;
    // A fatal check in a helper leaves the helper alone, so the calling test still runs its
    // remaining checks.
    ASSERT_TRUE(LargeScreenFile::Open(file, info, written));
    EXPECT_EQ(info.modelName, name);
    ASSERT_EQ(written.boxItems.size(), 2u);
    EXPECT_EQ(QPoint(written.boxItems[1].x, written.boxItems[1].y), second);
}

}  // namespace

TEST(LargeScreenPanelTest, APortScreenForSendingLeavesTheOpenDesignAsItIs)
{
    const auto dir = fixture::MakeTemporaryFolder("vesperon-send");
    ASSERT_TRUE(platform::WriteFileAtomically(dir / "box.BDT", designfiles::BuildBdt(designfiles::SampleBdt()).bytes));
    CLargeScreenPanelDlg panel;
    auto* prompts = new ScriptedPrompts();
    panel.SetPrompts(std::unique_ptr<UserPrompts>(prompts));
    panel.SetMcbConfigPath(std::filesystem::path(LEDSUITE_SOURCE_DIR "/data/design/Modules/Vesperon/CMBConfig.xml").wstring());
    // The port's screen goes here under its own name, so a request named P1Screen ends up as
    // P1Screen.LDT in this folder.
    panel.SetSendFolder(dir);
    prompts->fillDialog = [](QDialog& d) {
        static_cast<CNewLargeScreenDlg&>(d).NameEdit()->setText(QStringLiteral("A1"));
        d.accept();
    };
    ASSERT_EQ(panel.New(), 0);
    const auto d = vesperontest::SampleDesign(64, 32, {2, 16}, {62, 16}, 1);
    // Three boxes on purpose: the port's screen has two, so the count below would show if the
    // request had been built in the open document.
    ASSERT_TRUE(AutoCreate::Run(panel.Canvas().Model(), d, 3, 1, true));
    panel.Canvas().MarkChanged();

    PortScreenRequest request = TwoBoxRequest(L"P1Screen", dir / "box.BDT", {0, 100});
    // The request travels as an address inside the LPARAM, so it has to stay alive for the whole
    // call.
    ASSERT_EQ(panel.OnNotify(DESIGN_NOTIFY_EXPORT_FILE, 0, reinterpret_cast<LPARAM>(&request)), 0);
    ExpectTwoBoxScreen(dir / "P1Screen.LDT", L"P1Screen", {0, 100});

    // The user's design is untouched: its boxes, its name, its unsaved state.
    EXPECT_EQ(panel.Canvas().Model().boxItems.size(), 3u);
    EXPECT_EQ(panel.Canvas().Model().boxItems[0].width, 64);
    EXPECT_EQ(panel.ScreenInfo().modelName, L"A1");
    EXPECT_EQ(panel.State(), CLargeScreenPanelDlg::Changed);
    EXPECT_EQ(std::wstring(panel.GetTitle()), L"A1.LDT* - 大屏设计");

    // The same request with a box file that does not exist. The answer is -2, and the file written
    // by the first send is removed although no new one takes its place.
    request.defaultBoxPath = (dir / "missing.BDT").wstring();
    EXPECT_EQ(panel.OnNotify(DESIGN_NOTIFY_EXPORT_FILE, 0, reinterpret_cast<LPARAM>(&request)), -2);
    EXPECT_FALSE(std::filesystem::exists(dir / "P1Screen.LDT")) << "the earlier file is gone, never sent again";
    std::filesystem::remove_all(dir);
}

// The connection chart's own send writes each port's screen itself, into the send
// folder its sender names, with no notification service to go through; the
// physical-screen file it asks of the other designer is refused without one.
TEST(ChartSendChainTest, WritesThePortScreenIntoTheSendFolderItself)
{
    const auto dir = fixture::MakeTemporaryFolder("vesperon-chart-chain");
    ASSERT_TRUE(platform::WriteFileAtomically(dir / "box.BDT", designfiles::BuildBdt(designfiles::SampleBdt()).bytes));
    std::filesystem::path folder = dir;
    // The folder comes from a callable that reads the local variable by reference, so clearing
    // that variable further down changes what the chain gets on its next call.
    ChartSendChain chain([&folder] { return folder; },
                         std::filesystem::path(LEDSUITE_SOURCE_DIR "/data/design/Modules/Vesperon/CMBConfig.xml").wstring());
    PortScreenRequest request = TwoBoxRequest(L"P0Screen", dir / "box.BDT", {128, 0});
    ASSERT_EQ(chain.WritePortScreen(request), 0);
    ExpectTwoBoxScreen(dir / "P0Screen.LDT", L"P0Screen", {128, 0});

    request.defaultBoxPath = (dir / "missing.BDT").wstring();
    EXPECT_EQ(chain.WritePortScreen(request), TempScreenFile::kNotBuilt);
    folder.clear();
    // The box path still names the file that does not exist, yet the answer is no longer
    // kNotBuilt: the send folder is checked before the boxes are built.
    EXPECT_EQ(chain.WritePortScreen(request), TempScreenFile::kNotWritten) << "no send folder";
    EXPECT_EQ(chain.CombineScreens(1, dir / "screen.PDT"), -1) << "no notification service";
    std::filesystem::remove_all(dir);
}

TEST(LargeScreenPanelTest, ConnectionCheckWalksTheChainInThePrompt)
{
    CLargeScreenPanelDlg panel;
    auto* prompts = new ScriptedPrompts();
    panel.SetPrompts(std::unique_ptr<UserPrompts>(prompts));
    panel.SetMcbConfigPath(std::filesystem::path(LEDSUITE_SOURCE_DIR "/data/design/Modules/Vesperon/CMBConfig.xml").wstring());
    // Scales the waiting times between the steps of the check down to nothing, so the test does
    // not run in real time.
    panel.SetPauseScale(0);
    // Accepts the new-screen dialog with the name it proposes. This script is replaced below,
    // before the check opens its own prompt.
    prompts->fillDialog = [](QDialog& d) { d.accept(); };
    ASSERT_EQ(panel.New(), 0);
    const auto d = vesperontest::SampleDesign(64, 32, {2, 16}, {62, 16}, 1);
    ASSERT_TRUE(AutoCreate::Run(panel.Canvas().Model(), d, 3, 1, true));

    // The prompt plays the check: boxes are marked one after the other until the
    // last text; the prompt then closes by itself.
    QString lastText;
    std::vector<size_t> marked;
    bool busySeen = false;
    // Stands in for the prompt's event loop: it shows the dialog and pumps events itself, looking
    // at the canvas between the rounds. It runs inside RunCommand, while the locals it captures by
    // reference are still alive.
    prompts->fillDialog = [&](QDialog& dialog) {
        dialog.show();
        auto& prompt = static_cast<CPromptMessageDlg&>(dialog);
        // The limit turns a check that never closes its prompt into a failed test instead of a
        // hanging one.
        for (int i = 0; i < 10000 && dialog.isVisible(); ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            const auto& canvas = panel.Canvas();
            // A box stays selected over several rounds, so it is recorded just when the selection
            // differs from the last one noted. That gives the order of the walk, free of repeats.
            if (canvas.SelectionKind() == CLargeScreenDesignCtrl::Selection::Box &&
                (marked.empty() || marked.back() != canvas.SelectedIndex()))
                marked.push_back(canvas.SelectedIndex());
            // Stays true once the first box has been seen highlighted, since the mark is gone
            // again by the time the check is over.
            busySeen = busySeen || canvas.Model().boxItems[0].highlighted;
            lastText = QString::fromStdWString(prompt.Message());
        }
    };
    EXPECT_EQ(panel.RunCommand(CLargeScreenPanelDlg::CheckConnections), 1);
    EXPECT_EQ(lastText, QStringLiteral("排序完成."));
    EXPECT_TRUE(busySeen);
    // Lines go from the later box to the earlier one; the walk starts at box 1.
    EXPECT_EQ(marked, (std::vector<size_t>{0, 1, 2}));
    // Highlights and line colours are for the duration of the check; left behind, they would go on
    // showing in the design.
    for (const auto& b : panel.Canvas().Model().boxItems)
        EXPECT_FALSE(b.highlighted);
    for (const auto& l : panel.Canvas().Model().connectionLines)
        EXPECT_FALSE(l.ownColour);
    EXPECT_EQ(panel.Canvas().SelectionKind(), CLargeScreenDesignCtrl::Selection::None);
}

TEST_F(CanvasEditingTest, ZoomStepsAndKeepsTheSelectedBoxInPlace)
{
    LargeScreenModel& m = canvas.Model();
    // ZoomOut answers false at the lowest step, so this empties the way down before the steps up
    // are recorded.
    while (canvas.ZoomOut()) {
    }
    std::vector<int> levels{m.zoom};
    while (canvas.ZoomIn())
        levels.push_back(m.zoom);
    // The steps double from 1 to 4 and then go up by 2 until 16, where ZoomIn answers false and
    // changes nothing.
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 4, 6, 8, 10, 12, 14, 16}));
    EXPECT_FALSE(canvas.ZoomIn());

    while (m.zoom != 4)
        canvas.ZoomOut();
    canvas.SelectBox(1);  // 64 x 32 at (64, 0)
    const QPoint centre = canvas.ToClient(64 + 32, 16);
    ASSERT_TRUE(canvas.ZoomIn());  // 4 -> 6
    // The centre of the box is at 64 + 32 = 96 units. It moves from 96 * 4 = 384 to 96 * 6 = 576
    // screen pixels, so the view has to scroll by the 192 between them to keep it in place.
    EXPECT_EQ(canvas.ScrollX(), 2 * 32 + 2 * 64);
    EXPECT_EQ(canvas.ToClient(64 + 32, 16).x(), centre.x());
    ASSERT_TRUE(canvas.ZoomOut());
    EXPECT_EQ(canvas.ScrollX(), 0);
    EXPECT_EQ(canvas.ScrollY(), 0);
    // The lines follow the zoom.
    ASSERT_TRUE(m.AddLine(1, 1, 0, 2, {{66, 16}, {62, 16}}));
    // Without a selected box the zoom has nothing to hold in place, and this last check is about
    // the line's points alone.
    canvas.SelectBox(kNoPosition);
    ASSERT_TRUE(canvas.ZoomIn());
    // Screen points are stored, not worked out while drawing, so each zoom has to renew them: (66,
    // 16) becomes (396, 96) at zoom 6.
    EXPECT_EQ(m.connectionLines[0].screenPoints.front(), (CanvasPoint{66 * 6, 16 * 6}));
}

TEST_F(CanvasEditingTest, ScrollBarsCoverTheCanvasBeyondTheWindow)
{
    // 800 x 600 window: 768 x 568 of it show the canvas of 2048 screen pixels x zoom.
    ASSERT_EQ(canvas.Model().zoom, 4);
    QScrollBar* h = canvas.HorizontalBar();
    EXPECT_TRUE(h->isVisible());
    // The canvas is 2048 * 4 = 8192 pixels wide and 768 of them are in view, so the last scroll
    // position is 7424, with the right edge of the canvas at the right edge of the view.
    EXPECT_EQ(h->maximum(), 8192 - 768);
    EXPECT_EQ(h->geometry(), QRect(16, 600 - 16, 768, 16));
    h->setValue(1000);
    EXPECT_EQ(canvas.ScrollX(), 1000);
    // The client position is the 16 pixel margin plus the scaled unit minus the scroll, here -984,
    // which is left of the window.
    EXPECT_EQ(canvas.ToClient(0, 0).x(), 16 - 1000);
    // At zoom 1 in a window wider than the canvas the bar goes and the view is at 0.
    canvas.resize(2200, 2200);
    // At zoom 1 the canvas needs 2048 pixels and the view has 2200 - 32 = 2168. The scroll
    // position of 1000 set above must go as well, since no bar is left to undo it.
    while (canvas.ZoomOut()) {
    }
    EXPECT_FALSE(h->isVisible());
    EXPECT_FALSE(canvas.VerticalBar()->isVisible());
    EXPECT_EQ(canvas.ScrollX(), 0);
}

TEST_F(CanvasEditingTest, DeletingABoxDropsALineBeingDrawn)
{
    // Box 1 selected, then a line started at box 2: deleting box 1 moves box 2 to the
    // first place, so the started line must not go on from a position that moved.
    Click(10, 10);
    ASSERT_EQ(canvas.SelectedIndex(), 0u);
    canvas.ToggleConnectMode();
    // Box 2's connector 1. The selection of box 1 survives the switch to connection mode, so the
    // deletion below still has its target.
    Click(66, 16);
    ASSERT_TRUE(canvas.LineInProgress());
    ASSERT_EQ(canvas.DeleteSelection(), 0);
    EXPECT_FALSE(canvas.LineInProgress());
    // The box that is left keeps its place on the canvas and changes only its index, so the next
    // click finds its connector at (66, 16) as before.
    ASSERT_EQ(canvas.Model().boxItems.size(), 1u);
    Click(66, 16);  // starts a new line at the remaining box
    EXPECT_TRUE(canvas.LineInProgress());
    EXPECT_TRUE(canvas.Model().connectionLines.empty());
}

TEST_F(CanvasEditingTest, ADraggedBoxIsAGoldOutlineOverThePictureUntilTheButtonIsReleased)
{
    // Box 2, 64 x 32 at (64, 0) at zoom 4, dragged by (+50, +60) screen pixels.
    LargeScreenModel& m = canvas.Model();
    const QRgb black = 0xFF000000, gold = 0xFFFFD700, background = 0xFF333333;
    // Takes a new picture of the canvas on each call, so it shows the state of that moment; the
    // pictures kept below serve for several checks of one state.
    const auto shown = [this](double x, double y) { return canvas.grab().toImage().pixel(canvas.ToClient(x, y)); };
    const auto count = [](const QImage& image, const QRect& area, QRgb colour) {
        int n = 0;
        // QRect's right() and bottom() are the last pixels inside the area, hence the inclusive
        // bounds.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += image.pixel(x, y) == colour;
        return n;
    };
    ASSERT_EQ(shown(100, 28), black) << "the box's body";
    const QPoint grab = canvas.ToClient(100, 28);
    QTest::mousePress(&canvas, Qt::LeftButton, {}, grab);
    // The offset is given in screen pixels, so 50 and 60 units are multiplied by the zoom of 4;
    // the box then stands at 64 + 50 = 114 and 0 + 60 = 60.
    QTest::mouseMove(&canvas, grab + QPoint(50 * 4, 60 * 4));
    ASSERT_TRUE(canvas.Dragging());
    ASSERT_EQ(m.boxItems[1].x, 114);
    ASSERT_EQ(m.boxItems[1].y, 60);

    const QImage dragging = canvas.grab().toImage();
    EXPECT_EQ(dragging.pixel(canvas.ToClient(100, 28)), black) << "the box stays drawn where it was";
    EXPECT_EQ(dragging.pixel(canvas.ToClient(114, 80)), gold) << "a gold outline where it is now";
    // 114 + 64 = 178 is the first unit past the box, so the outline's right side is one screen
    // pixel to the left of it.
    EXPECT_EQ(dragging.pixel(canvas.ToClient(114 + 64, 80) - QPoint(1, 0)), gold);
    // The point where the box was grabbed, (100, 28), shifted by (50, 60). It is black when the
    // body is drawn there, so background means that the box is shown as an outline.
    EXPECT_EQ(dragging.pixel(canvas.ToClient(150, 88)), background) << "and no body inside it";
    // Its label, red on white, at the outline's top left corner.
    const QRect label(canvas.ToClient(114, 60) + QPoint(2, 2), QSize(40, 12));
    // A lower bound instead of an exact number, because how many pixels the text covers depends on
    // the font.
    EXPECT_GT(count(dragging, label, 0xFFFFFFFF), 20) << "white";
    int red = 0;
    for (int y = label.top(); y <= label.bottom(); ++y)
        for (int x = label.left(); x <= label.right(); ++x) {
            // Text edges are blended with the white around them, so reddish pixels are counted by
            // thresholds and not by one exact colour.
            const QColor c = dragging.pixelColor(x, y);
            red += c.red() > 180 && c.green() < 90 && c.blue() < 90;
        }
    EXPECT_GT(red, 5) << "red text";

    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, grab + QPoint(50 * 4, 60 * 4));
    EXPECT_FALSE(canvas.Dragging());
    const QImage dropped = canvas.grab().toImage();
    EXPECT_EQ(dropped.pixel(canvas.ToClient(100, 28)), background) << "nothing where it was";
    EXPECT_EQ(dropped.pixel(canvas.ToClient(150, 88)), black) << "the box drawn at its new place";
    EXPECT_EQ(count(dropped, label, 0xFFFFFFFF), 0) << "with its plain label";

    // Without labels the outline has none either.
    canvas.SetLabelsShown(false);
    const QPoint again = canvas.ToClient(150, 88);
    QTest::mousePress(&canvas, Qt::LeftButton, {}, again);
    // 40 pixels are 10 units, so the outline moves from x = 114 to 124, and the area searched for
    // white starts there.
    QTest::mouseMove(&canvas, again + QPoint(40, 0));
    EXPECT_EQ(count(canvas.grab().toImage(), QRect(canvas.ToClient(124, 60) + QPoint(2, 2), QSize(40, 12)), 0xFFFFFFFF),
              0);
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, again + QPoint(40, 0));
}

TEST_F(CanvasEditingTest, TheCursorTellsWhatAClickWouldDo)
{
    // Box 1's connector 2 at (62, 16) and box 2's connector 1 at (66, 16), both free.
    const QPoint nothing = canvas.ToClient(300, 100), onBox = canvas.ToClient(30, 10);
    const QPoint freeConnector = canvas.ToClient(62, 16);
    struct Step {
        const char* what;
        std::function<void()> act;
        CanvasCursor cursor;
        Qt::CursorShape shape;
    };
    // One continuous session, not separate cases: a step starts from the mode, button and mouse
    // position that the one before left. The press on nothing keeps its cursor even over a box
    // until the release, and the two cancels drop first the line and then the mode.
    const Step steps[] = {
        {"over nothing", [&] { QTest::mouseMove(&canvas, nothing); }, CanvasCursor::Default, Qt::ArrowCursor},
        {"over a box", [&] { QTest::mouseMove(&canvas, onBox); }, CanvasCursor::Hand, Qt::PointingHandCursor},
        {"pressed on nothing", [&] { QTest::mousePress(&canvas, Qt::LeftButton, {}, nothing); }, CanvasCursor::NoEntry,
         Qt::ForbiddenCursor},
        {"moved with the button held", [&] { QTest::mouseMove(&canvas, onBox); }, CanvasCursor::NoEntry,
         Qt::ForbiddenCursor},
        {"released", [&] { QTest::mouseRelease(&canvas, Qt::LeftButton, {}, onBox); }, CanvasCursor::Default,
         Qt::ArrowCursor},
        {"connection mode", [&] { canvas.ToggleConnectMode(); }, CanvasCursor::Cross, Qt::CrossCursor},
        {"over a free connector", [&] { QTest::mouseMove(&canvas, freeConnector); }, CanvasCursor::SizeAll,
         Qt::SizeAllCursor},
        {"over a box away from its connectors", [&] { QTest::mouseMove(&canvas, onBox); }, CanvasCursor::Cross,
         Qt::CrossCursor},
        {"a line started", [&] { QTest::mouseClick(&canvas, Qt::LeftButton, {}, freeConnector); },
         CanvasCursor::SizeAll, Qt::SizeAllCursor},
        {"the line given up", [&] { canvas.CancelMode(); }, CanvasCursor::Cross, Qt::CrossCursor},
        {"connection mode left", [&] { canvas.CancelMode(); }, CanvasCursor::Default, Qt::ArrowCursor},
    };
    for (const Step& step : steps) {
        step.act();
        // The canvas's own kind and the shape Qt was given are checked separately, since one could
        // change without the other.
        EXPECT_EQ(canvas.CursorKind(), step.cursor) << step.what;
        EXPECT_EQ(canvas.cursor().shape(), step.shape) << step.what;
    }
}
