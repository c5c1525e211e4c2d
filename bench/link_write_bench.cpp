// Writing 1 MB of box data into a receiving card through the whole controller
// stack (link core, receiving-card packets, Sorrent's device object, the transport
// interface) on the simulated card, beside two raw transport figures of the same run:
// the link's own transfers replayed straight through the transport into a second
// simulated card with a receiving card behind its port (the same CRC'd packets,
// checked and routed by the card as for the link: the baseline), and 512-byte writes
// into the sending card's own memory (the measurement of usb_transport_bench, which
// hands no packet to a receiving card). Prints USB transfers per megabyte (counted by
// the simulated card) and per second, MB/s, and at the end the figures in ms/MB,
// timed in pairs, with the link's share of each raw rate.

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
// The transfers of its set-up are kept, so that a second card can be brought to the
// same state by replaying them.
class LinkSetup {
public:
    LinkSetup() : m_bus(std::make_shared<sim::SimulatedUsbBus>()), m_card(m_bus->AddCard()), m_core(m_clock, Settings())
    {
        m_card.Port(0).AddCard();
        m_card.SetLogging(true);
        DeviceObjectSetup setup;
        setup.path = m_bus->PathOf(0);
        setup.deviceType = 2;
        m_core.AttachDevice(new CLPC23XXChipComm(m_bus, setup));
        m_core.SetPortTargetFlag(0, 1);
        uint32_t status = 0;
        m_core.Writer().SendPortBroadcastCommand(0, status);
        m_setupTransfers = m_card.Log();
        m_card.ClearLog();
        m_card.SetLogging(false);
        m_data.resize(kBoxData);
        for (size_t i = 0; i < m_data.size(); ++i)
            m_data[i] = static_cast<uint8_t>(i * 31 + (i >> 9));
    }
    bool Write() { return m_core.WriteReceiverSdram(0, 0, 0x000000, m_data.data(), m_data.size()); }
    // The transfers of one write, as the card saw them.
    std::vector<sim::TransferRecord> RecordWrite()
    {
        m_card.SetLogging(true);
        const bool written = Write();
        std::vector<sim::TransferRecord> transfers = m_card.Log();
        m_card.ClearLog();
        m_card.SetLogging(false);
        return written ? transfers : std::vector<sim::TransferRecord>{};
    }
    const std::vector<sim::TransferRecord>& SetupTransfers() const { return m_setupTransfers; }
    bool CardHoldsData() const { return HoldsData(m_card, m_data); }
    long long Transfers() const { return m_card.TransferCount(); }

    static bool HoldsData(sim::SimulatedSendingCard& card, const std::vector<uint8_t>& data)
    {
        return card.Port(0).Card(0)->Sdram().Read(0, data.size()) == data;
    }
    const std::vector<uint8_t>& Data() const { return m_data; }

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
    std::vector<sim::TransferRecord> m_setupTransfers;
};

// The baseline: a second card of the same make-up, brought to the link's state by its
// set-up transfers, then sent the transfers of one link write again and again.
class ReplayedWrite {
public:
    explicit ReplayedWrite(LinkSetup& link)
        : m_card(m_bus.AddCard()), m_setup(link.SetupTransfers()), m_write(link.RecordWrite()), m_data(link.Data())
    {
        m_card.SetLogging(false);
        m_card.Port(0).AddCard();
        m_connection = m_bus.Open(m_bus.PathOf(0));
        m_ready = m_connection && m_setup.Valid() && m_write.Valid() && m_write.Transfers() > 0 &&
                  m_setup.Replay(*m_connection);
    }
    bool Write() { return m_ready && m_write.Replay(*m_connection); }
    bool CardHoldsData() { return LinkSetup::HoldsData(m_card, m_data); }
    long long Transfers() const { return m_card.TransferCount(); }

private:
    sim::SimulatedUsbBus m_bus;
    sim::SimulatedSendingCard& m_card;
    std::unique_ptr<platform::IUsbConnection> m_connection;
    rawtransport::TransferReplay m_setup;
    rawtransport::TransferReplay m_write;
    std::vector<uint8_t> m_data;
    bool m_ready = false;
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

void BM_ReplayedLinkWrite(benchmark::State& state)
{
    LinkSetup link;
    ReplayedWrite replay(link);
    for (auto _ : state) {
        if (!replay.Write()) {
            state.SkipWithError("a replayed transfer did not complete as recorded");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kBoxData));
    if (!replay.CardHoldsData())
        state.SkipWithError("the card does not hold the data");
}

void BM_TransportMemoryWrite(benchmark::State& state) { rawtransport::MemoryWrites(state); }

}  // namespace

BENCHMARK(BM_LinkBoxDataWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplayedLinkWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransportMemoryWrite);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // The summary: 1 MB through the link beside each baseline, timed in pairs one
    // right after the other (the order alternating); a share is the median of the
    // per-pair shares.
    constexpr int kPairs = 15;
    constexpr int kPieces = static_cast<int>(kBoxData / rawtransport::kPieceSize);
    LinkSetup link;
    ReplayedWrite replay(link);
    rawtransport::RawWriter raw;
    bool failed = !link.Write() || !replay.Write() || !raw.Write(kPieces);  // all warmed up
    const long long linkBefore = link.Transfers(), replayBefore = replay.Transfers(), rawBefore = raw.Transfers();
    const auto linkMs = [&] { return benchsupport::TimeMs([&] { failed |= !link.Write(); }); };
    // The ratio of the times is baseline / link: the share of the baseline's rate the link reaches.
    const benchsupport::Paired toReplay = benchsupport::TimePairs(
        kPairs, [&] { return benchsupport::TimeMs([&] { failed |= !replay.Write(); }); }, linkMs);
    const benchsupport::Paired toMemory = benchsupport::TimePairs(
        kPairs, [&] { return benchsupport::TimeMs([&] { failed |= !raw.Write(kPieces); }); }, linkMs);
    if (failed || !link.CardHoldsData() || !replay.CardHoldsData()) {
        std::printf("a write failed\n");
        return 1;
    }
    std::printf("USB transfers per MB: link %.0f, replayed %.0f, raw memory writes %.0f\n",
                static_cast<double>(link.Transfers() - linkBefore) / (2 * kPairs),
                static_cast<double>(replay.Transfers() - replayBefore) / kPairs,
                static_cast<double>(raw.Transfers() - rawBefore) / kPairs);
    std::printf("link write through the whole stack:              %.3f ms/MB\n", toReplay.baseline);
    std::printf("its packets replayed to a receiving card (raw):  %.3f ms/MB (%.2f GB/s)\n", toReplay.subject,
                toReplay.subject > 0 ? 1.0 / toReplay.subject : 0.0);
    std::printf("raw 512-byte writes into the card's memory:      %.3f ms/MB\n", toMemory.subject);
    std::printf("link write rate / replayed packets' rate: %.1f%% (median of %d pairs, spread %.1f-%.1f%%)\n",
                100.0 * toReplay.ratio, toReplay.pairs, 100.0 * toReplay.lowest, 100.0 * toReplay.highest);
    std::printf("link write rate / raw memory write rate:  %.1f%% (median of %d pairs, spread %.1f-%.1f%%; the old figure)\n",
                100.0 * toMemory.ratio, toMemory.pairs, 100.0 * toMemory.lowest, 100.0 * toMemory.highest);
    return 0;
}
