// The skin images rendered once at window creation.

#include "SkinTestSupport.h"

#include "Ostrelle/skin/CaptionSkin.h"
#include "Ostrelle/skin/ToolBandSkin.h"

#include <gtest/gtest.h>

using namespace ostrelle;

namespace {

// The band behind an element, as its images copy it.
QImage BandCopy(const QImage& band, QPoint from, QSize size, QPoint to = QPoint(0, 0))
{
    // Uses RGB32 because QImage comparison takes the format into account as well as the pixels.
    // The black fill gives a defined colour to pixels the band does not cover, such as the top row
    // when `to` is (0, 1).
    QImage copy(size, QImage::Format_RGB32);
    copy.fill(Qt::black);
    QPainter p(&copy);
    p.drawImage(to, band, QRect(from, size));
    return copy;
}

}  // namespace

TEST(SkinImages, TabWidthFromTheMeasuredCaption)
{
    // The width is the measured caption rounded to whole pixels plus 28: 47.5 rounds to 48 and
    // gives 76, 47.4 rounds to 47 and gives 75, and an empty caption still gets 28.
    const struct {
        double measured;
        int width;
    } cases[] = {{47.5, 76}, {47.4, 75}, {0, 28}, {60.49, 88}};
    for (const auto& c : cases)
        EXPECT_EQ(TabButtonWidth(c.measured), c.width) << c.measured;

    FixedMeasurer measurer;
    // The two widths sit on either side of the rounding step, so the built tabs differ by one
    // pixel.
    measurer.widths = {{"Explorer", 47.5}, {"Property", 47.4}};
    FrameSkin skin;
    BuildTestSkin(skin, measurer);
    ASSERT_EQ(skin.tabButtons.size(), 3u);
    EXPECT_EQ(skin.tabButtons[0]->cx, 76);
    EXPECT_EQ(skin.tabButtons[1]->cx, 75);
    // Tabs touch: each x depends on the widths before it, so a change in rounding moves the tabs
    // that follow.
    EXPECT_EQ(skin.tabButtons[1]->x, skin.tabButtons[0]->x + 76);
}

TEST(SkinImages, TabBarAtTheCreationWidth)
{
    FixedMeasurer measurer;
    FrameSkin skin;
    // 490 is the window width at creation. The bar starts at 152 and stops 16 before the window's
    // right edge: 490 - 152 - 16 = 322.
    BuildTestSkin(skin, measurer, 490);
    EXPECT_EQ(skin.tabBar.x(), 152);
    EXPECT_EQ(skin.tabBar.width(), 322);
    EXPECT_EQ(skin.tabBar.x() + skin.tabBar.width(), 474);
    const SkinButton& screenTab = *skin.TabButton(ID_SCREEN_TAB);
    const QRect place = AnchoredRect(screenTab, 490, 390, skin.tabBar);
    // left() + width() is the first column after the tab. QRect::right() would be one less, so it
    // is not used for these sums. The bar ends at 474, and 474 - 4 = 470.
    EXPECT_EQ(place.left() + place.width(), 470) << "4 pixels before the bar's right end";
    EXPECT_EQ(skin.tabButtons[0]->x, 162);
    for (const auto& tab : skin.tabButtons) {
        EXPECT_EQ(tab->state, SKIN_DISABLED);
        EXPECT_EQ(tab->y, 31);
        EXPECT_EQ(tab->cy, 26);
    }
}

TEST(SkinImages, TabSideLinesOfTheHotAndPressedLooks)
{
    FixedMeasurer measurer;
    FrameSkin skin;
    BuildTestSkin(skin, measurer);
    const SkinButton& tab = *skin.tabButtons[0];
    for (const int index : {SKIN_HOT, SKIN_PRESSED}) {
        const QImage& image = tab.stateImages[static_cast<size_t>(index)];
        // First, middle and last row of a tab 26 high, which shows that the side lines run its
        // full height.
        for (const int row : {0, 13, 25}) {
            EXPECT_TRUE(SameColour(image.pixel(0, row), 94, 96, 99)) << index << " row " << row;
            EXPECT_TRUE(SameColour(image.pixel(1, row), 27, 28, 30)) << index << " row " << row;
            // Both sides read light then dark from left to right, so the right pair is not a
            // mirror of the left: the outermost column is light on the left and dark on the right.
            EXPECT_TRUE(SameColour(image.pixel(tab.cx - 1, row), 27, 28, 30)) << index << " row " << row;
            EXPECT_TRUE(SameColour(image.pixel(tab.cx - 2, row), 94, 96, 99)) << index << " row " << row;
        }
    }
    // The normal look has no sides: the band shows through.
    EXPECT_EQ(tab.stateImages[SKIN_NORMAL].pixel(0, 3), skin.toolBandImage.pixel(4, 8));
}

