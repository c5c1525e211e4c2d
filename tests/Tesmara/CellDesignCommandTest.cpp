// The layout page's cell design as a user meets it, offscreen: the command that
// designs the cells runs the cell designer on the shipped default cell picture, and
// the accepted cell is laid out on every point of the module; a laid-out module is only discarded when the user
// agrees; the wizard's notification 17 edits the cell and answers its LED positions.

#include "Nimrelle/CNimrelleImpl.h"
#include "support/ScriptedPrompts.h"
#include "Tesmara/cell/CellCanvas.h"
#include "Tesmara/cell/CCellDesignCtrl.h"
#include "Tesmara/ui/CIEPToolbar.h"
#include "Tesmara/ui/CHUBAddressSelectDlg.h"
#include "Tesmara/ui/CLedLayoutCtrl.h"
#include "Tesmara/ui/ModuleDesignPanelDlg.h"
#include "Tesmara/ui/ModuleDesignToolbar.h"
#include "Tesmara/ui/ModuleServices.h"
#include "Tesmara/ui/NewModuleDialog.h"
#include "common/SupportHelpers.h"
#include "common/design/IDesignUIPlugin.h"
#include "common/widgets/CGdipButton.h"
#include "platform/Folders.h"
#include "support/InProcessHost.h"
#include "support/ServicePlugin.h"
#include "support/FrameChangeBus.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

using namespace tesmara;
using testsupport::ScriptedPrompts;

