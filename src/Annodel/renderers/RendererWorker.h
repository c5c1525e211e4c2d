#pragma once
// The start of a renderer's drawing worker, alike for the picture and the text
// renderer: the window is made layered as the item's transparency asks, the worker
// is to draw into it, the state reads playing (1) and the worker is started; the
// player clock is told around the start, so that a simulated clock waits for the
// worker's first wait. A worker that cannot start leaves the state stopped (0).

#include <atomic>

class IBaseThread;
class QWidget;

struct RendererWorkerStart {
    IBaseThread& worker;
    QWidget* window;        // the target window (may be gone: null)
    bool transparent;       // the item's background is transparent
    QWidget*& output;       // where the worker draws
    std::atomic<int>& state;
};

// True when the worker runs.
bool StartRendererWorker(const RendererWorkerStart& start);
