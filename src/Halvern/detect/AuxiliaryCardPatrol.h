#pragma once
// Finds the power card (index 240) and the environment-monitoring card (241)
// behind each port of the sending card and keeps what they report: presence and
// the environment card's nine values. The address issue goes first, so the cards
// take their indexes also before a driver file is loaded. The caller holds the
// device lock.

#include <array>
#include <cstddef>
#include <cstdint>

class MCBLinkCore;

class AuxiliaryCardPatrol {
public:
    static constexpr int kPowerIndex = 240;
    static constexpr int kEnvironmentIndex = 241;

    explicit AuxiliaryCardPatrol(MCBLinkCore& core) : m_core(core) {}

    void PatrolPowerCard();
    void ReadEnvironmentMonitor();

    bool PowerCardPresent(int port) const { return m_power[Slot(port)]; }
    bool EnvironmentCardPresent(int port) const { return m_environment[Slot(port)]; }
    const std::array<uint8_t, 9>& EnvironmentValues(int port) const { return m_values[Slot(port)]; }

private:
    static size_t Slot(int port) { return port != 0 ? 1 : 0; }
    bool ReadCard(int port, int index, std::array<uint8_t, 9>* values);

    MCBLinkCore& m_core;
    std::array<bool, 2> m_power{};
    std::array<bool, 2> m_environment{};
    std::array<std::array<uint8_t, 9>, 2> m_values{};
};
