/*
 * Turns an effect's time or a scroll speed into a frame delay and a progress step, and lets the
 * step grow once the delay has reached its minimum.
 */
#include "Annodel/effects/EffectPacing.h"

#include <algorithm>

EffectPace PaceEffect(int time, int extent, int factor)
{
    if (time <= 0 || extent <= 0 || factor <= 0)
        return {};
    EffectPace pace;
    pace.delay = int(unsigned(time) * unsigned(factor) / unsigned(extent));
    pace.step = 1;
    if (pace.delay < kMinEffectDelayMs) {
        pace.delay = kMinEffectDelayMs;
        // 5 t for factor 100, 10 t for 200; the diagonal wipes use 3 t, not 2.5 t.
        const unsigned divisor = factor == 50 ? 3u * unsigned(time) : unsigned(time) * unsigned(factor) / 20u;
        // Time 10 over extent 800 at factor 100 gives divisor 50 and step 16: 50 frames of 20 ms,
        // one second.
        pace.step = divisor ? int(unsigned(extent) / divisor) : extent;
        if (pace.step < 1)
            pace.step = 1;
    }
    return pace;
}

EffectPace PaceScroll(int speed, int frameWidth)
{
    const int kept = std::max(1, std::min(speed, frameWidth));
    if (kept <= 100)
        return EffectPace{120 - kept, 1};
    return EffectPace{kMinEffectDelayMs, (kept - 100) / 10 + 1};
}