namespace {

// The host and the frame change bus are both given this id, so the two have to stay the same
// string.
constexpr const char* kMainClsid = "367C3469-8F0D-4DED-8AB6-4BBA2C0C7A85";
// Both questions are compared letter for letter with what the panel asked, so a change of wording
// in the panel has to be made here too.
const QString kLayoutExists = QStringLiteral("布局信息已经存在,是否放弃?");
const QString kCellExists = QStringLiteral("模块单元已经设计,重新编辑将被清除,是否继续?");
// The lamp pictures are filled with one colour, so a single pixel is enough to tell which lamp, if
// any, covers a place.
const QColor kRedLamp(200, 0, 0);
const QColor kGreenLamp(0, 180, 0);
// The shipped default cell picture: a dark cell with a lighter line every 32 pixels.
const QRgb kPictureCell = qRgb(24, 24, 28);
const QRgb kPictureLine = qRgb(56, 56, 64);

// Builds one lamp entry of the library. The lengths are in tenths of a millimetre, so 30 is a 3 mm
// side, and rgb is the colour number that also picks the lamp list in the designer: 0 for the red
// lamp, 1 for the green one.
std::string Light(const std::string& file, int xLen, int yLen, int rgb)
{
    return "<light><FileName>" + file + "</FileName><XLen>" + std::to_string(xLen) + "</XLen><YLen>" +
           std::to_string(yLen) + "</YLen><RGBType>" + std::to_string(rgb) +
           "</RGBType><AttachComment></AttachComment><ControlAttribute>3</ControlAttribute></light>";
}

// Qt tells the button that caused an event apart from the buttons held during it. A move is caused
// by no button but has the left one held, which makes it a drag; at a release none is held any
// more. sendEvent delivers at once, so the effect is complete on return.
void Mouse(QWidget* widget, QEvent::Type type, QPoint at)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The program folder holds the shipped default cell picture, a lamp library of a red
// and a green lamp and their pictures; the panel designs a 3 x 2 module.
class CellDesignCommandTest : public ::testing::Test {
protected:
    // The order matters: the files come first, then the program folder and the host with its
    // plug-ins, then the panel, and the prompts must be scripted before New opens its dialog.
    void SetUp() override
    {
        std::string pattern = (std::filesystem::path(testing::TempDir()) / "cellcommand-XXXXXX").string();
        root = mkdtemp(pattern.data());
        std::filesystem::create_directories(root / "Modules/Tesmara");
        std::filesystem::create_directories(root / "Lightlibrary");
        // The picture is copied from the source tree, so the pixel checks on the cell and line
        // colours run against the file that is really shipped.
        std::filesystem::copy_file(std::filesystem::path(LEDSUITE_SOURCE_DIR) /
                                       "data/design/Modules/Tesmara/moduledesign_bkground.bmp",
                                   root / "Modules/Tesmara/moduledesign_bkground.bmp");
        Solid(kRedLamp).save(QString::fromStdString((root / "Lightlibrary/red.png").string()));
        Solid(kGreenLamp).save(QString::fromStdString((root / "Lightlibrary/green.png").string()));
        // The stream is a temporary, closed at the end of this statement. The library file is
        // therefore complete before the plug-in is given its path below.
        std::ofstream(root / "lightlibconfig.xml")
            << "<?xml version=\"1.0\" encoding=\"utf-8\" ?><main>" + Light("red.png", 30, 30, 0) +
                   Light("green.png", 20, 40, 1) + "</main>";
        platform::SetProgramFolderOverride(root.string());
        host.SetMainPluginClsid(kMainClsid);
        host.Load(new nimrelle::CNimrelleImpl((root / "lightlibconfig.xml").wstring()));
        host.Load(&busPlugin);
        SetHost(&host);

        panel = std::make_unique<ModuleDesignPanelDlg>();
        // The panel takes ownership in the next line; the raw pointer is kept to script answers
        // and read back questions, and is valid only as long as the panel lives.
        prompts = new ScriptedPrompts();
        panel->SetPrompts(std::unique_ptr<UserPrompts>(prompts));
        // Plays the user for every dialog the panel opens, told apart by type. The new-module
        // dialog is the fallback and is reached through an unchecked cast, so a further kind of
        // dialog needs its own branch before it.
        prompts->fillDialog = [this](QDialog& d) {
            if (auto* cell = qobject_cast<CCellDesignCtrl*>(&d)) {
                ++designerRuns;
                // With an empty designCell the designer is counted but no button is pressed in it,
                // which the last test uses.
                if (designCell)
                    designCell(*cell);
                return;
            }
            if (auto* hub = qobject_cast<CHUBAddressSelectDlg*>(&d)) {
                // The address is noted before it is changed, so hubShown holds what the dialog
                // opened with. The dialog is then rejected, although a new address was picked.
                hubShown.push_back(hub->AddressList()->currentIndex());
                hub->AddressList()->setCurrentIndex(hubPick);
                hub->reject();
                return;
            }
            auto& dialog = static_cast<NewModuleDialog&>(d);
            dialog.PinsField()->setText(QStringLiteral("4"));
            dialog.ScansField()->setText(QStringLiteral("1"));
            dialog.WidthField()->setText(QStringLiteral("3"));
            dialog.HeightField()->setText(QStringLiteral("2"));
            dialog.NameField(0)->setText(QStringLiteral("M"));
            // The entry is added here so that there is a driver chip to choose, whatever the list
            // holds by itself.
            dialog.DriverChips()->addItem(QStringLiteral("DRV"));
            dialog.DriverChips()->setCurrentIndex(0);
            dialog.accept();
        };
        // The user's cell: the red lamp dragged to (128, 128), the green one left
        // where it was added, (0, 0); OK.
        designCell = [](CCellDesignCtrl& dialog) {
            dialog.LampList(0)->setCurrentText(QStringLiteral("red.png"));
            dialog.AddButton(0)->click();
            // The press lands 10 pixels inside the lamp, which was added at (0, 0). Dragging from
            // (10, 10) to (138, 138) shifts it by 128 both ways, so its corner ends at (128, 128).
            Mouse(dialog.Canvas(), QEvent::MouseButtonPress, {10, 10});
            Mouse(dialog.Canvas(), QEvent::MouseMove, {138, 138});
            Mouse(dialog.Canvas(), QEvent::MouseButtonRelease, {138, 138});
            dialog.LampList(1)->setCurrentText(QStringLiteral("green.png"));
            dialog.AddButton(1)->click();
            dialog.OkButton()->click();
        };
        // New runs the new-module dialog through fillDialog, so this already depends on the
        // prompts set above.
        ASSERT_EQ(panel->New(), 0);
        ModuleDocument& doc = panel->Document();
        // Pins 0, 1 and 2 each get a signal, counted up from the first constant; Select comes
        // first because AssignSignal is not told a pin.
        for (int pin = 0; pin < 3; ++pin) {
            doc.socket.Select(pin);
            ASSERT_TRUE(doc.socket.AssignSignal(tesmara::SocketPins::kSignal0x10Command + pin));
        }
        panel->ShowPage(ModuleDesignPanelDlg::Page::Layout);
        // The view gets a fixed size before any picture of it is taken. A module of 3 x 2 tiles of
        // 64 pixels needs 192 x 128, which fits into 600 x 400.
        panel->LayoutView()->resize(600, 400);
        panel->LayoutView()->Refresh();
    }
    void TearDown() override
    {
        // The panel goes first, while the host and its plug-ins are still in place. From here on
        // prompts points to a destroyed object.
        panel.reset();
        SetHost(nullptr);
        host.ReleaseAll();
        SetPluginHost(nullptr);
        platform::SetProgramFolderOverride("");
        std::filesystem::remove_all(root);
    }
    static QImage Solid(QColor colour)
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }
    QString Path(const char* name) const { return QString::fromStdString((root / name).string()); }
    // What the layout page shows at a pixel of the tile of a point of the module.
    QRgb Shown(int column, int row, QPoint inTile)
    {
        // The tile's corner is converted from layout to window coordinates, while inTile is added
        // afterwards as plain window pixels. The offsets used in the tests therefore count on the
        // 64-pixel tile.
        CLedLayoutCtrl& view = *panel->LayoutView();
        // grab draws the widget into a picture even when it is not on the screen.
        const QImage shot = view.grab().toImage();
        return shot.pixel(view.Viewport().ToWindow(view.Viewport().CellRect(column, row).topLeft()) + inTile);
    }

