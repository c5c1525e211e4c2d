// The cell designer as a user meets it, offscreen: the lamp lists from the lamp
// library plug-in, the cell image (the default picture with its red frame, a lamp's
// picture where it was put, the selection frame, the yellow labels), the mouse and
// the keys on the cell, the messages, the cell picture a user chooses, OK and Exit,
// and the LED layout's tile after the design was handed over.

#include "Nimrelle/CNimrelleImpl.h"
#include "support/ScriptedPrompts.h"
#include "Tesmara/cell/CellCanvas.h"
#include "Tesmara/cell/CCellDesignCtrl.h"
#include "Tesmara/cell/CellLayoutAdaptor.h"
#include "Tesmara/cell/LampLibraryQuery.h"
#include "Tesmara/layout/LayoutPainter.h"
#include "Tesmara/ui/ModuleServices.h"
#include "common/SupportHelpers.h"
#include "support/InProcessHost.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

using namespace tesmara;
using testsupport::ScriptedPrompts;

namespace {

// The lamp's red, 200, is kept apart from the 255 of the selection frame, so that a pixel of a
// lamp cannot be taken for a pixel of its frame.
const QColor kRedLamp(200, 0, 0);
const QColor kGreenLamp(0, 180, 0);
const QColor kDefaultPicture(32, 48, 64);
const QColor kChosenPicture(90, 60, 30);
const QRgb kFrame = qRgb(255, 0, 0);

// Writes one lamp entry. Lengths are in tenths of a millimetre, so 20 and 40 appear in the dialog
// as 2.0 and 4.0 mm, and rgb is the colour number that decides in which of the dialog's lamp lists
// the entry appears.
std::string Light(const std::string& file, int xLen, int yLen, int rgb)
{
    return "<light><FileName>" + file + "</FileName><XLen>" + std::to_string(xLen) + "</XLen><YLen>" +
           std::to_string(yLen) + "</YLen><RGBType>" + std::to_string(rgb) +
           "</RGBType><AttachComment></AttachComment><ControlAttribute>3</ControlAttribute></light>";
}

// Sets up a lamp library, lamp pictures and background pictures in a folder of its own and a cell
// model on top of them. Each test opens its own dialog on that model, so the model can be looked
// at after a dialog is gone.
class CellDesignDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::path(testing::TempDir()) / "celldialog-XXXXXX").string();
        root = mkdtemp(pattern.data());
        std::filesystem::create_directories(root / "lamps");
        Solid(kRedLamp).save(Path("lamps/red.png"));
        Solid(kGreenLamp).save(Path("lamps/green.png"));
        Solid(kDefaultPicture).save(Path("default.png"));
        Solid(kChosenPicture).save(Path("chosen.bmp"));
        // It has the name of a picture but holds text, so it can be opened but not decoded.
        std::ofstream(root / "notapicture.bmp") << "text";
        // The third lamp is in the library but no picture is made for it. It shows up in the list
        // of colour 2, and only adding it brings the message about the file.
        std::ofstream(root / "lightlibconfig.xml")
            << "<?xml version=\"1.0\" encoding=\"utf-8\" ?><main>" + Light("red.png", 30, 30, 0) +
                   Light("green.png", 20, 40, 1) + Light("missing.png", 30, 30, 2) + "</main>";
        host.Load(new nimrelle::CNimrelleImpl((root / "lightlibconfig.xml").wstring()));
        SetHost(&host);
        // The host is set before the model is made, because the model is handed QueryLampLibrary
        // as its way to the lamps.
        model = std::make_unique<CellModel>(QueryLampLibrary, root / "lamps", root / "default.png");
    }
    void TearDown() override
    {
        SetHost(nullptr);
        host.ReleaseAll();
        SetPluginHost(nullptr);
        std::filesystem::remove_all(root);
    }
    static QImage Solid(QColor colour)
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }
    QString Path(const char* name) const { return QString::fromStdString((root / name).string()); }

    // Unlike a plain click helper, this one can send the parts of a drag separately: a move keeps
    // the left button held, and a release reports none held. The modifiers allow a press with
    // Ctrl.
    static void Mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::KeyboardModifiers modifiers = {})
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, buttons, modifiers);
        QApplication::sendEvent(widget, &event);
    }
    // Press and release at the same point, with no move between them, select without dragging.
    static void Click(QWidget* widget, QPoint at, Qt::KeyboardModifiers modifiers = {})
    {
        Mouse(widget, QEvent::MouseButtonPress, at, modifiers);
        Mouse(widget, QEvent::MouseButtonRelease, at, modifiers);
    }
    // Chooses the lamp and presses the add button of its colour.
    static void Add(CCellDesignCtrl& dialog, int colour, const QString& name)
    {
        dialog.LampList(colour)->setCurrentText(name);
        dialog.AddButton(colour)->click();
    }
    // Counts pixels near to yellow rather than exactly yellow, since the edges of drawn text are
    // blended. None of the fixture's own colours passes: both lamps lack one of red and green.
    // QRect's right and bottom belong to the area, hence the <=, and the area must lie inside the
    // image.
    static int YellowPixels(const QImage& image, QRect area)
    {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (const QRgb c = image.pixel(x, y); qRed(c) > 180 && qGreen(c) > 180 && qBlue(c) < 100)
                    ++count;
        return count;
    }

    std::filesystem::path root;
    InProcessHost host;
    // Passed to the dialogs by the tests; it hands out the scripted paths and collects the
    // messages in told, in the order they came.
    testsupport::ScriptedPrompts prompts;
    std::unique_ptr<CellModel> model;
};

