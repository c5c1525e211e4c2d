/*
 * Plans how the current page leaves the screen and gives way to the background; the previous page
 * is not used. PlanExitEffect picks the planner by code, and the planner returns pacing values
 * with a callback that draws what is left of the page at a progress value. The plans switch off
 * the final frame, because ending on the whole page would bring it back. Callbacks that paint the
 * whole frame set covers; those that draw just the remaining pieces rely on the default background
 * fill, which removes what the page has already given up.
 */
#include "Annodel/effects/EffectShapes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using namespace effect_shapes;

// Exit: static display.
EffectSteps ExitStatic([[maybe_unused]] int code, const EffectScene& scene, [[maybe_unused]] EffectRandom& random)
{
    // These shared opening lines repeat in the planners, and the attribute covers the values a
    // family does not use.
    [[maybe_unused]] const int W = scene.Width(), H = scene.Height();
    [[maybe_unused]] const bool landscape = Landscape(W, H);
    [[maybe_unused]] const int longer = std::max(W, H);
    // The text player keeps showing the page for the waiting time; otherwise the frame is blank.
    return StaticDisplay(scene, scene.textPlayer);
}

// Exit: the mosaic.
EffectSteps ExitMosaic([[maybe_unused]] int code, const EffectScene& scene, [[maybe_unused]] EffectRandom& random)
{
    [[maybe_unused]] const int W = scene.Width(), H = scene.Height();
    [[maybe_unused]] const bool landscape = Landscape(W, H);
    [[maybe_unused]] const int longer = std::max(W, H);
    EffectSteps steps;
    const int size = scene.textPlayer ? 20 : 30;
    // The order is drawn once during planning. A new shuffle per step would make tiles that are
    // already gone come back.
    auto rank = TileRanks(W, H, size, random);
    // Taken before the vector is moved into the callback.
    const int count = int(rank.size());
    // The first count - p tiles of the shuffled list stay; the last ones go first.
    steps = Steps(count, 100, 0, count, [rank = std::move(rank), size, count](EffectCanvas& canvas, int p) {
        // At p = 0 the whole page is still there; with 100 tiles p = 40 keeps the 60 of lowest
        // rank. The null page leaves background under the missing ones.
        canvas.Tiles(rank, size, count - p, nullptr);
        return true;
    });
    steps.covers = true;
    steps.finalFrame = false;
    return steps;
}

// Exit: blinds.
EffectSteps ExitBlinds([[maybe_unused]] int code, const EffectScene& scene, [[maybe_unused]] EffectRandom& random)
{
    [[maybe_unused]] const int W = scene.Width(), H = scene.Height();
    [[maybe_unused]] const bool landscape = Landscape(W, H);
    [[maybe_unused]] const int longer = std::max(W, H);
    EffectSteps steps;
    const bool rows = code == 3;
    // Here k is the width of the gaps, not of the visible slats: at k = 5 each group of 20 pixels
    // has lost its first 5.
    steps = Steps(20, 100, -1, 20, [W, H, rows](EffectCanvas& canvas, int k) {
        // The page has to be drawn again before clearing, since the order decides what remains
        // visible in the slats.
        canvas.Whole(canvas.Scene().page);
        canvas.Clear(RegionOf(Slats(W, H, k, rows)));
        return true;
    });
    steps.covers = true;
    steps.finalFrame = false;
    return steps;
}

// Exit: scans, pushes, splits and crosses.
EffectSteps ExitStrips([[maybe_unused]] int code, const EffectScene& scene, [[maybe_unused]] EffectRandom& random)
{
    [[maybe_unused]] const int W = scene.Width(), H = scene.Height();
    [[maybe_unused]] const bool landscape = Landscape(W, H);
    [[maybe_unused]] const int longer = std::max(W, H);
    EffectSteps steps;
    // The same four codes have half the limit in StripLimit, as their two pieces move at once.
    const int factor = (code == 9 || code == 10 || code == 15 || code == 16) ? 200 : 100;
    steps = Steps(StripExtent(code, W, H), factor, -1, StripLimit(code, W, H), [code, W, H](EffectCanvas& canvas, int p) {
        // Only the remaining pieces are drawn, so covers stays off and the background fill shows
        // where the page has left.
        canvas.BlitRects(canvas.Scene().page, StripExit(code, W, H, p));
        return true;
    });
    steps.finalFrame = false;
    return steps;
}

