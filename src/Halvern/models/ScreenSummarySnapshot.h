#pragma once
// The last screen summary of a controller as the detection side published it, for
// readers that must not wait for the device lock (the main window's summary every
// 500 ms on the GUI thread): publishing and reading take only this object's own
// small lock, never the device lock.

#include "Halvern/models/BoxStateCounts.h"

#include <mutex>

class ScreenSummarySnapshot {
public:
    // `counted`: what BoxStateCounts::GetScreenSummary returned with `summary`.
    void Publish(bool counted, const ScreenSummary& summary);
    // The last published summary and whether it was counted; nothing counted and an
    // empty summary before the first publication.
    bool Read(ScreenSummary& summary) const;

private:
    mutable std::mutex m_mutex;
    bool m_counted = false;
    ScreenSummary m_summary;
};
