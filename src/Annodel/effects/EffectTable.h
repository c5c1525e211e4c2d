#pragma once
// The entry and exit effects: for each code the plan of its steps. Each effect
// family (strips, blinds, shapes, clock hands, ...) is one small planner, chosen by
// code from one table per direction (EntryEffects.cpp, ExitEffects.cpp, their shared
// shapes in EffectShapes); the runner (EffectRunner) paces, draws,
// presents and waits.

#include "Annodel/effects/EffectCanvas.h"
#include "Annodel/effects/EffectPacing.h"

#include <functional>

struct EffectSteps {
    int extent = 0;   // pacing extent; 0 = nothing to draw
    int factor = 100;
    int start = -1;           // first progress value; -1: the step
    int limit = 0;            // the loop runs while progress < limit (<= when inclusive)
    bool inclusive = false;
    int fixedDelay = 0;       // static display: a fixed wait and a step of 1
    bool fill = true;         // fill the frame with the background first (else: blank)
    bool covers = false;      // the drawing sets every pixel itself: no fill at all
    bool finalFrame = true;   // end on the whole page (entries)
    // Draws the step at progress p; false when the step draws no frame.
    std::function<bool(EffectCanvas&, int p)> draw;
};

// Codes 1..44; any other code gives an empty plan (nothing drawn).
EffectSteps PlanEntryEffect(int code, const EffectScene& scene, EffectRandom& random);
EffectSteps PlanExitEffect(int code, const EffectScene& scene, EffectRandom& random);

// The mosaic's tiles of size S, column by column, shuffled with the generator.
std::vector<QRect> ShuffledTiles(int width, int height, int size, EffectRandom& random);
// Each tile's place in that list, tiles column by column.
std::vector<int> TileRanks(int width, int height, int size, EffectRandom& random);
// The frame part swept clockwise from 12 o'clock by a hand from startDegrees over
// sweepDegrees about the centre (width / 2, height / 2).
QPolygonF SweptSector(int width, int height, int startDegrees, int sweepDegrees);
// The half diagonal of the circle effects.
int HalfDiagonal(int width, int height);
