/*
 * Tests the colour picker from the inside out: first the palette's arithmetic on indexes, pixels
 * and positions, then the session that turns mouse moves into a current colour, and last the
 * button that opens the palette and announces the result. The picker reads screen pixels and asks
 * for a colour through static hooks, which the fixture and the tests replace, so neither the real
 * desktop nor a dialog is involved. ColorApplied is posted, so a test has to let the event loop
 * run before it counts.
 */
#include "Dunmoray/views/ColorPaletteWindow.h"
#include "Dunmoray/views/ColorPicker.h"

#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <vector>

using namespace dunmoray;

namespace {

struct SwatchCase {
    int index;
    COLORREF color;
    const char* name;
};

// An index is row * 19 + column, over 12 rows. Column 0 is the grey ramp, falling by about 23.2 a
// row. Columns 1 to 18 hold the web colours in two bands of six rows: blue grows by 51 per row,
// green per column, red every six columns, and the second band adds 153 to red. Index 18 + 19 * 5
// thus has red 102, green 255 and blue 255.
TEST(ColorPaletteTest, SwatchColours)
{
    const SwatchCase cases[] = {
        {0, RGB(255, 255, 255), "grey ramp top"},
        {19, RGB(232, 232, 232), "grey ramp second row"},
        {19 * 10, RGB(23, 23, 23), "grey ramp eleventh row"},
        {19 * 11, RGB(0, 0, 0), "grey ramp bottom"},
        {1, RGB(0, 0, 0), "first web colour"},
        {1 + 19, RGB(0, 0, 51), "blue steps fastest down the column"},
        {1 + 19 * 5, RGB(0, 0, 255), "column 1 ends with full blue"},
        {2, RGB(0, 51, 0), "column 2 starts with the next green"},
        {7, RGB(51, 0, 0), "column 7 starts with the next red"},
        {18 + 19 * 5, RGB(102, 255, 255), "last colour of the first band"},
        {1 + 19 * 6, RGB(153, 0, 0), "the second band starts at red 153"},
        {18 + 19 * 11, RGB(255, 255, 255), "last swatch"},
        {228, RGB(0, 0, 0), "past the swatches"},
    };
    for (const SwatchCase& c : cases)
        EXPECT_EQ(ColorPalette::SwatchColor(c.index), c.color) << c.name;

    // The 216 web colours each appear exactly once.
    std::vector<int> seen(216, 0);
    for (int i = 0; i < 228; ++i) {
        // Skips the grey column, which leaves 228 - 12 = 216 swatches for the 216 colours.
        if (i % 19 == 0)
            continue;
        const COLORREF c = ColorPalette::SwatchColor(i);
        // Each channel is a multiple of 51, so dividing gives a digit from 0 to 5 and the three
        // form a base 6 number: (102, 255, 255) becomes 2 * 36 + 5 * 6 + 5 = 107.
        ++seen[GetRValue(c) / 51 * 36 + GetGValue(c) / 51 * 6 + GetBValue(c) / 51];
    }
    for (int k = 0; k < 216; ++k)
        EXPECT_EQ(seen[k], 1) << "web colour " << k;
}

// Swatches repeat every 10 pixels: nine of colour, then one of grid line. Point (185, 115) is
// column 18, row 11 and so index 227. From y 120 on the strip begins, which has no index.
TEST(ColorPaletteTest, HitTestSkipsTheRealGridLines)
{
    struct HitCase {
        int x, y, index;
        const char* name;
    } cases[] = {
        {0, 0, 0, "first pixel of the first swatch"},
        {8, 8, 0, "last pixel of the first swatch"},
        {9, 4, -1, "vertical grid line at x 9"},
        {4, 9, -1, "horizontal grid line at y 9"},
        {10, 0, 1, "first pixel column of swatch 1 is a swatch"},
        {0, 10, 19, "first pixel row of the second row is a swatch"},
        {185, 115, 18 + 19 * 11, "last swatch"},
        {189, 50, -1, "line after the last column"},
        {190, 50, -1, "right of the swatches"},
        {50, 120, -1, "the strip"},
        {-1, 5, -1, "left of the palette"},
    };
    for (const HitCase& c : cases)
        EXPECT_EQ(ColorPalette::HitIndex(c.x, c.y), c.index) << c.name;
}

// The palette measures 191 by 151. A button at x 1000 would need 1191 pixels of a 1024 wide
// screen, so the palette moves to 833. At the bottom 719 + 151 exceeds 768, and the palette goes
// to 569, ending level with the button's lower edge.
TEST(ColorPaletteTest, PlacementStaysInsideTheScreen)
{
    struct PlaceCase {
        RECT button;
        LONG x, y;
        const char* name;
    } cases[] = {
        {{100, 100, 140, 120}, 100, 119, "below the button, one pixel up"},
        {{1000, 100, 1020, 120}, 1024 - 191, 119, "moved left at the right edge"},
        {{-30, 100, 0, 120}, 0, 119, "never left of 0"},
        {{100, 700, 140, 720}, 100, 720 - 151, "above the button at the bottom edge"},
    };
    for (const PlaceCase& c : cases) {
        const POINT at = ColorPalette::Placement(c.button, 1024, 768);
        EXPECT_EQ(at.x, c.x) << c.name;
        EXPECT_EQ(at.y, c.y) << c.name;
    }
}

TEST(ColorPaletteTest, HexText)
{
    // A COLORREF keeps red in its lowest byte, so printing the number as it stands would swap red
    // and blue. The 0F also shows that each channel takes two digits.
    EXPECT_EQ(ColorPalette::HexText(RGB(0x12, 0xAB, 0x0F)), L"#12AB0F");
    EXPECT_EQ(ColorPalette::HexText(RGB(0, 0, 0)), L"#000000");
}

TEST(ColorPaletteSessionTest, MovesChooseTheColour)
{
    const COLORREF opening = RGB(1, 2, 3);
    const COLORREF desktop = RGB(10, 20, 30);
    ColorPaletteSession s(opening);
    // Moves take the screen point, the point within the palette and the pixel under the mouse. The
    // palette's corner is at (100, 200) here, so screen (115, 215) is palette (15, 15).
    s.Press({105, 205});

    // Over swatch 20 (column 1, row 1), then onto a grid line: the colour stays.
    s.Move({115, 215}, {15, 15}, 0);
    EXPECT_EQ(s.HotIndex(), 20);
    EXPECT_EQ(s.Current(), ColorPalette::SwatchColor(20));
    s.Move({119, 215}, {19, 15}, 0);
    EXPECT_EQ(s.HotIndex(), -1);
    EXPECT_EQ(s.Current(), ColorPalette::SwatchColor(20));
    EXPECT_EQ(s.Release({119, 215}), ColorPalette::SwatchColor(20));

    // The strip returns to the colour at opening; outside, the eyedropper.
    s.Move({150, 330}, {50, 130}, 0);
    EXPECT_EQ(s.Current(), opening);
    // The third argument counts only outside the palette; the moves above pass 0 and never take it
    // as the colour.
    s.Move({900, 900}, {800, 700}, desktop);
    EXPECT_EQ(s.Current(), desktop);
    EXPECT_EQ(s.Release({900, 900}), desktop);
    EXPECT_TRUE(s.Moved());
}

class ColorPickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CColorPicker::SetPixelReader([](const QPoint&) { return RGB(10, 20, 30); });
    }
    void TearDown() override
    {
        // Both hooks are static and would outlast the test, and one dialog hook holds references
        // to a test's local variables.
        CColorPicker::SetPixelReader({});
        CColorPicker::SetColorDialog({});
    }

    // Counts the ColorApplied signals after the posted ones are delivered.
    int Applied()
    {
        QApplication::processEvents();
        return applied;
    }

    void Watch(CColorPicker& picker)
    {
        // The connection lasts as long as the picker. Pickers are locals of the test body, so they
        // are gone before the fixture whose counters the lambda changes.
        QObject::connect(&picker, &CColorPicker::ColorApplied, [this](int id) {
            ++applied;
            lastId = id;
        });
    }

    int applied = 0;
    int lastId = -1;
};