TEST_F(CellDesignDialogTest, OpensEmptyOnTheDefaultPictureWithTheLibrarysLamps)
{
    ASSERT_TRUE(model->LoadCellDesign({0, 1}));
    CCellDesignCtrl dialog(*model, prompts);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("模块最小单元设计"));
    EXPECT_TRUE(model->Leds().empty()) << "opening starts from an empty cell";
    // The cell size is kept in tenths of a millimetre: 100 is what the field shows as 10.0.
    EXPECT_EQ(model->CellSize(), 100);
    EXPECT_EQ(dialog.SizeField()->text(), QStringLiteral("10.0"));
    EXPECT_EQ(dialog.SizeField()->maxLength(), 4);
    ASSERT_EQ(dialog.LampList(0)->count(), 1);
    EXPECT_EQ(dialog.LampList(0)->itemText(0), QStringLiteral("red.png"));
    EXPECT_EQ(dialog.LampList(1)->itemText(0), QStringLiteral("green.png"));
    EXPECT_EQ(dialog.LampList(2)->itemText(0), QStringLiteral("missing.png"));
    EXPECT_EQ(InProcessHost::LiveRecordsets(), 0) << "each walk of the library releases it";

    const QImage& image = dialog.Canvas()->Image();
    ASSERT_EQ(image.size(), QSize(256, 256));
    EXPECT_EQ(image.pixel(128, 128), kDefaultPicture.rgb()) << "the default picture fills the cell";
    // With a frame two pixels wide on a cell of 256, columns 0 and 1 and columns 254 and 255 are
    // red. The points at x = 1 and x = 254 are the innermost ones on either side, and (5, 5) is
    // already within the picture.
    EXPECT_EQ(image.pixel(1, 128), kFrame) << "the red frame of the selected background";
    EXPECT_EQ(image.pixel(254, 200), kFrame);
    EXPECT_EQ(image.pixel(5, 5), kDefaultPicture.rgb()) << "the frame is two pixels wide";
    EXPECT_EQ(dialog.TotalField()->text(), QStringLiteral("0"));

    // Choosing an entry is what fills the size label; the library's 20 and 40 become 2.0 and 4.0
    // mm.
    dialog.LampList(1)->setCurrentIndex(0);
    EXPECT_EQ(dialog.LampSizeLabel(1)->text(), QStringLiteral("灯大小信息：宽度 2.0(mm) ，高度 4.0(mm)"));
}

