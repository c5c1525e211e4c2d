#pragma once
// The detection loop of one controller, run by the controller dialog's link thread
// (its Run fits the dialog's link-loop seam). About every 100 ms it runs one cycle
// under the device lock: the sending card's port target flags until both are read
// (and again after each start-up of the card, which rewrites them), then before a
// driver is started (or while the panel pauses detection) the idle link (board
// data, power card, environment, keep-alive), and with a driver started the
// run-mode link modes in their fixed order or the scan-mode steps, followed by the
// return of a temporary status text.
//
// Pacing goes through the injected clock: ten 10 ms waits per cycle with a stop
// test before each, so a stop is seen within 10 ms while idle. Between the mode
// groups the stop is tested without waiting: the device lock is held there, and a
// wait would only make a panel command wait longer for it.

#include <atomic>
#include <cstdint>
#include <functional>
#include <utility>

class IDetectionSteps;
class ILinkClock;
class MCBLinkCore;
struct LinkOperationState;

class DetectionLoop {
public:
    static constexpr int kWaits = 10;
    static constexpr int kWaitMs = 10;

    // `revertStatus` runs at the end of every full-link cycle: it asks the status line
    // to return to the detecting text (SystemStatus::SetSystemStatus(0), which holds a
    // temporary text for five such requests).
    DetectionLoop(ILinkClock& clock, LinkOperationState& state, IDetectionSteps& steps,
                  std::function<void()> revertStatus = {})
        : m_clock(clock), m_state(state), m_steps(steps), m_revertStatus(std::move(revertStatus))
    {
    }

    // Runs until `stopRequested` answers true or the device object is missing.
    void Run(MCBLinkCore& core, const std::function<bool()>& stopRequested);
    // One cycle without the pacing; false when a stop test ended the loop.
    bool RunCycle(MCBLinkCore& core, const std::function<bool()>& stopRequested);

    std::atomic<bool> driverStarted{false};
    std::atomic<bool> detectPaused{false};
    // Runs at the start of every cycle with the device lock held: whoever owns the
    // loop copies the controller's current driver and board flags into the loop's
    // inputs there, so they change only between transactions.
    std::function<void()> refreshInputs;
    // Runs at the end of every cycle that took the device lock, with the lock still
    // held: whoever owns the loop publishes there what others read without the lock.
    std::function<void()> cycleEnded;

    bool Ended() const { return m_ended; }
    bool PortTargetFlagsRead() const { return m_flagRead[0] && m_flagRead[1]; }
    int Cycles() const { return m_cycles.load(); }

private:
    void ReadPortTargetFlags(MCBLinkCore& core);
    bool RunMode(MCBLinkCore& core, const std::function<bool()>& stopRequested);
    bool ScanMode(const std::function<bool()>& stopRequested);

    ILinkClock& m_clock;
    LinkOperationState& m_state;
    IDetectionSteps& m_steps;
    std::function<void()> m_revertStatus;
    std::atomic<bool> m_ended{false};
    std::atomic<bool> m_flagRead[2] = {false, false};  // asked from other threads
    int m_flagsReadAtStarts = 0;  // the card's start-ups when the flags were last marked unread
    std::atomic<int> m_cycles{0};
};
