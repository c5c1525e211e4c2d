#pragma once
// Where a movie is on its timeline, counted on the player's clock from the frame
// rate and count of its header: the frames played through since it started, and
// whether a movie that does not loop has reached its end (its last frame shown for
// its full time). Held time does not count. A movie that starts over after its end
// keeps what it played beyond it: the engine loops on by itself until it is held, so
// that time belongs to the next pass.

#include <cstdint>

namespace flash {

class MovieTimeline {
public:
    // `frameCount` 0 when not known yet: such a movie never ends.
    void SetMovie(double frameRate, int frameCount);
    void SetLoop(bool loop) { m_loop = loop; }
    // Starts or resumes counting at `now`; true when the movie starts over from its
    // first frame because it had reached its end.
    bool Run(uint32_t now);
    // Back to the first frame and counting from `now`, the first frame's time
    // beginning `leadInMs` later (the engine draws a freshly loaded movie's first frame
    // one frame's time after it has begun it).
    void Start(uint32_t now, int64_t leadInMs);
    // One frame's time in milliseconds (0 while the rate is not known).
    int64_t FrameMs() const;
    void Hold(uint32_t now);
    // Back to the first frame, held.
    void Rewind();
    bool IsRunning() const { return m_running; }
    // Held at the first frame, nothing played since.
    bool AtStart() const { return !m_running && m_played == 0; }
    // The frames played through (at most the frame count), counting from 0.
    int CurrentFrame(uint32_t now) const;
    // The frame count, or -1 while it is not known.
    int TotalFrames() const { return m_count > 0 ? m_count : -1; }
    // True once a movie that does not loop has played its last frame.
    bool AtEnd(uint32_t now) const;

private:
    int64_t PlayedMs(uint32_t now) const;
    // The time of all frames, 0 when not known.
    int64_t LengthMs() const;

    double m_rate = 0;
    int m_count = 0;
    bool m_loop = false;
    bool m_running = false;
    uint32_t m_since = 0;
    int64_t m_played = 0;
};

}  // namespace flash