TEST_F(CellDesignDialogTest, WithoutDefaultPictureTheCellIsTheGreyRoundedSquare)
{
    // This file does not exist, so the model has no picture to fall back on.
    CellModel bare(QueryLampLibrary, root / "lamps", root / "nothing.bmp");
    CCellDesignCtrl dialog(bare, prompts);
    const QImage& image = dialog.Canvas()->Image();
    EXPECT_EQ(image.pixel(128, 128), CellPainter::kCellColour.rgb());
    EXPECT_EQ(image.pixel(1, 128), CellPainter::kCellColour.rgb()) << "no frame without a picture";
    // The corner pixel lies outside the rounded square, so the window's own colour shows through
    // there.
    EXPECT_EQ(image.pixel(0, 0), dialog.palette().color(QPalette::Window).rgb()) << "the rounded corner";
}

// Follows one lamp through adding, selecting, dragging, arrow keys and a change of cell size,
// checking the model's numbers and the drawn pixels side by side.
TEST_F(CellDesignDialogTest, ALampIsAddedSelectedMovedAndResizedAsTheUserSeesIt)
{
    CCellDesignCtrl dialog(*model, prompts);
    dialog.show();
    Add(dialog, 0, QStringLiteral("red.png"));
    ASSERT_EQ(model->Leds().size(), 1u);
    const QImage* image = &dialog.Canvas()->Image();
    // The width is 30 / 100 of 256 pixels, which is 76.8 and is cut to 76. So x = 40 is on the
    // lamp and x = 80 is past its edge.
    EXPECT_EQ(image->pixel(40, 40), kRedLamp.rgb()) << "a 3 mm lamp in a 10 mm cell: 76 pixels from the corner";
    EXPECT_EQ(image->pixel(1, 40), kRedLamp.rgb()) << "added unselected";
    EXPECT_EQ(image->pixel(80, 40), kDefaultPicture.rgb());
    EXPECT_EQ(dialog.TotalField()->text(), QStringLiteral("1"));

    // The same pixel (1, 40) was lamp red before the click and is frame red after it, so the
    // change comes from the selection.
    Click(dialog.Canvas(), {40, 40});
    EXPECT_EQ(dialog.Canvas()->Image().pixel(1, 40), kFrame) << "the selection frame";
    EXPECT_EQ(dialog.LedSizeField()->text(), QStringLiteral("3.0 * 3.0 (mm)"));
    EXPECT_EQ(dialog.LedPixelsField()->text(), QStringLiteral("76 * 76 (pix)"));
    EXPECT_EQ(dialog.LedPlaceField()->text(), QStringLiteral("(0 , 0)"));

    // A drag, then the arrow keys on the cell (and on a button: the keys move the LED
    // wherever the focus is).
    Mouse(dialog.Canvas(), QEvent::MouseButtonPress, {40, 40});
    // The pointer moves by (100, 50), and the lamp follows by the same amount from (0, 0). It then
    // covers 100 to 175 across, which holds x = 140 but no longer x = 40.
    Mouse(dialog.Canvas(), QEvent::MouseMove, {140, 90});
    Mouse(dialog.Canvas(), QEvent::MouseButtonRelease, {140, 90});
    EXPECT_EQ(std::make_pair(int(model->Leds()[0].x), int(model->Leds()[0].y)), std::make_pair(100, 50));
    QTest::keyClick(dialog.Canvas(), Qt::Key_Right);
    QTest::keyClick(dialog.MergeButton(), Qt::Key_Down);
    EXPECT_EQ(std::make_pair(int(model->Leds()[0].x), int(model->Leds()[0].y)), std::make_pair(101, 51));
    EXPECT_EQ(dialog.LedPlaceField()->text(), QStringLiteral("(101 , 51)"));
    // The address of the image is taken anew after the moves, so the checks do not rely on the one
    // from before.
    image = &dialog.Canvas()->Image();
    EXPECT_EQ(image->pixel(140, 90), kRedLamp.rgb());
    EXPECT_EQ(image->pixel(40, 40), kDefaultPicture.rgb()) << "nothing left where it was";

    dialog.SizeField()->setText(QStringLiteral("5.0"));
    // In a cell of 50 tenths the lamp takes 30 / 50 of 256, 153 pixels after cutting. Its place
    // stays (101, 51), so it reaches to 253 across and 203 down and holds (240, 190).
    EXPECT_EQ(model->Leds()[0].pixelWidth, 153);
    EXPECT_EQ(dialog.Canvas()->Image().pixel(240, 190), kRedLamp.rgb()) << "twice as large in a 5 mm cell";
    dialog.SizeField()->setText(QStringLiteral("0.5"));
    // 0.5 mm is below the allowed range, so the last good size, 5.0 mm, is kept and the user gets
    // the message.
    EXPECT_EQ(model->CellSize(), 50);
    EXPECT_EQ(prompts.told, QStringList{QStringLiteral("Cell Size in 1.0~100.0(mm)")});
}

