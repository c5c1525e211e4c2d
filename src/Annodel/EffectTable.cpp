/*
 * Turns an effect code and a scene into an EffectSteps plan: a range of positions plus a function
 * that paints the frame for one position. PlanEntryEffect and PlanExitEffect go through Plan,
 * which finds the code's family in a table and calls its planner. Planners do the one-off work,
 * such as shuffling tiles, and capture sizes by value; the draw functions run later and fetch the
 * pages from the canvas's scene, so one plan fits only the frame size it was made for.
 */
#include "Annodel/EffectTable.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using Draw = std::function<bool(EffectCanvas&, int)>;

// Sets only the range and the draw function; planners adjust the other fields afterwards. Except
// in the static display, limit equals extent * 100 / factor: an extent of 1920 goes with a limit
// of 960 at factor 200 and 3840 at factor 50. Change these values together.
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

// Counts just the pieces that BlitRects would draw, using the same size test. The product is taken
// in 64 bits.
int64_t Area(const std::vector<BlitRect>& pieces)
{
    int64_t area = 0;
    for (const BlitRect& piece : pieces)
        area += piece.width > 0 && piece.height > 0 ? int64_t(piece.width) * piece.height : 0;
    return area;
}

// The new page's and the previous page's pieces, which never overlap: the background
// is filled first only where they leave a gap.
void TwoPages(EffectCanvas& canvas, const std::vector<BlitRect>& in, const std::vector<BlitRect>& out)
{
    const EffectScene& scene = canvas.Scene();
    const bool previous = scene.HasPrevious();
    // Comparing areas finds gaps only because the pieces do not overlap. For code 5 on 100 x 80 at
    // p = 30, 3000 + 5000 pixels equal the frame's 8000 and no background is painted. Without a
    // previous page only the 3000 count, so the background comes first.
    if (Area(in) + (previous ? Area(out) : 0) < int64_t(scene.Width()) * scene.Height())
        canvas.Ground();
    if (previous)
        canvas.BlitRects(scene.previous, out);
    canvas.BlitRects(scene.page, in);
}

EffectSteps Covering(EffectSteps steps)
{
    steps.covers = true;
    return steps;
}

// Winding fill makes the whole inside of the outline count, whichever way round the points are
// listed.
QPainterPath Polygon(std::initializer_list<QPoint> points)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addPolygon(QPolygonF(QPolygon(QList<QPoint>(points))));
    path.closeSubpath();
    return path;
}

// Takes the four edges rather than a size; callers compute edges around a centre.
QPainterPath Ellipse(int left, int top, int right, int bottom)
{
    QPainterPath path;
    path.addEllipse(QRectF(left, top, right - left, bottom - top));
    return path;
}

// Slats [20i, 20i + k) across the frame: rows for horizontal blinds, columns otherwise.
std::vector<BlitRect> Slats(int width, int height, int k, bool rows)
{
    std::vector<BlitRect> slats;
    // The loop includes i = count to reach the remainder. A height of 90 gives count 4, and the
    // fifth slat starts at 80 with at most 10 rows. At a height of 80 that fifth slat has no rows
    // and is skipped when drawn, as are all slats while k is 0 or less.
    const int count = (rows ? height : width) / 20;
    for (int i = 0; i <= count; ++i) {
        if (rows)
            slats.push_back(Piece(0, 20 * i, 0, 20 * i, width, std::min(k, height - 20 * i)));
        else
            slats.push_back(Piece(20 * i, 0, 20 * i, 0, std::min(k, width - 20 * i), height));
    }
    return slats;
}

// Leaves out empty and negative pieces, as BlitRects does, so clearing the region touches exactly
// the pixels that blitting the pieces would.
QRegion RegionOf(const std::vector<BlitRect>& pieces)
{
    QRegion region;
    for (const BlitRect& piece : pieces)
        if (piece.width > 0 && piece.height > 0)
            region += QRect(piece.x, piece.y, piece.width, piece.height);
    return region;
}

