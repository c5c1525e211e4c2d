// Writing 1 MB of box data into a receiving card through the whole controller
// stack (link core, receiving-card packets, Sorrent's device object, the transport
// interface) on the simulated card, beside the raw transport throughput of
// 512-byte memory writes (the measurement of usb_transport_bench) in the same run.
// Prints USB transfers per megabyte and per second, MB/s, and at the end both
// figures in ms/MB with the link's share of the raw transport rate.

#include "RawTransportWrite.h"

#include "Halvern/LinkClock.h"
#include "Halvern/MCBLinkCore.h"
#include "Sorrent/CLPC23XXChipComm.h"
#include "platform/LedCardFirmware.h"
#include "common/usb/sim/SimulatedUsbBus.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr size_t kBoxData = 1024 * 1024;

// Counts the endpoint transfers on their way to Sorrent's device object.
class CountingDevice final : public ILPC23XXChipCommInterface {
public:
    explicit CountingDevice(ILPC23XXChipCommInterface* inner) : m_inner(inner) {}
    int GetStatus() override { return m_inner->GetStatus(); }
    int Release() override
    {
        m_inner->Release();
        delete this;
        return 0;
    }
    int Read(int endpoint, unsigned char* buffer, int count, int timeoutMs) override
    {
        ++transfers;
        return m_inner->Read(endpoint, buffer, count, timeoutMs);
    }
    int Write(int endpoint, const unsigned char* buffer, int count, int timeoutMs) override
    {
        ++transfers;
        return m_inner->Write(endpoint, buffer, count, timeoutMs);
    }
    int ReportError() override { return m_inner->ReportError(); }
    int ClearErrors() override { return m_inner->ClearErrors(); }
    int KeepAlive(int timeoutMs) override { return m_inner->KeepAlive(timeoutMs); }
    uint16_t Crc16Ccitt(const unsigned char* data, int length) override { return m_inner->Crc16Ccitt(data, length); }
    uint32_t Crc16CcittWide(const unsigned char* data, int length) override { return m_inner->Crc16CcittWide(data, length); }
    int GetAnswerByteOrder() override { return m_inner->GetAnswerByteOrder(); }
    int GetDeviceType() override { return m_inner->GetDeviceType(); }
    const wchar_t* GetDevicePath() override { return m_inner->GetDevicePath(); }
    uint16_t GetDeviceNumber() override { return m_inner->GetDeviceNumber(); }

    long long transfers = 0;

private:
    ~CountingDevice() = default;
    ILPC23XXChipCommInterface* m_inner;
};

void BM_LinkBoxDataWrite(benchmark::State& state)
{
    auto bus = std::make_shared<sim::SimulatedUsbBus>();
    sim::SimulatedSendingCard& card = bus->AddCard();
    card.SetLogging(false);
    card.Port(0).AddCard();
    SteadyLinkClock clock;
    LinkCoreSettings settings;
    settings.dumpFolder = (std::filesystem::temp_directory_path() / "link_write_bench_dumps/").string();
    MCBLinkCore core(clock, settings);
    DeviceObjectSetup setup;
    setup.path = bus->PathOf(0);
    setup.deviceType = 2;
    auto* counting = new CountingDevice(new CLPC23XXChipComm(bus, setup));
    core.AttachDevice(counting);
    core.SetPortTargetFlag(0, 1);
    uint32_t status = 0;
    core.Writer().SendPortBroadcastCommand(0, status);
    std::vector<uint8_t> data(kBoxData);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 31 + (i >> 9));

    const long long before = counting->transfers;
    for (auto _ : state) {
        if (!core.WriteReceiverSdram(0, 0, 0x000000, data.data(), data.size())) {
            state.SkipWithError("the write through the link failed");
            break;
        }
    }
    const double iterations = static_cast<double>(state.iterations());
    const double transfers = static_cast<double>(counting->transfers - before);
    state.counters["USB transfers/MB"] = iterations > 0 ? transfers / iterations : 0;
    state.counters["transfers/s"] = benchmark::Counter(transfers, benchmark::Counter::kIsRate);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kBoxData));
    if (card.Port(0).Card(0)->Sdram().Read(kBoxData - 16, 16) !=
        std::vector<uint8_t>(data.end() - 16, data.end()))
        state.SkipWithError("the card does not hold the data");
}

void BM_TransportMemoryWrite(benchmark::State& state) { rawtransport::MemoryWrites(state); }

// The console report, keeping the byte rate of each benchmark for the summary.
class RateKeepingReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override
    {
        for (const Run& run : reports) {
            const auto rate = run.counters.find("bytes_per_second");
            if (!run.error_occurred && rate != run.counters.end())
                rates[run.benchmark_name()] = rate->second.value;
        }
        ConsoleReporter::ReportRuns(reports);
    }
    std::map<std::string, double> rates;
};

}  // namespace

BENCHMARK(BM_LinkBoxDataWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransportMemoryWrite);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RateKeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // With --benchmark_repetitions the medians are compared, the figures least
    // disturbed by other work on the machine.
    auto rate = [&reporter](const std::string& name) {
        const auto median = reporter.rates.find(name + "_median");
        return median != reporter.rates.end() ? median : reporter.rates.find(name);
    };
    const auto link = rate("BM_LinkBoxDataWrite");
    const auto raw = rate("BM_TransportMemoryWrite");
    if (link == reporter.rates.end() || raw == reporter.rates.end() || link->second <= 0 || raw->second <= 0)
        return 0;
    constexpr double kMegabyte = 1024.0 * 1024.0;
    std::printf("link write through the whole stack: %.3f ms/MB\n", 1000.0 * kMegabyte / link->second);
    std::printf("raw transport (512-byte writes):    %.3f ms/MB\n", 1000.0 * kMegabyte / raw->second);
    std::printf("link write rate / raw transport rate: %.1f%%\n", 100.0 * link->second / raw->second);
    return 0;
}
