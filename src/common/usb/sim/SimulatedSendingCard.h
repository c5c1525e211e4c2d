#pragma once
// A simulated LED sending card as seen from the USB bus: the command-header state
// machine on pipe 1 with its status, data and reply bytes on pipes 0, 2 and 3, the
// card's memory and flash, two ports with chains of receiving cards, a log of every
// transfer (kept only while a test asks for it: a card that serves a running
// program for hours must not grow with its traffic), and the faults a test asks for.
//
// A transfer that the card would not complete (nothing to read, data nobody asked
// for, an injected time-out) waits out its time-out on the simulated clock and
// ends as timed out; a wait without limit ends the same way at once, so that a
// test cannot hang.

#include "common/usb/sim/ByteQueue.h"
#include "common/usb/sim/SerialBlockEncoder.h"
#include "common/usb/sim/SimulatedClock.h"
#include "common/usb/sim/SimulatedFlash.h"
#include "common/usb/sim/SimulatedPort.h"
#include "common/usb/sim/SparseMemory.h"
#include "platform/UsbTransport.h"

#include <array>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

namespace sim {

struct TransferRecord {
    int pipe = 0;
    bool out = false;            // host to card
    std::vector<uint8_t> bytes;  // what moved
    int timeoutMs = 0;
    platform::UsbTransferStatus status = platform::UsbTransferStatus::Completed;
};

// Faults of the next answer of the receiving cards of a port.
enum class AnswerFault { HeaderChecksum, Crc, Address, SerialNumber };

class SimulatedSendingCard {
public:
    explicit SimulatedSendingCard(SimulatedClock& clock);

    // ---- Identity ----
    void SetUsbIds(uint16_t vendor, uint16_t product);
    uint16_t VendorId() const { return m_vendor; }
    uint16_t ProductId() const { return m_product; }
    // Serial number encoded with the given row of the code table.
    void SetSerial(const SerialBytes& serial, int row = 0);
    void SetSerialBlock(const SerialBlock& block) { m_serialBlock = block; }
    DeviceId Id() const { return m_id; }
    // The card code and version (bytes 32-39 of the parameter block, big-endian).
    void SetCardCode(uint32_t code, uint32_t versionLow);
    // The card code and version of one of the three sending-card models (types 1-3).
    void PresentModel(int type);
    // Keep-alive answered with the pattern reversed (answer byte order 1).
    void SetAnswerReversed(bool reversed) { m_answerReversed = reversed; }
    // Reads of the parameter block answer with the prefix 0xDD 0xDD.
    void SetNoPictureParameters(bool none) { m_noPictureParameters = none; }
    // The port's target flag as the card keeps it (bit 15 of the word at byte 10 of
    // the flag block is set when the flag is 0).
    void SetPortTargetFlag(int port, int flag);
    // Receiving cards take only targets with this device number; -1 takes any.
    void SetDeviceNumber(int number) { m_deviceNumber = number; }

    // ---- Contents ----
    SparseMemory& Memory() { return m_memory; }
    SimulatedFlash& Flash() { return m_flash; }
    SimulatedPort& Port(int port) { return m_ports[port != 0 ? 1 : 0]; }
    // Runs `change(card)` under the lock the card's transfers take, so a test can
    // change the card's contents (add a receiving card, set its information block)
    // while the host's link thread talks to it. `change` must not call the card's
    // own locking members (the log, the counters, the faults).
    template <typename Change>
    void Locked(Change&& change)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        change(*this);
    }
    const std::vector<uint32_t>& ControlCodes() const { return m_controlCodes; }
    const std::vector<uint32_t>& DisplaySwitches() const { return m_displaySwitches; }
    int HeadersRefused() const { return m_headersRefused; }
    int ServiceCount(uint8_t service) const;

    // ---- The USB side (called by the simulated connection) ----
    platform::UsbTransferResult Write(int pipe, const uint8_t* data, int count, int timeoutMs);
    platform::UsbTransferResult Read(int pipe, uint8_t* data, int count, int timeoutMs);
    // Unplugging and plugging again: the transaction under way is dropped and the
    // receiving cards forget their addresses; memory and flash stay.
    void PowerCycle();

