/*
 * Turns an effect code, a frame size and a progress value into the rectangles, polygons and
 * ellipses that the entry and exit planners draw. A planner calls Steps once to bundle its pacing
 * values with a callback; the callback later asks these helpers for the geometry at its progress
 * value and paints it through the canvas. The helpers keep no state between calls. The tile
 * functions also draw values from the random generator, so their result depends on its state.
 */
#include "Annodel/effects/EffectShapes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace effect_shapes {

// Fields not passed here keep their EffectSteps defaults: background fill, exclusive limit, final
// whole page. Apart from the static display, the plans keep limit * factor at 100 * extent, give
// or take rounding (W / 2 with 200, 2 * W with 50), so change these together.
EffectSteps Steps(int extent, int factor, int start, int limit, Draw draw)
{
    EffectSteps steps;
    steps.extent = extent;
    steps.factor = factor;
    steps.start = start;
    steps.limit = limit;
    steps.draw = std::move(draw);
    return steps;
}

// Entries draw the previous page under the new one where there is one; without it
// the background shows. Plans that start with it set every pixel (covers).
void Previous(EffectCanvas& canvas)
{
    if (canvas.Scene().HasPrevious())
        canvas.Whole(canvas.Scene().previous);
    else
        canvas.Ground();
}

const QImage* PreviousPage(const EffectCanvas& canvas)
{
    return canvas.Scene().HasPrevious() ? &canvas.Scene().previous : nullptr;
}

// Empty or negative pieces count as zero, so they cannot cancel the area of others. The product is
// widened to 64 bits before it is multiplied.
int64_t Area(const std::vector<BlitRect>& pieces)
{
    int64_t area = 0;
    for (const BlitRect& piece : pieces)
        area += piece.width > 0 && piece.height > 0 ? int64_t(piece.width) * piece.height : 0;
    return area;
}

// The new page's and the previous page's pieces, which never overlap: the background
// goes only into the gaps they leave, so that each pixel of the step is written once.
void TwoPages(EffectCanvas& canvas, const std::vector<BlitRect>& in, const std::vector<BlitRect>& out)
{
    const EffectScene& scene = canvas.Scene();
    const bool previous = scene.HasPrevious();
    // As the pieces do not overlap, an area equal to the frame's means there are no gaps and the
    // region work can be skipped. Code 10 on 100 x 61 at p = 10 gives 2000 + 4000 < 6100: row 50
    // belongs to neither page and is cleared.
    if (Area(in) + (previous ? Area(out) : 0) < int64_t(scene.Width()) * scene.Height()) {
        QRegion gaps(0, 0, scene.Width(), scene.Height());
        for (const BlitRect& piece : in)
            gaps -= canvas.Covered(scene.page, piece);
        if (previous) {
            for (const BlitRect& piece : out)
                gaps -= canvas.Covered(scene.previous, piece);
        }
        canvas.Clear(gaps);
    }
    if (previous)
        canvas.BlitRects(scene.previous, out);
    canvas.BlitRects(scene.page, in);
}

// Use this only for a callback that writes the whole frame at each step, because no background is
// filled in before it.
EffectSteps Covering(EffectSteps steps)
{
    steps.covers = true;
    return steps;
}

EffectShape Polygon(std::initializer_list<QPoint> points)
{
    return EffectShape::Polygons({QPolygonF(QPolygon(QList<QPoint>(points)))});
}

EffectShape Ellipse(int left, int top, int right, int bottom)
{
    return EffectShape::Ellipse(QRectF(left, top, right - left, bottom - top));
}

// Slats [20i, 20i + k) across the frame: rows for horizontal blinds, columns otherwise.
std::vector<BlitRect> Slats(int width, int height, int k, bool rows)
{
    std::vector<BlitRect> slats;
    // The last slat is cut at the frame edge: width 50 and k = 15 give [0, 15), [20, 35) and [40,
    // 50). When the length is a multiple of 20, a slat of size zero is added at the very edge.
    const int count = (rows ? height : width) / 20;
    for (int i = 0; i <= count; ++i) {
        if (rows)
            slats.push_back(Piece(0, 20 * i, 0, 20 * i, width, std::min(k, height - 20 * i)));
        else
            slats.push_back(Piece(20 * i, 0, 20 * i, 0, std::min(k, width - 20 * i), height));
    }
    return slats;
}

QRegion RegionOf(const std::vector<BlitRect>& pieces)
{
    // Empty pieces are skipped, such as the zero-size slat at the edge.
    QRegion region;
    for (const BlitRect& piece : pieces)
        if (piece.width > 0 && piece.height > 0)
            region += QRect(piece.x, piece.y, piece.width, piece.height);
    return region;
}

