// Writing 1 MB of box data into a receiving card through the whole controller
// stack (link core, receiving-card packets, Sorrent's device object, the transport
// interface) on the simulated card, beside the raw transport throughput of
// 512-byte memory writes (the measurement of usb_transport_bench) in the same run.
// Prints USB transfers per megabyte (counted by the simulated card) and per second,
// MB/s, and at the end both figures in ms/MB, timed in pairs, with the link's share of
// the raw transport rate.

#include "BenchSupport.h"
#include "RawTransportWrite.h"

#include "Halvern/link/LinkClock.h"
#include "Halvern/link/MCBLinkCore.h"
#include "Sorrent/CLPC23XXChipComm.h"
#include "platform/LedCardFirmware.h"
#include "common/usb/sim/SimulatedUsbBus.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr size_t kBoxData = 1024 * 1024;

// The whole link stack on one simulated card with one receiving card behind its port.
class LinkSetup {
public:
    LinkSetup() : m_bus(std::make_shared<sim::SimulatedUsbBus>()), m_card(m_bus->AddCard()), m_core(m_clock, Settings())
    {
        m_card.SetLogging(false);
        m_card.Port(0).AddCard();
        DeviceObjectSetup setup;
        setup.path = m_bus->PathOf(0);
        setup.deviceType = 2;
        m_core.AttachDevice(new CLPC23XXChipComm(m_bus, setup));
        m_core.SetPortTargetFlag(0, 1);
        uint32_t status = 0;
        m_core.Writer().SendPortBroadcastCommand(0, status);
        m_data.resize(kBoxData);
        for (size_t i = 0; i < m_data.size(); ++i)
            m_data[i] = static_cast<uint8_t>(i * 31 + (i >> 9));
    }
    bool Write() { return m_core.WriteReceiverSdram(0, 0, 0x000000, m_data.data(), m_data.size()); }
    bool CardHoldsData()
    {
        return m_card.Port(0).Card(0)->Sdram().Read(kBoxData - 16, 16) ==
               std::vector<uint8_t>(m_data.end() - 16, m_data.end());
    }
    long long Transfers() const { return m_card.TransferCount(); }

private:
    static LinkCoreSettings Settings()
    {
        LinkCoreSettings settings;
        settings.dumpFolder = (std::filesystem::temp_directory_path() / "link_write_bench_dumps/").string();
        return settings;
    }

    std::shared_ptr<sim::SimulatedUsbBus> m_bus;
    sim::SimulatedSendingCard& m_card;
    SteadyLinkClock m_clock;
    MCBLinkCore m_core;
    std::vector<uint8_t> m_data;
};

void BM_LinkBoxDataWrite(benchmark::State& state)
{
    LinkSetup link;
    const long long before = link.Transfers();
    for (auto _ : state) {
        if (!link.Write()) {
            state.SkipWithError("the write through the link failed");
            break;
        }
    }
    const double iterations = static_cast<double>(state.iterations());
    const double transfers = static_cast<double>(link.Transfers() - before);
    state.counters["USB transfers/MB"] = iterations > 0 ? transfers / iterations : 0;
    state.counters["transfers/s"] = benchmark::Counter(transfers, benchmark::Counter::kIsRate);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kBoxData));
    if (!link.CardHoldsData())
        state.SkipWithError("the card does not hold the data");
}

void BM_TransportMemoryWrite(benchmark::State& state) { rawtransport::MemoryWrites(state); }

}  // namespace

BENCHMARK(BM_LinkBoxDataWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransportMemoryWrite);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The summary: 1 MB through the link and 1 MB of raw 512-byte writes, timed in
    // pairs one right after the other (the order alternating); the share is the
    // median of the per-pair shares.
    constexpr int kPairs = 15;
    constexpr int kPieces = static_cast<int>(kBoxData / rawtransport::kPieceSize);
    LinkSetup link;
    rawtransport::RawWriter raw;
    bool failed = !link.Write() || !raw.Write(kPieces);  // both warmed up
    const long long linkBefore = link.Transfers(), rawBefore = raw.Transfers();
    // The ratio of the times is raw / link: the share of the raw rate the link reaches.
    const benchsupport::Paired paired = benchsupport::TimePairs(
        kPairs, [&] { return benchsupport::TimeMs([&] { failed |= !raw.Write(kPieces); }); },
        [&] { return benchsupport::TimeMs([&] { failed |= !link.Write(); }); });
    if (failed || !link.CardHoldsData()) {
        std::printf("a write failed\n");
        return 1;
    }
    std::printf("USB transfers per MB: link %.0f, raw transport %.0f\n",
                static_cast<double>(link.Transfers() - linkBefore) / kPairs,
                static_cast<double>(raw.Transfers() - rawBefore) / kPairs);
    std::printf("link write through the whole stack: %.3f ms/MB\n", paired.baseline);
    std::printf("raw transport (512-byte writes):    %.3f ms/MB\n", paired.subject);
    std::printf("link write rate / raw transport rate: %.1f%% (median of %d pairs, spread %.1f-%.1f%%)\n",
                100.0 * paired.ratio, paired.pairs, 100.0 * paired.lowest, 100.0 * paired.highest);
    return 0;
}
