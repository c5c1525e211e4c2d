/*
 * Moves a progress value from the effect's start to its limit, drawing a frame for each value and
 * then waiting on the stop event. DrawStep prepares the frame and calls the effect's draw function
 * through a canvas; Run supplies the pooled frames and the pacing. A step that reports nothing
 * drawn is not presented but still takes its delay.
 */
#include "Annodel/effects/EffectRunner.h"

EffectRunner::EffectRunner(PlayEvent& stop, const std::atomic<int>& state, FramePool& frames, Present present)
    : m_stop(stop), m_state(state), m_frames(frames), m_present(std::move(present))
{
}

void EffectRunner::DrawStep(const EffectSteps& steps, const EffectScene& scene, int p, QImage& frame, bool* drawn)
{
    // A frame still held by the window is left to it: a new one is cheaper than a copy.
    if (frame.size() != scene.page.size() || frame.format() != QImage::Format_ARGB32_Premultiplied ||
        !frame.isDetached())
        frame = QImage(scene.page.size(), QImage::Format_ARGB32_Premultiplied);
    // A newly made image has undefined pixels, so a step that sets covers must write all of them
    // itself.
    if (!steps.covers)
        frame.fill(steps.fill ? scene.Fill() : scene.Blank());
    EffectCanvas canvas(frame, scene);
    const bool result = steps.draw(canvas, p);
    if (drawn)
        *drawn = result;
}

int EffectRunner::Run(const EffectSteps& steps, const EffectScene& scene)
{
    if (scene.time <= 0 || steps.extent <= 0 || !steps.draw || scene.page.isNull())
        return 1;
    const EffectPace pace = steps.fixedDelay > 0 ? EffectPace{steps.fixedDelay, 1}
                                                 : PaceEffect(scene.time, steps.extent, steps.factor);
    if (pace.step <= 0)
        return 1;
    IPlayerClock& clock = PlayerClock();
    int p = steps.start < 0 ? pace.step : steps.start;
    while (steps.inclusive ? p <= steps.limit : p < steps.limit) {
        bool drawn = false;
        QImage& frame = m_frames.Take(scene.page.size(), QImage::Format_ARGB32_Premultiplied);
        DrawStep(steps, scene, p, frame, &drawn);
        if (drawn && !frame.isNull())
            m_present(frame);
        PlayEvent* events[] = {&m_stop};
        if (clock.Wait(events, 1, pace.delay) == 0)
            return 0;
        // While paused p stays put, so the same step is drawn again after each nap.
        if (m_state.load() == 2)
            clock.Sleep(kPausedNapMs);
        else
            p += pace.step;
    }
    if (steps.finalFrame)
        m_present(scene.page);
    return 1;
}
