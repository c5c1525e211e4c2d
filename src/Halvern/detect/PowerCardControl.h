#pragma once
// The power card (receiver index 240) that switches the screen's mains: the switch
// itself (register, SDRAM and flash, so that the card keeps the state through a
// power cut) and the patrol of the detection cycle that brings it in line with the
// dialog's display state. The card is looked for on the current port and then on
// the other one, which becomes the current port when it answers there.

#include <atomic>
#include <cstdint>

class MCBLinkCore;
struct ReceiverCardInfo;

class PowerCardControl {
public:
    enum DisplayState { kScreenOff = 2, kScreenOn = 3 };

    PowerCardControl(MCBLinkCore& core, uint16_t& currentPort) : m_core(core), m_currentPort(currentPort) {}

    // 0 off, 255 on; true when every step succeeded. False, with nothing written,
    // when the power card answers on neither port. A failed step leaves the card
    // as it was (its write protection set again when it had been lifted).
    bool SetPowerCardSwitch(uint8_t value);
    // Switches the selected outputs (bit i - 1 for output i; a set bit of the
    // switch value is an output that is on) and leaves the others as the card
    // reports them. False, with nothing written, when the card does not answer.
    bool SwitchPowerOutputs(uint8_t selected, bool on);
    // The detection-cycle step: reads the card and switches it when the patrol is
    // on and its state differs from the display state.
    void PatrolPowerCard(bool monitoring, bool patrolEnabled, int displayState);

    // What the last read found; read by the views while the detection thread patrols.
    bool Answered() const { return m_answered.load(); }
    uint8_t PowerState() const { return m_powerState.load(); }

    // Reads a special card on the current port, then on the other one.
    static bool ReadSpecialCard(MCBLinkCore& core, uint16_t& currentPort, int index, ReceiverCardInfo& info);

private:
    MCBLinkCore& m_core;
    uint16_t& m_currentPort;
    std::atomic<bool> m_answered{false};
    std::atomic<uint8_t> m_powerState{0};
};
