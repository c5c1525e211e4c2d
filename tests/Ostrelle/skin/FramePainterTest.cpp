// The whole frame painted from its skin, sampled where the frame has flat colours.

#include "SkinTestSupport.h"

#include "Ostrelle/skin/FramePainter.h"
#include "Ostrelle/skin/StatusBarPainter.h"

#include <gtest/gtest.h>

using namespace ostrelle;

namespace {

// Paints whole frames into an image in memory and samples single pixels, since the frame's fixed
// lines have known flat colours and its buttons are copies of their state images. Paint turns its
// arguments into the painter's input and hands over the fixture's skin. At reads the expected
// pixel from the button's current image, so a test sets button states before it paints. SetUp
// builds the skin anew for each test, as painting can store composed pictures in it.
class FramePainterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BuildTestSkin(skin, measurer);
        // Three different channel values, so a mix-up of red and blue would show.
        skin.background.color1 = 0x00332211;  // RGB (0x11, 0x22, 0x33)
    }

    QImage Paint(int width, int height, bool playing = false, bool paused = false, bool zoomed = false,
                 const StatusBarView* status = nullptr)
    {
        FramePaintInput input;
        // Without a status view the callback stays empty and the bar is painted bare. With one,
        // the callback keeps just the pointer, so the view has to outlive the PaintBk call.
        if (status)
            input.paintVideoCardIndicator = [status, width, height](QPainter& painter, QRegion& region) {
                PaintStatusItems(painter, region, QSize(width, height), *status);
            };
        input.width = width;
        input.height = height;
        input.playing = playing;
        input.paused = paused;
        input.zoomed = zoomed;
        input.moduleFolder = L"/nonexistent/";
        QImage frame(width, height, QImage::Format_RGB32);
        // A new QImage holds undefined pixels; the fill makes samples repeatable where nothing is
        // painted.
        frame.fill(Qt::black);
        QPainter painter(&frame);
        CFramePainter(measurer).PaintBk(painter, skin, input);
        return frame;
    }
    static QRgb At(const SkinButton& button, int x, int y)
    {
        return button.CurrentImage()->pixel(x, y);
    }

    FixedMeasurer measurer;
    FrameSkin skin;
};

}  // namespace

TEST_F(FramePainterTest, FlatColoursAtThreeSizes)
{
    const QSize sizes[] = {{490, 390}, {490, 95}, {1024, 600}};
    for (const QSize size : sizes) {
        const int W = size.width(), H = size.height();
        const QImage frame = Paint(W, H);
        const auto expect = [&](int x, int y, int r, int g, int b, const char* what) {
            EXPECT_TRUE(SameColour(frame.pixel(x, y), r, g, b))
                << what << " at " << x << "," << y << " of " << W << "x" << H << ": " << std::hex << frame.pixel(x, y);
        };
        expect(W / 2, 0, 118, 121, 125, "outline top");
        expect(W / 2, 1, 118, 121, 125, "outline top, second row");
        expect(0, H / 2, 118, 121, 125, "outline left");
        expect(W - 1, H / 2, 118, 121, 125, "outline right");
        expect(W / 2, H - 1, 118, 121, 125, "outline bottom");
        // The side lines begin at row 27 in a compact window and under the tool band, at row 62,
        // from a height of 131 on: 95 gives 27, 390 gives 62.
        const int top = H < 131 ? 27 : 62;
        expect(2, top, 104, 107, 110, "left side line");
        expect(W - 3, H - 5, 104, 107, 110, "right side line");
        expect(W / 2, H - 69, 114, 117, 121, "status separator");
        expect(W / 2, H - 41, 43, 44, 47, "bottom bar, dark line");
        expect(W / 2, H - 40, 98, 100, 102, "bottom bar, light line");
        expect(W / 2, H - 4, 44, 45, 46, "lower edge line");
        expect(W / 2, H - 3, 63, 65, 66, "lowest edge line");
        expect(12, H - 60, 106, 159, 177, "marker square");
        expect(20, H - 52, 106, 159, 177, "marker square, far corner");
        // The caption and navigation buttons are the copies of their current images.
        EXPECT_EQ(frame.pixel(W - 29 + 8, 4 + 12), At(skin.closeButton, 8, 12)) << W << "x" << H;
        EXPECT_EQ(frame.pixel(9 + 20, H - 40 + 20), At(skin.playButton, 20, 20)) << W << "x" << H;
        if (H > 131) {
            expect(10, 70, 0x11, 0x22, 0x33, "client background");
            EXPECT_EQ(frame.pixel(10 + 14, 31 + 14), At(skin.backButton, 14, 14)) << W << "x" << H;
        }
    }
}