// The bands of the grids: (offset, size, upper) along the frame's height (rows) or width.
struct Band {
    int at, size;
    bool first;
};
// Cuts length into pairs of 30-pixel bands with alternating flags. A length of 110 gives {0, 30},
// {30, 30}, {60, 30} and a last band {90, 20}; a length of 80 ends with the single band {60, 20}.
// With keepEmptyRemainder a length of 120 also gets a band of size 0 at 120, which draws nothing.
std::vector<Band> Bands(int length, bool keepEmptyRemainder)
{
    std::vector<Band> bands;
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

// A square frame counts as portrait; both sides are equal then, so the longer side is still the
// one that is stepped.
bool Landscape(int width, int height)
{
    return height < width;
}

// The entry effects of strips pushing or covering (codes 5 to 18): the new page's
// and the previous page's pieces at p.
void StripEntry(int code, int W, int H, int p, std::vector<BlitRect>& in, std::vector<BlitRect>& out)
{
    // Halves round down. With an odd side, codes built from two halves leave one row or column
    // uncovered, which TwoPages notices by area and lets the background show.
    const int W2 = W / 2, H2 = H / 2;
    switch (code) {
    // Codes 5 to 10 use equal frame and page offsets, so both pages stand still and only the
    // border between them moves. Codes 11 to 18 use different offsets, so the pages slide.
    case 5: in = {Piece(0, 0, 0, 0, W, p)}; out = {Piece(0, p, 0, p, W, H - p)}; break;
    case 6: in = {Piece(0, H - p, 0, H - p, W, p)}; out = {Piece(0, 0, 0, 0, W, H - p)}; break;
    case 7: in = {Piece(0, 0, 0, 0, p, H)}; out = {Piece(p, 0, p, 0, W - p, H)}; break;
    case 8: in = {Piece(W - p, 0, W - p, 0, p, H)}; out = {Piece(0, 0, 0, 0, W - p, H)}; break;
    case 9:
        in = {Piece(0, 0, 0, 0, p, H), Piece(W - p, 0, W - p, 0, p, H)};
        // One middle piece spans all that is left, so an odd width leaves no gap here. With W =
        // 101 and p = 20 the new page has 20 columns at each side and the previous page 61 between
        // them.
        out = {Piece(p, 0, p, 0, W - 2 * p, H)};
        break;
    case 10:
        in = {Piece(0, 0, 0, 0, W, p), Piece(0, H - p, 0, H - p, W, p)};
        // Two half pieces share the middle. With H = 101 and p = 20 they cover rows 20 to 49 and
        // 50 to 79, and the lower new strip starts at 81, so row 80 gets the background.
        out = {Piece(0, p, 0, p, W, H2 - p), Piece(0, H2, 0, H2, W, H2 - p)};
        break;
    case 11: in = {Piece(0, H - p, 0, 0, W, p)}; out = {Piece(0, 0, 0, p, W, H - p)}; break;
    case 12: in = {Piece(0, 0, 0, H - p, W, p)}; out = {Piece(0, p, 0, 0, W, H - p)}; break;
    case 13: in = {Piece(W - p, 0, 0, 0, p, H)}; out = {Piece(0, 0, p, 0, W - p, H)}; break;
    case 14: in = {Piece(0, 0, W - p, 0, p, H)}; out = {Piece(p, 0, 0, 0, W - p, H)}; break;
    case 15:
        in = {Piece(W2 - p, 0, 0, 0, p, H), Piece(W2, 0, W - p, 0, p, H)};
        // The left and right halves slide in opposite directions, and p runs only to W / 2.
        out = {Piece(0, 0, p, 0, W2 - p, H), Piece(W2 + p, 0, W2, 0, W2 - p, H)};
        break;
    case 16:
        in = {Piece(0, H2 - p, 0, 0, W, p), Piece(0, H2, 0, H - p, W, p)};
        out = {Piece(0, 0, 0, p, W, H2 - p), Piece(0, H2 + p, 0, H2, W, H2 - p)};
        break;
    case 17:
        in = {Piece(W - p, 0, 0, 0, p, H2), Piece(0, H2, W - p, H2, p, H2)};
        // The upper and lower halves slide in opposite directions over the full width, so p runs
        // to W although the frame is split.
        out = {Piece(0, 0, p, 0, W - p, H2), Piece(p, H2, 0, H2, W - p, H2)};
        break;
    case 18:
        in = {Piece(0, H - p, 0, 0, W2, p), Piece(W2, 0, W2, H - p, W2, p)};
        out = {Piece(0, 0, 0, p, W2, H - p), Piece(W2, p, W2, 0, W2, H - p)};
        break;
    default: break;
    }
}

// Gives only what remains of the leaving page; nothing is painted where it has gone. Codes 5 to 8
// and 11 to 14 match the previous page's pieces in StripEntry. Codes 9 and 10 open a gap from the
// middle instead, and 15 to 18 slide the other way, so the two tables are not interchangeable.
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
    // True where the effect runs along the height: codes 5, 6, 10, 11, 12, 16 and 18. The array
    // has 19 entries, so code must not exceed 18.
    static constexpr bool kVertical[19] = {false, false, false, false, false, true, true, false, false,
                                           false, true,  true,  true,  false, false, false, true, false, true};
    return kVertical[code] ? H : W;
}

