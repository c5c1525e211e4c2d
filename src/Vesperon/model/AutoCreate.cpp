/*
 * Fills a large-screen model with a grid of equal boxes and wires them as one chain. Run checks
 * the request, clears the model, adds the boxes row by row while noting their numbers in
 * serpentine order, and then has AddRoutedLine join neighbours in that chain. A side flag carried
 * from line to line makes successive detours in odd rows alternate. Relink closes the run, after
 * boxes and lines are in place.
 */
#include "Vesperon/model/AutoCreate.h"

#include <cmath>
#include <deque>

namespace vesperon {
namespace {

// Scales to canvas units and cuts the fraction towards zero: value 25, zoom 3, divisor 10 gives 75
// / 10 = 7.5, so 7.
int32_t Offset(int32_t value, int32_t zoom, float divisor)
{
    return static_cast<int32_t>(std::trunc(static_cast<float>(value * zoom) / divisor));
}

}  // namespace

// The size is tested for zero before the products, which bound the whole grid. A box 512 wide may
// stand 127 times across (65024) but not 128 times (65536), so Run's casts to 16 bits lose
// nothing.
std::wstring AutoCreate::Check(const design::BoxDesignRecord& design, int across, int down)
{
    if (across < 1 || across > kMaxAcross || down < 1)
        return L"参数错误";
    const int width = DesignWidth(design);
    const int height = DesignHeight(design);
    if (width == 0 || height == 0)
        return L"箱体驱动文件解析失败.";
    // Positions are 16-bit screen pixels, and the canvas shows 2048 of them.
    if (static_cast<long>(width) * across > 0xFFFF || static_cast<long>(height) * down > 0xFFFF)
        return L"参数错误";
    return {};
}

bool AutoCreate::Run(LargeScreenModel& model, const design::BoxDesignRecord& design, uint16_t across,
                     uint16_t down, bool connect, const std::function<void(int)>& progress)
{
    // Must precede ClearScreen, so that a refused request leaves the model as it was.
    if (!Check(design, across, down).empty())
        return false;
    model.ClearScreen();
    model.boxDesigns.push_back(design);
    const uint16_t width = DesignWidth(design);
    const uint16_t height = DesignHeight(design);
    std::vector<std::deque<int32_t>> rows;
    int counter = 1;
    for (uint16_t i = 0; i < down; ++i) {
        std::deque<int32_t> row;
        for (uint16_t j = 0; j < across; ++j) {
            // Called before the box is added, counting from 1.
            if (progress)
                progress(counter);
            ++counter;
            const size_t box = model.AddBox(design, static_cast<uint16_t>(width * j), static_cast<uint16_t>(height * i));
            const int32_t number = model.boxItems[box].boxNumber;
            // Rows are counted from 0. Odd ones are filled from the front, so their numbers come
            // out reversed: two rows of three numbered 1 to 6 give 1, 2, 3 and then 6, 5, 4.
            if (i % 2 == 0)
                row.push_back(number);
            else
                row.push_front(number);
        }
        rows.push_back(std::move(row));
    }
    if (connect && model.boxItems.size() > 1) {
        std::vector<size_t> chain;
        for (const auto& row : rows)
            for (int32_t number : row)
                chain.push_back(*model.FindBox(number));
        const auto& first = model.boxItems[chain.front()];
        // Lines run from connector 1 to connector 2. When connector 1 lies to the right, the
        // earlier box of the chain is the start; otherwise the ends are swapped so that the later
        // box is. The first box decides for the whole chain, as all share one design.
        const bool forward = first.connector1.x > first.connector2.x;
        bool& side = SideFlag();
        for (size_t i = 0; i + 1 < chain.size(); ++i) {
            if (forward)
                AddRoutedLine(model, chain[i], chain[i + 1], across, side);
            else
                AddRoutedLine(model, chain[i + 1], chain[i], across, side);
        }
    }
    model.Relink();
    return true;
}

bool& AutoCreate::SideFlag()
{
    // Starts as true and outlives the run, so a new run continues with the side the last line
    // left.
    static bool side = true;
    return side;
}

void AutoCreate::AddRoutedLine(LargeScreenModel& model, size_t from, size_t to, uint16_t across, bool& sideFlag)
{
    auto& A = model.boxItems[from];
    auto& B = model.boxItems[to];
    const int32_t z = model.zoom;
    const CanvasPoint S{(A.x + A.connector1.x) * z, (A.y + A.connector1.y) * z};
    const CanvasPoint E{(B.x + B.connector2.x) * z, (B.y + B.connector2.y) * z};
    // Grid positions by integer division: x 256 with width 128 is column 2. B is divided by A's
    // width, which relies on boxes of equal size.
    const int32_t colA = A.x / A.width;
    const int32_t colB = B.x / A.width;
    const int32_t rowA = A.y / A.height;
    const int32_t p = Offset(A.connector1.x, z, 10.0f);
    const int32_t q = Offset(B.connector2.x, z, 10.0f);
    const int32_t r = Offset(A.connector1.y, z, 8.0f);
    const int32_t t = Offset(B.connector2.y, z, 8.0f);
    const int32_t C = across;

    std::vector<CanvasPoint> path{S};
    // Ends at the same height are in one row. In even rows nothing is added and the line stays
    // straight; odd rows get a detour.
    if (S.y == E.y) {
        if (rowA % 2 == 1) {
            // A line touching the last column always bends towards larger y, and the flag is set
            // so that the next detour goes the other way.
            if (colA == C - 1 || colB == C - 1) {
                if (S.x > E.x)
                    path.insert(path.end(), {{S.x - 3 * r, S.y + 3 * r}, {E.x + 4 * p, S.y + 3 * r}, {E.x + 2 * p, E.y}});
                else
                    path.insert(path.end(), {{S.x + 2 * q, S.y}, {S.x + 4 * q, S.y + 3 * r}, {E.x - 3 * r, S.y + 3 * r}});
                sideFlag = true;
            } else {
                // With connector 1 at y 40 and zoom 1, r is 5: a true flag bends the line by -15,
                // and the flip below gives the next line +15.
                const int32_t h = sideFlag ? -3 * r : 3 * r;
                if (S.x > E.x)
                    path.insert(path.end(),
                                {{S.x - 2 * p, S.y}, {S.x - 4 * p, S.y + h}, {E.x + 4 * p, S.y + h}, {E.x + 2 * p, E.y}});
                else
                    path.insert(path.end(),
                                {{S.x + 2 * q, S.y}, {S.x + 4 * q, S.y + h}, {E.x - 4 * q, S.y + h}, {E.x - 2 * q, E.y}});
                sideFlag = !sideFlag;
            }
        }
    } else {
        sideFlag = true;
        // Boxes in different columns keep a straight line. In the first column the path runs close
        // to the canvas edge, at x 4 and 10; in other columns it only cuts a corner.
        if (A.x * z != B.x * z) {
        } else if (A.x == 0 && S.y < E.y) {
            path.insert(path.end(), {{S.x - 2 * p, S.y}, {S.x - 4 * p, S.y - 3 * r}, {10, S.y - 3 * r}, {4, S.y - 2 * r}, {4, E.y}});
        } else if (A.x == 0) {
            path.insert(path.end(), {{4, S.y}, {4, E.y - 2 * t}, {10, E.y - 3 * t}, {E.x - 4 * q, E.y - 3 * t}, {E.x - 2 * q, E.y}});
        } else if (S.y < E.y) {
            path.insert(path.end(), {{S.x, E.y - 3 * r}, {S.x - 3 * r, E.y}});
        } else {
            path.insert(path.end(), {{E.x - 3 * r, S.y}, {E.x, S.y - 3 * r}});
        }
    }
    path.push_back(E);

    std::vector<PointRecord> unit;
    // The model's points are the canvas points divided by the zoom, in floating point so that
    // fractions survive. This has to happen before path is moved away below.
    for (const auto& point : path)
        unit.push_back({static_cast<double>(point.x) / z, static_cast<double>(point.y) / z});
    const auto line = model.AddLine(from, 1, to, 2, std::move(unit));
    if (line)
        model.connectionLines[*line].screenPoints = std::move(path);
}

}  // namespace vesperon