TEST_F(ColorPickerTest, ApplyColorPostsTheCommandAndSetsTheBuddy)
{
    // Declared before its child, the parent is destroyed after it. In the other order Qt would
    // delete a child that lives on the stack.
    QWidget parent;
    QLineEdit buddy(&parent);
    CColorPicker picker(&parent, 16042);
    picker.SetBuddy(&buddy);
    Watch(picker);

    picker.ApplyColor(RGB(0xFF, 0x80, 0x00));
    EXPECT_EQ(applied, 0) << "posted, not sent";
    EXPECT_EQ(Applied(), 1);
    EXPECT_EQ(lastId, 16042);
    EXPECT_EQ(picker.GetColor(), RGB(0xFF, 0x80, 0x00));
    EXPECT_EQ(buddy.text(), QStringLiteral("#FF8000"));
}

TEST_F(ColorPickerTest, PaletteChoiceAppliesOnlyAChangedColour)
{
    QWidget parent;
    parent.resize(200, 100);
    CColorPicker picker(&parent, 7);
    picker.setGeometry(10, 10, 40, 20);
    parent.show();
    picker.ApplyColor(RGB(0, 0, 51));
    Watch(picker);
    Applied();
    // The first ApplyColor has posted a signal of its own; it is delivered and then taken out of
    // the count.
    applied = 0;

    // Choosing the colour it already has only repaints.
    picker.OpenPalette(picker.mapToGlobal(QPoint(5, 5)));
    ASSERT_TRUE(picker.IsPaletteOpen());
    ColorPaletteWindow* palette = picker.Palette();
    palette->MoveTo(palette->mapToGlobal(QPoint(15, 15)));  // swatch 20 = (0, 0, 51)
    palette->ReleaseAt(palette->mapToGlobal(QPoint(15, 15)));
    EXPECT_FALSE(picker.IsPaletteOpen());
    EXPECT_EQ(Applied(), 0);

    // Dragging out onto the desktop picks the pixel there.
    picker.OpenPalette(picker.mapToGlobal(QPoint(5, 5)));
    // The palette is fetched again after each opening, since the earlier pointer belongs to a
    // palette that has been closed.
    palette = picker.Palette();
    // Point (600, 400) is far outside the 191 by 151 palette, so the colour comes from the
    // fixture's pixel reader.
    palette->MoveTo(palette->mapToGlobal(QPoint(600, 400)));
    palette->ReleaseAt(palette->mapToGlobal(QPoint(600, 400)));
    EXPECT_EQ(Applied(), 1);
    EXPECT_EQ(picker.GetColor(), RGB(10, 20, 30));
}

