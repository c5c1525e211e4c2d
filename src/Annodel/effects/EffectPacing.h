#pragma once
// Pacing of a transition effect and the effects' own random numbers.

#include <cstdint>

// How often an effect draws and how far it moves per frame: an effect of time t
// (tenths of a second) over an extent lasts about t x 100 ms and never draws more
// often than every 20 ms.
struct EffectPace {
    int delay = 0;  // ms between frames
    int step = 0;   // progress per frame; 0 when the effect draws nothing
};

constexpr int kMinEffectDelayMs = 20;

// time in tenths of a second, extent the distance covered, factor 100 (most
// effects), 200 (the ones meeting at the middle) or 50 (the diagonal wipes). A time
// or an extent of 0 gives a pace with step 0: nothing to draw.
EffectPace PaceEffect(int time, int extent, int factor);

// How a single text line scrolls at the item's speed, which is first kept between 1
// and the frame's width: speeds up to 100 move one pixel every 120 - speed ms,
// faster ones move 1 + (speed - 100) / 10 pixels every 20 ms.
EffectPace PaceScroll(int speed, int frameWidth);

// A 15-bit generator (values 0..32767) with the recurrence the effect shuffles were
// tuned for; each player owns its own, so players never share random state.
class EffectRandom {
public:
    static constexpr int kMax = 32767;
    explicit EffectRandom(uint32_t seed = 1) : m_state(seed) {}
    void Seed(uint32_t seed) { m_state = seed; }
    int Next()
    {
        m_state = m_state * 214013u + 2531011u;
        return int((m_state >> 16) & 0x7fffu);
    }
    // A code of 1..44 for a stored random effect.
    int DrawEffectCode() { return Next() % 44 + 1; }

private:
    uint32_t m_state;
};