// Codes 9, 10, 15 and 16 work on two sides at once and are done after half the extent. These must
// be the same codes that get factor 200 in EntryStrips and ExitStrips.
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
    // The longer side is s and the other follows the frame's ratio, multiplied before dividing to
    // keep precision. On 1600 x 900 with s = 800 the new rectangle is 800 x 450, and the previous
    // page gets 800 x 450 in the opposite corner. The other two corners belong to neither page.
    const int nw = landscape ? s : s * W / H, nh = landscape ? s * H / W : s;
    const int ow = W - nw, oh = H - nh;
    switch (code) {
    case 21: in = QRect(0, 0, nw, nh); out = QRect(nw, nh, ow, oh); break;
    case 22: in = QRect(W - nw, 0, nw, nh); out = QRect(0, nh, ow, oh); break;
    case 23: in = QRect(0, H - nh, nw, nh); out = QRect(nw, 0, ow, oh); break;
    default: in = QRect(W - nw, H - nh, nw, nh); out = QRect(0, 0, ow, oh); break;
    }
}

// Opening, the half axes are c and f. At c = W they are W and H, so the edges run through the
// frame's corners and the page is fully shown; that is why W is the limit. Closing starts from
// that size at c = 0 and shrinks to the centre. For 200 x 100 at c = 100 both forms give (0, 50),
// (100, 0), (200, 50), (100, 100).
QPainterPath Rhombus(int W, int H, int c, bool closing)
{
    const int f = c * H / W;
    if (closing)
        return Polygon({{c - W / 2, H / 2}, {W / 2, f - H / 2}, {3 * W / 2 - c, H / 2}, {W / 2, 3 * H / 2 - f}});
    return Polygon({{W / 2 - c, H / 2}, {W / 2, H / 2 - f}, {W / 2 + c, H / 2}, {W / 2, H / 2 + f}});
}

// The bounding box starts at twice the frame's size and shrinks to the centre at c = W. For 200 x
// 100 it runs from (-100, -50) to (300, 150) at c = 0. The ellipse then lies well outside the
// corners, so about the first 29 percent of the way still leaves the frame whole.
QPainterPath ClosingEllipse(int W, int H, int c)
{
    const int f = c * H / W;
    return Ellipse(c - W / 2, f - H / 2, 3 * W / 2 - c, 3 * H / 2 - f);
}

// The legs are c and f, measured from one frame corner. At c = W the long edge is the frame's
// diagonal, and only at c = 2 * W does it reach the opposite corner, hence the limit of 2 * W in
// the diagonal wipes.
QPainterPath DiagonalTriangle(int code, int W, int H, int c)
{
    const int f = c * H / W;
    switch (code) {
    case 37: return Polygon({{0, 0}, {c, 0}, {0, f}});
    case 38: return Polygon({{W - c, 0}, {W, 0}, {W, f}});
    case 39: return Polygon({{0, H - f}, {0, H}, {c, H}});
    default: return Polygon({{W - c, H}, {W, H}, {W, H - f}});
    }
}

// The angle each hand covers: code 41 has four hands of 90 degrees, 42 two of 180 and 43 a single
// full turn. It is also the limit of the angle, since the sectors meet there.
int SweepOf(int code)
{
    return code == 41 ? 90 : code == 42 ? 180 : 360;
}

// The swept part of the clock-hand effects at angle a.
QPainterPath Swept(int code, int W, int H, int a)
{
    const int sweep = SweepOf(code);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    // Adds one sector per hand. For code 41 at a = 30 these start at 0, 90, 180 and 270 degrees
    // and are 30 degrees wide.
    for (int start = 0; start < 360; start += sweep)
        path.addPath(SweptSector(W, H, start, a));
    return path;
}

// Names the angles at which the draw functions return false before touching the canvas. Code 41
// has none.
bool SweepSkips(int code, int a)
{
    return (code == 42 && a == 90) || (code == 43 && (a == 90 || a == 270));
}

