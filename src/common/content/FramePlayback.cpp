/*
 * Calls the frame callback on a worker thread each time the ticker's wait times out. The
 * controlling side reaches the loop through the shared play state and the ticker's signal, and
 * either one ends it.
 */
#include "common/content/FramePlayback.h"

#include <chrono>
#include <thread>

namespace content {

namespace {

constexpr std::chrono::milliseconds kFrameInterval{50};

}  // namespace

FramePlayback::FramePlayback(std::atomic<int>& state, std::shared_ptr<IFrameTicker> ticker,
                             std::function<void()> stopPause, std::function<void()> frame)
    : m_state(state),
      m_ticker(std::move(ticker)),
      m_stopPause(std::move(stopPause)),
      m_frame(std::move(frame)),
      m_worker(this, &FramePlayback::WorkerLoop)
{
    if (!m_ticker)
        m_ticker = std::make_shared<IntervalTicker>(kFrameInterval);
    if (!m_stopPause)
        m_stopPause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); };
}

FramePlayback::~FramePlayback() { EndWorker(); }

bool FramePlayback::StartWorker()
{
    if (!m_worker.IsRunning()) {
        // Clears the signal left by an earlier stop; with it still set, the new loop would end at
        // its first Wait.
        m_ticker->Reset();
        m_state = 1;
        if (m_worker.Start() != JThread::kStarted) {
            m_state = 0;
            return false;
        }
    }
    m_state = 1;
    return true;
}

void FramePlayback::StopWorker()
{
    m_ticker->Signal();
    m_state = 0;
    // With the default pause this waits at most 5 x 20 = 100 ms.
    for (int i = 0; i < 5 && m_worker.IsRunning(); ++i)
        m_stopPause();
    if (m_worker.IsRunning())
        m_worker.Stop();
}

void FramePlayback::EndWorker()
{
    m_state = 0;
    m_ticker->Signal();
    if (m_worker.IsRunning())
        m_worker.Stop();
}

void FramePlayback::WorkerLoop()
{
    while (!m_ticker->Wait()) {
        // Just 0 ends the loop; while paused (2) the frame callback keeps being called.
        if (m_state == 0)
            return;
        m_frame();
    }
}

}  // namespace content
