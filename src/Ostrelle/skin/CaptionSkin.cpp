/*
 * Renders the caption band once, then the caption and navigation buttons as one image per state,
 * all cached in the FrameSkin that is passed in. Each button image starts as a copy of its band
 * and gets its body and glyph painted on top, so it can be put on the window without blending. The
 * bands therefore have to exist first: without one, no button images are made for it. An image
 * that is already there is kept, so repeated calls do no drawing twice, and a changed look appears
 * only after the old images have been cleared.
 */
#include "Ostrelle/skin/CaptionSkin.h"

#include "Ostrelle/skin/SkinDraw.h"

#include <QPen>

#include <array>
#include <functional>

namespace ostrelle {

using namespace skin;

namespace {

// Each member is the colour pair of one gradient. The rim is painted over the whole body and stays
// visible only where the two faces leave it uncovered.
struct BodyColours {
    Colours rim, upper, lower;
};

// Rim, upper face and lower face of a button body.
void DrawBody(QPainter& p, int cx, int cy, const BodyColours& c)
{
    // The rim has to come first: it fills the full rounded shape, and the faces, inset by one
    // pixel, then cover everything but its edge.
    FillGradient(p, RoundRectRegion(0, 0, cx, cy, 2, 2), QRect(0, 0, cx, cy), c.rim);
    const QRegion face = RoundRectRegion(1, 1, cx - 1, cy - 1, 2, 2);
    // The upper face takes the five rows from 1 to 5 and the lower face starts at row 6. For a
    // caption button 16 high the lower gradient spans 16 - 7 = 9 rows, for a navigation button 28
    // high it spans 21. Intersecting with the face region keeps the rounded corners.
    FillGradient(p, face & RectRegion(1, 1, cx - 1, 6), QRect(1, 1, cx - 1, 5), c.upper);
    FillGradient(p, face & RectRegion(1, 6, cx - 1, cy - 1), QRect(1, 6, cx - 1, cy - 7), c.lower);
}

const QColor kShadow = Rgb(4, 5, 5);

QColor GlyphColour(int index)
{
    switch (index) {
    case SKIN_DISABLED:
        return Rgb(128, 128, 128);
    case SKIN_NORMAL:
        return Rgb(185, 186, 190);
    // Hot, pressed and any further index share white.
    default:
        return Rgb(255, 255, 255);
    }
}

// A glyph of solid rectangles: each entry a rectangle and whether it is shadow.
struct GlyphRect {
    // Position and size in pixels, relative to the button's own top left corner.
    int x, y, w, h;
    bool shadow;
};

// Paints in list order, so a later rectangle wins where two overlap. In the restore glyph, pixel
// (6, 7) is first shadow and then glyph colour, because {6, 5, 1, 3} follows {3, 7, 6, 1}.
void DrawRects(QPainter& p, std::initializer_list<GlyphRect> rects, const QColor& glyph)
{
    for (const GlyphRect& r : rects)
        FillSolid(p, QRect(r.x, r.y, r.w, r.h), r.shadow ? kShadow : glyph);
}

void DrawMinimiseGlyph(QPainter& p, int index)
{
    // The pressed look drops the shadow row above the bar; the bar itself stays on rows 11 and 12.
    if (index != SKIN_PRESSED)
        FillSolid(p, QRect(4, 10, 9, 1), kShadow);
    FillSolid(p, QRect(4, 11, 9, 2), GlyphColour(index));
}

// Two overlapping window outlines: the front one covers x 3 to 8 and y 7 to 12, the rear one x 6
// to 13 and y 2 to 10. The rear one's lower edge starts at x 9, just right of the front one, so it
// looks hidden behind it.
void DrawRestoreGlyph(QPainter& p, int index)
{
    DrawRects(p,
              {{3, 7, 6, 1, true}, {3, 8, 6, 2, false}, {3, 10, 1, 3, false}, {8, 10, 1, 3, false},
               {4, 12, 4, 1, false}, {4, 11, 4, 1, true}, {6, 2, 8, 1, true}, {6, 3, 8, 2, false},
               {6, 5, 1, 3, false}, {13, 5, 1, 6, false}, {9, 10, 4, 1, false}, {9, 9, 4, 1, true}},
              GlyphColour(index));
}

void DrawMaximiseGlyph(QPainter& p, int index)
{
    DrawRects(p,
              {{3, 2, 11, 1, true}, {3, 3, 11, 4, false}, {3, 7, 1, 6, false}, {13, 7, 1, 6, false},
               {4, 11, 9, 2, false}, {4, 10, 9, 1, true}},
              GlyphColour(index));
}

void DrawCloseGlyph(QPainter& p, int index)
{
    // The disabled cross has no shadow and is drawn with its own end points and cap, hence the
    // early return.
    if (index == SKIN_DISABLED) {
        QPen pen(Rgb(128, 128, 128), 3.0);
        pen.setCapStyle(Qt::SquareCap);  // pointed ends of a triangle cap are the nearest Qt has
        p.setPen(pen);
        p.drawLine(3, 2, 14, 13);
        p.drawLine(3, 13, 14, 2);
        return;
    }
    // This grey is the same for normal, hot and pressed; on this button only the body behind the
    // cross shows the difference.
    QPen pen(Rgb(185, 186, 190), 3.0);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.drawLine(4, 3, 12, 11);
    p.drawLine(4, 11, 12, 3);
    // The shadow lines lie partly over the thick strokes, so they have to be drawn after them.
    p.setPen(QPen(kShadow, 1.0));
    p.drawLine(6, 3, 8, 5);
    p.drawLine(11, 8, 13, 10);
    p.drawLine(5, 8, 3, 10);
    p.drawLine(10, 3, 9, 4);
    FillSolid(p, QRect(3, 2, 3, 1), kShadow);
    FillSolid(p, QRect(11, 2, 3, 1), kShadow);
}

using Quad = std::array<QPoint, 4>;
// An arrow made of three four-sided strokes, two for the head and one for the shaft. Each has an
// outer and an inner shape in button coordinates; the inner one receives the fill and the
// difference between the two the outline.
struct ArrowGlyph {
    Quad outer1, inner1, inner2, outer2, inner3, outer3;
};

QRegion QuadRegion(const Quad& q) { return PolygonRegion({q[0], q[1], q[2], q[3]}); }

const ArrowGlyph kLeftArrow {{{{3, 11}, {11, 3}, {17, 6}, {6, 17}}}, {{{5, 13}, {13, 5}, {15, 8}, {8, 15}}},
                             {{{5, 13}, {7, 11}, {15, 18}, {13, 21}}}, {{{3, 15}, {9, 9}, {17, 16}, {11, 23}}},
                             {{{10, 11}, {21, 11}, {21, 16}, {10, 16}}}, {{{10, 10}, {23, 10}, {23, 17}, {10, 17}}}};
const ArrowGlyph kRightArrow {{{{11, 10}, {17, 4}, {25, 14}, {19, 17}}}, {{{13, 8}, {15, 6}, {23, 12}, {21, 15}}},
                              {{{13, 18}, {21, 11}, {23, 13}, {15, 20}}}, {{{11, 16}, {19, 9}, {25, 15}, {17, 22}}},
                              {{{7, 11}, {19, 11}, {19, 16}, {7, 16}}}, {{{5, 9}, {19, 9}, {19, 18}, {5, 18}}}};
const ArrowGlyph kUpArrow {{{{3, 13}, {13, 3}, {18, 6}, {6, 18}}}, {{{6, 13}, {14, 5}, {17, 7}, {8, 15}}},
                           {{{12, 8}, {14, 5}, {23, 13}, {20, 15}}}, {{{10, 6}, {13, 3}, {25, 13}, {21, 18}}},
                           {{{12, 22}, {12, 10}, {17, 10}, {17, 22}}}, {{{10, 24}, {10, 11}, {19, 11}, {19, 24}}}};

struct NavigationLook {
    BodyColours body;
    Colours outline;
    QColor fill;
};

// Indexed directly by the state number, so the rows must stay in the order of the SKIN_ constants
// and cover 0 to SKIN_PRESSED. The lookup has no range check; BuildGroup keeps it in range by not
// calling the drawing function for higher indices.
const std::array<NavigationLook, 4> kNavigationLooks = {{
    {{{Rgb(20, 18, 17), Rgb(99, 101, 103)}, {Rgb(74, 75, 76), Rgb(91, 92, 94)}, {Rgb(53, 54, 56), Rgb(115, 116, 118)}},
     {Rgb(80, 85, 91), Rgb(107, 112, 117)}, Rgb(128, 128, 128)},
    {{{Rgb(20, 18, 17), Rgb(99, 101, 103)}, {Rgb(103, 114, 124), Rgb(111, 130, 146)}, {Rgb(36, 64, 91), Rgb(60, 109, 152)}},
     {Rgb(99, 122, 141), Rgb(57, 99, 137)}, Rgb(255, 255, 255)},
    {{{Rgb(20, 18, 17), Rgb(99, 101, 103)}, {Rgb(89, 142, 210), Rgb(89, 166, 234)}, {Rgb(0, 120, 219), Rgb(0, 180, 224)}},
     {Rgb(91, 145, 175), Rgb(19, 132, 171)}, Rgb(255, 255, 255)},
    {{{Rgb(20, 18, 17), Rgb(99, 101, 103)}, {Rgb(64, 92, 110), Rgb(64, 110, 136)}, {Rgb(0, 60, 96), Rgb(0, 112, 171)}},
     {Rgb(99, 122, 141), Rgb(57, 99, 137)}, Rgb(179, 203, 216)},
}};

void DrawNavigationButton(QPainter& p, const SkinButton& button, int index, const ArrowGlyph& glyph)
{
    const NavigationLook& look = kNavigationLooks[static_cast<size_t>(index)];
    DrawBody(p, button.cx, button.cy, look.body);
    const QRegion inner1 = QuadRegion(glyph.inner1), inner2 = QuadRegion(glyph.inner2),
                  inner3 = QuadRegion(glyph.inner3);
    // The exclusive or keeps the pixels that belong to exactly one of a stroke's two shapes, which
    // leaves a ring around the inner one.
    const QRegion outline = (QuadRegion(glyph.outer1) ^ inner1) | (QuadRegion(glyph.outer2) ^ inner2) |
                            (QuadRegion(glyph.outer3) ^ inner3);
    FillGradient(p, outline, QRect(3, 3, button.cx - 3, button.cy - 3), look.outline);
    // Filled last, so that where the ring of one stroke crosses the inside of another the fill
    // wins and the three strokes join into one arrow.
    FillRegion(p, inner1 | inner2 | inner3, look.fill);
}

void DrawHistoryButton(QPainter& p, int index)
{
    const QRegion triangle = PolygonRegion({{4, 10}, {9, 10}, {6, 13}});
    if (index == SKIN_DISABLED) {
        FillRegion(p, triangle, Rgb(128, 128, 128));
        return;
    }
    // Only hot and pressed get the disc, and it goes under the triangle and its outline.
    if (index == SKIN_HOT || index == SKIN_PRESSED)
        FillRegion(p, EllipseRegion(1, 4, 12, 17), index == SKIN_HOT ? Rgb(57, 105, 147) : Rgb(103, 107, 111));
    const QRegion outline = PolygonRegion({{3, 9}, {10, 9}, {10, 11}, {6, 14}, {3, 11}}) ^ triangle;
    FillGradient(p, outline, QRect(2, 9, 9, 6), {Rgb(57, 77, 95), Rgb(58, 70, 83)});
    FillRegion(p, triangle, Rgb(255, 255, 255));
}

// For every state index, then every button of the group: the band copy and, for
// the indices up to `drawnUpTo`, the look.
void BuildGroup(std::initializer_list<SkinButton*> buttons, const QImage& band, QPoint from,
                const std::function<void(QPainter&, const SkinButton&, int)>& draw)
{
    for (int index = 0; index < kSkinStateCount; ++index) {
        for (SkinButton* button : buttons) {
            QImage& image = button->stateImages[static_cast<size_t>(index)];
            // An existing image is left untouched, which makes a second call cheap.
            if (!image.isNull())
                continue;
            image = NewImage(button->cx, button->cy);
            // A top left button takes the band rows that match its height in the window: y 31
            // gives row 5, y 41 gives row 15. Other anchors use `from`.
            CopyFrom(image, band, button->anchor == Anchor::TopLeft ? QPoint(4, button->y - 26) : from);
            // Indices above SKIN_PRESSED keep the plain band copy.
            if (index <= SKIN_PRESSED) {
                SkinPainter p(&image);
                draw(p, *button, index);
            }
        }
    }
}

}  // namespace

void CreateCaptionBandImage(FrameSkin& skin)
{
    if (!skin.captionBandImage.isNull())
        return;
    // As wide as the screen less 4, so a window no wider than the screen needs no second tile
    // across its caption.
    skin.captionBandImage = NewImage(skin.screenWidth - 4, 27);
    SkinPainter p(&skin.captionBandImage);
    FillGradient(p, skin.captionBandImage.rect(), {Rgb(99, 102, 108), Rgb(76, 79, 84)});
}

void CreateCaptionButtons(FrameSkin& skin)
{
    // Set before the band is checked, so the buttons have their geometry even without images. The
    // x values are 21 apart for buttons 17 wide, which leaves gaps of 4. Restore and maximise
    // share one place because only one of them is painted at a time.
    SetElement(skin.minimizeButton, ID_MINIMIZE, -71, 4, 17, 16, SKIN_NORMAL, Anchor::TopRight);
    SetElement(skin.restoreButton, ID_RESTORE, -50, 4, 17, 16, SKIN_NORMAL, Anchor::TopRight);
    SetElement(skin.maximizeButton, ID_MAXIMIZE, -50, 4, 17, 16, SKIN_NORMAL, Anchor::TopRight);
    SetElement(skin.closeButton, ID_CLOSE, -29, 4, 17, 16, SKIN_NORMAL, Anchor::TopRight);
    if (skin.captionBandImage.isNull())
        return;
    // The rim is the same in all four bodies; only the faces change.
    static const BodyColours kGreyHot {{Rgb(171, 175, 176), Rgb(111, 117, 120)}, {Rgb(88, 93, 96), Rgb(71, 77, 81)},
                                       {Rgb(34, 41, 45), Rgb(15, 22, 26)}};
    static const BodyColours kGreyPressed {{Rgb(171, 175, 176), Rgb(111, 117, 120)},
                                           {Rgb(139, 144, 147), Rgb(123, 128, 131)},
                                           {Rgb(86, 93, 97), Rgb(66, 73, 77)}};
    static const BodyColours kRedHot {{Rgb(171, 175, 176), Rgb(111, 117, 120)}, {Rgb(199, 87, 87), Rgb(191, 64, 64)},
                                      {Rgb(138, 46, 46), Rgb(107, 36, 36)}};
    static const BodyColours kRedPressed {{Rgb(171, 175, 176), Rgb(111, 117, 120)},
                                          {Rgb(159, 53, 53), Rgb(138, 46, 46)}, {Rgb(89, 30, 30), Rgb(60, 20, 20)}};
    BuildGroup({&skin.minimizeButton, &skin.restoreButton, &skin.maximizeButton, &skin.closeButton},
               skin.captionBandImage, QPoint(4, 2), [&](QPainter& p, const SkinButton& button, int index) {
                   // Buttons are told apart by address, which works because BuildGroup passes on
                   // the very objects listed in the call.
                   const bool close = &button == &skin.closeButton;
                   // Normal and disabled get no body, so their glyph sits on the bare band.
                   if (index == SKIN_HOT)
                       DrawBody(p, button.cx, button.cy, close ? kRedHot : kGreyHot);
                   else if (index == SKIN_PRESSED)
                       DrawBody(p, button.cx, button.cy, close ? kRedPressed : kGreyPressed);
                   if (close)
                       DrawCloseGlyph(p, index);
                   else if (&button == &skin.minimizeButton)
                       DrawMinimiseGlyph(p, index);
                   else if (&button == &skin.restoreButton)
                       DrawRestoreGlyph(p, index);
                   else
                       DrawMaximiseGlyph(p, index);
               });
}

void CreateNavigationButtons(FrameSkin& skin)
{
    if (skin.toolBandImage.isNull())
        return;
    // Each arrow is followed by its history button after 1 pixel (10 + 29 = 39, then 40), and the
    // next group follows after 6 (40 + 13 = 53, then 59). All of them start disabled.
    SetElement(skin.backButton, ID_BACK, 10, 31, 29, 28, SKIN_DISABLED, Anchor::TopLeft);
    SetElement(skin.backHistoryButton, ID_BACK_HISTORY, 40, 41, 13, 16, SKIN_DISABLED, Anchor::TopLeft);
    SetElement(skin.forwardButton, ID_FORWARD, 59, 31, 29, 28, SKIN_DISABLED, Anchor::TopLeft);
    SetElement(skin.forwardHistoryButton, ID_FORWARD_HISTORY, 89, 41, 13, 16, SKIN_DISABLED, Anchor::TopLeft);
    SetElement(skin.upButton, ID_UP, 108, 31, 29, 28, SKIN_DISABLED, Anchor::TopLeft);
    // The history buttons' ring, kept for a framed look that nothing switches on.
    for (SkinButton* history : {&skin.backHistoryButton, &skin.forwardHistoryButton}) {
        history->hasFrame = true;
        history->showFrame = false;
        if (!history->frameImage.isNull())
            continue;
        history->frameImage = NewImage(13, 16);
        // Row 15 is the history buttons' y of 41 less 26, the same source row BuildGroup uses for
        // their state images.
        CopyFrom(history->frameImage, skin.toolBandImage, QPoint(4, 15));
        SkinPainter p(&history->frameImage);
        FillGradient(p, RoundRectRegion(0, 0, 14, 17, 2, 2) - RoundRectRegion(1, 1, 13, 16, 2, 2), QRect(1, 1, 11, 14),
                     {Rgb(129, 149, 153), Rgb(127, 146, 151)});
    }
    BuildGroup({&skin.backButton, &skin.backHistoryButton, &skin.forwardButton, &skin.forwardHistoryButton,
                &skin.upButton},
               skin.toolBandImage, QPoint(4, 5), [&](QPainter& p, const SkinButton& button, int index) {
                   if (&button == &skin.backButton)
                       DrawNavigationButton(p, button, index, kLeftArrow);
                   else if (&button == &skin.forwardButton)
                       DrawNavigationButton(p, button, index, kRightArrow);
                   else if (&button == &skin.upButton)
                       DrawNavigationButton(p, button, index, kUpArrow);
                   else
                       DrawHistoryButton(p, index);
               });
}

}  // namespace ostrelle