TEST(SkinImages, MinimiseHotHasTheShadowLinePressedHasNot)
{
    FixedMeasurer measurer;
    FrameSkin skin;
    BuildTestSkin(skin, measurer);
    const SkinButton& minimise = skin.minimizeButton;
    // Row 10 is the only one here that tells hot from pressed. Both have the white glyph line on
    // row 11 just below it.
    EXPECT_TRUE(SameColour(minimise.stateImages[SKIN_HOT].pixel(8, 10), 4, 5, 5));
    EXPECT_FALSE(SameColour(minimise.stateImages[SKIN_PRESSED].pixel(8, 10), 4, 5, 5));
    for (const int index : {SKIN_HOT, SKIN_PRESSED})
        EXPECT_TRUE(SameColour(minimise.stateImages[static_cast<size_t>(index)].pixel(8, 11), 255, 255, 255)) << index;
    EXPECT_TRUE(SameColour(minimise.stateImages[SKIN_NORMAL].pixel(8, 12), 185, 186, 190));
    EXPECT_TRUE(SameColour(minimise.stateImages[SKIN_DISABLED].pixel(8, 12), 128, 128, 128));
    // Restore and maximise glyphs differ, on the same band.
    EXPECT_NE(skin.restoreButton.stateImages[SKIN_NORMAL], skin.maximizeButton.stateImages[SKIN_NORMAL]);
    EXPECT_TRUE(SameColour(skin.maximizeButton.stateImages[SKIN_NORMAL].pixel(8, 4), 185, 186, 190));
}

TEST(SkinImages, ImagesFourAndFiveAreTheBandExceptForTheSoundButton)
{
    FixedMeasurer measurer;
    FrameSkin skin;
    BuildTestSkin(skin, measurer);
    // `from` is the corner of the band that is copied and `to` is where it lands in the button's
    // image. The stop button's band lands one row down.
    const struct {
        const char* name;
        const SkinButton* button;
        const QImage* band;
        QPoint from;
        QPoint to;
    } cases[] = {
        {"minimise", &skin.minimizeButton, &skin.captionBandImage, {4, 2}, {0, 0}},
        {"close", &skin.closeButton, &skin.captionBandImage, {4, 2}, {0, 0}},
        {"back", &skin.backButton, &skin.toolBandImage, {4, 5}, {0, 0}},
        {"back history", &skin.backHistoryButton, &skin.toolBandImage, {4, 15}, {0, 0}},
        {"explorer tab", skin.tabButtons[0].get(), &skin.toolBandImage, {4, 5}, {0, 0}},
        {"stop", &skin.stopButton, &skin.controlBarImage, {4, 0}, {0, 1}},
    };
    for (const auto& c : cases) {
        QImage expected = BandCopy(*c.band, c.from, QSize(c.button->cx, c.button->cy), c.to);
        if (c.button == &skin.stopButton) {
            QPainter p(&expected);
            p.fillRect(QRect(0, 0, 26, 1), QColor(98, 100, 102));
        }
        EXPECT_EQ(c.button->stateImages[4], expected) << c.name;
        EXPECT_EQ(c.button->stateImages[5], expected) << c.name;
    }
    // Play, pause, preview and play-file-info have no background and no images 4, 5.
    for (const SkinButton* button : {&skin.playButton, &skin.pauseButton, &skin.previewButton, &skin.playFileInfoButton}) {
        // The pressed image is checked too, so a button that was never built cannot pass merely by
        // lacking images 4 and 5.
        EXPECT_TRUE(button->HasImage(SKIN_PRESSED)) << button->commandId;
        EXPECT_FALSE(button->HasImage(4) || button->HasImage(5)) << button->commandId;
    }
    // The 16 x 16 piece of band behind the sound button. Its image 4 must differ from this, unlike
    // those of the buttons in the table.
    const QImage band = BandCopy(skin.controlBarImage, {4, 11}, {16, 16});
    EXPECT_NE(skin.soundButton.stateImages[4], band);
    // Muted: the speaker is solid red.
    EXPECT_TRUE(SameColour(skin.soundButton.stateImages[SKIN_ALTERNATE].pixel(2, 6), 255, 0, 0));
    EXPECT_FALSE(SameColour(skin.soundButton.stateImages[SKIN_NORMAL].pixel(2, 6), 255, 0, 0));
}