// Presses the buttons one after another with nothing suitable to work on. Each gives one message,
// and the list below checks both the wording and the order.
TEST_F(CellDesignDialogTest, MessagesNameWhatIsWrongAndChangeNothing)
{
    CCellDesignCtrl dialog(*model, prompts);
    // No lamp has been chosen yet at this point, so this has to stay before any choice in the
    // lists.
    dialog.AddButton(0)->click();
    Add(dialog, 2, QStringLiteral("missing.png"));
    dialog.DeleteButton()->click();
    dialog.MergeButton()->click();
    dialog.SeparateButton()->click();
    // The dialog has to be on show before OK is pressed; otherwise its being visible at the end
    // would prove nothing.
    dialog.show();
    dialog.OkButton()->click();
    const QString missing = QString::fromStdString((root / "lamps" / "missing.png").string());
    // The texts are compared exactly as the dialog gives them, spelling included.
    EXPECT_EQ(prompts.told, (QStringList{QStringLiteral("please choose a light."), missing + "\" does not exist.",
                                         QStringLiteral("Please select a LED."),
                                         QStringLiteral("Parallel LED is than the sum of the one."),
                                         QStringLiteral("Paiallel LED is than the sum of the zero."),
                                         QStringLiteral("Invalid The first of Cell.")}));
    EXPECT_TRUE(model->Leds().empty());
    EXPECT_TRUE(dialog.isVisible()) << "OK on an empty cell keeps the designer open";
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

TEST_F(CellDesignDialogTest, GroupsAndLabelsShowOnTheCell)
{
    CCellDesignCtrl dialog(*model, prompts);
    dialog.show();
    dialog.SizeField()->setText(QStringLiteral("50.0"));  // 15-pixel lamps
    Add(dialog, 0, QStringLiteral("red.png"));
    // The first red lamp is dragged away before the second is added, because new lamps start at
    // (0, 0) and the two would otherwise lie on top of each other.
    Mouse(dialog.Canvas(), QEvent::MouseButtonPress, {5, 5});
    Mouse(dialog.Canvas(), QEvent::MouseMove, {105, 5});
    Mouse(dialog.Canvas(), QEvent::MouseButtonRelease, {105, 5});
    Add(dialog, 0, QStringLiteral("red.png"));
    Add(dialog, 1, QStringLiteral("green.png"));  // 10 x 20 pixels
    // Reds at (100, 0) and (0, 0), the green at (0, 0) over the second red: a press
    // takes the first LED in the list under it, the second red.
    Click(dialog.Canvas(), {5, 5});
    // Ctrl adds to the selection instead of replacing it, and merging needs at least two LEDs.
    Click(dialog.Canvas(), {105, 5}, Qt::ControlModifier);
    ASSERT_EQ(model->SelectedCount(), 2u);
    dialog.MergeButton()->click();
    EXPECT_TRUE(prompts.told.isEmpty()) << prompts.told.join('|').toStdString();
    std::vector<uint16_t> groups;
    for (const CellLedRecord& led : model->Leds())
        groups.push_back(led.group);
    // The list follows the order of adding: both reds got group 1, and the green one, not
    // selected, keeps 0 for no group.
    EXPECT_EQ(groups, (std::vector<uint16_t>{1, 1, 0}));

    const QRect firstLabel(100, 0, 15, 12);
    // Measured before the labels are switched on, so the yellow found afterwards must come from
    // them.
    EXPECT_EQ(YellowPixels(dialog.Canvas()->Image(), firstLabel), 0);
    dialog.InfoButton()->click();
    EXPECT_EQ(dialog.InfoButton()->text(), QStringLiteral("隐藏灯信息"));
    EXPECT_GT(YellowPixels(dialog.Canvas()->Image(), firstLabel), 0) << "the label lies on the LED";
    // The area runs from 30 to 89 both ways. The lamps lie at 0 to 14 and at 100 to 114 across, so
    // none of them touches it.
    EXPECT_EQ(YellowPixels(dialog.Canvas()->Image(), QRect(30, 30, 60, 60)), 0) << "and nowhere else";
    dialog.InfoButton()->click();
    EXPECT_EQ(dialog.InfoButton()->text(), QStringLiteral("显示灯信息"));
    EXPECT_EQ(YellowPixels(dialog.Canvas()->Image(), firstLabel), 0);
}

TEST_F(CellDesignDialogTest, TheChosenPictureReplacesTheDefaultOneOnlyWhenItDecodes)
{
    CCellDesignCtrl dialog(*model, prompts);
    // Each press of the browse button uses up one path, in this order: a file that does not
    // decode, one that does not exist and a real picture.
    prompts.paths = {Path("notapicture.bmp"), Path("nosuchfile.bmp"), Path("chosen.bmp")};
    dialog.BrowseButton()->click();
    dialog.BrowseButton()->click();
    EXPECT_EQ(prompts.told, (QStringList{QStringLiteral("open failed"), QStringLiteral("open failed")}));
    // The default picture goes by this name in the model even though the fixture gave it the file
    // default.png.
    EXPECT_EQ(model->Background().fileName, L"moduledesign_bkground.bmp") << "a failed choice keeps the picture";
    dialog.BrowseButton()->click();
    EXPECT_EQ(model->Background().fileName, L"chosen.bmp");
    std::ifstream chosen(root / "chosen.bmp", std::ios::binary);
    // The model keeps the file's bytes as they are and not a picture encoded again, so the file is
    // read in binary mode for the comparison.
    EXPECT_EQ(model->Background().bytes, std::string(std::istreambuf_iterator<char>(chosen), {}));
    const QImage& image = dialog.Canvas()->Image();
    EXPECT_EQ(image.pixel(128, 128), kChosenPicture.rgb());
    EXPECT_EQ(image.pixel(1, 128), kChosenPicture.rgb()) << "drawn on the plain background";
    Add(dialog, 0, QStringLiteral("red.png"));
    EXPECT_EQ(dialog.Canvas()->Image().pixel(1, 128), kFrame) << "then again with the frame, now 4 pixels wide";
    EXPECT_EQ(dialog.Canvas()->Image().pixel(200, 1), kFrame);
}

// First an accepted design is carried into a module layout and its painted tile; then the same
// model is opened again and left with Exit.
TEST_F(CellDesignDialogTest, OkHandsTheDesignToTheLayoutExitDiscardsIt)
{
    {
        CCellDesignCtrl dialog(*model, prompts);
        dialog.show();
        Add(dialog, 1, QStringLiteral("green.png"));  // 51 x 102 pixels at (0, 0)
        Add(dialog, 0, QStringLiteral("red.png"));
        // Both lamps start at (0, 0). The point (60, 10) is past the green one, 51 wide, but still
        // on the red one, 76 wide, so the click selects the red lamp although the green was added
        // first.
        Click(dialog.Canvas(), {60, 10});
        Mouse(dialog.Canvas(), QEvent::MouseButtonPress, {60, 10});
        // A pointer move by (100, 140) takes the red lamp to (100, 140).
        Mouse(dialog.Canvas(), QEvent::MouseMove, {160, 150});
        Mouse(dialog.Canvas(), QEvent::MouseButtonRelease, {160, 150});
        dialog.OkButton()->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(dialog.isVisible());
    }
    ASSERT_EQ(model->Leds().size(), 2u) << "the design outlives the dialog";
    // In spite of its name, the count is 2 for this cell of two LEDs that belong to no group.
    EXPECT_EQ(model->CountInvalidCells(), 2u);

    ModuleLayoutData layout;
    CellLayoutAdaptor::Apply(*model, layout, 2, 2);
    LayoutPainter painter(layout);
    // The tiles are built here from the layout as Apply left it, before one of them is read.
    painter.RebuildTiles();
    const QImage& tile = painter.Tile(1);
    EXPECT_EQ(tile.pixel(5, 5), kGreenLamp.rgb()) << "the green lamp in the tile's top left corner";
    EXPECT_EQ(tile.pixel(10, 20), kGreenLamp.rgb()) << "51 x 102 design pixels are 12 x 25 in the tile";
    // A quarter of the design size puts the red lamp at (25, 35) with a side of 19, so it covers
    // 25 to 43 across and 35 to 53 down and holds (40, 50).
    EXPECT_EQ(tile.pixel(40, 50), kRedLamp.rgb()) << "the red lamp at (100, 140) / 4";
    EXPECT_EQ(tile.pixel(60, 5), kDefaultPicture.rgb()) << "the cell picture beneath";

    CCellDesignCtrl again(*model, prompts);
    again.show();
    Add(again, 0, QStringLiteral("red.png"));
    again.ExitButton()->click();
    EXPECT_EQ(again.result(), QDialog::Rejected);
    EXPECT_TRUE(model->Leds().empty()) << "Exit discards the design";
    // Exit must also empty the model's cache, not just its list of LEDs.
    EXPECT_TRUE(model->Cache().empty());
}

// The keys are tied to the designer being the active window, so the test waits for that before it
// expects them to be registered.
TEST_F(CellDesignDialogTest, HotKeysCopyPasteAndShowLabelsWhileTheDesignerIsInFront)
{
    CCellDesignCtrl dialog(*model, prompts);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // Called directly, so that the registration checked next does not depend on when the dialog
    // would look by itself.
    dialog.CheckHotKeys();
    ASSERT_TRUE(dialog.HotKeys().Registered());

    dialog.SizeField()->setText(QStringLiteral("50.0"));
    Add(dialog, 0, QStringLiteral("red.png"));
    dialog.Canvas()->setFocus();
    // Copied while the cell holds just the red lamp. The two greens added afterwards are what the
    // paste has to remove again, leaving one LED of colour 0.
    QTest::keyClick(dialog.Canvas(), Qt::Key_C, Qt::ControlModifier);
    Add(dialog, 1, QStringLiteral("green.png"));
    Add(dialog, 1, QStringLiteral("green.png"));
    ASSERT_EQ(model->Leds().size(), 3u);
    QTest::keyClick(dialog.Canvas(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(model->Leds().size(), 1u) << "paste replaces the cell by the copied one";
    EXPECT_EQ(model->Leds()[0].colourType, 0);
    EXPECT_EQ(dialog.TotalField()->text(), QStringLiteral("1"));

    QTest::keyClick(dialog.Canvas(), Qt::Key_F4);
    EXPECT_TRUE(model->LabelsShown());
    EXPECT_EQ(dialog.InfoButton()->text(), QStringLiteral("显示灯信息")) << "F4 leaves the button's name";
    // At a cell size of 50 mm the lamp is 15 pixels wide, so this area at (0, 0) is where its
    // label must appear.
    EXPECT_GT(YellowPixels(dialog.Canvas()->Image(), QRect(0, 0, 15, 12)), 0);
}

}  // namespace