EffectSteps StaticDisplay(const EffectScene& scene, bool showPage)
{
    // Every step repaints the same picture, or nothing when showPage is false; the position is
    // ignored. The draw function still returns true in both cases, and covers follows showPage
    // because only the page sets every pixel.
    EffectSteps steps = Steps(1, 100, 0, 2 * scene.time, [showPage](EffectCanvas& canvas, int) {
        if (showPage)
            canvas.Whole(canvas.Scene().page);
        return true;
    });
    steps.fixedDelay = 50;
    steps.fill = false;
    steps.covers = showPage;
    steps.finalFrame = false;
    return steps;
}

}  // namespace

// Cuts the frame into tiles, column by column, then shuffles them. The corner points are
// inclusive, hence the - 1: a width of 70 with size 30 gives columns 0 to 29, 30 to 59 and 60 to
// 69.
std::vector<QRect> ShuffledTiles(int width, int height, int size, EffectRandom& random)
{
    std::vector<QRect> tiles;
    for (int x = 0; x < width; x += size)
        for (int y = 0; y < height; y += size)
            tiles.emplace_back(QPoint(x, y), QPoint(std::min(width, x + size) - 1, std::min(height, y + size) - 1));
    // Goes from the last tile down to index 2 and swaps each with one at or below it, so a list of
    // one or two tiles keeps its order and draws no random number. The 64-bit product prevents
    // overflow before the division.
    for (int i = int(tiles.size()) - 1; i >= 2; --i) {
        // The generator's values never exceed kMax, so j stays within 0..i.
        const int j = int(int64_t(i) * random.Next() / EffectRandom::kMax);
        std::swap(tiles[size_t(i)], tiles[size_t(j)]);
    }
    return tiles;
}

// Inverts the shuffled list: the result is indexed by the tile's place in the frame and holds its
// turn in the list. A draw function can then decide per tile by comparing its rank with a count.
std::vector<int> TileRanks(int width, int height, int size, EffectRandom& random)
{
    const auto tiles = ShuffledTiles(width, height, size, random);
    // Rounds up so that a partial last row counts, matching the loops in ShuffledTiles. With
    // height 100 and size 30 there are 4 rows, and the tile at (60, 30) has index 2 * 4 + 1 = 9.
    const int rows = (height + size - 1) / size;
    std::vector<int> rank(tiles.size());
    for (size_t i = 0; i < tiles.size(); ++i)
        rank[size_t(tiles[i].x() / size * rows + tiles[i].y() / size)] = int(i);
    return rank;
}

// The radius at which a centred circle reaches the corners, rounded down: 800 x 600 gives 500.
int HalfDiagonal(int width, int height)
{
    return int(std::sqrt(float(width * width + height * height) * 0.25f));
}

QPainterPath SweptSector(int width, int height, int startDegrees, int sweepDegrees)
{
    // A fan from the centre out beyond the frame: every chord of at most 45 degrees at
    // this radius stays outside the frame, so inside the frame the fan is the sector.
    const double radius = 2.0 * (width + height) + 10.0;
    // Integer halves, so the centre is the same pixel that the other shapes use as W / 2 and H /
    // 2.
    const double cx = width / 2, cy = height / 2;
    QPolygonF fan;
    fan << QPointF(cx, cy);
    const int end = startDegrees + sweepDegrees;
    // Advances by 45 degrees and lands exactly on the end angle. Start 90 with sweep 100 visits
    // 90, 135, 180 and 190.
    for (int angle = startDegrees;; angle = std::min(angle + 45, end)) {
        const double radians = angle * 3.1415926 / 180.0;
        // Zero degrees points up and angles grow clockwise, as y grows downwards: 0 gives (cx, cy
        // - radius) and 90 gives (cx + radius, cy).
        fan << QPointF(cx + radius * std::sin(radians), cy - radius * std::cos(radians));
        if (angle == end)
            break;
    }
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    // A sweep of 0 returns an empty path rather than a degenerate line.
    if (sweepDegrees > 0) {
        path.addPolygon(fan);
        path.closeSubpath();
    }
    return path;
}

