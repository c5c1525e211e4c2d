/*
 * Plans how a new page enters over the previous one, or over the background when there is none.
 * PlanEntryEffect looks the code up in the family table and calls the matching planner, which
 * works out the pacing values and returns them with a callback that draws one progress value. The
 * callbacks outlive the planner call, so they capture sizes and codes by value and take the pages
 * from the canvas they are handed. The plans set covers, so their callbacks are responsible for
 * the whole frame, and apart from the static display they leave the last state to the final whole
 * page.
 */
#include "Annodel/effects/EffectShapes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using namespace effect_shapes;

// Entry: static display.
EffectSteps EntryStatic([[maybe_unused]] int code, const EffectScene& scene, [[maybe_unused]] EffectRandom& random)
{
    // The planners share these opening lines; the attribute keeps the compiler quiet in families
    // that need only some of the values.
    [[maybe_unused]] const int W = scene.Width(), H = scene.Height();
    [[maybe_unused]] const bool landscape = Landscape(W, H);
    [[maybe_unused]] const int longer = std::max(W, H);
    return StaticDisplay(scene, true);
}

// Entry: the mosaic.
EffectSteps EntryMosaic([[maybe_unused]] int code, const EffectScene& scene, [[maybe_unused]] EffectRandom& random)
{
    [[maybe_unused]] const int W = scene.Width(), H = scene.Height();
    [[maybe_unused]] const bool landscape = Landscape(W, H);
    [[maybe_unused]] const int longer = std::max(W, H);
    const int size = scene.textPlayer ? 20 : 30;
    // The random order is drawn once while planning, so that every step of the run works on the
    // same shuffled tiles.
    auto rank = TileRanks(W, H, size, random);
    // Read here because the vector is moved into the callback below.
    const int count = int(rank.size());
    // The callback needs the step size in advance. Extent and factor here must match those given
    // to Steps, or the batches would not fit the progress values.
    const int step = PaceEffect(scene.time, count, 100).step;
    EffectSteps steps = Steps(count, 100, 0, count, [rank = std::move(rank), size, step](EffectCanvas& canvas, int p) {
        const EffectScene& scene = canvas.Scene();
        // The text player shows the previous page under the tiles to come.
        const QImage* under = scene.textPlayer && scene.HasPrevious() ? &scene.previous : nullptr;
        // Progress starts at 0, so adding step makes the first frame already show a batch: with
        // 100 tiles and a step of 4, p = 0 shows 4 tiles and p = 96 all 100.
        canvas.Tiles(rank, size, p + step, under);
        return true;
    });
    steps.covers = true;
    return steps;
}

// Entry: blinds.
EffectSteps EntryBlinds([[maybe_unused]] int code, const EffectScene& scene, [[maybe_unused]] EffectRandom& random)
{
    [[maybe_unused]] const int W = scene.Width(), H = scene.Height();
    [[maybe_unused]] const bool landscape = Landscape(W, H);
    [[maybe_unused]] const int longer = std::max(W, H);
    // Code 3 has horizontal slats, code 4 vertical ones.
    const bool rows = code == 3;
    // The slats repeat every 20 pixels, so k = 20 would close them. The loop stops below that and
    // the final whole page completes the effect.
    return Covering(Steps(20, 100, -1, 20, [W, H, rows](EffectCanvas& canvas, int k) {
        Previous(canvas);
        canvas.BlitRects(canvas.Scene().page, Slats(W, H, k, rows));
        return true;
    }));
}

// Entry: scans, pushes, splits and crosses.
EffectSteps EntryStrips([[maybe_unused]] int code, const EffectScene& scene, [[maybe_unused]] EffectRandom& random)
{
    [[maybe_unused]] const int W = scene.Width(), H = scene.Height();
    [[maybe_unused]] const bool landscape = Landscape(W, H);
    [[maybe_unused]] const int longer = std::max(W, H);
    // In these codes two pieces advance together and StripLimit halves the distance; the doubled
    // factor goes with that.
    const int factor = (code == 9 || code == 10 || code == 15 || code == 16) ? 200 : 100;
    return Covering(Steps(StripExtent(code, W, H), factor, -1, StripLimit(code, W, H), [code, W, H](EffectCanvas& canvas, int p) {
        std::vector<BlitRect> in, out;
        StripEntry(code, W, H, p, in, out);
        // The pieces can leave a row or column free when a halved side is odd; TwoPages fills it,
        // which is what allows Covering here.
        TwoPages(canvas, in, out);
        return true;
    }));
}

