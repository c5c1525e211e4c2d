/*
 * Repeats a paced detection cycle on the calling thread until a stop is requested. Run does the
 * waiting and hands over to RunCycle, which settles with the device's other clients who goes
 * first, refreshes the inputs and picks the idle, run-mode or scan-mode steps from them. RunMode
 * and ScanMode fix only the order of the steps; they return false when a stop test answered true,
 * and that false passes through RunCycle to end Run. Every step of a cycle runs under the one
 * device lock taken at its start.
 */
#include "Halvern/detect/DetectionLoop.h"

#include "Halvern/detect/IDetectionSteps.h"
#include "Halvern/link/ByteOrder.h"
#include "Halvern/link/LinkClock.h"
#include "Halvern/link/LinkOperationState.h"
#include "Halvern/link/MCBLinkCore.h"
#include "common/SupportHelpers.h"
#include "platform/LedCardFirmware.h"

#include <mutex>

namespace {

constexpr TracePosition kTrace{__FILE__, __LINE__, TRACE_LEVEL_INFO};
constexpr int kCycleFailureMarker = 6749;

}  // namespace

void DetectionLoop::Run(MCBLinkCore& core, const std::function<bool()>& stopRequested)
{
    // Cleared first, so a second Run on the same object counts as running again until one of the
    // exits below sets it.
    m_ended = false;
    if (!core.HasDevice()) {
        m_ended = true;
        return;
    }
    WriteTraceA(kTrace, "Dectect Thread Start Running ");
    // No cycle comes after the loop: clients held back for one go on.
    struct TurnRelease {
        DeviceTurnGate& gate;
        ~TurnRelease() { gate.CycleTurnTaken(); }
    } release{core.Turns()};
    for (;;) {
        for (int i = 0; i < kWaits; ++i) {
            if (stopRequested()) {
                m_ended = true;
                return;
            }
            m_clock.SleepMs(kWaitMs);
        }
        if (!RunCycle(core, stopRequested)) {
            m_ended = true;
            return;
        }
    }
}

void DetectionLoop::ReadPortTargetFlags(MCBLinkCore& core)
{
    // A start-up rewrites the blocks that hold the flags, from the driver's line
    // boards: what was read before it may no longer be what the card says.
    const int starts = m_state.cardStarts.load();
    // Both counts begin at 0, so nothing is dropped before the first start-up; when the counter
    // goes to 1, both flags become unread. The count is noted before the reads, so a start-up that
    // happens during them still differs on the next cycle.
    if (starts != m_flagsReadAtStarts) {
        m_flagRead[0] = m_flagRead[1] = false;
        m_flagsReadAtStarts = starts;
    }
    if (PortTargetFlagsRead())
        return;
    for (int port = 0; port < 2; ++port) {
        uint8_t block[16] = {};
        // A failed read leaves just this port unread. The other port is still tried, and the next
        // cycle comes back for the missing one.
        if (!core.Transport().read_order16(ledcard::kPortTargetFlagAddress[port], block))
            continue;
        // The flag is the inverse of the word's top bit: 0x7FFF gives 1, 0x8000 gives 0.
        core.SetPortTargetFlag(port, (halvern::GetBe16(block + 10) & 0x8000) == 0 ? 1 : 0);
        m_flagRead[port] = true;
    }
}

bool DetectionLoop::RunCycle(MCBLinkCore& core, const std::function<bool()>& stopRequested)
{
    ++m_cycles;
    try {
        // A client holds the device: this cycle steps aside, and the next one is
        // owed the turn after that client's transaction.
        if (core.BusyFlag()) {
            core.Turns().RequestCycleTurn();
            return true;
        }
        // Trying first tells whether somebody else holds the lock; only then is a turn requested
        // before blocking. The mutex is recursive because steps lock it again on this same thread.
        std::unique_lock<std::recursive_mutex> lock(core.DeviceLock(), std::try_to_lock);
        if (!lock.owns_lock()) {
            core.Turns().RequestCycleTurn();
            lock.lock();
        }
        // Clients held back wait until this cycle has done its work.
        struct TurnTaken {
            DeviceTurnGate& gate;
            ~TurnTaken() { gate.CycleTurnTaken(); }
        } taken{core.Turns()};
        // Whatever way the cycle ends, while the lock is still held.
        struct Ended {
            // Locals go in reverse order: this hook runs first, then the turn is given back, then
            // the lock is released, also when a step throws. The hook itself must not throw, since
            // it is called from a destructor.
            const std::function<void()>& hook;
            ~Ended()
            {
                if (hook)
                    hook();
            }
        } ended{cycleEnded};
        if (refreshInputs)
            refreshInputs();
        // Read under the lock: the reads are transactions like any other.
        ReadPortTargetFlags(core);
        if (!driverStarted || detectPaused) {
            m_steps.ParseManageMCBoardData();
            // The busy flag is tested again before each further step, so a client that announces
            // itself during the cycle waits for one step at most, not for the rest.
            if (!core.BusyFlag())
                m_steps.PatrolPowerCard();
            if (!core.BusyFlag())
                m_steps.ReadEnvironmentMonitor();
            if (!core.BusyFlag())
                m_steps.KeepAlive();
            return true;
        }
        if (core.BusyFlag() || !m_state.driverLoaded)
            return true;
        if (m_state.runMode == 1) {
            if (!m_state.boardInitOk)
                return true;
            if (!RunMode(core, stopRequested))
                return false;
        } else if (!ScanMode(stopRequested)) {
            return false;
        }
        // Reached only after a complete run-mode or scan-mode sequence; the idle link, the early
        // returns and a stop all leave before it.
        if (m_revertStatus)
            m_revertStatus();
    } catch (...) {
        // The guards have already released the turn and the lock here. The cycle still returns
        // true, so one failure does not end the loop.
        WriteTraceA(kTrace, "failed--%.8d", kCycleFailureMarker);
    }
    return true;
}

bool DetectionLoop::RunMode(MCBLinkCore& core, const std::function<bool()>& stopRequested)
{
    // Taken once, so that the parameter block sync at the start and the memory block sync at the
    // end agree on the device type.
    const bool memoryBlocks = core.DeviceType() == 2 || core.DeviceType() == 3;
    if (memoryBlocks)
        m_steps.SyncParameterBlock();
    m_steps.VerifyBoxTemplates();
    if (stopRequested())
        return false;
    m_steps.CheckGammaMode();
    m_steps.PatrolPowerCard();
    m_steps.ReadEnvironmentMonitor();
    if (stopRequested())
        return false;
    m_steps.AssignAddressesAndLink();
    if (stopRequested())
        return false;
    m_steps.ParseManageMCBoardData();
    if (stopRequested())
        return false;
    m_steps.CheckBoxTemplateMode();
    m_steps.PatrolPowerCard();
    m_steps.ReadEnvironmentMonitor();
    if (stopRequested())
        return false;
    m_steps.CheckCrcMode();
    if (stopRequested())
        return false;
    if (memoryBlocks) {
        m_steps.SyncMemoryDataBlocks();
        if (stopRequested())
            return false;
    }
    return true;
}

bool DetectionLoop::ScanMode(const std::function<bool()>& stopRequested)
{
    m_steps.ScanReceiverCards();
    if (stopRequested())
        return false;
    m_steps.ParseManageMCBoardData();
    if (stopRequested())
        return false;
    m_steps.PatrolPowerCard();
    if (stopRequested())
        return false;
    m_steps.ReadEnvironmentMonitor();
    // No stop test is needed after the last step: Run tests before its next wait.
    return true;
}