// Exit: the grids.
EffectSteps ExitGrids([[maybe_unused]] int code, const EffectScene& scene, [[maybe_unused]] EffectRandom& random)
{
    [[maybe_unused]] const int W = scene.Width(), H = scene.Height();
    [[maybe_unused]] const bool landscape = Landscape(W, H);
    [[maybe_unused]] const int longer = std::max(W, H);
    EffectSteps steps;
    const bool rows = code == 19;
    // Bands that lie as rows slide sideways and need the width as extent; columns slide along the
    // height.
    const int extent = rows ? W : H;
    steps = Steps(extent, 100, -1, extent, [W, H, rows](EffectCanvas& canvas, int p) {
        std::vector<BlitRect> pieces;
        // No empty band is requested, so each piece in the list has a positive size.
        for (const Band& b : Bands(rows ? H : W, false)) {
            // The two bands of a pair swap their offsets and slide apart in opposite directions.
            // With W = 100 and p = 30 both still show 70 columns.
            if (rows)
                pieces.push_back(b.first ? Piece(p, b.at, 0, b.at, W - p, b.size) : Piece(0, b.at, p, b.at, W - p, b.size));
            else
                pieces.push_back(b.first ? Piece(b.at, p, b.at, 0, b.size, H - p) : Piece(b.at, 0, b.at, p, b.size, H - p));
        }
        canvas.BlitRects(canvas.Scene().page, pieces);
        return true;
    });
    steps.finalFrame = false;
    return steps;
}

// Exit: scaled from or into a corner.
EffectSteps ExitCornerScale([[maybe_unused]] int code, const EffectScene& scene, [[maybe_unused]] EffectRandom& random)
{
    [[maybe_unused]] const int W = scene.Width(), H = scene.Height();
    [[maybe_unused]] const bool landscape = Landscape(W, H);
    [[maybe_unused]] const int longer = std::max(W, H);
    EffectSteps steps;
    const bool text = scene.textPlayer;
    steps = Steps(longer, 100, 1, landscape ? W : H, [code, W, H, landscape, text](EffectCanvas& canvas, int p) {
        // The shorter side's loss, scaled from p on the longer side; multiplied first so that the
        // ratio is not lost to integer division.
        const int q = landscape ? p * H / W : p * W / H;
        int width = landscape ? W - p : W - q, height = landscape ? H - q : H - p;
        // The two ways round differently: on 160 x 90 at p = 1 the height is 90 - 0 = 90 by
        // subtraction but 159 * 90 / 160 = 89 from the remaining length. Code 24 keeps the
        // subtraction for both players.
        if (text && code != 24) {
            // The text player scales the shrinking side from the remaining length.
            if (landscape)
                height = (W - p) * H / W;
            else
                width = (H - p) * W / H;
        }
        const int dx = landscape ? p : q, dy = landscape ? q : p;
        // Code 21 keeps this position, so the page shrinks into the top left corner.
        QPoint at(0, 0);
        // The offset is what the page has lost in that direction, which holds it against the
        // opposite edge: 22 shrinks to the top right, 23 to the bottom left, 24 to the bottom
        // right.
        if (code == 22)
            at = QPoint(dx, 0);
        else if (code == 23)
            at = QPoint(0, text && landscape ? H - height : dy);
        else if (code == 24)
            at = QPoint(dx, dy);
        // The whole page is scaled into the rectangle, not cropped; the area around it comes from
        // the background fill.
        canvas.Scaled(canvas.Scene().page, QRect(at, QSize(width, height)));
        return true;
    });
    steps.finalFrame = false;
    return steps;
}

// Exit: scaled from or into the centre.
EffectSteps ExitCentreScale([[maybe_unused]] int code, const EffectScene& scene, [[maybe_unused]] EffectRandom& random)
{
    [[maybe_unused]] const int W = scene.Width(), H = scene.Height();
    [[maybe_unused]] const bool landscape = Landscape(W, H);
    [[maybe_unused]] const int longer = std::max(W, H);
    EffectSteps steps;
    // Both sides move in by p, so half of the longer side is enough; the doubled factor goes with
    // it.
    steps = Steps(longer, 200, 1, landscape ? W / 2 : H / 2, [W, H, landscape](EffectCanvas& canvas, int p) {
        // The margin and the total loss are rounded separately. For 160 x 90 and p = 40 the top
        // margin is 22 and the height 90 - 45 = 45, which leaves 23 rows below.
        const QRect rect = landscape ? QRect(p, p * H / W, W - 2 * p, H - 2 * H * p / W)
                                     : QRect(W * p / H, p, W - 2 * W * p / H, H - 2 * p);
        canvas.Scaled(canvas.Scene().page, rect);
        return true;
    });
    steps.finalFrame = false;
    return steps;
}