    std::filesystem::path root;
    InProcessHost host;
    // Declared before busPlugin, which stores its address; members are built in the order of
    // declaration, so keep the two in this order.
    FrameChangeBus bus{kMainClsid};
    ServicePlugin busPlugin{"9E00A4D5-3048-43e6-83AA-6F424EFE5265", IID_NOTIFY_SERVICE, &bus};
    std::unique_ptr<ModuleDesignPanelDlg> panel;
    // Not owned: the panel holds the object, see SetUp.
    ScriptedPrompts* prompts = nullptr;
    // What the user does in the cell designer. Tests replace it to play another user.
    std::function<void(CCellDesignCtrl&)> designCell;
    int designerRuns = 0;
    std::vector<int> hubShown;  // the address each HUB address dialog showed
    // The entry to choose in the HUB address dialog; -1 leaves the list without a choice.
    int hubPick = -1;
};

// Follows one accepted cell all the way: from the designer to the module's cells, the pixels of
// the page, the state of the document and toolbar, and back from a saved file.
TEST_F(CellDesignCommandTest, TheAcceptedCellIsLaidOutOnEveryPointOfTheModule)
{
    // A saved module, so that the new layout's effect on the file is seen.
    prompts->paths = {Path("m.MDR")};
    ASSERT_EQ(panel->Save(), 0);
    // Despite its name, IsDocumentOpen is used here as the mark of unsaved changes: false after a
    // save, true again once the layout has changed.
    ASSERT_FALSE(panel->IsDocumentOpen());
    ModuleDesignToolbar toolbar;
    panel->AttachToolbar(&toolbar);
    panel->ShowPage(ModuleDesignPanelDlg::Page::Layout);
    // Switched off by hand, so that finding the button enabled further down can only come from the
    // layout command.
    toolbar.EnableButton(LayoutPageCommands::kSwitchToBackground, false);

    QImage designerShows;
    // A copy is needed because designCell is replaced next; calling designCell from inside its own
    // replacement would never end. The lambda refers to locals of this test, which is fine as the
    // designer runs while the test body is still active.
    const auto user = designCell;
    designCell = [&](CCellDesignCtrl& dialog) {
        designerShows = dialog.Canvas()->Image();
        user(dialog);
    };
    // Setting up has already caused notifications, so the test counts from here and compares the
    // difference.
    const int told = bus.changed;
    ASSERT_EQ(panel->LayoutCommand(ModuleDesignPanelDlg::kDesignCells), 0);
    EXPECT_TRUE(prompts->asked.isEmpty()) << "nothing laid out yet: no question";
    EXPECT_EQ(designerRuns, 1);
    ASSERT_EQ(designerShows.size(), QSize(256, 256));
    // The lines lie at multiples of 32: x = 64 and y = 96 are on one, while neither coordinate of
    // (40, 40) is.
    EXPECT_EQ(designerShows.pixel(40, 40), kPictureCell) << "the designer opens on the shipped cell picture";
    EXPECT_EQ(designerShows.pixel(64, 100), kPictureLine);
    EXPECT_EQ(designerShows.pixel(100, 96), kPictureLine);

    const ModuleDocument& doc = panel->Document();
    EXPECT_EQ(panel->LayoutView()->Model().Columns(), 3);
    EXPECT_EQ(panel->LayoutView()->Model().Rows(), 2);
    // 3 columns by 2 rows make 6 points, and each must carry both lamps of the cell.
    ASSERT_EQ(doc.layout.cells.size(), 6u);
    for (const LayoutCell& cell : doc.layout.cells)
        EXPECT_EQ(cell.leds.size(), 2u) << "point (" << cell.column << ", " << cell.row << ")";
    ASSERT_NE(panel->CellDesign(), nullptr);
    EXPECT_EQ(panel->CellDesign()->Leds().size(), 2u) << "the designer keeps the cell";
    // The cells show their LEDs once they are in the work area. A 3 mm lamp in the
    // 10 mm cell is 76 design pixels, 19 on the 64-pixel tile.
    ASSERT_EQ(panel->LayoutCommand(layoutcommand::kWholeWorkArea), 0);
    // Two opposite corners of the module are looked at, which shows that the cell is repeated and
    // not just drawn once.
    for (auto [column, row] : {std::pair{0, 0}, {2, 1}}) {
        // The red lamp starts at 128 / 4 = 32 and is 19 pixels wide, so it covers 32 to 50 and
        // holds (40, 40). The green one, 2 x 4 mm, is 51 x 102 design pixels or 12 x 25 on the
        // tile and holds (5, 5). The point (54, 12) is outside both.
        EXPECT_EQ(Shown(column, row, {40, 40}), kRedLamp.rgb()) << "the red lamp at (128, 128) / 4";
        EXPECT_EQ(Shown(column, row, {5, 5}), kGreenLamp.rgb()) << "the green lamp in the top left corner";
        EXPECT_EQ(Shown(column, row, {54, 12}), kPictureCell) << "the cell picture beneath";
    }

    EXPECT_EQ(bus.changed, told + 1) << "the frame is told once";
    EXPECT_TRUE(panel->IsDocumentOpen()) << "the design is changed";
    // A new layout drops the path of the saved module. That is why the save below opens a second
    // file chooser instead of writing over m.MDR.
    EXPECT_TRUE(panel->ModulePath().isEmpty());
    EXPECT_EQ(QString::fromWCharArray(panel->GetTitle()), QStringLiteral("模块驱动设计"));
    EXPECT_TRUE(toolbar.Button(LayoutPageCommands::kSwitchToBackground)->isEnabled())
        << "the background page can be shown";
    prompts->paths = {Path("laid-out.MDR")};
    ASSERT_EQ(panel->Save(), 0);
    EXPECT_EQ(prompts->chooserTitles.size(), 2) << "the next save asks for a file";
    // The file is read into a separate document, so the comparison at the end is with what was
    // written and not with what the panel still holds.
    ModuleDocument read;
    QString error;
    ASSERT_EQ(ModuleDriverFile::Open(Path("laid-out.MDR").toStdString(), read, &error), ModuleDriverFile::kOk)
        << error.toStdString();
    EXPECT_EQ(read.layout.variants, doc.layout.variants);
}

