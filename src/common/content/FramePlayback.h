#pragma once
// The worker of a content player that draws a frame on every beat, and the moves of
// its play state (0 stopped, 1 playing, 2 paused) that start and end that worker.
// The state itself is the player's (it reads it while drawing); this class only
// drives it. The frame callback runs on the worker thread.

#include "common/QuibUseThread.h"
#include "common/content/FrameTicker.h"

#include <atomic>
#include <functional>
#include <memory>

namespace content {

class FramePlayback final {
public:
    // A null ticker beats every 50 ms; a null stopPause waits 20 ms.
    FramePlayback(std::atomic<int>& state, std::shared_ptr<IFrameTicker> ticker, std::function<void()> stopPause,
                  std::function<void()> frame);
    ~FramePlayback();
    FramePlayback(const FramePlayback&) = delete;
    FramePlayback& operator=(const FramePlayback&) = delete;

    IFrameTicker& Ticker() const { return *m_ticker; }
    bool WorkerRunning() const { return m_worker.IsRunning(); }

    // Playing, with the worker started unless it already runs; false (and stopped)
    // when the worker cannot start.
    bool StartWorker();
    // Stopped: wakes the worker and gives it five short pauses to end before the
    // worker's own bounded stop.
    void StopWorker();
    // Stopped, the worker woken and ended at once.
    void EndWorker();

private:
    void WorkerLoop();

    std::atomic<int>& m_state;
    std::shared_ptr<IFrameTicker> m_ticker;
    std::function<void()> m_stopPause;
    std::function<void()> m_frame;
    CQuibUseThread<FramePlayback> m_worker;
};

}  // namespace content