// Entry: the grids.
EffectSteps EntryGrids([[maybe_unused]] int code, const EffectScene& scene, [[maybe_unused]] EffectRandom& random)
{
    [[maybe_unused]] const int W = scene.Width(), H = scene.Height();
    [[maybe_unused]] const bool landscape = Landscape(W, H);
    [[maybe_unused]] const int longer = std::max(W, H);
    const bool rows = code == 19;
    // The bands lie across one axis and slide along the other, so the extent is the width for rows
    // and the height for columns.
    const int extent = rows ? W : H;
    return Covering(Steps(extent, 100, -1, extent, [W, H, rows](EffectCanvas& canvas, int p) {
        std::vector<BlitRect> in, out;
        // The extra band of size 0 has no area, so it changes nothing in TwoPages.
        for (const Band& b : Bands(rows ? H : W, true)) {
            // The first and second band of a pair use mirrored coordinates and so slide in
            // opposite directions. Within a band the pages share the length: with W = 100 and p =
            // 30 the new page takes 30 columns and the previous one 70.
            if (rows && b.first) {
                in.push_back(Piece(W - p, b.at, 0, b.at, p, b.size));
                out.push_back(Piece(0, b.at, p, b.at, W - p, b.size));
            } else if (rows) {
                in.push_back(Piece(0, b.at, W - p, b.at, p, b.size));
                out.push_back(Piece(p, b.at, 0, b.at, W - p, b.size));
            } else if (b.first) {
                in.push_back(Piece(b.at, H - p, b.at, 0, b.size, p));
                out.push_back(Piece(b.at, 0, b.at, p, b.size, H - p));
            } else {
                in.push_back(Piece(b.at, 0, b.at, H - p, b.size, p));
                out.push_back(Piece(b.at, p, b.at, 0, b.size, H - p));
            }
        }
        TwoPages(canvas, in, out);
        return true;
    }));
}

// Entry: scaled from or into a corner.
EffectSteps EntryCornerScale([[maybe_unused]] int code, const EffectScene& scene, [[maybe_unused]] EffectRandom& random)
{
    [[maybe_unused]] const int W = scene.Width(), H = scene.Height();
    [[maybe_unused]] const bool landscape = Landscape(W, H);
    [[maybe_unused]] const int longer = std::max(W, H);
    // Progress follows the longer side, and CornerGrow derives the shorter one from it.
    return Covering(Steps(longer, 100, 1, landscape ? W : H, [code, W, H, landscape](EffectCanvas& canvas, int s) {
        QRect in, out;
        // The two rectangles meet at one corner, so two areas of the frame stay background even
        // with a previous page. On 200 x 100 at s = 100 each page takes 100 x 50, together half of
        // the frame.
        CornerGrow(code, W, H, landscape, s, in, out);
        // The background only where neither page is drawn.
        QRegion rest = QRegion(0, 0, W, H) - QRegion(in);
        if (canvas.Scene().HasPrevious()) {
            // Taken off only when the previous page is really drawn; without one, its rectangle
            // has to be cleared too.
            rest -= QRegion(out);
            canvas.Scaled(canvas.Scene().previous, out);
        }
        canvas.Clear(rest);
        canvas.Scaled(canvas.Scene().page, in);
        return true;
    }));
}

// Entry: scaled from or into the centre.
EffectSteps EntryCentreScale([[maybe_unused]] int code, const EffectScene& scene, [[maybe_unused]] EffectRandom& random)
{
    [[maybe_unused]] const int W = scene.Width(), H = scene.Height();
    [[maybe_unused]] const bool landscape = Landscape(W, H);
    [[maybe_unused]] const int longer = std::max(W, H);
    // The rectangle grows on both sides of the centre, so d needs only half of the longer side.
    return Covering(Steps(longer, 200, 1, landscape ? W / 2 : H / 2, [W, H, landscape](EffectCanvas& canvas, int d) {
        Previous(canvas);
        // Position and size are rounded separately: 160 x 90 with d = 40 gives top 45 - 22 = 23
        // and height 45, where doubling the rounded 22 would give 44.
        const QRect in = landscape ? QRect(W / 2 - d, H / 2 - H * d / W, 2 * d, 2 * H * d / W)
                                   : QRect(W / 2 - W * d / H, H / 2 - d, 2 * W * d / H, 2 * d);
        canvas.Scaled(canvas.Scene().page, in);
        return true;
    }));
}