TEST_F(ColorPickerTest, SmallButtonOpensTheColourDialog)
{
    QWidget parent;
    CColorPicker picker(&parent, 3);
    Watch(picker);
    // Differs from RGB(1, 1, 1), which is 0x010101, so the check below passes only if the dialog
    // hook was really called with the picker's colour.
    COLORREF offered = 1;
    CColorPicker::SetColorDialog([&](COLORREF initial, COLORREF& chosen) {
        offered = initial;
        chosen = RGB(9, 8, 7);
        return true;
    });
    picker.ApplyColor(RGB(1, 1, 1));
    Applied();
    applied = 0;
    picker.OpenPalette(QPoint(0, 0));
    picker.Palette()->ClickSmallButton();
    EXPECT_FALSE(picker.IsPaletteOpen());
    EXPECT_EQ(offered, RGB(1, 1, 1));
    EXPECT_EQ(picker.GetColor(), RGB(9, 8, 7));
    EXPECT_EQ(Applied(), 1);

    CColorPicker::SetColorDialog([](COLORREF, COLORREF&) { return false; });
    picker.OpenPalette(QPoint(0, 0));
    picker.Palette()->ClickSmallButton();
    EXPECT_EQ(picker.GetColor(), RGB(9, 8, 7)) << "cancel keeps the colour";
    // The counter was not reset after the accepted choice, so a total of 1 means that cancelling
    // announced nothing.
    EXPECT_EQ(Applied(), 1);
}

TEST_F(ColorPickerTest, ButtonShowsItsColour)
{
    CColorPicker picker(nullptr, 1);
    picker.resize(40, 24);
    picker.ApplyColor(RGB(200, 10, 10));
    // grab() paints the widget into an image without showing it, and the pixel tested lies well
    // inside the 40 by 24 button, clear of its border.
    const QImage image = picker.grab().toImage();
    EXPECT_EQ(image.pixelColor(20, 10), QColor(200, 10, 10));
}

}  // namespace
