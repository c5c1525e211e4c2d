#pragma once
// The operations the controller manager's panel and its pipe commands run on a
// controller as a whole: brightness and disconnect-line value for every card of
// both ports, the count of receiving cards per port, and the short wait for a
// running transaction. Each one that talks to the cards sets the busy flag for its
// whole run (the detection cycle steps aside) and holds the device lock.

#include <array>
#include <cstdint>

class MCBLinkCore;
class ReceiverValueUpdates;
class SenderScreenTableSync;
struct LinkOperationState;

class PanelServiceOperations {
public:
    static constexpr int kAllCards = 255;
    static constexpr int kLastIndex = 253;
    static constexpr int kFailureBudget = 3;

    PanelServiceOperations(MCBLinkCore& core, LinkOperationState& state, SenderScreenTableSync& tables,
                           ReceiverValueUpdates& values)
        : m_core(core), m_state(state), m_tables(tables), m_values(values)
    {
    }

    // 1 when the register write reached every card of both ports, else 0.
    int SetAllBrightness(uint8_t code1, uint8_t code2, uint8_t code3);
    int SetAllDisconnectLineValue(uint8_t value);
    // The card counts of port 0 and port 1.
    std::array<uint16_t, 2> CountReceiverCards();
    bool WaitDeviceIdle();

    // How many indexes the last count probed per port.
    const std::array<int, 2>& ProbedIndexes() const { return m_probed; }

private:
    bool PortReachable(int port);

    MCBLinkCore& m_core;
    LinkOperationState& m_state;
    SenderScreenTableSync& m_tables;
    ReceiverValueUpdates& m_values;
    std::array<int, 2> m_probed{};
};
