// Bulk write throughput through the USB transport interface into the simulated
// sending card: 512-byte memory writes (header, acknowledgement, data, reply),
// beside the baseline of storing the same bytes into the card's memory directly.
// Prints transactions and transfers per second and MB/s of data; then 1 MB of each
// timed in pairs, one right after the other (the order alternating), with the median
// of the per-pair ratios and their spread.

#include "BenchSupport.h"
#include "RawTransportWrite.h"
#include "common/usb/sim/SparseMemory.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int kPieceSize = rawtransport::kPieceSize;

// Stores pieces straight into a card memory of its own.
class DirectStore {
public:
    void Store(int pieces)
    {
        for (int i = 0; i < pieces; ++i) {
            m_memory.Write(m_address, m_data.data(), m_data.size());
            benchmark::ClobberMemory();
            m_address = 0x100000 + (m_address + kPieceSize) % 0x100000;
        }
    }

private:
    sim::SparseMemory m_memory;
    std::vector<uint8_t> m_data = std::vector<uint8_t>(kPieceSize, 0x5A);
    uint32_t m_address = 0x100000;
};

void BM_TransportMemoryWrite(benchmark::State& state) { rawtransport::MemoryWrites(state); }

void BM_BaselineDirectMemoryStore(benchmark::State& state)
{
    DirectStore store;
    for (auto _ : state)
        store.Store(1);
    state.counters["transfers/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(state.iterations() * kPieceSize);
}

}  // namespace

BENCHMARK(BM_TransportMemoryWrite);
BENCHMARK(BM_BaselineDirectMemoryStore);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    constexpr int kPieces = 2048;  // 1 MB
    rawtransport::RawWriter raw;
    DirectStore store;
    bool failed = !raw.Write(kPieces);
    store.Store(kPieces);  // both warmed up
    const benchsupport::Paired paired = benchsupport::TimePairs(
        15, [&] { return benchsupport::TimeMs([&] { failed |= !raw.Write(kPieces); }); },
        [&] { return benchsupport::TimeMs([&] { store.Store(kPieces); }); });
    if (failed) {
        std::printf("the simulated card refused a write\n");
        return 1;
    }
    benchsupport::PrintPaired("1 MB through the transport", paired, "1 MB stored directly");
    return 0;
}