TEST(SkinImages, ControlBarElementsAndTheirStartingStates)
{
    FixedMeasurer measurer;
    FrameSkin skin;
    BuildTestSkin(skin, measurer);
    // A negative position counts from the window's right edge: at width 490, -109 stands for x
    // 381.
    EXPECT_EQ(skin.separatorPositions, (std::vector<int> {160, -109}));
    EXPECT_EQ(skin.playButton.state, SKIN_DISABLED);
    EXPECT_EQ(skin.soundButton.state, SKIN_NORMAL);
    EXPECT_TRUE(skin.volumeSlider.enabled);
    EXPECT_EQ(skin.volumeSlider.value, 200);
    EXPECT_EQ(skin.volumeSlider.thumb.commandId, ID_VOLUME_THUMB);
    EXPECT_EQ(skin.closeButton.state, SKIN_NORMAL);
    EXPECT_EQ(skin.backButton.state, SKIN_DISABLED);
    // The bands are rendered once at a fixed width of 1916, whatever the window's width, and
    // differ only in height.
    EXPECT_EQ(skin.captionBandImage.size(), QSize(1916, 27));
    EXPECT_EQ(skin.toolBandImage.size(), QSize(1916, 36));
    EXPECT_EQ(skin.controlBarImage.size(), QSize(1916, 35));
    // Flat colours of the stop button's pressed look.
    EXPECT_TRUE(SameColour(skin.stopButton.stateImages[SKIN_PRESSED].pixel(10, 14), 98, 34, 10));
    // Row 35 lies beyond the control bar's 35 rows (0 to 34). The pressed look reaches it because
    // the button's image is at least one row taller than the bar.
    EXPECT_TRUE(SameColour(skin.stopButton.stateImages[SKIN_PRESSED].pixel(5, 35), 186, 160, 133));
    EXPECT_TRUE(SameColour(skin.stopButton.stateImages[SKIN_NORMAL].pixel(10, 22), 18, 19, 20));
    EXPECT_TRUE(SameColour(skin.volumeSlider.thumb.stateImages[SKIN_NORMAL].pixel(4, 2), 83, 83, 83));
}

TEST(SkinImages, BuildersWithoutTheirBandLeaveTheElementsUnset)
{
    // A fresh skin has no band images. The builders copy from them, so the bands must be rendered
    // first.
    FrameSkin skin;
    CreateControlBarElements(skin);
    // Without its band the control bar builder sets nothing at all, not even command ids. The
    // navigation builder behaves the same way, but the caption builder still writes its geometry.
    EXPECT_EQ(skin.playButton.commandId, 0);
    EXPECT_TRUE(skin.separatorPositions.empty());
    EXPECT_FALSE(skin.soundButton.HasImage(SKIN_NORMAL));
    CreateNavigationButtons(skin);
    EXPECT_EQ(skin.backButton.commandId, 0);
    CreateCaptionButtons(skin);
    EXPECT_EQ(skin.closeButton.commandId, ID_CLOSE) << "the geometry is set without the band";
    EXPECT_FALSE(skin.closeButton.HasImage(SKIN_NORMAL));
}

TEST(SkinImages, ASecondBuildKeepsTheImages)
{
    FixedMeasurer measurer;
    FrameSkin skin;
    BuildTestSkin(skin, measurer);
    // QImage gives changed or replaced pixels a new cache key, so an equal key afterwards proves
    // the image was not drawn again.
    const qint64 before = skin.closeButton.stateImages[SKIN_HOT].cacheKey();
    // Moves the state away from its starting value, so that the reset by the second build can be
    // seen.
    skin.closeButton.state = SKIN_HOT;
    CreateCaptionButtons(skin);
    EXPECT_EQ(skin.closeButton.stateImages[SKIN_HOT].cacheKey(), before);
    EXPECT_EQ(skin.closeButton.state, SKIN_NORMAL) << "geometry and states are written again";
}
