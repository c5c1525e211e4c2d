/*
 * Draws the images of the tool band, control bar, tabs and playback controls in code, stores them
 * in FrameSkin, and paints the tab bar from them. The two band images come first, because tabs and
 * several controls start as copies of a band patch with a face or glyph drawn on top. A null image
 * means not built yet, and the creators test for that before they allocate one. A look's state
 * index selects both its slot in stateImages and its row in the colour tables.
 */
#include "Ostrelle/skin/ToolBandSkin.h"

#include "Ostrelle/skin/SkinDraw.h"

#include <QLinearGradient>
#include <QPen>

#include <functional>

namespace ostrelle {

using namespace skin;

namespace {

// Tab and bar geometry belong together: the bar set in CreateTabButtons starts at y 30 and is 28
// high, so a tab 26 high at y 31 leaves one row above and one below for the ring that PaintTabBar
// draws.
constexpr int kTabHeight = 26;
constexpr int kTabY = 31;

// ---- tab buttons ----

void DrawTabSides(QPainter& p, int cx)
{
    // Both edges put the light column left of the dark one, so the right edge is not a mirror of
    // the left. The hot and pressed faces span x 2 to cx - 2 and so leave these four columns
    // visible.
    FillSolid(p, QRect(0, 0, 1, kTabHeight), Rgb(94, 96, 99));
    FillSolid(p, QRect(1, 0, 1, kTabHeight), Rgb(27, 28, 30));
    FillSolid(p, QRect(cx - 1, 0, 1, kTabHeight), Rgb(27, 28, 30));
    FillSolid(p, QRect(cx - 2, 0, 1, kTabHeight), Rgb(94, 96, 99));
}

// Draws one look over an image that already holds the tool band background. Disabled and normal
// add only a caption; hot and pressed also add the side columns and a face split at row 12. Other
// indices leave the background as it is.
void DrawTabImage(QImage& image, const SkinButton& tab, int index, const QSizeF& textSize)
{
    const int cx = tab.cx;
    const int cy = tab.cy;
    SkinPainter p(&image);
    QColor textColour = Rgb(204, 204, 204);
    bool bold = false;
    switch (index) {
    case SKIN_DISABLED:
        textColour = Rgb(128, 128, 128);
        break;
    case SKIN_NORMAL:
        break;
    case SKIN_HOT:
        DrawTabSides(p, cx);
        // The region is given by its edges and the gradient box by its size, which is why the same
        // span reads cx - 2 in one and cx - 4 in the other.
        FillGradient(p, RectRegion(2, 0, cx - 2, 12), QRect(2, 0, cx - 4, 12), {Rgb(90, 91, 93), Rgb(87, 88, 91)});
        FillGradient(p, RectRegion(2, 12, cx - 2, cy), QRect(2, 12, cx - 4, cy - 12),
                     {Rgb(57, 58, 61), Rgb(35, 35, 37)});
        break;
    case SKIN_PRESSED:
        DrawTabSides(p, cx);
        FillGradient(p, RoundRectRegion(2, 0, cx - 2, 12, 2, 2), QRect(2, 0, cx - 4, 12),
                     {Rgb(107, 108, 110), Rgb(104, 105, 108)});
        FillGradient(p, RoundRectRegion(2, 12, cx - 2, cy, 2, 2), QRect(2, 12, cx - 4, cy - 12),
                     {Rgb(74, 75, 78), Rgb(52, 52, 54)});
        bold = true;
        break;
    default:
        return;  // the background copy only
    }
    // Every look centres the caption by its regular measure.
    const int w = static_cast<int>(textSize.width() + 0.5);
    const int h = static_cast<int>(textSize.height() + 0.5);
    p.setFont(TabCaptionFont(bold).ToQFont());
    p.setPen(textColour);
    const QString text = QString::fromStdWString(tab.text);
    // With left and top alignment only the rectangle's corner matters for the position. Its size
    // stays the full cx by cy, which leaves room for bold text wider than w.
    p.drawText(QRectF((cx - w) / 2, (cy - h) / 2, cx, cy), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

// ---- control bar faces and glyphs ----

struct FaceColours {
    Colours innerLeft, upper, lower, right;
};

// The strips add up to the whole 34 by 36 button: one column, one column, 31 columns split at row
// 12, and one column. No background shows through, so the play and pause images need no band copy
// beneath them.
void DrawPlayFace(QPainter& p, const FaceColours& face)
{
    FillGradient(p, QRect(0, 0, 1, 36), {Rgb(99, 99, 102), Rgb(87, 88, 88)});
    FillGradient(p, QRect(1, 0, 1, 36), face.innerLeft);
    FillGradient(p, QRect(2, 0, 31, 12), face.upper);
    FillGradient(p, QRect(2, 12, 31, 24), face.lower);
    FillGradient(p, QRect(33, 0, 1, 36), face.right);
}

struct TriangleColours {
    Colours outline, inner;
};

// Rows are picked by state index without a range check, so an index must lie in 0 to 3. The
// callers ensure this by passing SKIN_PRESSED as the last look to draw. The preview glyph shares
// these colours, so a change here affects both buttons.
const std::array<TriangleColours, 4> kPlayGlyph = {{
    {{Rgb(105, 106, 108), Rgb(47, 48, 49)}, {Rgb(186, 186, 186), Rgb(92, 92, 92)}},
    {{Rgb(145, 183, 116), Rgb(80, 151, 0)}, {Rgb(255, 255, 255), Rgb(179, 179, 179)}},
    {{Rgb(166, 191, 148), Rgb(198, 234, 167)}, {Rgb(255, 255, 255), Rgb(188, 188, 188)}},
    {{Rgb(192, 219, 173), Rgb(150, 194, 90)}, {Rgb(255, 255, 255), Rgb(253, 254, 252)}},
}};

void DrawPlayGlyph(QPainter& p, int index)
{
    const TriangleColours& c = kPlayGlyph[static_cast<size_t>(index)];
    const QRegion inner = PolygonRegion({{13, 10}, {24, 17}, {13, 24}});
    // The inner triangle lies wholly inside the outer one, so the exclusive-or leaves just the
    // rim. Fill and outline therefore never cover the same pixel and can be drawn in either order.
    FillGradient(p, PolygonRegion({{12, 9}, {25, 17}, {12, 25}}) ^ inner, QRect(12, 9, 13, 16), c.outline,
                 Gradient::ForwardDiagonal);
    FillGradient(p, inner, QRect(13, 10, 11, 14), c.inner,
                 index == 0 ? Gradient::BackwardDiagonal : Gradient::Vertical);
}

void DrawPreviewGlyph(QPainter& p, int index)
{
    const TriangleColours& c = kPlayGlyph[static_cast<size_t>(index)];
    const QRegion inner = PolygonRegion({{9, 12}, {17, 17}, {9, 22}});
    FillGradient(p, PolygonRegion({{8, 11}, {18, 17}, {8, 23}}) ^ inner, QRect(8, 11, 10, 12), c.outline,
                 Gradient::ForwardDiagonal);
    FillGradient(p, inner, QRect(9, 12, 8, 10), c.inner, Gradient::BackwardDiagonal);
}

void DrawPauseGlyph(QPainter& p, int index)
{
    Colours bars {Rgb(153, 153, 153), Rgb(119, 119, 119)};
    QColor line = Rgb(128, 128, 128);
    // Looks 1 and 2 have the same bars; what tells them apart is the face behind them, from rows 1
    // and 2 of kPauseFaces.
    if (index == 1 || index == 2) {
        bars = {Rgb(255, 255, 255), Rgb(172, 172, 172)};
        line = Rgb(0, 19, 28);
    } else if (index == 3) {
        bars = {Rgb(255, 255, 255), Rgb(255, 255, 255)};
        line = Rgb(255, 255, 255);
    }
    for (const int x : {12, 19}) {
        FillGradient(p, QRect(x, 11, 4, 14), bars, Gradient::ForwardDiagonal);
        FillSolid(p, QRect(x, 25, 4, 1), line);
    }
}

// Covers the full 23 by 36 button, as 1 + 20 + 1 + 1 columns, so like the play face it needs no
// background. The last two columns, dark then light, form the right edge.
void DrawSmallFace(QPainter& p, Colours upper, Colours lower)
{
    FillGradient(p, QRect(0, 0, 1, 36), {Rgb(99, 99, 102), Rgb(87, 88, 88)});
    FillGradient(p, QRect(1, 0, 20, 12), upper);
    FillGradient(p, QRect(1, 12, 20, 24), lower);
    FillGradient(p, QRect(21, 0, 1, 36), {Rgb(49, 49, 49), Rgb(47, 48, 49)});
    FillGradient(p, QRect(22, 0, 1, 36), {Rgb(112, 113, 114), Rgb(88, 88, 90)});
}

void DrawPlayFileInfoGlyph(QPainter& p, int index, int cx, int cy)
{
    // The offsets are taken from the button's centre. For the 23 by 36 button ax is 7 and ay is
    // 20, so the corners are (7, 23), (16, 23) and (11, 28), a triangle pointing down.
    const int ax = cx / 2 - 4;
    const int ay = cy / 2 + 2;
    const Colours c = index == 0 ? Colours {Rgb(153, 153, 153), Rgb(128, 128, 128)}
                                 : Colours {Rgb(255, 255, 255), Rgb(227, 227, 227)};
    FillGradient(p, PolygonRegion({{ax, ay + 3}, {ax + 9, ay + 3}, {ax + 4, ay + 8}}), QRect(ax, ay, 9, 5), c);
}

struct ProgramFace {
    Colours upperInner, lowerInner, upper, lower;
};

// Fills the 26 by 36 button except the top pixel of columns 0 and 25. Those two keep the
// background, which gives the face slightly cut corners at the top.
void DrawProgramFace(QPainter& p, const ProgramFace& face)
{
    for (const int x : {0, 25})
        FillGradient(p, QRect(x, 1, 1, 35), {Rgb(103, 104, 106), Rgb(94, 95, 97)});
    for (const int x : {1, 24}) {
        FillGradient(p, QRect(x, 0, 1, 10), face.upperInner);
        FillGradient(p, QRect(x, 10, 1, 26), face.lowerInner);
    }
    FillGradient(p, QRect(2, 0, 22, 10), face.upper);
    FillGradient(p, QRect(2, 10, 22, 26), face.lower);
}

// Draws a bar and an arrow: for next the arrow points right with the bar at x 15, otherwise it
// points left with the bar at x 9. Index 0 uses the dim colours and the other looks share the lit
// ones, so hot and pressed differ only in the face drawn before.
void DrawProgramGlyph(QPainter& p, int index, bool next)
{
    const bool lit = index != 0;
    const Colours bar = lit ? Colours {Rgb(255, 255, 255), Rgb(152, 152, 152)}
                            : Colours {Rgb(153, 153, 153), Rgb(112, 112, 112)};
    const QColor shadow = lit ? Rgb(19, 19, 21) : Rgb(32, 33, 35);
    const Colours arrow = lit ? Colours {Rgb(255, 255, 255), Rgb(137, 137, 137)}
                              : Colours {Rgb(153, 153, 153), Rgb(106, 106, 106)};
    const Colours line = lit ? Colours {Rgb(19, 19, 21), Rgb(18, 19, 21)} : Colours {Rgb(32, 33, 35), Rgb(31, 33, 35)};
    const int barX = next ? 15 : 9;
    FillGradient(p, QRect(barX, 13, 2, 10), bar);
    FillSolid(p, QRect(barX, 23, 2, 1), shadow);
    QRect lineBrush;
    QLine stroke;
    if (next) {
        FillGradient(p, PolygonRegion({{8, 11}, {14, 17}, {14, 18}, {8, 24}}), QRect(8, 11, 6, 14), arrow);
        lineBrush = QRect(8, 19, 6, 6);
        stroke = QLine(8, 24, 13, 19);
    } else {
        FillGradient(p, PolygonRegion({{12, 17}, {18, 10}, {18, 24}, {12, 18}}), QRect(12, 10, 6, 14), arrow);
        lineBrush = QRect(12, 19, 6, 6);
        stroke = QLine(12, 19, 17, 24);
    }
    // The stroke follows the arrow's lower slope as its shadow. The pen's gradient is placed in
    // image coordinates, not along the line, so lineBrush has to enclose the stroke: x 8 to 13 and
    // y 19 to 24 for next.
    p.setPen(QPen(GradientBrush(lineBrush, line), 1));
    p.drawLine(stroke);
}

void DrawStopGlyph(QPainter& p, int index)
{
    // The pressed square sits one row lower, at 15 instead of 14, and its dark line moves from
    // below to above it, so it looks pushed in. This look also draws lines along the top and
    // bottom rows of the button, over the face, so the face must be drawn first.
    if (index == 3) {
        FillGradient(p, QRect(9, 15, 8, 8), {Rgb(219, 219, 219), Rgb(255, 255, 255)});
        FillSolid(p, QRect(9, 14, 8, 1), Rgb(98, 34, 10));
        FillSolid(p, QRect(1, 0, 24, 1), Rgb(47, 35, 32));
        FillSolid(p, QRect(1, 35, 24, 1), Rgb(186, 160, 133));
        return;
    }
    const bool lit = index != 0;
    FillGradient(p, QRect(9, 14, 8, 8), lit ? Colours {Rgb(255, 255, 255), Rgb(169, 169, 169)}
                                            : Colours {Rgb(153, 153, 153), Rgb(119, 119, 119)});
    FillSolid(p, QRect(9, 22, 8, 1), lit ? Rgb(18, 19, 20) : Rgb(31, 32, 33));
}

void DrawSoundGlyph(QPainter& p, int index)
{
    static const std::array<Colours, 6> kGradient = {{
        {Rgb(153, 153, 153), Rgb(112, 112, 112)},
        {Rgb(255, 255, 255), Rgb(171, 171, 171)},
        {Rgb(255, 255, 255), Rgb(255, 0, 0)},
        {Rgb(255, 0, 0), Rgb(255, 0, 0, 16)},
        {Rgb(255, 0, 0), Rgb(255, 0, 0)},
        {Rgb(255, 255, 255), Rgb(255, 0, 0)},
    }};
    // One brush serves both the speaker and the waves, so the colour change runs across the whole
    // glyph. The table has six rows because this button is drawn up to SKIN_ALTERNATE_HOT, further
    // than the other controls.
    const QBrush brush = GradientBrush(QRect(0, 0, 8, 12), kGradient[static_cast<size_t>(index)]);
    const QRegion speaker = PolygonRegion({{0, 4}, {3, 4}, {7, 0}, {7, 0}, {8, 11}, {7, 11}, {4, 8}, {0, 8}});
    for (const QRect& rect : speaker)
        p.fillRect(rect, brush);
    p.setPen(QPen(brush, 1.5));
    p.setBrush(Qt::NoBrush);
    // The right halves of two ellipses: the sound waves (angles in 1/16 degree).
    p.drawArc(QRect(4, 1, 10, 9), 90 * 16, -180 * 16);
    p.drawArc(QRect(6, 3, 6, 5), 90 * 16, -180 * 16);
}

// The first fill covers the full 9 by 12 image, so the band copied in by BuildImages stays visible
// only in looks above SKIN_PRESSED. Columns 3 to 5 form the grip: two equal sides around a middle
// one, with a single dark pixel above it.
void DrawThumb(QPainter& p, int index)
{
    struct ThumbColours {
        Colours body, sides, middle;
    };
    static const std::array<ThumbColours, 4> kThumb = {{
        {{Rgb(153, 153, 153), Rgb(119, 119, 119)}, {Rgb(104, 104, 104), Rgb(163, 163, 163)},
         {Rgb(128, 128, 128), Rgb(128, 128, 128)}},
        {{Rgb(204, 204, 204), Rgb(204, 204, 204)}, {Rgb(104, 104, 104), Rgb(163, 163, 163)},
         {Rgb(255, 255, 255), Rgb(255, 255, 255)}},
        {{Rgb(143, 146, 138), Rgb(212, 158, 143)}, {Rgb(71, 31, 19), Rgb(70, 47, 24)},
         {Rgb(255, 255, 255), Rgb(255, 255, 255, 16)}},
        {{Rgb(160, 108, 97), Rgb(174, 116, 100)}, {Rgb(71, 31, 19), Rgb(70, 47, 24)},
         {Rgb(255, 255, 255), Rgb(255, 255, 255, 16)}},
    }};
    const ThumbColours& c = kThumb[static_cast<size_t>(index)];
    FillGradient(p, QRect(0, 0, 9, 12), {Rgb(50, 51, 53), Rgb(34, 36, 38)});
    FillGradient(p, RoundRectRegion(1, 0, 9, 11, 2, 2), QRect(1, 0, 7, 10), c.body);
    FillGradient(p, QRect(3, 3, 1, 5), c.sides);
    FillGradient(p, QRect(5, 3, 1, 5), c.sides);
    FillGradient(p, QRect(4, 3, 1, 5), c.middle);
    FillSolid(p, QRect(4, 2, 1, 1), Rgb(83, 83, 83));
}

// The divider: one column fading towards both ends from its middle.
void DrawSeparatorColumn(QImage& image, int column, const QColor& colour)
{
    SkinPainter p(&image);
    const int height = image.height();
    QLinearGradient fade(0, 0, 0, height);
    // Only the alpha differs between the stops, so the column keeps its hue while the band already
    // copied into the image shows through towards the ends. In a divider 30 high the colour is at
    // full strength at y 15.
    QColor clear = colour;
    clear.setAlpha(0);
    fade.setColorAt(0, clear);
    fade.setColorAt(0.5, colour);
    fade.setColorAt(1, clear);
    p.fillRect(QRect(column, 0, 1, height), fade);
}

// Fills the empty slots of stateImages and leaves images already there alone. With a band, each
// slot gets a copy of the band patch that starts at from, placed at to, and looks up to drawnUpTo
// are then drawn over it. With a null band the slots above drawnUpTo stay null, and draw has to
// cover the whole image itself. The button's cx and cy must be set before the call, since they
// size the images.
void BuildImages(SkinButton& button, const QImage& band, QPoint from, QPoint to, int drawnUpTo,
                 const std::function<void(QPainter&, int)>& draw)
{
    // An element without a background has no image for the looks it does not draw.
    const int last = band.isNull() ? drawnUpTo : kSkinStateCount - 1;
    for (int index = 0; index <= last; ++index) {
        QImage& image = button.stateImages[static_cast<size_t>(index)];
        if (!image.isNull())
            continue;
        image = NewImage(button.cx, button.cy);
        if (!band.isNull())
            CopyFrom(image, band, from, to);
        if (index <= drawnUpTo) {
            SkinPainter p(&image);
            draw(p, index);
        }
    }
}

}  // namespace

SkinFont TabCaptionFont(bool bold) { return SkinFont {QStringLiteral("MS Shell Dlg"), 11, bold}; }

// Adding 0.5 before the cast rounds to the nearest pixel; the 28 is a margin of 14 on each side. A
// caption 60.3 wide gives 60 + 28 = 88.
int TabButtonWidth(double captionWidth) { return static_cast<int>(captionWidth + 0.5) + 28; }

// Run this before CreateTabButtons, which cuts the tab backgrounds out of this image. The width
// follows the screen rather than the client, so the image does not depend on the window's current
// size.
void CreateToolBandImage(FrameSkin& skin)
{
    if (!skin.toolBandImage.isNull())
        return;
    skin.toolBandImage = NewImage(skin.screenWidth - 4, 36);
    SkinPainter p(&skin.toolBandImage);
    FillGradient(p, skin.toolBandImage.rect(), {Rgb(76, 79, 84), Rgb(64, 67, 71)});
}

// Run this before CreateControlBarElements, which returns at once, leaving the controls without
// places or images, while this image is null.
void CreateControlBarImage(FrameSkin& skin)
{
    if (!skin.controlBarImage.isNull())
        return;
    skin.controlBarImage = NewImage(skin.screenWidth - 4, 35);
    SkinPainter p(&skin.controlBarImage);
    FillGradient(p, skin.controlBarImage.rect(), {Rgb(60, 63, 67), Rgb(36, 37, 40)});
}

// Works in two passes: the first measures the captions and lays out the tabs, the second draws
// them. The up button must already have its place, because the bar starts 15 pixels after it: with
// x 60 and cx 24 the bar begins at 99, and in a client 800 wide it is 685 wide.
void CreateTabButtons(FrameSkin& skin, const ITextMeasurer& measurer, int clientWidth,
                      const std::array<std::wstring, 3>& captions)
{
    const int barX = skin.upButton.x + skin.upButton.cx + 15;
    skin.tabBar = QRect(barX, 30, clientWidth - barX - 16, 28);

    static constexpr std::array<int, 3> kIds = {ID_EXPLORER_TAB, ID_PROPERTY_TAB, ID_SCREEN_TAB};
    // The new tabs go after whatever the list already holds, so first, not 0, finds them again
    // below.
    const size_t first = skin.tabButtons.size();
    std::array<QSizeF, 3> measured;
    for (size_t i = 0; i < 3; ++i) {
        auto tab = std::make_unique<SkinButton>();
        tab->text = captions[i];
        measured[i] = measurer.Measure(QString::fromStdWString(tab->text), TabCaptionFont().ToQFont());
        tab->commandId = kIds[i];
        tab->anchor = Anchor::Tab;
        tab->cx = TabButtonWidth(measured[i].width());
        tab->cy = kTabHeight;
        tab->y = kTabY;
        tab->state = SKIN_DISABLED;
        // The first tab starts 10 pixels into the bar and the second touches its right edge. The
        // third gets a negative x, for example -93 when it is 88 wide; PaintTabBar turns it into a
        // position through AnchoredRect and the current bar, so it can follow a resize.
        if (i == 0)
            tab->x = skin.tabBar.x() + 10;
        else if (i == 1)
            tab->x = skin.tabButtons[first]->x + skin.tabButtons[first]->cx;
        else
            tab->x = -tab->cx - 5;
        skin.tabButtons.push_back(std::move(tab));
    }
    for (size_t i = 0; i < 3; ++i) {
        SkinButton& tab = *skin.tabButtons[first + i];
        for (int index = 0; index < kSkinStateCount; ++index) {
            QImage& image = tab.stateImages[static_cast<size_t>(index)];
            if (!image.isNull())
                continue;
            image = NewImage(tab.cx, tab.cy);
            // With y at 31 the patch starts at band row 5 and uses rows 5 to 30 of the band's 36.
            // Moving or enlarging the tabs must keep this range inside the band.
            CopyFrom(image, skin.toolBandImage, QPoint(4, tab.y - 26));
            DrawTabImage(image, tab, index, measured[i]);
        }
    }
}

// Sets places and sizes first and builds images afterwards, because the images are allocated from
// cx and cy.
void CreateControlBarElements(FrameSkin& skin)
{
    if (skin.controlBarImage.isNull())
        return;
    // Play and pause share one rectangle, and so do preview and file info, so only one of each
    // pair can be visible at a time. From the left the row reads 9 to 43, 43 to 66, then 70 to 96,
    // 100 to 126 and 130 to 156 with gaps of 4, which ends just before the divider at 160.
    SetElement(skin.playButton, ID_PLAY, 9, -40, 34, 36, SKIN_DISABLED, Anchor::BottomLeft);
    SetElement(skin.pauseButton, ID_PAUSE, 9, -40, 34, 36, SKIN_DISABLED, Anchor::BottomLeft);
    SetElement(skin.previewButton, ID_PREVIEW, 43, -40, 23, 36, SKIN_DISABLED, Anchor::BottomLeft);
    SetElement(skin.playFileInfoButton, ID_PLAY_FILE_INFO, 43, -40, 23, 36, SKIN_DISABLED, Anchor::BottomLeft);
    SetElement(skin.previousProgramButton, ID_PREVIOUS_PROGRAM, 70, -40, 26, 36, SKIN_DISABLED, Anchor::BottomLeft);
    SetElement(skin.stopButton, ID_STOP, 100, -40, 26, 36, SKIN_DISABLED, Anchor::BottomLeft);
    SetElement(skin.nextProgramButton, ID_NEXT_PROGRAM, 130, -40, 26, 36, SKIN_DISABLED, Anchor::BottomLeft);
    SetElement(skin.separator, 0, 0, -37, 2, 30, SKIN_DISABLED, Anchor::BottomLeft);
    SetElement(skin.soundButton, ID_SOUND, -103, -28, 16, 16, SKIN_NORMAL, Anchor::BottomRight);
    SkinSlider& slider = skin.volumeSlider;
    slider.commandId = ID_VOLUME_TRACK;
    slider.x = -86;
    slider.y = -27;
    slider.cx = 74;
    slider.cy = 12;
    slider.enabled = true;
    slider.value = 200;
    SetElement(slider.thumb, ID_VOLUME_THUMB, 0, 0, 9, 12, SKIN_DISABLED, Anchor::BottomRight);

    const QImage& band = skin.controlBarImage;
    if (slider.trackImage.isNull()) {
        slider.trackImage = NewImage(slider.cx, slider.cy);
        CopyFrom(slider.trackImage, band, QPoint(4, 11));
    }
    // One divider element serves two positions, the negative one counted from the right.
    // PaintStatusItems centres the video-card item between the same 160 and 109, so these numbers
    // have to change together.
    skin.separatorPositions.push_back(160);
    skin.separatorPositions.push_back(-109);
    QImage& divider = skin.separator.stateImages[0];
    if (divider.isNull()) {
        divider = NewImage(2, 30);
        // The band is copied first because the two columns, dark on the left and light on the
        // right, are transparent at their ends.
        CopyFrom(divider, band, QPoint(4, 3));
        DrawSeparatorColumn(divider, 0, Rgb(40, 41, 43));
        DrawSeparatorColumn(divider, 1, Rgb(98, 98, 98));
    }

    static const std::array<FaceColours, 4> kPlayFaces = {{
        {{Rgb(50, 49, 49), Rgb(47, 48, 49)}, {Rgb(80, 80, 81), Rgb(101, 101, 102)},
         {Rgb(57, 58, 60), Rgb(81, 83, 85)}, {Rgb(50, 49, 49), Rgb(50, 51, 51)}},
        {{Rgb(65, 75, 59), Rgb(49, 74, 17)}, {Rgb(119, 149, 102), Rgb(137, 179, 102)},
         {Rgb(60, 132, 0), Rgb(106, 192, 0)}, {Rgb(65, 77, 58), Rgb(52, 79, 17)}},
        {{Rgb(75, 92, 69), Rgb(60, 81, 17)}, {Rgb(147, 195, 128), Rgb(167, 224, 128)},
         {Rgb(81, 193, 0), Rgb(145, 225, 0)}, {Rgb(76, 95, 69), Rgb(64, 87, 17)}},
        {{Rgb(75, 92, 69), Rgb(60, 81, 17)}, {Rgb(147, 195, 128), Rgb(167, 224, 128)},
         {Rgb(144, 185, 128), Rgb(151, 199, 128)}, {Rgb(60, 143, 0), Rgb(95, 144, 0)}},
    }};
    // Row 0 is copied from kPlayFaces, so play and pause have the same disabled face. The copy
    // needs kPlayFaces to be initialised first, so keep the two tables in this order.
    static const std::array<FaceColours, 4> kPauseFaces = {{
        kPlayFaces[0],
        {{Rgb(17, 51, 75), Rgb(17, 65, 81)}, {Rgb(128, 148, 173), Rgb(128, 167, 199)},
         {Rgb(0, 83, 145), Rgb(0, 140, 191)}, {Rgb(17, 51, 75), Rgb(17, 65, 81)}},
        {{Rgb(17, 51, 75), Rgb(17, 65, 81)}, {Rgb(128, 153, 196), Rgb(128, 146, 224)},
         {Rgb(0, 105, 195), Rgb(0, 179, 222)}, {Rgb(17, 51, 75), Rgb(17, 65, 81)}},
        {{Rgb(17, 51, 75), Rgb(17, 65, 81)}, {Rgb(128, 150, 185), Rgb(128, 165, 199)},
         {Rgb(0, 78, 145), Rgb(0, 133, 164)}, {Rgb(17, 51, 75), Rgb(17, 65, 81)}},
    }};
    // The null image tells BuildImages to skip the background and to leave the looks above
    // SKIN_PRESSED without an image.
    const QImage none;
    BuildImages(skin.playButton, none, {}, {}, SKIN_PRESSED, [&](QPainter& p, int index) {
        DrawPlayFace(p, kPlayFaces[static_cast<size_t>(index)]);
        DrawPlayGlyph(p, index);
    });
    BuildImages(skin.pauseButton, none, {}, {}, SKIN_PRESSED, [&](QPainter& p, int index) {
        DrawPlayFace(p, kPauseFaces[static_cast<size_t>(index)]);
        DrawPauseGlyph(p, index);
    });

    static const std::array<std::pair<Colours, Colours>, 4> kPreviewFaces = {{
        {{Rgb(80, 80, 81), Rgb(101, 101, 102)}, {Rgb(57, 58, 60), Rgb(81, 83, 85)}},
        {{Rgb(119, 149, 102), Rgb(137, 179, 102)}, {Rgb(60, 132, 0), Rgb(106, 192, 0)}},
        {{Rgb(147, 195, 128), Rgb(167, 224, 128)}, {Rgb(81, 193, 0), Rgb(145, 225, 0)}},
        {{Rgb(147, 195, 128), Rgb(167, 224, 128)}, {Rgb(144, 185, 128), Rgb(151, 199, 128)}},
    }};
    static const std::array<std::pair<Colours, Colours>, 4> kInfoFaces = {{
        kPreviewFaces[0],
        {{Rgb(114, 125, 127), Rgb(125, 138, 141)}, {Rgb(32, 57, 64), Rgb(105, 121, 123)}},
        {{Rgb(148, 159, 161), Rgb(159, 172, 175)}, {Rgb(66, 91, 98), Rgb(139, 155, 157)}},
        {{Rgb(118, 148, 154), Rgb(122, 155, 161)}, {Rgb(50, 115, 126), Rgb(78, 125, 131)}},
    }};
    BuildImages(skin.previewButton, none, {}, {}, SKIN_PRESSED, [&](QPainter& p, int index) {
        const auto& face = kPreviewFaces[static_cast<size_t>(index)];
        DrawSmallFace(p, face.first, face.second);
        DrawPreviewGlyph(p, index);
    });
    BuildImages(skin.playFileInfoButton, none, {}, {}, SKIN_PRESSED, [&](QPainter& p, int index) {
        const auto& face = kInfoFaces[static_cast<size_t>(index)];
        DrawSmallFace(p, face.first, face.second);
        DrawPlayFileInfoGlyph(p, index, skin.playFileInfoButton.cx, skin.playFileInfoButton.cy);
    });

    static const ProgramFace kProgramHot {{Rgb(87, 92, 92), Rgb(90, 95, 96)}, {Rgb(39, 48, 52), Rgb(67, 73, 75)},
                                          {Rgb(148, 159, 161), Rgb(159, 172, 175)}, {Rgb(66, 91, 98), Rgb(139, 155, 157)}};
    static const ProgramFace kProgramPressed {{Rgb(87, 92, 92), Rgb(90, 95, 96)}, {Rgb(39, 48, 52), Rgb(67, 73, 75)},
                                              {Rgb(123, 152, 158), Rgb(127, 161, 152)},
                                              {Rgb(56, 121, 133), Rgb(78, 119, 124)}};
    static const ProgramFace kStopHot {{Rgb(107, 87, 83), Rgb(110, 91, 83)}, {Rgb(80, 35, 27), Rgb(87, 63, 40)},
                                       {Rgb(143, 146, 138), Rgb(212, 158, 143)}, {Rgb(171, 66, 33), Rgb(203, 131, 70)}};
    static const ProgramFace kStopPressed {{Rgb(98, 78, 75), Rgb(101, 80, 75)}, {Rgb(71, 31, 19), Rgb(70, 47, 24)},
                                           {Rgb(194, 142, 131), Rgb(208, 150, 134)},
                                           {Rgb(159, 48, 61), Rgb(170, 94, 28)}};
    // The band is 35 rows high and the button 36, so the copy goes one row down and the solid line
    // fills row 0. That line also supplies the two top corner pixels which DrawProgramFace leaves
    // out.
    const auto programBackground = [&](SkinButton& button) {
        for (QImage& image : button.stateImages) {
            if (!image.isNull())
                continue;
            image = NewImage(button.cx, button.cy);
            CopyFrom(image, band, QPoint(4, 0), QPoint(0, 1));
            SkinPainter p(&image);
            FillSolid(p, QRect(0, 0, 26, 1), Rgb(98, 100, 102));
        }
    };
    for (SkinButton* button : {&skin.previousProgramButton, &skin.nextProgramButton, &skin.stopButton}) {
        // This must be read before programBackground runs, since afterwards slot 0 is filled in
        // either case. Slot 0 stands for the whole set: if it already had an image, the remaining
        // empty slots get the plain background and no glyph.
        const bool empty = button->stateImages[0].isNull();
        programBackground(*button);
        if (!empty)
            continue;
        const bool stop = button == &skin.stopButton;
        for (int index = 0; index <= SKIN_PRESSED; ++index) {
            SkinPainter p(&button->stateImages[static_cast<size_t>(index)]);
            // Only hot and pressed have a face; the other looks put the glyph straight on the band
            // background.
            if (index == SKIN_HOT)
                DrawProgramFace(p, stop ? kStopHot : kProgramHot);
            else if (index == SKIN_PRESSED)
                DrawProgramFace(p, stop ? kStopPressed : kProgramPressed);
            if (stop)
                DrawStopGlyph(p, index);
            else
                DrawProgramGlyph(p, index, button == &skin.nextProgramButton);
        }
    }

    // Unlike the larger buttons, the sound button and the thumb pass the band, so each of their
    // looks has an image, if only a plain piece of the bar.
    BuildImages(skin.soundButton, band, QPoint(4, 11), QPoint(0, 0), SKIN_ALTERNATE_HOT, DrawSoundGlyph);
    BuildImages(slider.thumb, band, QPoint(4, 11), QPoint(0, 0), SKIN_PRESSED, DrawThumb);
}

// The bar's width is worked out again on each call and written back to the skin, so tabs anchored
// to it follow the client width. When the bar has no height the function returns before it touches
// painted.
void PaintTabBar(QPainter& painter, FrameSkin& skin, int clientWidth, QRegion* painted)
{
    QRect& bar = skin.tabBar;
    bar.setWidth(TabBarWidth(bar, clientWidth));
    if (bar.height() < 1)
        return;
    const int x = bar.x(), y = bar.y(), cx = bar.width(), cy = bar.height();
    // Subtracting a rounded rectangle one pixel smaller on each side leaves a thin frame, so the
    // fill does not touch the inside of the bar.
    const QRegion ring = RoundRectRegion(x, y, x + cx + 1, y + cy + 1, 2, 2) - RoundRectRegion(x + 1, y + 1, x + cx, y + cy, 1, 1);
    FillGradient(painter, ring, QRect(x, y - 1, cx, cy), {Rgb(23, 21, 21), Rgb(114, 111, 109)});
    // Assigns rather than adds, so anything the caller's region held before is lost; the tabs are
    // then added to it. A null pointer means the caller does not need the region.
    if (painted)
        *painted = ring;
    for (const auto& tab : skin.tabButtons) {
        const QRect rect = AnchoredRect(*tab, clientWidth, 0, bar);
        // The rectangle is added before the image is looked up, so a tab whose current look has no
        // image still counts as painted.
        if (painted)
            *painted |= rect;
        if (const QImage* image = tab->CurrentImage())
            painter.drawImage(rect.topLeft(), *image);
    }
}

}  // namespace ostrelle
