// One run-mode detection cycle with 2 x 254 receiving cards (plus the power and
// environment cards) on the simulated card, against the cycle's 100 ms period and
// beside a baseline from the same run: one plain pass of information reads over
// every card (the least traffic any cycle needs). Then the detection loop runs on
// its own thread in real time while a panel command takes the device lock again
// and again, and the longest and the median wait for the lock are printed.

#include "Halvern/detect/DetectionLoop.h"
#include "Halvern/detect/IDetectionSteps.h"
#include "Halvern/detect/LinkModeContext.h"
#include "Halvern/detect/LinkModeSteps.h"
#include "Halvern/link/LinkClock.h"
#include "Halvern/link/LinkOperationState.h"
#include "Halvern/link/MCBLinkCore.h"
#include "Sorrent/CLPC23XXChipComm.h"
#include "platform/LedCardFirmware.h"
#include "common/usb/sim/SimulatedUsbBus.h"

#include "BenchSupport.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int kCardsPerPort = 254;
constexpr double kPeriodMs = 100.0;
using Clock = std::chrono::steady_clock;

// The link clock moved only by the link's own sleeps (the simulated card's time).
class SimClock final : public ILinkClock {
public:
    explicit SimClock(sim::SimulatedClock& clock) : m_clock(clock) {}
    int64_t Counter() const override { return m_clock.NowMs() * 1000; }
    int64_t Frequency() const override { return 1000000; }
    void SleepMs(int ms) override { m_clock.Advance(ms); }

private:
    sim::SimulatedClock& m_clock;
};

// Times every step of the cycle.
class TimedSteps final : public IDetectionSteps {
public:
    explicit TimedSteps(IDetectionSteps& inner) : m_inner(inner) {}
    void ParseManageMCBoardData() override { Time("board", [&] { m_inner.ParseManageMCBoardData(); }); }
    void PatrolPowerCard() override { Time("power", [&] { m_inner.PatrolPowerCard(); }); }
    void ReadEnvironmentMonitor() override { Time("environment", [&] { m_inner.ReadEnvironmentMonitor(); }); }
    void KeepAlive() override { Time("keep-alive", [&] { m_inner.KeepAlive(); }); }
    void ScanReceiverCards() override { Time("scan", [&] { m_inner.ScanReceiverCards(); }); }
    void VerifyBoxTemplates() override { Time("template verification", [&] { m_inner.VerifyBoxTemplates(); }); }
    void CheckGammaMode() override { Time("gamma check", [&] { m_inner.CheckGammaMode(); }); }
    void AssignAddressesAndLink() override { Time("address assignment", [&] { m_inner.AssignAddressesAndLink(); }); }
    void CheckBoxTemplateMode() override { Time("template check", [&] { m_inner.CheckBoxTemplateMode(); }); }
    void CheckCrcMode() override { Time("CRC check", [&] { m_inner.CheckCrcMode(); }); }
    // A run-mode cycle opens with the parameter block and closes with the memory blocks,
    // all of it under the device lock: the span between them is how long a cycle holds it.
    void SyncParameterBlock() override
    {
        m_cycleStart = std::chrono::steady_clock::now();
        Time("parameter block", [&] { m_inner.SyncParameterBlock(); });
    }
    void SyncMemoryDataBlocks() override
    {
        Time("memory blocks", [&] { m_inner.SyncMemoryDataBlocks(); });
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_cycleStart).count();
        longestCycleMs = std::max(longestCycleMs, ms);
        cycleHoldsMs.push_back(ms);
    }

    std::vector<std::pair<const char*, double>> totals;
    double longestCycleMs = 0;
    std::vector<double> cycleHoldsMs;

private:
    template <typename F>
    void Time(const char* name, F&& step)
    {
        const auto start = std::chrono::steady_clock::now();
        step();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        for (auto& total : totals)
            if (total.first == name) {
                total.second += ms;
                return;
            }
        totals.emplace_back(name, ms);
    }
    IDetectionSteps& m_inner;
    std::chrono::steady_clock::time_point m_cycleStart;
};