// Runs the command on a laid-out module three times: refused because of the page, refused by the
// user, and agreed to but then left with Exit.
TEST_F(CellDesignCommandTest, ALaidOutModuleIsDiscardedOnlyWhenTheUserAgrees)
{
    ASSERT_EQ(panel->LayoutCommand(ModuleDesignPanelDlg::kDesignCells), 0);
    ASSERT_EQ(panel->LayoutCommand(layoutcommand::kWholeWorkArea), 0);
    ASSERT_EQ(Shown(1, 1, {40, 40}), kRedLamp.rgb());
    panel->ShowPage(ModuleDesignPanelDlg::Page::Background);
    EXPECT_EQ(panel->LayoutCommand(ModuleDesignPanelDlg::kDesignCells), -1) << "not beside the background page";
    panel->ShowPage(ModuleDesignPanelDlg::Page::Layout);
    prompts->paths = {Path("m.MDR")};
    // Saved first, so that any change the refused command made would show up as an unsaved
    // document.
    ASSERT_EQ(panel->Save(), 0);
    // A copy, since the panel's own layout is what might change. The designer below is kept as a
    // pointer instead, to see that the same object stays.
    const ModuleLayoutData before = panel->Document().layout;
    const CellModel* designer = panel->CellDesign();
    const int told = bus.changed;

    prompts->answers = {ScriptedPrompts::Answer::No};
    EXPECT_EQ(panel->LayoutCommand(ModuleDesignPanelDlg::kDesignCells), -1);
    // A list of exactly one question also shows that the attempt from the background page was
    // turned away without asking.
    EXPECT_EQ(prompts->asked, QStringList{kLayoutExists});
    EXPECT_EQ(designerRuns, 1) << "the designer is not opened";
    EXPECT_EQ(panel->Document().layout, before);
    EXPECT_EQ(panel->CellDesign(), designer);
    EXPECT_EQ(panel->CellDesign()->Leds().size(), 2u);
    EXPECT_FALSE(panel->IsDocumentOpen()) << "still saved";
    EXPECT_EQ(panel->ModulePath(), Path("m.MDR"));
    EXPECT_EQ(bus.changed, told);

    // Yes, and the user leaves the designer with Exit: the layout is gone all the same.
    prompts->answers = {ScriptedPrompts::Answer::Yes};
    designCell = [](CCellDesignCtrl& dialog) { dialog.ExitButton()->click(); };
    // The result is -1 because no new cell was accepted, yet agreeing has already cleared the
    // layout; the return value alone does not say whether the document changed.
    EXPECT_EQ(panel->LayoutCommand(ModuleDesignPanelDlg::kDesignCells), -1);
    EXPECT_EQ(prompts->asked.size(), 2);
    EXPECT_EQ(designerRuns, 2);
    const ModuleLayoutData& after = panel->Document().layout;
    // Discarding empties the points but keeps the 3 x 2 grid, so the size is still 6 while the
    // lamps and work area marks are gone.
    ASSERT_EQ(after.cells.size(), 6u);
    for (const auto& variant : after.variants)
        EXPECT_TRUE(variant.empty());
    for (const LayoutCell& cell : after.cells) {
        EXPECT_TRUE(cell.leds.empty());
        EXPECT_EQ(cell.inWorkArea, 0);
    }
    EXPECT_NE(Shown(1, 1, {40, 40}), kRedLamp.rgb()) << "no lamp left on the page";
    EXPECT_TRUE(panel->IsDocumentOpen());
    EXPECT_EQ(bus.changed, told + 1);
    EXPECT_EQ(panel->ModulePath(), Path("m.MDR")) << "only a new layout takes the file's path";
}