TEST_F(FramePainterTest, CompactWindowHasNoToolBandAndNoClientLogo)
{
    const QImage compact = Paint(490, 95);
    // At 131 the client area has no rows left: the tool band ends at row 61 and the status
    // separator, at 131 - 69 = 62, follows at once.
    const QImage low = Paint(490, 131);
    // At 131 the tool band (and the back button in it) is drawn, at 95 it is not.
    EXPECT_EQ(low.pixel(24, 45), At(skin.backButton, 14, 14));
    EXPECT_NE(compact.pixel(24, 45), At(skin.backButton, 14, 14));
    EXPECT_TRUE(SameColour(compact.pixel(2, 30), 104, 107, 110)) << "side lines start at 27";
    EXPECT_FALSE(SameColour(low.pixel(2, 30), 104, 107, 110)) << "the tool band covers rows 27 to 61";
    // No client area at 131 and no logo: nothing in the background colour.
    bool anyBackground = false;
    for (int x = 4; x < 486; ++x)
        anyBackground |= SameColour(low.pixel(x, 62), 0x11, 0x22, 0x33);
    EXPECT_FALSE(anyBackground);
    EXPECT_TRUE(skin.clientLogoImage.isNull()) << "composed only when it is shown";
}

TEST_F(FramePainterTest, ClientLogoPlacement)
{
    // The place is 300 x 160, centred, then cut to the client area. A width of 490 gives x (490 -
    // 300) / 2 = 95; a width of 250 leaves 250 - 8 = 242 from x 4. At a height of 250 the centred
    // top, 45, is raised to 62 and the bottom cut at 250 - 69 = 181, which leaves 119 rows.
    const struct {
        int W, H;
        QRect place;
    } cases[] = {
        {490, 390, {95, 115, 300, 160}},
        {250, 400, {4, 120, 242, 160}},
        {490, 250, {95, 62, 300, 119}},
        {1920, 1080, {810, 460, 300, 160}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CFramePainter::ClientLogoPlace(c.W, c.H), c.place) << c.W << "x" << c.H;
    const QImage narrow = Paint(250, 400);
    EXPECT_TRUE(SameColour(narrow.pixel(4, 200), 0x11, 0x22, 0x33)) << "the stretched picture starts at 4";
}

TEST_F(FramePainterTest, VolumeLevelAndThumb)
{
    SkinSlider& slider = skin.volumeSlider;
    // Finds the thumb by a dot four pixels in from its left edge, which lies at 1 plus the level.
    const auto thumbDotAt = [](const QImage& composed, int x) { return SameColour(composed.pixel(x, 2), 83, 83, 83); };
    slider.value = 0;
    const QImage none = CFramePainter::ComposeSlider(slider);
    EXPECT_FALSE(SameColour(none.pixel(8, 3), 123, 178, 53) || qGreen(none.pixel(8, 5)) > 150) << "no level at 0";
    EXPECT_TRUE(thumbDotAt(none, 1 + 4));

    slider.value = 255;
    const QImage full = CFramePainter::ComposeSlider(slider);
    EXPECT_EQ(SliderLevel(255), 64);
    EXPECT_TRUE(thumbDotAt(full, 65 + 4)) << "thumb at x 65";
    EXPECT_GT(qGreen(full.pixel(30, 5)), qRed(full.pixel(30, 5))) << "green level";

    // 202 / 4 = 50.5 rounds up to 51 here, so the thumb sits at 52, whereas SetVolumeThumbState
    // cuts it to 50 and draws at 51.
    slider.value = 202;
    EXPECT_TRUE(thumbDotAt(CFramePainter::ComposeSlider(slider), 52 + 4)) << "the painted thumb rounds";
}

TEST_F(FramePainterTest, PlayingSwapsThePlayControlsAndZoomSwapsMaximise)
{
    // Puts the four buttons that share two places in the same state, so a sampled difference comes
    // from which button is drawn.
    skin.playButton.state = skin.pauseButton.state = SKIN_NORMAL;
    skin.previewButton.state = skin.playFileInfoButton.state = SKIN_NORMAL;
    const QImage stopped = Paint(490, 390);
    const QImage playing = Paint(490, 390, true, false);
    const QImage paused = Paint(490, 390, true, true);
    const int playY = 390 - 40;
    EXPECT_EQ(stopped.pixel(9 + 5, playY + 20), At(skin.playButton, 5, 20));
    EXPECT_EQ(playing.pixel(9 + 5, playY + 20), At(skin.pauseButton, 5, 20));
    EXPECT_EQ(paused.pixel(9 + 5, playY + 20), At(skin.playButton, 5, 20));
    EXPECT_EQ(stopped.pixel(43 + 10, playY + 22), At(skin.previewButton, 10, 22));
    EXPECT_EQ(playing.pixel(43 + 10, playY + 22), At(skin.playFileInfoButton, 10, 22));

    const QImage zoomed = Paint(490, 390, false, false, true);
    const QImage plain = Paint(490, 390);
    // Both buttons sit at x 490 - 50 = 440, so the whole 17 x 16 picture is compared, not one
    // pixel they might have in common.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 17; ++x) {
            EXPECT_EQ(zoomed.pixel(440 + x, 4 + y), At(skin.restoreButton, x, y));
            EXPECT_EQ(plain.pixel(440 + x, 4 + y), At(skin.maximizeButton, x, y));
        }
    }
}