struct Rig {
    Rig(ILinkClock* linkClock)
    {
        bus = std::make_shared<sim::SimulatedUsbBus>();
        card = &bus->AddCard();
        card->SetDeviceNumber(2);
        card->PresentModel(2);
        // The simulator's transfer log is for tests that inspect the traffic; kept here it
        // would grow by every packet of every cycle and its reallocations would be timed.
        card->SetLogging(false);
        simClock = std::make_unique<SimClock>(bus->Clock());
        clock = linkClock ? linkClock : simClock.get();
        LinkCoreSettings settings;
        settings.dumpFolder = (std::filesystem::temp_directory_path() / "detection_cycle_bench_log").string() + "/";
        core = std::make_unique<MCBLinkCore>(*clock, settings);
        DeviceObjectSetup setup;
        setup.path = bus->PathOf(0);
        setup.deviceNumber = 2;
        setup.deviceType = 2;
        core->AttachDevice(new CLPC23XXChipComm(bus, setup));
        core->SetPortTargetFlag(0, 1);
        core->SetPortTargetFlag(1, 0);

        type.templateMain.assign(4096, 0x3C);
        type.templateSecond.assign(BoxTypeData::kSecondPartSize, 1);
        type.templateThird.assign(BoxTypeData::kThirdPartSize, 2);
        type.ComputeTemplateCrcs(4);
        type.boxTemplateData.assign(64, 7);
        type.verifyDataSize = ledcard::kVerifyImageSize;
        const std::vector<uint8_t> image = type.TemplateImage();

        auto& groups = core->LogicScreenGroups();
        groups.resize(2);
        for (int port = 0; port < 2; ++port) {
            groups[static_cast<size_t>(port)].screens.push_back(std::make_unique<LogicScreenRecord>());
            for (int i = 0; i < kCardsPerPort; ++i) {
                sim::SimulatedReceiverCard& c = card->Port(port).AddCard();
                c.WriteSdramDirect(0, image);
                LogicScreenBoxRecord& box = groups[static_cast<size_t>(port)].screens[0]->boxes.emplace_back();
                box.receiverIndex = static_cast<uint16_t>(i);
                box.designLink = 0;
                box.storedCardData.boxNumberText = L"1234";
            }
            card->Port(port).AddPowerCard();
            card->Port(port).AddEnvironmentCard();
        }
        state.runMode = 1;
        state.driverLoaded = true;
        state.boardInitOk = true;
        context = std::make_unique<LinkModeContext>(*core, *clock, state);
        context->boxType = [this](const LogicScreenBoxRecord&) { return &type; };
        steps = std::make_unique<LinkModeSteps>(*context);
        timed = std::make_unique<TimedSteps>(*steps);
        loop = std::make_unique<DetectionLoop>(*clock, state, *timed);
        loop->driverStarted = true;
    }