    // ---- Faults (each for the next `count` transfers it applies to) ----
    void InjectTimeout(int pipe, int count = 1);
    void InjectShortRead(int pipe, int missingBytes, int count = 1);
    void InjectCorruptRead(int pipe, int offset, uint8_t xorMask, int count = 1);
    void InjectWrongAck(uint8_t value, int count = 1);
    void InjectAnswerFault(int port, AnswerFault fault, int count = 1);
    // The port's next answers show in the collect status only from the n-th poll on.
    void DelayAnswers(int port, int polls);
    // The next `count` packets for the port that write at `address` of a receiving
    // card are lost on the port's link, as when its cable drops out: the card passes
    // none of them on and sends no reply, so the host's write times out.
    void DropPassedWrites(int port, uint32_t address, int count = 1);

    // ---- Transfer log (off until SetLogging(true)) ----
    std::vector<TransferRecord> Log() const;
    void ClearLog();
    void SetLogging(bool on)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_logging = on;
    }
    // Every transfer the card was asked for, logged or not.
    long long TransferCount() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_transfers;
    }

private:
    // The write that the last header announced. Its buffer is kept from one write
    // to the next; it fills only when the data comes in more than one transfer.
    struct PendingWrite {
        bool active = false;
        uint8_t service = 0;
        uint32_t address = 0;
        uint16_t size = 0;
        std::vector<uint8_t> data;
    };
    struct PortAnswer {
        std::vector<uint8_t> bytes;
        int pollsLeft = 0;
    };
    struct ReadFault {
        enum Kind { Short, Corrupt } kind = Short;
        int value = 0;
        uint8_t mask = 0;
    };

    platform::UsbTransferResult TimeOut(int pipe, bool out, int timeoutMs);
    platform::UsbTransferResult Finish(int pipe, bool out, const uint8_t* bytes, int count, int wanted, int timeoutMs);
    bool TakeTimeout(int pipe);
    void HandleHeader(const uint8_t* header);
    void QueueRead(uint8_t service, const std::vector<uint8_t>& data);
    // Acts on the announced write's `pending.size` bytes.
    void CompleteWrite(const uint8_t* bytes);
    void PassPacket(int port, const uint8_t* packet, size_t length);
    // Whether a dropped-write fault takes the packet (and counts it).
    bool DropsPacket(int port, const uint8_t* packet, size_t length);
    void UpdateImageStatus(uint32_t address, size_t length);
    // Read from the flag block in memory; the bits are kept until the memory changes.
    bool PortBit15Expected(int port) const;

    mutable std::mutex m_mutex;
    SimulatedClock& m_clock;
    uint16_t m_vendor;
    uint16_t m_product;
    DeviceId m_id{};
    SerialBlock m_serialBlock{};
    bool m_answerReversed = false;
    bool m_noPictureParameters = false;
    int m_deviceNumber = -1;

    SparseMemory m_memory;
    mutable uint64_t m_flagsVersion = ~uint64_t{0};
    mutable bool m_bit15Expected[2] = {false, false};
    SimulatedFlash m_flash;
    SimulatedPort m_ports[2] = {SimulatedPort(0), SimulatedPort(1)};
    std::optional<PortAnswer> m_answers[2];
    int m_answerDelay[2] = {0, 0};

    static constexpr size_t kPipeCount = 4;

    ByteQueue m_status;  // pipe 0
    ByteQueue m_data;    // pipe 2
    PendingWrite m_pendingWrite;

    std::array<int, kPipeCount> m_timeouts{};
    std::array<std::deque<ReadFault>, kPipeCount> m_readFaults;
    std::deque<uint8_t> m_wrongAcks;
    std::deque<AnswerFault> m_answerFaults[2];
    struct DroppedWrites {
        uint32_t address = 0;
        int count = 0;
    };
    std::vector<DroppedWrites> m_droppedWrites[2];

    std::vector<uint32_t> m_controlCodes;
    std::vector<uint32_t> m_displaySwitches;
    std::array<int, 256> m_serviceCounts{};
    int m_headersRefused = 0;
    bool m_logging = false;
    long long m_transfers = 0;
    std::vector<TransferRecord> m_log;
};

}  // namespace sim