namespace {

// Entry: static display.
EffectSteps EntryStatic([[maybe_unused]] int code, const EffectScene& scene, [[maybe_unused]] EffectRandom& random)
{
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
    // The shuffle happens once, at planning, so every frame agrees on the order of the tiles.
    auto rank = TileRanks(W, H, size, random);
    // Must be read before rank is moved into the draw function, which leaves the local vector
    // without its tiles.
    const int count = int(rank.size());
    const int step = PaceEffect(scene.time, count, 100).step;
    EffectSteps steps = Steps(count, 100, 0, count, [rank = std::move(rank), size, step](EffectCanvas& canvas, int p) {
        const EffectScene& scene = canvas.Scene();
        // The text player shows the previous page under the tiles to come.
        const QImage* under = scene.textPlayer && scene.HasPrevious() ? &scene.previous : nullptr;
        // Adding step means that position 0 already shows the first group of tiles. The sum may
        // pass count, while ranks stay below it.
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
    const bool rows = code == 3;
    // The position is the slat's thickness. At 7 each 20-pixel slat shows 7 rows or columns of the
    // new page, and at 20 the slats join up.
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
    // The two-sided codes, whose limit is half the extent; keep this list in step with StripLimit.
    const int factor = (code == 9 || code == 10 || code == 15 || code == 16) ? 200 : 100;
    return Covering(Steps(StripExtent(code, W, H), factor, -1, StripLimit(code, W, H), [code, W, H](EffectCanvas& canvas, int p) {
        std::vector<BlitRect> in, out;
        StripEntry(code, W, H, p, in, out);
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
    // Code 19 stacks bands along the height and slides them sideways; code 20 lays them along the
    // width and slides them up and down. The extent is therefore the side across the bands.
    const bool rows = code == 19;
    const int extent = rows ? W : H;
    return Covering(Steps(extent, 100, -1, extent, [W, H, rows](EffectCanvas& canvas, int p) {
        std::vector<BlitRect> in, out;
        for (const Band& b : Bands(rows ? H : W, true)) {
            // Neighbouring bands slide in opposite directions. Within a band the new and previous
            // pieces add up to the full side, for example 30 + 70 of 100, so with a previous page
            // TwoPages needs no background.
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
    return Covering(Steps(longer, 100, 1, landscape ? W : H, [code, W, H, landscape](EffectCanvas& canvas, int s) {
        QRect in, out;
        CornerGrow(code, W, H, landscape, s, in, out);
        // The background only where neither page is drawn.
        QRegion rest = QRegion(0, 0, W, H) - QRegion(in);
        // Without a previous page its rectangle stays in rest and gets the background. With one,
        // on 1600 x 900 at s = 800, rest is just the two free 800 x 450 corners.
        if (canvas.Scene().HasPrevious()) {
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
    // Here d is half the new page's size along the longer side, so it ends at half that side. The
    // full size is doubled before dividing to lose less: on 1600 x 900 at d = 401 the height is
    // 451, not 2 * 225.
    return Covering(Steps(longer, 200, 1, landscape ? W / 2 : H / 2, [W, H, landscape](EffectCanvas& canvas, int d) {
        Previous(canvas);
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
    // A circle covers the frame once its radius is the half diagonal. The ellipse and rhombus keep
    // the frame's ratio and run to c = W, where their half axes are W and H.
    const int extent = code == 28 ? HalfDiagonal(W, H) : W;
    return Covering(Steps(extent, 100, 1, extent, [code, W, H](EffectCanvas& canvas, int c) {
        Previous(canvas);
        const int f = c * H / W;
        const QPainterPath shape = code == 26   ? Ellipse(W / 2 - c, H / 2 - f, W / 2 + c, H / 2 + f)
                                   : code == 27 ? Rhombus(W, H, c, false)
                                                : Ellipse(W / 2 - c, H / 2 - c, W / 2 + c, H / 2 + c);
        canvas.Through(canvas.Scene().page, shape);
        return true;
    }));
}

// Entry: corner blocks.
EffectSteps EntryCornerBlocks([[maybe_unused]] int code, const EffectScene& scene, [[maybe_unused]] EffectRandom& random)
{
    [[maybe_unused]] const int W = scene.Width(), H = scene.Height();
    [[maybe_unused]] const bool landscape = Landscape(W, H);
    [[maybe_unused]] const int longer = std::max(W, H);
    // Four blocks of c x f grow from the corners and meet in the middle at W / 2. On 200 x 100 at
    // c = 50 each is 50 x 25.
    return Covering(Steps(W, 200, 1, W / 2, [W, H](EffectCanvas& canvas, int c) {
        Previous(canvas);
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
    // The circle's radius is this value minus c. On 800 x 600 at c = 100 it is 400, which gives a
    // box from x = 0 to 800.
    const int radius = HalfDiagonal(W, H);
    const int extent = code == 32 ? radius : W;
    return Covering(Steps(extent, 100, 1, extent, [code, W, H, radius](EffectCanvas& canvas, int c) {
        // The previous page inside the closing shape, the new page around it.
        canvas.Whole(canvas.Scene().page);
        const QPainterPath shape =
            code == 30   ? ClosingEllipse(W, H, c)
            : code == 31 ? Rhombus(W, H, c, true)
                         : Ellipse(W / 2 + c - radius, H / 2 + c - radius, W / 2 + radius - c, H / 2 + radius - c);
        // This has to follow the new page, since it overwrites the middle of it. Without a
        // previous page the shape is filled with the background.
        if (canvas.Scene().HasPrevious())
            canvas.Through(canvas.Scene().previous, shape);
        else
            canvas.Clear(shape);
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
        // Both offsets keep the frame's ratio, so the pages meet at one corner point and slide
        // along the diagonal. On 1600 x 900 at s = 800 each covers 800 x 450; that is half the
        // frame, so TwoPages paints the background first.
        const int dx = landscape ? s : s * W / H, dy = landscape ? s * H / W : s;
        BlitRect in, out;
        switch (code) {
        case 33: in = Piece(W - dx, H - dy, 0, 0, dx, dy); out = Piece(0, 0, dx, dy, W - dx, H - dy); break;
        case 34: in = Piece(0, H - dy, W - dx, 0, dx, dy); out = Piece(dx, 0, 0, dy, W - dx, H - dy); break;
        case 35: in = Piece(W - dx, 0, 0, H - dy, dx, dy); out = Piece(0, dy, dx, 0, W - dx, H - dy); break;
        default: in = Piece(0, 0, W - dx, H - dy, dx, dy); out = Piece(dx, dy, 0, 0, W - dx, H - dy); break;
        }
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
    // Twice the width is needed for the triangle to reach the far corner; factor 50 goes with that
    // doubled limit.
    return Covering(Steps(W, 50, 1, 2 * W, [code, W, H](EffectCanvas& canvas, int c) {
        Previous(canvas);
        canvas.Through(canvas.Scene().page, DiagonalTriangle(code, W, H, c));
        return true;
    }));
}

// Entry: clock-hand sweeps.
EffectSteps EntryClockHands([[maybe_unused]] int code, const EffectScene& scene, [[maybe_unused]] EffectRandom& random)
{
    [[maybe_unused]] const int W = scene.Width(), H = scene.Height();
    [[maybe_unused]] const bool landscape = Landscape(W, H);
    [[maybe_unused]] const int longer = std::max(W, H);
    const int sweep = SweepOf(code);
    return Covering(Steps(sweep, 100, 1, sweep, [code, W, H](EffectCanvas& canvas, int a) {
        // Tested before any drawing, so a skipped angle leaves the frame as it was.
        if (SweepSkips(code, a))
            return false;
        Previous(canvas);
        canvas.Through(canvas.Scene().page, Swept(code, W, H, a));
        return true;
    }));
}

// Entry: the fade.
EffectSteps EntryFade([[maybe_unused]] int code, const EffectScene& scene, [[maybe_unused]] EffectRandom& random)
{
    [[maybe_unused]] const int W = scene.Width(), H = scene.Height();
    [[maybe_unused]] const bool landscape = Landscape(W, H);
    [[maybe_unused]] const int longer = std::max(W, H);
    // Paints neither the previous page nor the background itself; Blend lays the new page over
    // whatever the frame already holds.
    EffectSteps steps = Steps(255, 100, 1, 255, [](EffectCanvas& canvas, int alpha) {
        canvas.Blend(canvas.Scene().page, alpha);
        return true;
    });
    steps.covers = true;
    return steps;
}

// Exit: static display.
EffectSteps ExitStatic([[maybe_unused]] int code, const EffectScene& scene, [[maybe_unused]] EffectRandom& random)
{
    [[maybe_unused]] const int W = scene.Width(), H = scene.Height();
    [[maybe_unused]] const bool landscape = Landscape(W, H);
    [[maybe_unused]] const int longer = std::max(W, H);
    // Only the text player keeps its page on show; otherwise the steps draw nothing and covers is
    // false.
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
    auto rank = TileRanks(W, H, size, random);
    const int count = int(rank.size());
    // The first count - p tiles of the shuffled list stay; the last ones go first.
    steps = Steps(count, 100, 0, count, [rank = std::move(rank), size, count](EffectCanvas& canvas, int p) {
        canvas.Tiles(rank, size, count - p, nullptr);
        return true;
    });
    steps.covers = true;
    // Every exit that has steps turns finalFrame off; among the entries only the static display
    // does.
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
    steps = Steps(20, 100, -1, 20, [W, H, rows](EffectCanvas& canvas, int k) {
        // The whole page is drawn first and the slats are then filled with the background, so
        // every pixel is set and covers holds.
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
    const int factor = (code == 9 || code == 10 || code == 15 || code == 16) ? 200 : 100;
    // Covers stays unset because only the remaining page is drawn and the freed strips are not
    // painted. The same goes for the other exits that draw just the remaining part.
    steps = Steps(StripExtent(code, W, H), factor, -1, StripLimit(code, W, H), [code, W, H](EffectCanvas& canvas, int p) {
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
    const int extent = rows ? W : H;
    steps = Steps(extent, 100, -1, extent, [W, H, rows](EffectCanvas& canvas, int p) {
        std::vector<BlitRect> pieces;
        // Each band slides opposite to the previous page's piece in EntryGrids. An empty last band
        // is not asked for, as no area has to add up here.
        for (const Band& b : Bands(rows ? H : W, false)) {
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
        // Follows p in the frame's ratio, rounded down. On 1600 x 900, p = 1 gives q = 0 and a
        // height of 900, while the text player's formula gives 1599 * 900 / 1600 = 899.
        const int q = landscape ? p * H / W : p * W / H;
        int width = landscape ? W - p : W - q, height = landscape ? H - q : H - p;
        if (text && code != 24) {
            // The text player scales the shrinking side from the remaining length.
            if (landscape)
                height = (W - p) * H / W;
            else
                width = (H - p) * W / H;
        }
        const int dx = landscape ? p : q, dy = landscape ? q : p;
        // Code 21 keeps the page at the top left, 22 moves it right, 23 down and 24 both ways. For
        // code 23 in landscape the text player's height can be a pixel less than H - q, so its top
        // is taken from that height to keep the lower edge at H.
        QPoint at(0, 0);
        if (code == 22)
            at = QPoint(dx, 0);
        else if (code == 23)
            at = QPoint(0, text && landscape ? H - height : dy);
        else if (code == 24)
            at = QPoint(dx, dy);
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
    steps = Steps(longer, 200, 1, landscape ? W / 2 : H / 2, [W, H, landscape](EffectCanvas& canvas, int p) {
        // A margin of p on the longer side and a proportional one on the other: 1600 x 900 at p =
        // 400 leaves 800 x 450 at (400, 225). At half the longer side the rectangle is empty or a
        // sliver.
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
    // Codes 26 and 30 share the ellipse, 27 and 31 the rhombus. Both shapes start larger than the
    // frame and shrink over the full width, so one plan serves all four.
    const bool ellipse = code == 26 || code == 30;
    steps = Steps(W, 100, 1, W, [ellipse, W, H](EffectCanvas& canvas, int p) {
        canvas.Through(canvas.Scene().page, ellipse ? ClosingEllipse(W, H, p) : Rhombus(W, H, p, true));
        return true;
    });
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
    // Tiny frames get no plan for code 28: 2 x 2 has a half diagonal of 1. Code 32 has no such
    // test.
    if (code == 28 && radius < 2)
        return {};
    steps = Steps(radius, 100, 1, radius, [code, W, H, radius](EffectCanvas& canvas, int e) {
        // Code 28 draws the page and then clears a growing hole in it. Code 32 draws only the
        // inside of a shrinking circle and leaves the outside alone, which is why covers is set
        // for code 28 only.
        if (code == 28) {
            canvas.Whole(canvas.Scene().page);
            canvas.Clear(Ellipse(W / 2 - e, H / 2 - e, W / 2 + e, H / 2 + e));
        } else {
            canvas.Through(canvas.Scene().page,
                           Ellipse(W / 2 + e - radius, H / 2 + e - radius, W / 2 + radius - e, H / 2 + radius - e));
        }
        return true;
    });
    steps.covers = code == 28;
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
    // Frames narrower than 4 pixels get an empty plan.
    if (W / 2 < 2)
        return {};
    steps = Steps(W, 200, 1, W / 2, [W, H](EffectCanvas& canvas, int p) {
        const int f = p * H / W;
        // What remains is a cross: a narrowed top strip, a middle strip of full width and a
        // narrowed bottom strip. On 200 x 100 at p = 50 these are 100 x 25, 200 x 50 and 100 x 25,
        // with four 50 x 25 corners gone.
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
        const int q = landscape ? p * H / W : p * W / H;
        const int dx = landscape ? p : q, dy = landscape ? q : p;
        BlitRect piece;
        // The offsets are the reverse of the previous page's in EntryCornerSlides, so for the same
        // code the page leaves towards the opposite corner.
        switch (code) {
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
    // Uses the entry's triangles and doubled limit, but fills them with the background over the
    // full page.
    steps = Steps(W, 50, 1, 2 * W, [code, W, H](EffectCanvas& canvas, int p) {
        canvas.Whole(canvas.Scene().page);
        canvas.Clear(DiagonalTriangle(code, W, H, p));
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
    const int sweep = SweepOf(code);
    steps = Steps(sweep, 100, 1, sweep, [code, W, H](EffectCanvas& canvas, int a) {
        if (SweepSkips(code, a))
            return false;
        canvas.Whole(canvas.Scene().page);
        // Cleared after the page is drawn; the other way round the page would cover the swept
        // part.
        canvas.Clear(Swept(code, W, H, a));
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
        // Opacity falls from 254 at b = 1 to 0 at b = 255, where the blend changes nothing.
        canvas.Blend(canvas.Scene().page, 255 - b);
        return true;
    });
    steps.covers = true;
    // The only plan here that sets inclusive, and it depends on the player.
    steps.inclusive = !scene.textPlayer;
    steps.finalFrame = false;
    return steps;
}

using Planner = EffectSteps (*)(int code, const EffectScene& scene, EffectRandom& random);

// Sets one bit per code, so Codes(3, 4) is 8 + 16 = 24. The 64-bit one is needed because codes go
// past 31.
constexpr uint64_t Codes(int first, int last)
{
    uint64_t mask = 0;
    for (int code = first; code <= last; ++code)
        mask |= uint64_t(1) << code;
    return mask;
}

// One row per effect family: its codes and its planner.
struct EffectFamily {
    uint64_t codes;
    // All planners share this signature so that the tables can hold plain function pointers; only
    // the mosaics use the random source.
    Planner plan;
};

// The ranges cover 1 to 44 without gap or overlap. Several planners and their helpers handle the
// last code of a range in a default branch, so a code added to a row also needs its own case
// there.
constexpr EffectFamily kEntryFamilies[] = {
    {Codes(1, 1), EntryStatic},         {Codes(2, 2), EntryMosaic},          {Codes(3, 4), EntryBlinds},
    {Codes(5, 18), EntryStrips},        {Codes(19, 20), EntryGrids},         {Codes(21, 24), EntryCornerScale},
    {Codes(25, 25), EntryCentreScale},  {Codes(26, 28), EntryGrowingShapes}, {Codes(29, 29), EntryCornerBlocks},
    {Codes(30, 32), EntryClosingShapes}, {Codes(33, 36), EntryCornerSlides}, {Codes(37, 40), EntryDiagonalWipes},
    {Codes(41, 43), EntryClockHands},   {Codes(44, 44), EntryFade},
};

// Grouped differently from the entries: 26 to 32 are split by shape, because an opening and a
// closing code can share one exit.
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

template <size_t N>
EffectSteps Plan(const EffectFamily (&families)[N], int code, const EffectScene& scene, EffectRandom& random)
{
    // Keeps the shift below within range and the frame sides positive, which the planners rely on
    // when they divide by W or H.
    if (code < 1 || code > 44 || scene.Width() <= 0 || scene.Height() <= 0)
        return {};
    for (const EffectFamily& family : families)
        if (family.codes & (uint64_t(1) << code))
            return family.plan(code, scene, random);
    return {};
}

}  // namespace

// The random source is advanced during this call, not while drawing, and only for the mosaic.
EffectSteps PlanEntryEffect(int code, const EffectScene& scene, EffectRandom& random)
{
    return Plan(kEntryFamilies, code, scene, random);
}

// No exit draws the previous page; what the leaving page gives up is background or is left
// unpainted.
EffectSteps PlanExitEffect(int code, const EffectScene& scene, EffectRandom& random)
{
    return Plan(kExitFamilies, code, scene, random);
}
