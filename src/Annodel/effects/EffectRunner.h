#pragma once
// Runs one effect on a player's worker thread: draws each step into a frame of the
// page's size taken from the player's frame pool, hands the frame on, waits the
// step's delay on the stop event, holds the progress while the player is paused
// and, for an entry, ends on the whole page.

#include "Annodel/PlayerClock.h"
#include "Annodel/effects/EffectTable.h"
#include "Annodel/renderers/FramePool.h"

#include <atomic>
#include <functional>

class EffectRunner {
public:
    static constexpr int kPausedNapMs = 200;
    using Present = std::function<void(const QImage&)>;

    EffectRunner(PlayEvent& stop, const std::atomic<int>& state, FramePool& frames, Present present);

    // 1 when the effect ran to its end or had nothing to draw, 0 when stopped.
    int Run(const EffectSteps& steps, const EffectScene& scene);
    // The frame of one step at progress p (the drawing alone, without waiting).
    static void DrawStep(const EffectSteps& steps, const EffectScene& scene, int p, QImage& frame, bool* drawn = nullptr);

private:
    PlayEvent& m_stop;
    const std::atomic<int>& m_state;
    FramePool& m_frames;
    Present m_present;
};