// Covers a layout that came from a file. There is no cell design behind it then, so the question
// has to depend on the layout itself.
TEST_F(CellDesignCommandTest, AnOpenedLayoutIsAskedForBeforeTheCellIsDesignedAnew)
{
    ASSERT_EQ(panel->LayoutCommand(ModuleDesignPanelDlg::kDesignCells), 0);
    ASSERT_EQ(panel->SaveToFile(Path("m.MDR")), 0);
    const std::wstring path = Path("m.MDR").toStdWString();
    prompts->answers = {ScriptedPrompts::Answer::No};  // do not save the design first
    ASSERT_EQ(panel->Open(path.c_str()), 0);
    ASSERT_EQ(panel->Document().layout.cells.at(0).leds.size(), 2u);
    EXPECT_EQ(panel->CellDesign(), nullptr) << "the cell design went with the module replaced";
    panel->ShowPage(ModuleDesignPanelDlg::Page::Layout);
    // Opening the file may have asked something as well. Clearing the list here makes the
    // comparison below count the layout questions alone.
    prompts->asked.clear();

    prompts->answers = {ScriptedPrompts::Answer::No};
    EXPECT_EQ(panel->LayoutCommand(ModuleDesignPanelDlg::kDesignCells), -1);
    EXPECT_EQ(panel->Document().layout.cells.at(0).leds.size(), 2u);
    EXPECT_EQ(panel->CellDesign(), nullptr);
    EXPECT_EQ(designerRuns, 1);

    prompts->answers = {ScriptedPrompts::Answer::Yes};
    // This time the user adds just the green lamp, so one LED of colour 1 on a point proves that
    // the new cell replaced the opened layout of two.
    designCell = [](CCellDesignCtrl& dialog) {
        dialog.LampList(1)->setCurrentText(QStringLiteral("green.png"));
        dialog.AddButton(1)->click();
        dialog.OkButton()->click();
    };
    ASSERT_EQ(panel->LayoutCommand(ModuleDesignPanelDlg::kDesignCells), 0);
    EXPECT_EQ(prompts->asked, (QStringList{kLayoutExists, kLayoutExists})) << "one question each time";
    ASSERT_EQ(panel->Document().layout.cells.at(4).leds.size(), 1u);
    EXPECT_EQ(panel->Document().layout.cells[4].leds[0].colour, 1);
    EXPECT_TRUE(panel->ModulePath().isEmpty());
}

