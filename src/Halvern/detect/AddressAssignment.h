#pragma once
// The run-mode link step of the detection cycle: the port walk (address issue,
// information reads, connect and disconnect), then per card in mode 0 its box
// template CRC progress, its verify (correction) data state and comparison, the
// upload of the cards queued for verify data after each port, and the card's
// mirror-data state, which lets a card keep verified data in its flash.
// Runs with the device lock held.

#include <cstdint>
#include <vector>

class LinkModeContext;
struct LogicScreenBoxRecord;
struct ReceiverCardInfo;

class AddressAssignment {
public:
    static constexpr uint32_t kVerifyTimeoutMs = 5000;
    static constexpr uint32_t kMirrorFirstSector = 0xF8;
    static constexpr uint32_t kMirrorSectors = 0x108;

    explicit AddressAssignment(LinkModeContext& context) : m_context(context) {}

    int AssignAddressesAndLink();

private:
    uint32_t CheckCard(int port, LogicScreenBoxRecord& box, const ReceiverCardInfo& info);
    // The verify state step; false when the card is left unchanged.
    uint32_t UpdateVerifyState(LogicScreenBoxRecord& box, const ReceiverCardInfo& info, int port, bool& compared,
                               bool& equal);
    uint32_t MirrorState(int port, LogicScreenBoxRecord& box, const ReceiverCardInfo& info, bool matched);
    void UploadQueued(int port);

    LinkModeContext& m_context;
    bool m_otherModeOnPort = false;
    std::vector<LogicScreenBoxRecord*> m_queued;
};