// Exit: closing ellipse, rhombus and circle.
EffectSteps ExitClosingShapes([[maybe_unused]] int code, const EffectScene& scene, [[maybe_unused]] EffectRandom& random)
{
    [[maybe_unused]] const int W = scene.Width(), H = scene.Height();
    [[maybe_unused]] const bool landscape = Landscape(W, H);
    [[maybe_unused]] const int longer = std::max(W, H);
    EffectSteps steps;
    // Codes 26 and 30 share the ellipse, 27 and 31 the rhombus. Unlike in the entries, 26 and 27
    // close here as well.
    const bool ellipse = code == 26 || code == 30;
    steps = Steps(W, 100, 1, W, [ellipse, W, H](EffectCanvas& canvas, int p) {
        // The page is kept inside the shape, and the null page puts background around it. Split
        // thus handles both sides, which is why covers is set.
        canvas.Split(ellipse ? ClosingEllipse(W, H, p) : Rhombus(W, H, p, true), &canvas.Scene().page, nullptr);
        return true;
    });
    steps.covers = true;
    steps.finalFrame = false;
    return steps;
}

// Exit: the growing hole and the closing circle.
EffectSteps ExitCircles([[maybe_unused]] int code, const EffectScene& scene, [[maybe_unused]] EffectRandom& random)
{
    [[maybe_unused]] const int W = scene.Width(), H = scene.Height();
    [[maybe_unused]] const bool landscape = Landscape(W, H);
    [[maybe_unused]] const int longer = std::max(W, H);
    EffectSteps steps;
    const int radius = HalfDiagonal(W, H);
    // Progress starts at 1 and must stay below the radius, so a radius under 2 has no step to
    // draw. A 2 x 2 frame has radius 1 and gets the empty plan.
    if (code == 28 && radius < 2)
        return {};
    steps = Steps(radius, 100, 1, radius, [code, W, H, radius](EffectCanvas& canvas, int e) {
        // Code 28 opens a growing hole, with background inside and the page outside. Code 32 does
        // the reverse and shrinks the page's circle from the half diagonal.
        if (code == 28) {
            canvas.Split(Ellipse(W / 2 - e, H / 2 - e, W / 2 + e, H / 2 + e), nullptr, &canvas.Scene().page);
        } else {
            canvas.Split(Ellipse(W / 2 + e - radius, H / 2 + e - radius, W / 2 + radius - e, H / 2 + radius - e),
                         &canvas.Scene().page, nullptr);
        }
        return true;
    });
    steps.covers = true;
    steps.finalFrame = false;
    return steps;
}

// Exit: corner blocks.
EffectSteps ExitCornerBlocks([[maybe_unused]] int code, const EffectScene& scene, [[maybe_unused]] EffectRandom& random)
{
    [[maybe_unused]] const int W = scene.Width(), H = scene.Height();
    [[maybe_unused]] const bool landscape = Landscape(W, H);
    [[maybe_unused]] const int longer = std::max(W, H);
    EffectSteps steps;
    // With a start of 1 and a limit of W / 2 there would be no step, so frames narrower than 4
    // pixels get the empty plan.
    if (W / 2 < 2)
        return {};
    steps = Steps(W, 200, 1, W / 2, [W, H](EffectCanvas& canvas, int p) {
        const int f = p * H / W;
        // What is left is a cross: a bar above, a full-width band and a bar below. On 100 x 60 at
        // p = 25 the bars are 50 x 15 and the band is 30 high; the freed corners are 25 x 15 each.
        canvas.BlitRects(canvas.Scene().page, {Piece(p, 0, p, 0, W - 2 * p, f), Piece(0, f, 0, f, W, H - 2 * f),
                                               Piece(p, H - f, p, H - f, W - 2 * p, f)});
        return true;
    });
    steps.finalFrame = false;
    return steps;
}

// Exit: diagonal slides.
EffectSteps ExitCornerSlides([[maybe_unused]] int code, const EffectScene& scene, [[maybe_unused]] EffectRandom& random)
{
    [[maybe_unused]] const int W = scene.Width(), H = scene.Height();
    [[maybe_unused]] const bool landscape = Landscape(W, H);
    [[maybe_unused]] const int longer = std::max(W, H);
    EffectSteps steps;
    steps = Steps(longer, 100, 1, landscape ? W : H, [code, W, H, landscape](EffectCanvas& canvas, int p) {
        // The offset along the shorter side keeps the slide on the frame's diagonal.
        const int q = landscape ? p * H / W : p * W / H;
        const int dx = landscape ? p : q, dy = landscape ? q : p;
        BlitRect piece;
        switch (code) {
        // The four codes differ in which side of each coordinate pair carries the offset, and so
        // in the direction of the slide. The size is the same for all: on 100 x 50 at p = 40 a
        // part of 60 x 30 remains.
        case 33: piece = Piece(dx, dy, 0, 0, W - dx, H - dy); break;
        case 34: piece = Piece(0, dy, dx, 0, W - dx, H - dy); break;
        case 35: piece = Piece(dx, 0, 0, dy, W - dx, H - dy); break;
        default: piece = Piece(0, 0, dx, dy, W - dx, H - dy); break;
        }
        canvas.BlitRects(canvas.Scene().page, {piece});
        return true;
    });
    steps.finalFrame = false;
    return steps;
}