std::vector<Band> Bands(int length, bool keepEmptyRemainder)
{
    std::vector<Band> bands;
    // Length 100 gives bands of 30, 30, 30 and 10 at 0, 30, 60 and 90, with first alternating.
    // Length 60 leaves no rest, so keepEmptyRemainder alone decides whether a band of size 0 is
    // added at 60.
    const int pairs = length / 60, rest = length % 60;
    for (int j = 0; j < pairs; ++j) {
        bands.push_back({60 * j, 30, true});
        bands.push_back({60 * j + 30, 30, false});
    }
    if (rest > 30) {
        bands.push_back({60 * pairs, 30, true});
        bands.push_back({60 * pairs + 30, rest - 30, false});
    } else if (rest > 0 || keepEmptyRemainder) {
        bands.push_back({60 * pairs, rest, true});
    }
    return bands;
}

// A square frame counts as portrait.
bool Landscape(int width, int height)
{
    return height < width;
}

// The entry effects of strips pushing or covering (codes 5 to 18): the new page's
// and the previous page's pieces at p.
void StripEntry(int code, int W, int H, int p, std::vector<BlitRect>& in, std::vector<BlitRect>& out)
{
    // Codes 5 to 10 pass equal coordinate pairs, so the pages stay in place and only the border
    // between them moves. Codes 11 to 18 pass differing pairs, which shifts the page content.
    const int W2 = W / 2, H2 = H / 2;
    switch (code) {
    case 5: in = {Piece(0, 0, 0, 0, W, p)}; out = {Piece(0, p, 0, p, W, H - p)}; break;
    case 6: in = {Piece(0, H - p, 0, H - p, W, p)}; out = {Piece(0, 0, 0, 0, W, H - p)}; break;
    case 7: in = {Piece(0, 0, 0, 0, p, H)}; out = {Piece(p, 0, p, 0, W - p, H)}; break;
    case 8: in = {Piece(W - p, 0, W - p, 0, p, H)}; out = {Piece(0, 0, 0, 0, W - p, H)}; break;
    // With W = 100 and p = 10 the new page has columns 0 to 9 and 90 to 99, the previous page 10
    // to 89.
    case 9:
        in = {Piece(0, 0, 0, 0, p, H), Piece(W - p, 0, W - p, 0, p, H)};
        out = {Piece(p, 0, p, 0, W - 2 * p, H)};
        break;
    case 10:
        in = {Piece(0, 0, 0, 0, W, p), Piece(0, H - p, 0, H - p, W, p)};
        out = {Piece(0, p, 0, p, W, H2 - p), Piece(0, H2, 0, H2, W, H2 - p)};
        break;
    case 11: in = {Piece(0, H - p, 0, 0, W, p)}; out = {Piece(0, 0, 0, p, W, H - p)}; break;
    case 12: in = {Piece(0, 0, 0, H - p, W, p)}; out = {Piece(0, p, 0, 0, W, H - p)}; break;
    case 13: in = {Piece(W - p, 0, 0, 0, p, H)}; out = {Piece(0, 0, p, 0, W - p, H)}; break;
    case 14: in = {Piece(0, 0, W - p, 0, p, H)}; out = {Piece(p, 0, 0, 0, W - p, H)}; break;
    // The left and right halves slide in opposite directions, so p runs only to W / 2.
    case 15:
        in = {Piece(W2 - p, 0, 0, 0, p, H), Piece(W2, 0, W - p, 0, p, H)};
        out = {Piece(0, 0, p, 0, W2 - p, H), Piece(W2 + p, 0, W2, 0, W2 - p, H)};
        break;
    case 16:
        in = {Piece(0, H2 - p, 0, 0, W, p), Piece(0, H2, 0, H - p, W, p)};
        out = {Piece(0, 0, 0, p, W, H2 - p), Piece(0, H2 + p, 0, H2, W, H2 - p)};
        break;
    // The upper and lower halves slide sideways in opposite directions over the full width. With
    // an odd H the last row is in neither half and is left to TwoPages.
    case 17:
        in = {Piece(W - p, 0, 0, 0, p, H2), Piece(0, H2, W - p, H2, p, H2)};
        out = {Piece(0, 0, p, 0, W - p, H2), Piece(p, H2, 0, H2, W - p, H2)};
        break;
    case 18:
        in = {Piece(0, H - p, 0, 0, W2, p), Piece(W2, 0, W2, H - p, W2, p)};
        out = {Piece(0, 0, 0, p, W2, H - p), Piece(W2, p, W2, 0, W2, H - p)};
        break;
    default: break;
    }
}

