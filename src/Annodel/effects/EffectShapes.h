#pragma once
// What the entry and exit planners share: the step helpers, the pieces and shapes
// of the effect families, and the table rows that choose a planner by code.

#include "Annodel/effects/EffectShape.h"
#include "Annodel/effects/EffectTable.h"

#include <QRegion>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

namespace effect_shapes {

using Draw = std::function<bool(EffectCanvas&, int)>;

// The bands of the grids: (offset, size, upper) along the frame's height (rows) or width.
struct Band {
    int at, size;
    bool first;
};

EffectSteps Steps(int extent, int factor, int start, int limit, Draw draw);
void Previous(EffectCanvas& canvas);
// The previous page, or null when there is none (the background shows instead).
const QImage* PreviousPage(const EffectCanvas& canvas);
int64_t Area(const std::vector<BlitRect>& pieces);
void TwoPages(EffectCanvas& canvas, const std::vector<BlitRect>& in, const std::vector<BlitRect>& out);
EffectSteps Covering(EffectSteps steps);
EffectShape Polygon(std::initializer_list<QPoint> points);
EffectShape Ellipse(int left, int top, int right, int bottom);
std::vector<BlitRect> Slats(int width, int height, int k, bool rows);
QRegion RegionOf(const std::vector<BlitRect>& pieces);
std::vector<Band> Bands(int length, bool keepEmptyRemainder);
bool Landscape(int width, int height);
void StripEntry(int code, int W, int H, int p, std::vector<BlitRect>& in, std::vector<BlitRect>& out);
std::vector<BlitRect> StripExit(int code, int W, int H, int p);
int StripExtent(int code, int W, int H);
int StripLimit(int code, int W, int H);
void CornerGrow(int code, int W, int H, bool landscape, int s, QRect& in, QRect& out);
EffectShape Rhombus(int W, int H, int c, bool closing);
EffectShape ClosingEllipse(int W, int H, int c);
EffectShape DiagonalTriangle(int code, int W, int H, int c);
int SweepOf(int code);
EffectShape Swept(int code, int W, int H, int a);
bool SweepSkips(int code, int a);
EffectSteps StaticDisplay(const EffectScene& scene, bool showPage);

using Planner = EffectSteps (*)(int code, const EffectScene& scene, EffectRandom& random);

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
    Planner plan;
};

template <size_t N>
EffectSteps Plan(const EffectFamily (&families)[N], int code, const EffectScene& scene, EffectRandom& random)
{
    if (code < 1 || code > 44 || scene.Width() <= 0 || scene.Height() <= 0)
        return {};
    for (const EffectFamily& family : families)
        if (family.codes & (uint64_t(1) << code))
            return family.plan(code, scene, random);
    return {};
}

}  // namespace effect_shapes
