/*
 * Computes the overall size of the design, the top-left origin of each board's chain, and the
 * rectangles that cover a chain's boxes. The rectangles come from a byte map of the chain's
 * bounding box: the topmost block is recorded and erased until the rest is one full rectangle.
 * Both entry points read board.screens, so PortChains::Build has to fill the chains first. Ids
 * that no longer match a screen are skipped.
 */
#include "Renquist/model/ScreenExtent.h"

#include "Renquist/model/ScreenFields.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace renquist {
namespace {

// Exclusive edges make right - left the width, and neighbouring boxes share an edge value without
// overlapping.
struct Rect {
    int left, top, right, bottom;  // right and bottom exclusive
};

// The covered pixels of a bounding box, one byte each.
class Coverage {
public:
    // `rects` must not be empty, or the start values would be subtracted from each other;
    // BuildValidPixels tests this first. Memory grows with the bounding box, not with the boxes:
    // 1280 by 2048 takes 2,621,440 bytes.
    Coverage(const std::vector<Rect>& rects)
    {
        m_box = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (const Rect& r : rects) {
            m_box.left = std::min(m_box.left, r.left);
            m_box.top = std::min(m_box.top, r.top);
            m_box.right = std::max(m_box.right, r.right);
            m_box.bottom = std::max(m_box.bottom, r.bottom);
        }
        m_width = std::max(0, m_box.right - m_box.left);
        m_height = std::max(0, m_box.bottom - m_box.top);
        m_cells.assign(static_cast<size_t>(m_width) * m_height, 0);
        for (const Rect& r : rects)
            Fill(r, 1);
    }

    bool At(int x, int y) const { return m_cells[Index(x, y)] != 0; }
    // Does no clipping: the rectangle must lie inside the bounding box. Overlapping boxes simply
    // set the same cells again, so shared pixels count once.
    void Fill(const Rect& r, uint8_t value)
    {
        for (int y = r.top; y < r.bottom; ++y)
            std::fill_n(m_cells.begin() + static_cast<std::ptrdiff_t>(Index(r.left, y)), r.right - r.left, value);
    }
    // The bounding box of what is still covered; false when nothing is.
    bool Bounds(Rect& out, long long& covered) const
    {
        out = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        covered = 0;
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                if (m_cells[static_cast<size_t>(y) * m_width + x]) {
                    ++covered;
                    out.left = std::min(out.left, x + m_box.left);
                    // The + 1 turns the last covered pixel into an exclusive edge.
                    out.right = std::max(out.right, x + m_box.left + 1);
                    out.top = std::min(out.top, y + m_box.top);
                    out.bottom = std::max(out.bottom, y + m_box.top + 1);
                }
        return covered > 0;
    }
    // The first covered x of row y inside [left, right); right when none.
    int FirstIn(int y, int left, int right) const
    {
        for (int x = left; x < right; ++x)
            if (At(x, y))
                return x;
        return right;
    }
    // Returns `x` itself when that pixel is not covered, so an empty run has no length.
    int RunEnd(int y, int x, int right) const
    {
        while (x < right && At(x, y))
            ++x;
        return x;
    }
    bool Empty() const { return m_cells.empty(); }

private:
    size_t Index(int x, int y) const
    {
        // Subtracting the box corner allows negative canvas positions. With left 100, top 50 and
        // width 10, pixel (103,52) is cell 2 * 10 + 3 = 23.
        return static_cast<size_t>(y - m_box.top) * m_width + static_cast<size_t>(x - m_box.left);
    }
    Rect m_box{};
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_cells;
};

// Takes plain pixel sizes and adds the one itself: 128 by 64 is stored as 129 and 65.
design::ValidPixelRecord Area(int left, int top, int width, int height)
{
    design::ValidPixelRecord area;
    area.lParam1 = left;
    area.lParam2 = top;
    area.lParam3 = width + 1;
    area.lParam4 = height + 1;
    return area;
}

}  // namespace

void ScreenExtent::ComputeExtent(PhysicsScreenDocument& doc)
{
    doc.totalWidth = 0;
    doc.totalHeight = 0;
    for (const auto& s : doc.screens) {
        // Measured from canvas position 0, not from the leftmost screen: a single screen at x =
        // 100 with width 200 gives 300.
        doc.totalWidth = std::max(doc.totalWidth, s.lX + Width(s));
        doc.totalHeight = std::max(doc.totalHeight, s.lY + Height(s));
    }
    for (LineBoard& board : doc.lineBoards) {
        board.originX = 0;
        board.originY = 0;
        bool first = true;
        for (int32_t id : board.screens) {
            const auto* s = doc.FindScreen(id);
            if (!s)
                continue;
            // The first screen sets the origin outright; taking the minimum with the initial 0
            // would hide positive positions. Screens at x = 300 and 200 give 200.
            board.originX = first ? s->lX : std::min(board.originX, s->lX);
            board.originY = first ? s->lY : std::min(board.originY, s->lY);
            first = false;
        }
    }
}

void ScreenExtent::BuildValidPixels(PhysicsScreenDocument& doc)
{
    for (LineBoard& board : doc.lineBoards) {
        // Cleared before the test below, so a board that lost its screen keeps no old rectangles.
        board.validPixels.clear();
        if (board.screenId == 0)
            continue;
        std::vector<Rect> rects;
        for (int32_t id : board.screens) {
            const auto* s = doc.FindScreen(id);
            if (!s)
                continue;
            for (const auto& box : s->lstBoxes) {
                // Box positions are relative to their screen; adding the screen's position gives
                // canvas coordinates.
                const int left = s->lX + box.sX;
                const int top = s->lY + box.sY;
                // A box without area would stretch the bounding box and cover nothing.
                if (box.sWidth > 0 && box.sHeight > 0)
                    rects.push_back({left, top, left + box.sWidth, top + box.sHeight});
            }
        }
        if (rects.empty())
            continue;
        Coverage region(rects);
        Rect bounds{};
        long long covered = 0;
        // Each round erases at least one pixel, so the loop ends. Boxes of 100x50 at (0,0) and
        // 50x50 at (0,50) cover 7500 of 10000 pixels: the first round takes the 100x50 block, the
        // second finds 2500 of 2500 and stops.
        while (region.Bounds(bounds, covered)) {
            const long long boundsArea =
                static_cast<long long>(bounds.right - bounds.left) * (bounds.bottom - bounds.top);
            // As many covered pixels as the bounds hold means no gaps, so the bounds are the last
            // rectangle.
            if (covered == boundsArea) {
                board.validPixels.push_back(
                    Area(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top));
                break;
            }
            // The first covered row (the top of the bounds) and its first run.
            const int y0 = bounds.top;
            const int x0 = region.FirstIn(y0, bounds.left, bounds.right);
            const int end = region.RunEnd(y0, x0, bounds.right);
            int height = 1;
            for (int y = y0 + 1; y < bounds.bottom; ++y) {
                // A row joins the block only if its first run has the same start and end. Further
                // runs to the right are ignored here and picked up in later rounds.
                if (region.FirstIn(y, bounds.left, bounds.right) != x0 || region.RunEnd(y, x0, bounds.right) != end)
                    break;
                ++height;
            }
            board.validPixels.push_back(Area(x0, y0, end - x0, height));
            // Erasing the block is what moves the next Bounds call on to the remaining pixels.
            region.Fill({x0, y0, end, y0 + height}, 0);
        }
    }
}

}  // namespace renquist