// Gives the parts of the page still visible at p; what they leave free is background. Codes 9 and
// 10 open from the middle: W = 100 and p = 10 keep columns 0 to 39 and 60 to 99.
std::vector<BlitRect> StripExit(int code, int W, int H, int p)
{
    const int W2 = W / 2, H2 = H / 2;
    switch (code) {
    case 5: return {Piece(0, p, 0, p, W, H - p)};
    case 6: return {Piece(0, 0, 0, 0, W, H - p)};
    case 7: return {Piece(p, 0, p, 0, W - p, H)};
    case 8: return {Piece(0, 0, 0, 0, W - p, H)};
    case 9: return {Piece(0, 0, 0, 0, W2 - p, H), Piece(W2 + p, 0, W2 + p, 0, W2 - p, H)};
    case 10: return {Piece(0, 0, 0, 0, W, H2 - p), Piece(0, H2 + p, 0, H2 + p, W, H2 - p)};
    case 11: return {Piece(0, 0, 0, p, W, H - p)};
    case 12: return {Piece(0, p, 0, 0, W, H - p)};
    case 13: return {Piece(0, 0, p, 0, W - p, H)};
    case 14: return {Piece(p, 0, 0, 0, W - p, H)};
    case 15: return {Piece(p, 0, 0, 0, W2 - p, H), Piece(W2, 0, W2 + p, 0, W2 - p, H)};
    case 16: return {Piece(0, p, 0, 0, W, H2 - p), Piece(0, H2, 0, H2 + p, W, H2 - p)};
    case 17: return {Piece(p, 0, 0, 0, W - p, H2), Piece(0, H2, p, H2, W - p, H2)};
    case 18: return {Piece(0, p, 0, 0, W2, H - p), Piece(W2, 0, W2, p, W2, H - p)};
    default: return {};
    }
}

int StripExtent(int code, int W, int H)
{
    // Indexed by code, so code must be within 0 to 18; true marks the strips that progress along
    // the height.
    static constexpr bool kVertical[19] = {false, false, false, false, false, true, true, false, false,
                                           false, true,  true,  true,  false, false, false, true, false, true};
    return kVertical[code] ? H : W;
}

// Codes whose two pieces advance together need half the distance; the planners give the same four
// codes factor 200.
int StripLimit(int code, int W, int H)
{
    switch (code) {
    case 9: case 15: return W / 2;
    case 10: case 16: return H / 2;
    default: return StripExtent(code, W, H);
    }
}

// Corner rectangle of the growing entries (21 to 24): the new page's rectangle and
// the previous page's rest of the frame.
void CornerGrow(int code, int W, int H, bool landscape, int s, QRect& in, QRect& out)
{
    // Multiplying before dividing keeps the ratio, as H / W alone would be 0 in landscape. For 200
    // x 100 and s = 50 the new page is 50 x 25 and the previous one 150 x 75; they touch at one
    // corner.
    const int nw = landscape ? s : s * W / H, nh = landscape ? s * H / W : s;
    const int ow = W - nw, oh = H - nh;
    switch (code) {
    case 21: in = QRect(0, 0, nw, nh); out = QRect(nw, nh, ow, oh); break;
    case 22: in = QRect(W - nw, 0, nw, nh); out = QRect(0, nh, ow, oh); break;
    case 23: in = QRect(0, H - nh, nw, nh); out = QRect(nw, 0, ow, oh); break;
    default: in = QRect(W - nw, H - nh, nw, nh); out = QRect(0, 0, ow, oh); break;
    }
}

EffectShape Rhombus(int W, int H, int c, bool closing)
{
    const int f = c * H / W;
    // The closing half axes are W - c and H - f, so at c = 0 the edges run through the frame's
    // corners and they uncover at once. The growing rhombus needs c = W to reach the corners.
    if (closing)
        return Polygon({{c - W / 2, H / 2}, {W / 2, f - H / 2}, {3 * W / 2 - c, H / 2}, {W / 2, 3 * H / 2 - f}});
    return Polygon({{W / 2 - c, H / 2}, {W / 2, H / 2 - f}, {W / 2 + c, H / 2}, {W / 2, H / 2 + f}});
}

EffectShape ClosingEllipse(int W, int H, int c)
{
    // The half axes start near W and H, well outside the frame. The corners are uncovered only
    // from about c = 0.29 * W.
    const int f = c * H / W;
    return Ellipse(c - W / 2, f - H / 2, 3 * W / 2 - c, 3 * H / 2 - f);
}