// The video-card indicator, its picture or its text, lies on the bottom bar's own
// picture: around it the bar shows as it does without it (it sat in a black box).
TEST_F(FramePainterTest, TheVideoCardIndicatorLiesOnTheBarsPicture)
{
    const int W = 1024, H = 600;
    const QImage bare = Paint(W, H);
    StatusBarView picture;
    picture.dviIcon = true;
    picture.videoCard.dviConnected = true;
    picture.moduleFolder = QStringLiteral(OSTRELLE_DATA_DIR "/");
    StatusBarView text;
    text.videoCard.text = L"DVI connected";
    const std::pair<const char*, const StatusBarView*> cases[] = {{"picture", &picture}, {"text", &text}};
    const int top = H - 38;
    for (const auto& [name, view] : cases) {
        SCOPED_TRACE(name);
        const QImage frame = Paint(W, H, false, false, false, view);
        int drawn = 0;
        for (int x = 160; x < W - 109; ++x) {
            for (int y = top; y < top + 7; ++y)  // above the picture and the text
                ASSERT_EQ(frame.pixel(x, y), bare.pixel(x, y)) << "the bar at " << x << "," << y;
            // From row 569 down, differences are counted instead of refused; the sum must pass 20,
            // or an indicator that draws nothing would also meet the check above.
            for (int y = top + 7; y < H - 5; ++y)
                drawn += frame.pixel(x, y) != bare.pixel(x, y);
        }
        EXPECT_GT(drawn, 20) << "the indicator is drawn";
        // Beside the picture, in the box it was given, the bar shows too.
        const int left = 160 + (W - 109 - 160 - 32) / 2 + 1;
        // With W = 1024, left is 160 + 361 + 1 = 522, so the sample is at 550, 582, still inside
        // the 32 pixels wide box.
        EXPECT_EQ(frame.pixel(left + 28, top + 20), bare.pixel(left + 28, top + 20));
    }
}