// Exit: diagonal wipes.
EffectSteps ExitDiagonalWipes([[maybe_unused]] int code, const EffectScene& scene, [[maybe_unused]] EffectRandom& random)
{
    [[maybe_unused]] const int W = scene.Width(), H = scene.Height();
    [[maybe_unused]] const bool landscape = Landscape(W, H);
    [[maybe_unused]] const int longer = std::max(W, H);
    EffectSteps steps;
    // The leg grows to twice the width because the slanted edge passes the far corner only then;
    // the factor is halved to go with it.
    steps = Steps(W, 50, 1, 2 * W, [code, W, H](EffectCanvas& canvas, int p) {
        // The triangle is the part already wiped, so the null page is inside and the page outside,
        // the reverse of the entry.
        canvas.Split(DiagonalTriangle(code, W, H, p), nullptr, &canvas.Scene().page);
        return true;
    });
    steps.covers = true;
    steps.finalFrame = false;
    return steps;
}

// Exit: clock-hand sweeps.
EffectSteps ExitClockHands([[maybe_unused]] int code, const EffectScene& scene, [[maybe_unused]] EffectRandom& random)
{
    [[maybe_unused]] const int W = scene.Width(), H = scene.Height();
    [[maybe_unused]] const bool landscape = Landscape(W, H);
    [[maybe_unused]] const int longer = std::max(W, H);
    EffectSteps steps;
    // One sector's angle is enough as extent, since the sectors of codes 41 and 42 open at the
    // same time.
    const int sweep = SweepOf(code);
    steps = Steps(sweep, 100, 1, sweep, [code, W, H](EffectCanvas& canvas, int a) {
        // The skipped angles are those of the entry; nothing is drawn for them and the step
        // reports no frame.
        if (SweepSkips(code, a))
            return false;
        canvas.Split(Swept(code, W, H, a), nullptr, &canvas.Scene().page);
        return true;
    });
    steps.covers = true;
    steps.finalFrame = false;
    return steps;
}

// Exit: the fade.
EffectSteps ExitFade([[maybe_unused]] int code, const EffectScene& scene, [[maybe_unused]] EffectRandom& random)
{
    [[maybe_unused]] const int W = scene.Width(), H = scene.Height();
    [[maybe_unused]] const bool landscape = Landscape(W, H);
    [[maybe_unused]] const int longer = std::max(W, H);
    EffectSteps steps;
    steps = Steps(255, 100, 1, 255, [](EffectCanvas& canvas, int b) {
        // Progress counts up while the page's alpha counts down, from 254 at b = 1.
        canvas.Blend(canvas.Scene().page, 255 - b);
        return true;
    });
    steps.covers = true;
    // Including 255 lets the page reach alpha 0, which matters as no final frame follows. For the
    // text player the loop ends before that value.
    steps.inclusive = !scene.textPlayer;
    steps.finalFrame = false;
    return steps;
}

// Together the masks cover 1 to 44 with no code in two rows. Joined ranges let entry effects that
// differ share one exit planner, so a planner must tell its codes apart itself.
constexpr EffectFamily kExitFamilies[] = {
    {Codes(1, 1), ExitStatic},
    {Codes(2, 2), ExitMosaic},
    {Codes(3, 4), ExitBlinds},
    {Codes(5, 18), ExitStrips},
    {Codes(19, 20), ExitGrids},
    {Codes(21, 24), ExitCornerScale},
    {Codes(25, 25), ExitCentreScale},
    {Codes(26, 27) | Codes(30, 31), ExitClosingShapes},  // 27 and 31 are one exit
    {Codes(28, 28) | Codes(32, 32), ExitCircles},
    {Codes(29, 29), ExitCornerBlocks},
    {Codes(33, 36), ExitCornerSlides},
    {Codes(37, 40), ExitDiagonalWipes},
    {Codes(41, 43), ExitClockHands},
    {Codes(44, 44), ExitFade},
};

}  // namespace

// Codes outside the range and empty frames are turned away before a planner runs, so the divisions
// by W and H need no check of their own.
EffectSteps PlanExitEffect(int code, const EffectScene& scene, EffectRandom& random)
{
    return Plan(kExitFamilies, code, scene, random);
}
