#pragma once
// The chain of cards behind one port of the sending card. It takes the packets
// that the sending card passes on, checks them as the cards do (sync bytes, the
// header's byte sum, the CRC-16 of the data, the addresses) and silently ignores a
// packet that fails any check, applies a write to the addressed card or, for index
// 255, to every card of the port, and builds the answer to a read.

#include "common/usb/sim/SimulatedReceiverCard.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace sim {

struct PortCounters {
    int accepted = 0;
    int refusedFormat = 0;    // sync bytes, version, service or length
    int refusedChecksum = 0;  // header byte sum
    int refusedCrc = 0;
    int refusedAddress = 0;   // target or source not for this port / card
    int unanswered = 0;       // well-formed, but no card of that index took it
};

class SimulatedPort {
public:
    explicit SimulatedPort(int port) : m_port(port) {}

    // Cards in connection order get the indexes 0, 1, 2, ...
    SimulatedReceiverCard& AddCard();
    SimulatedReceiverCard& AddPowerCard();        // index 240
    SimulatedReceiverCard& AddEnvironmentCard();  // index 241
    SimulatedReceiverCard* Card(int index);
    int CardCount() const { return static_cast<int>(m_cards.size()); }
    // Every card after this index (in connection order) stops taking and answering packets.
    void BreakChainAfter(int index);

    // The cards take their indexes from the address-issue broadcast; until then only
    // index 255 reaches them. A power cycle of the sending card forgets them.
    bool AddressesIssued() const { return m_addressesIssued; }
    void ForgetAddresses() { m_addressesIssued = false; }
    // Link commands (data addresses 0x35xxxxxx) received, in order.
    const std::vector<uint32_t>& LinkCommands() const { return m_linkCommands; }

    // bit15Expected: the state of bit 15 the cards expect in a target address (the
    // port's target flag in the sending card); deviceNumber: -1 takes any.
    std::optional<std::vector<uint8_t>> HandlePacket(const uint8_t* packet, size_t length, bool bit15Expected, int deviceNumber);

    const PortCounters& Counters() const { return m_counters; }

private:
    bool AddressesMatch(uint16_t target, uint16_t source, bool bit15Expected, int deviceNumber) const;
    SimulatedReceiverCard& Connect(int index);
    // The card a packet for this index reaches, looked up directly: the indexed card
    // once addresses are issued, or for index 255 the first card of the chain; null
    // when none is present.
    SimulatedReceiverCard* AddressedCard(int index) const;
    bool AnyCardPresent() const;

    int m_port;
    std::map<int, std::unique_ptr<SimulatedReceiverCard>> m_cards;
    std::vector<int> m_connectionOrder;
    std::array<SimulatedReceiverCard*, 256> m_byIndex{};
    int m_nextIndex = 0;
    bool m_addressesIssued = false;
    std::vector<uint32_t> m_linkCommands;
    PortCounters m_counters;
};

}  // namespace sim
