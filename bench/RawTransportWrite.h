#pragma once
// The raw transport figure: 512-byte memory writes (header, acknowledgement, data,
// reply: four USB transfers) straight through the transport interface into the
// simulated sending card. The transport benchmark and the link benchmark both print
// it, the latter beside its write through the whole stack.

#include <benchmark/benchmark.h>

namespace rawtransport {

constexpr int kPieceSize = 512;
constexpr int kTransfersPerWrite = 4;

void MemoryWrites(benchmark::State& state);

}  // namespace rawtransport
