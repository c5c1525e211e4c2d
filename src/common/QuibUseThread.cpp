/*
 * Supplies the bounded wait behind a worker's Stop, with clock and pause passed in, and the trace
 * for a wait that ran out.
 */
#include "common/QuibUseThread.h"

#include "common/SupportHelpers.h"

#include <ctime>
#include <thread>

ThreadStopTiming ThreadStopTiming::System()
{
    return ThreadStopTiming {
        [] { return static_cast<int64_t>(std::time(nullptr)); },
        [](std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); },
    };
}

bool WaitForThreadEnd(const std::function<bool()>& running, const ThreadStopTiming& timing)
{
    constexpr int64_t kLimitSeconds = 5;
    constexpr std::chrono::milliseconds kPoll{50};
    const int64_t start = timing.nowSeconds();
    while (running()) {
        // Counts whole-second ticks, not elapsed time: a wait begun at 10.9 s reads 10 and ends at
        // 15.0, after about 4.1 s.
        if (timing.nowSeconds() - start >= kLimitSeconds)
            return false;
        timing.sleep(kPoll);
    }
    return true;
}

void TraceAbandonedThread()
{
    WriteTraceA(TracePosition {__FILE__, __LINE__, TRACE_LEVEL_FAILURE},
                "worker thread did not end within %d s of its stop request; left to end by itself", 5);
}
