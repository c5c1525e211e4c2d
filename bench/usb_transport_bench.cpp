// Bulk write throughput through the USB transport interface into the simulated
// sending card: 512-byte memory writes (header, acknowledgement, data, reply),
// beside the baseline of storing the same bytes into the card's memory directly.
// Prints transactions and transfers per second and MB/s of data.

#include "RawTransportWrite.h"
#include "common/usb/sim/SparseMemory.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kPieceSize = rawtransport::kPieceSize;

void BM_TransportMemoryWrite(benchmark::State& state) { rawtransport::MemoryWrites(state); }

void BM_BaselineDirectMemoryStore(benchmark::State& state)
{
    sim::SparseMemory memory;
    std::vector<uint8_t> data(kPieceSize, 0x5A);
    uint32_t address = 0x100000;
    for (auto _ : state) {
        memory.Write(address, data.data(), data.size());
        benchmark::ClobberMemory();
        address = 0x100000 + (address + kPieceSize) % 0x100000;
    }
    state.counters["transfers/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(state.iterations() * kPieceSize);
}

}  // namespace

BENCHMARK(BM_TransportMemoryWrite);
BENCHMARK(BM_BaselineDirectMemoryStore);
BENCHMARK_MAIN();