// Takes the way through the toolbar: the click has to reach the same command that the other tests
// call directly.
TEST_F(CellDesignCommandTest, TheDesignCellsButtonOfTheLayoutPageRunsTheCellDesigner)
{
    ModuleDesignToolbar toolbar;
    panel->AttachToolbar(&toolbar);
    panel->ShowPage(ModuleDesignPanelDlg::Page::Layout);
    CGdipButton* button = toolbar.Button(ModuleDesignPanelDlg::kDesignCells);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled()) << "a defined module on the layout page";
    toolbar.Click(ModuleDesignPanelDlg::kDesignCells);
    EXPECT_EQ(designerRuns, 1);
    ASSERT_EQ(panel->Document().layout.cells.size(), 6u);
    EXPECT_EQ(panel->Document().layout.cells.at(0).leds.size(), 2u) << "the cell laid on the module";
}

TEST_F(CellDesignCommandTest, TheWalkingPointStripsOptionsButtonEditsTheHubAddressOfTheLaidOutModule)
{
    QAbstractButton* options = panel->WalkPointStrip()->Button(CIEPToolbar::kOptions);
    ASSERT_NE(options, nullptr);
    ASSERT_EQ(panel->LayoutCommand(ModuleDesignPanelDlg::kDesignCells), 0);
    // The script picks 7 and then cancels. The first opening therefore notes 0 and the second 7,
    // which shows that the choice is stored when it is made and not when the dialog is accepted.
    hubPick = 7;
    options->click();
    options->click();
    EXPECT_EQ(hubShown, (std::vector<int>{0, 7})) << "the second opening shows the address chosen first";
    EXPECT_EQ(panel->LayoutView()->HubPlugAddress(), 7) << "kept although the dialog was cancelled";
}

// Here the result is a number of LEDs rather than a success code: 2 for the cell with two lamps
// and 0 for an empty one. Whether a question comes first depends on the cell already holding LEDs.
TEST_F(CellDesignCommandTest, TheWizardEditsTheCellAndIsToldItsLedPositions)
{
    EXPECT_EQ(panel->OnNotify(ModuleDesignPanelDlg::kEditCellDesign, 0, 0), 2) << "two LEDs outside a group";
    EXPECT_TRUE(prompts->asked.isEmpty()) << "a new cell is designed without a question";
    EXPECT_EQ(designerRuns, 1);

    prompts->answers = {ScriptedPrompts::Answer::No};
    // No still answers 2, the count of the cell that was kept, so the caller cannot tell a refusal
    // from a finished edit by the result.
    EXPECT_EQ(panel->OnNotify(ModuleDesignPanelDlg::kEditCellDesign, 0, 0), 2);
    EXPECT_EQ(prompts->asked, QStringList{kCellExists});
    EXPECT_EQ(designerRuns, 1) << "No keeps the cell without opening the designer";

    prompts->answers = {ScriptedPrompts::Answer::Yes};
    designCell = [](CCellDesignCtrl& dialog) { dialog.ExitButton()->click(); };
    // After Yes the designer opens on an empty cell and Exit leaves it so. The next call therefore
    // finds nothing to protect and asks nothing.
    EXPECT_EQ(panel->OnNotify(ModuleDesignPanelDlg::kEditCellDesign, 0, 0), 0) << "Exit empties the cell";
    EXPECT_EQ(designerRuns, 2);
    EXPECT_EQ(panel->OnNotify(ModuleDesignPanelDlg::kEditCellDesign, 0, 0), 0)
        << "an empty cell is opened again without a question";
    EXPECT_EQ(prompts->asked.size(), 2);
    EXPECT_EQ(designerRuns, 3);

    // A new module starts without a cell: nothing to ask about.
    designCell = {};
    prompts->answers = {ScriptedPrompts::Answer::No};  // do not save the old one
    ASSERT_EQ(panel->New(), 0);
    EXPECT_EQ(panel->CellDesign(), nullptr);
    prompts->asked.clear();
    // No button is pressed in the designer in this round, so the cell stays empty and the count is
    // 0.
    EXPECT_EQ(panel->OnNotify(ModuleDesignPanelDlg::kEditCellDesign, 0, 0), 0);
    EXPECT_TRUE(prompts->asked.isEmpty());
}

}  // namespace