// Entry: growing ellipse, rhombus and circle.
EffectSteps EntryGrowingShapes([[maybe_unused]] int code, const EffectScene& scene, [[maybe_unused]] EffectRandom& random)
{
    [[maybe_unused]] const int W = scene.Width(), H = scene.Height();
    [[maybe_unused]] const bool landscape = Landscape(W, H);
    [[maybe_unused]] const int longer = std::max(W, H);
    // The circle covers the frame at the half diagonal. The rhombus reaches the corners only when
    // its half width is W; the ellipse shares that extent and covers them earlier, at about 0.71 *
    // W.
    const int extent = code == 28 ? HalfDiagonal(W, H) : W;
    return Covering(Steps(extent, 100, 1, extent, [code, W, H](EffectCanvas& canvas, int c) {
        const int f = c * H / W;
        const EffectShape shape = code == 26   ? Ellipse(W / 2 - c, H / 2 - f, W / 2 + c, H / 2 + f)
                                  : code == 27 ? Rhombus(W, H, c, false)
                                               : Ellipse(W / 2 - c, H / 2 - c, W / 2 + c, H / 2 + c);
        // The new page goes inside the shape and the previous one outside; a null page stands for
        // the background.
        canvas.Split(shape, &canvas.Scene().page, PreviousPage(canvas));
        return true;
    }));
}

// Entry: corner blocks.
EffectSteps EntryCornerBlocks([[maybe_unused]] int code, const EffectScene& scene, [[maybe_unused]] EffectRandom& random)
{
    [[maybe_unused]] const int W = scene.Width(), H = scene.Height();
    [[maybe_unused]] const bool landscape = Landscape(W, H);
    [[maybe_unused]] const int longer = std::max(W, H);
    // The four blocks meet in the middle, so c stops at half the width.
    return Covering(Steps(W, 200, 1, W / 2, [W, H](EffectCanvas& canvas, int c) {
        Previous(canvas);
        // Keeps the blocks in the frame's proportions: 100 x 60 with c = 25 gives blocks of 25 x
        // 15.
        const int f = c * H / W;
        canvas.BlitRects(canvas.Scene().page, {Piece(0, 0, 0, 0, c, f), Piece(W - c, 0, W - c, 0, c, f),
                                               Piece(0, H - f, 0, H - f, c, f),
                                               Piece(W - c, H - f, W - c, H - f, c, f)});
        return true;
    }));
}

// Entry: closing ellipse, rhombus and circle.
EffectSteps EntryClosingShapes([[maybe_unused]] int code, const EffectScene& scene, [[maybe_unused]] EffectRandom& random)
{
    [[maybe_unused]] const int W = scene.Width(), H = scene.Height();
    [[maybe_unused]] const bool landscape = Landscape(W, H);
    [[maybe_unused]] const int longer = std::max(W, H);
    const int radius = HalfDiagonal(W, H);
    const int extent = code == 32 ? radius : W;
    // Here c is the amount by which the shape has shrunk, not its size. The circle starts with
    // nearly the half diagonal as radius, so at first it hides almost all of the new page.
    return Covering(Steps(extent, 100, 1, extent, [code, W, H, radius](EffectCanvas& canvas, int c) {
        // The previous page inside the closing shape, the new page around it.
        const EffectShape shape =
            code == 30   ? ClosingEllipse(W, H, c)
            : code == 31 ? Rhombus(W, H, c, true)
                         : Ellipse(W / 2 + c - radius, H / 2 + c - radius, W / 2 + radius - c, H / 2 + radius - c);
        canvas.Split(shape, PreviousPage(canvas), &canvas.Scene().page);
        return true;
    }));
}

