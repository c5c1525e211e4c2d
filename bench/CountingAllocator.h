#pragma once
// The global allocation functions of a benchmark program that links
// CountingAllocator.cpp count the bytes live and their peak, so a load's peak of
// memory above what was live before it can be printed.

namespace benchmemory {

long long LiveBytes();
// Starts a new peak from the bytes live now; returns them.
long long ResetPeak();
long long PeakBytes();
long long Allocations();
// Counting costs each allocation some atomic operations: timed runs switch it off,
// a separate run measures the memory. On unless switched off.
void SetCounting(bool on);

}  // namespace benchmemory