EffectShape DiagonalTriangle(int code, int W, int H, int c)
{
    // The legs grow to 2 * W and 2 * H, where the slanted edge reaches the opposite corner; at c =
    // W it is the frame's diagonal.
    const int f = c * H / W;
    switch (code) {
    case 37: return Polygon({{0, 0}, {c, 0}, {0, f}});
    case 38: return Polygon({{W - c, 0}, {W, 0}, {W, f}});
    case 39: return Polygon({{0, H - f}, {0, H}, {c, H}});
    default: return Polygon({{W - c, H}, {W, H}, {W, H - f}});
    }
}

int SweepOf(int code)
{
    return code == 41 ? 90 : code == 42 ? 180 : 360;
}

// The swept part of the clock-hand effects at angle a.
EffectShape Swept(int code, int W, int H, int a)
{
    const int sweep = SweepOf(code);
    std::vector<QPolygonF> sectors;
    // Code 41 gives four sectors of up to 90 degrees, 42 two of up to 180, and 43 a single one,
    // all opened by the same angle a.
    for (int start = 0; start < 360; start += sweep)
        sectors.push_back(SweptSector(W, H, start, a));
    return EffectShape::Polygons(std::move(sectors));
}

// Only an exact hit counts: progress going from 89 to 93 skips nothing.
bool SweepSkips(int code, int a)
{
    return (code == 42 && a == 90) || (code == 43 && (a == 90 || a == 270));
}

EffectSteps StaticDisplay(const EffectScene& scene, bool showPage)
{
    // Progress advances by 1 with a wait of 50, so time = 5 gives 10 steps and 500 in total; time
    // = 0 gives no step.
    EffectSteps steps = Steps(1, 100, 0, 2 * scene.time, [showPage](EffectCanvas& canvas, int) {
        if (showPage)
            canvas.Whole(canvas.Scene().page);
        return true;
    });
    steps.fixedDelay = 50;
    // Without the page, neither fill nor covers is set, which leaves a blank frame instead of the
    // background.
    steps.fill = false;
    steps.covers = showPage;
    steps.finalFrame = false;
    return steps;
}

}  // namespace effect_shapes

std::vector<QRect> ShuffledTiles(int width, int height, int size, EffectRandom& random)
{
    std::vector<QRect> tiles;
    // The corners of this QRect constructor are inclusive, hence the - 1. Edge tiles are cut:
    // width 50 and size 20 end with a tile over 40 to 49.
    for (int x = 0; x < width; x += size)
        for (int y = 0; y < height; y += size)
            tiles.emplace_back(QPoint(x, y), QPoint(std::min(width, x + size) - 1, std::min(height, y + size) - 1));
    for (int i = int(tiles.size()) - 1; i >= 2; --i) {
        // The generator's values never exceed kMax, so j stays within 0..i.
        const int j = int(int64_t(i) * random.Next() / EffectRandom::kMax);
        std::swap(tiles[size_t(i)], tiles[size_t(j)]);
    }
    return tiles;
}

std::vector<int> TileRanks(int width, int height, int size, EffectRandom& random)
{
    const auto tiles = ShuffledTiles(width, height, size, random);
    // Rounded up so that a cut tile counts as a row. For 50 x 50 and size 20 there are 3 rows, and
    // the tile at (40, 20) has index 2 * 3 + 1 = 7.
    const int rows = (height + size - 1) / size;
    std::vector<int> rank(tiles.size());
    for (size_t i = 0; i < tiles.size(); ++i)
        rank[size_t(tiles[i].x() / size * rows + tiles[i].y() / size)] = int(i);
    return rank;
}

int HalfDiagonal(int width, int height)
{
    // The result is rounded down: 300 x 400 gives 250.
    return int(std::sqrt(float(width * width + height * height) * 0.25f));
}

QPolygonF SweptSector(int width, int height, int startDegrees, int sweepDegrees)
{
    // A fan from the centre out beyond the frame: every chord of at most 45 degrees at
    // this radius stays outside the frame, so inside the frame the fan is the sector.
    const double radius = 2.0 * (width + height) + 10.0;
    const double cx = width / 2, cy = height / 2;
    QPolygonF fan;
    fan << QPointF(cx, cy);
    const int end = startDegrees + sweepDegrees;
    // The last step is shortened to land on end, which the exit test needs: start 90 and sweep 100
    // give 90, 135, 180 and 190.
    for (int angle = startDegrees;; angle = std::min(angle + 45, end)) {
        const double radians = angle * 3.1415926 / 180.0;
        fan << QPointF(cx + radius * std::sin(radians), cy - radius * std::cos(radians));
        if (angle == end)
            break;
    }
    // A sweep of zero or less has no area and gives an empty polygon.
    return sweepDegrees > 0 ? fan : QPolygonF();
}