// Entry: diagonal slides.
EffectSteps EntryCornerSlides([[maybe_unused]] int code, const EffectScene& scene, [[maybe_unused]] EffectRandom& random)
{
    [[maybe_unused]] const int W = scene.Width(), H = scene.Height();
    [[maybe_unused]] const bool landscape = Landscape(W, H);
    [[maybe_unused]] const int longer = std::max(W, H);
    return Covering(Steps(longer, 100, 1, landscape ? W : H, [code, W, H, landscape](EffectCanvas& canvas, int s) {
        // Both offsets reach the full side together, which keeps the slide on the frame's
        // diagonal.
        const int dx = landscape ? s : s * W / H, dy = landscape ? s * H / W : s;
        BlitRect in, out;
        switch (code) {
        case 33: in = Piece(W - dx, H - dy, 0, 0, dx, dy); out = Piece(0, 0, dx, dy, W - dx, H - dy); break;
        case 34: in = Piece(0, H - dy, W - dx, 0, dx, dy); out = Piece(dx, 0, 0, dy, W - dx, H - dy); break;
        case 35: in = Piece(W - dx, 0, 0, H - dy, dx, dy); out = Piece(0, dy, dx, 0, W - dx, H - dy); break;
        default: in = Piece(0, 0, W - dx, H - dy, dx, dy); out = Piece(dx, dy, 0, 0, W - dx, H - dy); break;
        }
        // The pages touch at one corner and TwoPages clears the rest: on 100 x 50 at s = 40 they
        // take 800 + 1800 of 5000 pixels.
        TwoPages(canvas, {in}, {out});
        return true;
    }));
}

// Entry: diagonal wipes.
EffectSteps EntryDiagonalWipes([[maybe_unused]] int code, const EffectScene& scene, [[maybe_unused]] EffectRandom& random)
{
    [[maybe_unused]] const int W = scene.Width(), H = scene.Height();
    [[maybe_unused]] const bool landscape = Landscape(W, H);
    [[maybe_unused]] const int longer = std::max(W, H);
    // The triangle's leg must reach 2 * W before its slanted edge passes the far corner; the
    // halved factor goes with the doubled limit.
    return Covering(Steps(W, 50, 1, 2 * W, [code, W, H](EffectCanvas& canvas, int c) {
        canvas.Split(DiagonalTriangle(code, W, H, c), &canvas.Scene().page, PreviousPage(canvas));
        return true;
    }));
}

// Entry: clock-hand sweeps.
EffectSteps EntryClockHands([[maybe_unused]] int code, const EffectScene& scene, [[maybe_unused]] EffectRandom& random)
{
    [[maybe_unused]] const int W = scene.Width(), H = scene.Height();
    [[maybe_unused]] const bool landscape = Landscape(W, H);
    [[maybe_unused]] const int longer = std::max(W, H);
    // Extent and limit are the angle of one sector, so code 41 ends at 90 degrees with its four
    // sectors closed together.
    const int sweep = SweepOf(code);
    return Covering(Steps(sweep, 100, 1, sweep, [code, W, H](EffectCanvas& canvas, int a) {
        // Returning false before any drawing reports that this step has no frame.
        if (SweepSkips(code, a))
            return false;
        canvas.Split(Swept(code, W, H, a), &canvas.Scene().page, PreviousPage(canvas));
        return true;
    }));
}

// Entry: the fade.
EffectSteps EntryFade([[maybe_unused]] int code, const EffectScene& scene, [[maybe_unused]] EffectRandom& random)
{
    [[maybe_unused]] const int W = scene.Width(), H = scene.Height();
    [[maybe_unused]] const bool landscape = Landscape(W, H);
    [[maybe_unused]] const int longer = std::max(W, H);
    // Alpha stays below 255 in the loop; the final whole page supplies the fully opaque state.
    EffectSteps steps = Steps(255, 100, 1, 255, [](EffectCanvas& canvas, int alpha) {
        canvas.Blend(canvas.Scene().page, alpha);
        return true;
    });
    steps.covers = true;
    return steps;
}

// The ranges cover 1 to 44 without overlap, so the order of the rows does not matter. A new code
// must stay below 64 to fit the mask and also needs the range check in Plan widened.
constexpr EffectFamily kEntryFamilies[] = {
    {Codes(1, 1), EntryStatic},         {Codes(2, 2), EntryMosaic},          {Codes(3, 4), EntryBlinds},
    {Codes(5, 18), EntryStrips},        {Codes(19, 20), EntryGrids},         {Codes(21, 24), EntryCornerScale},
    {Codes(25, 25), EntryCentreScale},  {Codes(26, 28), EntryGrowingShapes}, {Codes(29, 29), EntryCornerBlocks},
    {Codes(30, 32), EntryClosingShapes}, {Codes(33, 36), EntryCornerSlides}, {Codes(37, 40), EntryDiagonalWipes},
    {Codes(41, 43), EntryClockHands},   {Codes(44, 44), EntryFade},
};

}  // namespace

// An empty frame also gives an empty plan, so the planners can divide by W and H.
EffectSteps PlanEntryEffect(int code, const EffectScene& scene, EffectRandom& random)
{
    return Plan(kEntryFamilies, code, scene, random);
}