    std::shared_ptr<sim::SimulatedUsbBus> bus;
    sim::SimulatedSendingCard* card = nullptr;
    std::unique_ptr<SimClock> simClock;
    ILinkClock* clock = nullptr;
    std::unique_ptr<MCBLinkCore> core;
    BoxTypeData type;
    LinkOperationState state;
    std::unique_ptr<LinkModeContext> context;
    std::unique_ptr<LinkModeSteps> steps;
    std::unique_ptr<TimedSteps> timed;
    std::unique_ptr<DetectionLoop> loop;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main()
{
    Rig rig(nullptr);
    auto never = [] { return false; };
    // Two settling cycles: address issue, first connections, the cards' first writes.
    rig.loop->RunCycle(*rig.core, never);
    rig.loop->RunCycle(*rig.core, never);

    // A cycle and a baseline pass timed in pairs, one right after the other (the order
    // alternating); the ratio is the median of the per-pair ratios.
    rig.timed->totals.clear();
    std::vector<double> simMs;
    auto cycleOnce = [&] {
        const int64_t simStart = rig.bus->Clock().NowMs();
        const auto start = Clock::now();
        rig.loop->RunCycle(*rig.core, never);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        simMs.push_back(static_cast<double>(rig.bus->Clock().NowMs() - simStart));
        return ms;
    };
    auto baselineOnce = [&] {
        const auto start = Clock::now();
        std::lock_guard<std::recursive_mutex> lock(rig.core->DeviceLock());
        for (int port = 0; port < 2; ++port)
            for (int i = 0; i < kCardsPerPort; ++i) {
                ReceiverCardInfo info;
                uint32_t status = 0;
                rig.core->Reader().ReadReceiverCardInfo(info, port, i, status, rig.core->ReceiverTypes());
            }
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    const benchsupport::Paired paired = benchsupport::TimePairs(7, cycleOnce, baselineOnce);
    int connected = 0;
    for (const auto& group : rig.core->LogicScreenGroups())
        for (const auto& screen : group.screens)
            for (const LogicScreenBoxRecord& box : screen->boxes)
                connected += box.link.connected;

    const double cycle = paired.subject;
    const double baseline = paired.baseline;
    std::printf("detection cycle, 2 x %d cards (%d linked): %.2f ms (median of 7), link time on the card's clock %.0f ms\n",
                kCardsPerPort, connected, cycle, Median(simMs));
    for (int port = 0; port < 2; ++port) {
        const sim::PortCounters& counters = rig.card->Port(port).Counters();
        std::printf("  port %d packets: %d taken, %d refused, %d unanswered\n", port, counters.accepted,
                    counters.refusedFormat + counters.refusedChecksum + counters.refusedCrc + counters.refusedAddress,
                    counters.unanswered);
    }
    for (const auto& [name, ms] : rig.timed->totals)
        std::printf("  %-22s %7.2f ms per cycle\n", name, ms / 7);
    std::printf("baseline, one pass of information reads over every card: %.2f ms; cycle / baseline %.1f "
                "(median of %d pairs, spread %.1f-%.1f)\n",
                baseline, paired.ratio, paired.pairs, paired.lowest, paired.highest);
    std::printf("cycle / 100 ms period: %.1f %% (goal: under 10 %%)\n", 100.0 * cycle / kPeriodMs);

    // The loop in real time on its thread; a panel command waits for the device lock.
    SteadyLinkClock steady;
    Rig live(&steady);
    live.loop->RunCycle(*live.core, never);
    live.loop->RunCycle(*live.core, never);
    live.timed->longestCycleMs = 0;
    live.timed->cycleHoldsMs.clear();
    std::atomic<bool> stop{false};
    std::thread detection([&] { live.loop->Run(*live.core, [&] { return stop.load(); }); });
    std::vector<double> waits;
    const auto until = Clock::now() + std::chrono::seconds(3);
    unsigned seed = 12345;
    while (Clock::now() < until) {
        seed = seed * 1103515245u + 12345u;
        std::this_thread::sleep_for(std::chrono::milliseconds(3 + (seed >> 16) % 40));
        const auto start = Clock::now();
        std::lock_guard<std::recursive_mutex> lock(live.core->DeviceLock());
        waits.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    stop = true;
    detection.join();
    // A panel command waits at most for the rest of the cycle that holds the lock: the
    // loop lets go of it for its 100 ms of pacing. Beyond one median cycle a wait only
    // follows a longer cycle (the machine's own load), which the longest cycle shows.
    const double longest = *std::max_element(waits.begin(), waits.end());
    std::printf("panel command's wait for the device lock over %zu tries in %d cycles: longest %.2f ms, median %.3f ms; "
                "longest / one cycle %.2f\n",
                waits.size(), live.loop->Cycles(), longest, Median(waits), longest / cycle);
    std::printf("lock hold of one of those cycles: longest %.2f ms, median %.2f ms; longest wait / longest hold %.2f\n",
                live.timed->longestCycleMs, Median(live.timed->cycleHoldsMs), longest / live.timed->longestCycleMs);
    return 0;
}
