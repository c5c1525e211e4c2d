/*
 * Plays the card's side of a host conversation in memory. A header on the command pipe goes
 * through HandleHeader, which either queues a read answer or acknowledges a write and keeps it as
 * pending; data on the data-out pipe then fills that write, and CompleteWrite carries it out on
 * memory, flash or a port. Write and Read share the two queues, the pending write and the injected
 * faults, and hold m_mutex for the whole transfer, so the private helpers expect it to be locked
 * already. Answers from a port wait in m_answers until the host polls for them.
 */
#include "common/usb/sim/SimulatedSendingCard.h"

#include "common/usb/sim/CardCrc.h"
#include "common/usb/sim/CardFirmware.h"

#include <algorithm>

namespace sim {

using namespace fw;
using platform::UsbTransferResult;
using platform::UsbTransferStatus;

namespace {

// Each byte is widened before its shift, so a top byte of 0x80 or more does not overflow a signed
// int.
uint32_t Le32(const uint8_t* p) { return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24); }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Maps the selector in a header's address field to a port index; -1 means no port, and
// HandleHeader refuses such headers before the index is used on an array.
int PortOfSelector(uint32_t selector)
{
    if (selector == kPortSelector[0])
        return 0;
    if (selector == kPortSelector[1])
        return 1;
    return -1;
}

}  // namespace

SimulatedSendingCard::SimulatedSendingCard(SimulatedClock& clock)
    : m_clock(clock), m_vendor(fw::kLedCardVendorId), m_product(fw::kLedCardProductId), m_memory(0),
      m_flash(kSenderFlashSectors)
{
    SetSerial({0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC});
    // Port 0 starts with flag 1 (bit 15 clear) and port 1 with flag 0 (bit 15 set), so the two
    // ports expect different packets from the start.
    SetPortTargetFlag(0, 1);
    SetPortTargetFlag(1, 0);
}

// The bus compares these ids with the expected ones in Enumerate and Open, so a card given other
// ids is neither listed nor opened.
void SimulatedSendingCard::SetUsbIds(uint16_t vendor, uint16_t product)
{
    m_vendor = vendor;
    m_product = product;
}

// Sets the id and its encoded block together. The row changes only the encoding, while
// SetSerialBlock replaces the block alone and leaves the id as it was.
void SimulatedSendingCard::SetSerial(const SerialBytes& serial, int row)
{
    m_id = MakeDeviceId(serial);
    m_serialBlock = EncodeSerialBlock(m_id, row);
}

void SimulatedSendingCard::SetCardCode(uint32_t code, uint32_t versionLow)
{
    uint8_t bytes[8];
    for (int i = 0; i < 4; ++i) {
        // Highest byte first: code 0x01020304 is stored as 01 02 03 04, followed by the four
        // version bytes.
        bytes[i] = static_cast<uint8_t>(code >> (24 - 8 * i));
        bytes[4 + i] = static_cast<uint8_t>(versionLow >> (24 - 8 * i));
    }
    m_memory.Write(kParameterBlockAddress + kCardCodeOffset, bytes, sizeof bytes);
}

// A type that matches no entry of the table leaves the card code as it was.
void SimulatedSendingCard::PresentModel(int type)
{
    for (const CardModel& model : kCardModels) {
        if (model.type == type)
            SetCardCode(model.cardCode, model.versionLow);
    }
}

void SimulatedSendingCard::SetPortTargetFlag(int port, int flag)
{
    // The word is stored high byte first, so its bit 15 is 0x80 of the first byte, the one
    // PortBit15Expected tests.
    const uint8_t word[2] = {static_cast<uint8_t>(flag == 0 ? 0x80 : 0x00), 0x00};
    m_memory.Write(kPortTargetFlagAddress[port != 0 ? 1 : 0] + 10, word, 2);
}

bool SimulatedSendingCard::PortBit15Expected(int port) const
{
    // Every packet asks; the memory lookup is done again only after a write.
    if (m_flagsVersion != m_memory.Version()) {
        for (int p = 0; p < 2; ++p)
            m_bit15Expected[p] = (m_memory.At(kPortTargetFlagAddress[p] + 10) & 0x80) != 0;
        m_flagsVersion = m_memory.Version();
    }
    return m_bit15Expected[port];
}

int SimulatedSendingCard::ServiceCount(uint8_t service) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A uint8_t cannot index past the 256 counters, so no range check is needed.
    return m_serviceCounts[service];
}

// ---- faults ----

void SimulatedSendingCard::InjectTimeout(int pipe, int count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (pipe >= 0 && static_cast<size_t>(pipe) < kPipeCount)  // no transfer reaches another pipe
        m_timeouts[static_cast<size_t>(pipe)] += count;
}

// Short and corrupt faults share one queue per pipe and are used up in the order they were
// injected, one for each read that finds data.
void SimulatedSendingCard::InjectShortRead(int pipe, int missingBytes, int count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (int i = 0; i < count && pipe >= 0 && static_cast<size_t>(pipe) < kPipeCount; ++i)
        m_readFaults[static_cast<size_t>(pipe)].push_back({ReadFault::Short, missingBytes, 0});
}

void SimulatedSendingCard::InjectCorruptRead(int pipe, int offset, uint8_t xorMask, int count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (int i = 0; i < count && pipe >= 0 && static_cast<size_t>(pipe) < kPipeCount; ++i)
        m_readFaults[static_cast<size_t>(pipe)].push_back({ReadFault::Corrupt, offset, xorMask});
}

// A value other than kAckWrite also keeps the write from becoming pending, so the data the host
// sends next times out.
void SimulatedSendingCard::InjectWrongAck(uint8_t value, int count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (int i = 0; i < count; ++i)
        m_wrongAcks.push_back(value);
}

void SimulatedSendingCard::InjectAnswerFault(int port, AnswerFault fault, int count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (int i = 0; i < count; ++i)
        m_answerFaults[port != 0 ? 1 : 0].push_back(fault);
}

void SimulatedSendingCard::DropPassedWrites(int port, uint32_t address, int count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_droppedWrites[port != 0 ? 1 : 0].push_back({address, count});
}

// Expects m_mutex to be held. The first entry with the same address and a count left takes the
// packet; entries that have run down to 0 stay in the list and are passed over.
bool SimulatedSendingCard::DropsPacket(int port, const uint8_t* packet, size_t length)
{
    // Sync bytes, then the receiving-card header: its service, target and address.
    constexpr size_t kHeader = 2;
    // The length is checked first, so that the service byte is read only from a packet that has a
    // whole header.
    if (length < kHeader + kPacketHeaderSize || packet[kHeader + 1] != kPacketServiceWrite)
        return false;
    // The address inside the packet is big-endian, unlike the little-endian one in the command
    // header.
    const uint32_t address = (uint32_t{packet[kHeader + 4]} << 24) | (uint32_t{packet[kHeader + 5]} << 16) |
                             (uint32_t{packet[kHeader + 6]} << 8) | packet[kHeader + 7];
    for (DroppedWrites& fault : m_droppedWrites[port]) {
        if (fault.count > 0 && fault.address == address) {
            --fault.count;
            return true;
        }
    }
    return false;
}

void SimulatedSendingCard::DelayAnswers(int port, int polls)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The delay is copied into an answer when PassPacket stores it, so an answer already waiting
    // keeps its own countdown. It holds for later answers too, until it is set again.
    m_answerDelay[port != 0 ? 1 : 0] = polls;
}

std::vector<TransferRecord> SimulatedSendingCard::Log() const
{
    // The log is copied under the lock, so the caller can walk its copy while transfers go on.
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_log;
}

void SimulatedSendingCard::ClearLog()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_log.clear();
}

// Injected faults, answer delays, counters and the log also survive; only the transaction state,
// the waiting answers and the receiving cards' addresses go.
void SimulatedSendingCard::PowerCycle()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_status.Clear();
    m_data.Clear();
    m_pendingWrite.active = false;
    m_answers[0].reset();
    m_answers[1].reset();
    m_ports[0].ForgetAddresses();
    m_ports[1].ForgetAddresses();
}

// ---- transfers ----

bool SimulatedSendingCard::TakeTimeout(int pipe)
{
    int& left = m_timeouts[static_cast<size_t>(pipe)];
    if (left <= 0)
        return false;
    --left;
    return true;
}

UsbTransferResult SimulatedSendingCard::TimeOut(int pipe, bool out, int timeoutMs)
{
    // A wait of zero or less does not move the clock, which lets a wait without limit end at once.
    if (timeoutMs > 0)
        m_clock.Advance(timeoutMs);
    if (m_logging)
        m_log.push_back({pipe, out, {}, timeoutMs, UsbTransferStatus::TimedOut});
    return {UsbTransferStatus::TimedOut, 0};
}

// Logs what moved and derives the status: 212 bytes moved out of 300 wanted is Short, 300 out of
// 300 is Completed.
UsbTransferResult SimulatedSendingCard::Finish(int pipe, bool out, const uint8_t* bytes, int count, int wanted, int timeoutMs)
{
    const UsbTransferStatus status = count == wanted ? UsbTransferStatus::Completed : UsbTransferStatus::Short;
    if (m_logging)
        m_log.push_back({pipe, out, std::vector<uint8_t>(bytes, bytes + count), timeoutMs, status});
    return {status, count};
}

UsbTransferResult SimulatedSendingCard::Write(int pipe, const uint8_t* data, int count, int timeoutMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_transfers;
    if ((pipe != kPipeCommand && pipe != kPipeDataOut) || count < 0)
        return {UsbTransferStatus::Failed, 0};
    if (TakeTimeout(pipe))
        return TimeOut(pipe, true, timeoutMs);
    if (pipe == kPipeCommand) {
        // The card takes any bytes on the command pipe but acts only on a 16-byte header.
        if (count == kCommandHeaderSize)
            HandleHeader(data);
        else
            ++m_headersRefused;
        // Passing count as both moved and wanted reports the transfer as completed even when the
        // header was refused; the host notices a refusal only because no status byte follows.
        return Finish(pipe, true, data, count, count, timeoutMs);
    }
    // Data nobody asked for is not taken: the host's write waits out its time-out.
    PendingWrite& pending = m_pendingWrite;
    if (!pending.active)
        return TimeOut(pipe, true, timeoutMs);
    // Room is what the announced size still lacks. With 512 announced and 300 received, a second
    // transfer of 300 bytes has 212 taken, ends as Short and completes the write.
    const int room = static_cast<int>(pending.size) - static_cast<int>(pending.data.size());
    const int taken = std::min(count, room);
    const UsbTransferResult result = Finish(pipe, true, data, taken, count, timeoutMs);
    if (pending.data.empty() && taken == static_cast<int>(pending.size)) {
        // All of it in one transfer, the usual case: act on the host's bytes as they are.
        CompleteWrite(data);
    } else {
        // The pieces are collected until the announced size is reached; until then the write stays
        // pending and no reply is queued.
        pending.data.insert(pending.data.end(), data, data + taken);
        if (pending.data.size() == pending.size)
            CompleteWrite(pending.data.data());
    }
    return result;
}

UsbTransferResult SimulatedSendingCard::Read(int pipe, uint8_t* data, int count, int timeoutMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_transfers;
    if ((pipe != kPipeStatus && pipe != kPipeDataIn) || count < 0)
        return {UsbTransferStatus::Failed, 0};
    if (TakeTimeout(pipe))
        return TimeOut(pipe, false, timeoutMs);
    ByteQueue& queue = pipe == kPipeStatus ? m_status : m_data;
    // An empty queue is tested before the faults, so a read that times out for lack of data does
    // not use up a short or corrupt fault.
    if (queue.Empty())
        return TimeOut(pipe, false, timeoutMs);
    // The read gives at most what is queued: asking for 512 with 258 queued moves 258 and ends as
    // Short even without a fault.
    int available = std::min(count, static_cast<int>(queue.Size()));
    std::optional<ReadFault> fault;
    if (std::deque<ReadFault>& faults = m_readFaults[static_cast<size_t>(pipe)]; !faults.empty()) {
        fault = faults.front();
        faults.pop_front();
    }
    // A fault larger than the data gives a read of 0 bytes rather than a negative count.
    if (fault && fault->kind == ReadFault::Short)
        available = std::max(0, available - fault->value);
    queue.Take(data, static_cast<size_t>(available));
    // An offset outside the delivered bytes changes nothing, yet the fault has been used up.
    if (fault && fault->kind == ReadFault::Corrupt && fault->value >= 0 && fault->value < available)
        data[fault->value] ^= fault->mask;
    return Finish(pipe, false, data, available, count, timeoutMs);
}

// ---- the card's services ----

void SimulatedSendingCard::QueueRead(uint8_t service, const std::vector<uint8_t>& data)
{
    m_status.Push(kStatusReadReady);
    m_data.Push(service);
    m_data.Push(kReadPrefixSecondByte);
    m_data.Append(data.data(), data.size());
}

// Checks the header and starts its service. A refusal leaves both queues empty, so the host's next
// status read times out, and the header counts as refused instead of under its service.
void SimulatedSendingCard::HandleHeader(const uint8_t* header)
{
    // A new header abandons whatever the last transaction left behind.
    m_status.Clear();
    m_data.Clear();
    m_pendingWrite.active = false;

    // Layout: direction, service, six zero bytes, a little-endian address, a little-endian size
    // and two zero bytes. Size bytes 00 02 mean 512.
    const uint8_t direction = header[0];
    const uint8_t service = header[1];
    const uint32_t address = Le32(header + 8);
    const uint16_t size = Le16(header + 12);
    const bool reservedClear = std::all_of(header + 2, header + 8, [](uint8_t b) { return b == 0; }) && header[14] == 0 &&
                               header[15] == 0;
    auto refuse = [this] { ++m_headersRefused; };
    if (!reservedClear)
        return refuse();

    // Queues the acknowledgement and, if it is the right one, opens the pending write that the
    // following data transfers fill.
    auto acceptWrite = [&] {
        uint8_t ack = kAckWrite;
        if (!m_wrongAcks.empty()) {
            ack = m_wrongAcks.front();
            m_wrongAcks.pop_front();
        }
        m_status.Push(ack);
        if (ack == kAckWrite) {
            m_pendingWrite.active = true;
            m_pendingWrite.service = service;
            m_pendingWrite.address = address;
            m_pendingWrite.size = size;
            // Drops the bytes of an earlier write; otherwise Write would take them for the start
            // of this one.
            m_pendingWrite.data.clear();
        }
    };

    switch (service) {
    case kServiceReadMemory:
        if (direction != kDirectionRead || size > kSenderDataMaxRead)
            return refuse();
        // Only reads that start exactly at one of the two block addresses get the special prefix;
        // the contents still follow it.
        if (m_noPictureParameters && (address == kParameterBlockAddress || address == kParameterBlockAddressType0)) {
            m_status.Push(kStatusReadReady);
            m_data.Append(2, kNoPictureParametersPrefix);
            const std::vector<uint8_t> bytes = m_memory.Read(address, size);
            m_data.Append(bytes.data(), bytes.size());
        } else {
            QueueRead(service, m_memory.Read(address, size));
        }
        break;
    case kServiceKeepAlive: {
        if (direction != kDirectionRead || address != 0 || size != sizeof kKeepAlivePattern)
            return refuse();
        std::vector<uint8_t> pattern(std::begin(kKeepAlivePattern), std::end(kKeepAlivePattern));
        if (m_answerReversed)
            std::reverse(pattern.begin(), pattern.end());
        QueueRead(service, pattern);
        break;
    }
    case kServiceSerialNumber:
        if (direction != kDirectionRead || address != 0 || size != m_serialBlock.size())
            return refuse();
        QueueRead(service, std::vector<uint8_t>(m_serialBlock.begin(), m_serialBlock.end()));
        break;
    case kServiceSenderData:
        if (direction == kDirectionRead && size <= kSenderDataMaxRead && address + size <= m_flash.Size())
            QueueRead(service, m_flash.Read(address, size));
        else if (direction == kDirectionWrite && size > 0 && size <= kSenderDataMaxWrite)
            acceptWrite();
        else
            return refuse();
        break;
    case kServiceWriteMemory:
        if (direction != kDirectionWrite || size == 0)
            return refuse();
        acceptWrite();
        break;
    case kServicePassPacket:
        if (direction != kDirectionWrite || size == 0 || PortOfSelector(address) < 0)
            return refuse();
        acceptWrite();
        break;
    case kServiceCollectAnswer: {
        const int port = PortOfSelector(address);
        if (direction != kDirectionRead || size != 0 || port < 0)
            return refuse();
        uint8_t ready = 0;
        uint8_t lengths[2] = {0, 0};
        // One poll reports both ports and counts down both delays, whichever port it asks for. A
        // delay of 2 hides an answer for two polls and shows it on the third.
        for (int p = 0; p < 2; ++p) {
            if (!m_answers[p])
                continue;
            if (m_answers[p]->pollsLeft > 0) {
                --m_answers[p]->pollsLeft;
                continue;
            }
            // Bit p stands for port p, so 0x03 means that both ports have an answer.
            ready |= static_cast<uint8_t>(1 << p);
            lengths[p] = static_cast<uint8_t>(m_answers[p]->bytes.size());
        }
        m_status.Push(ready);
        m_status.Push(lengths[0]);
        m_status.Push(lengths[1]);
        // Only the selected port's answer is sent and released; a ready answer of the other port
        // waits for a poll that selects it.
        if ((ready & (1 << port)) != 0) {
            m_data.Append(m_answers[port]->bytes.data(), m_answers[port]->bytes.size());
            m_answers[port].reset();
        }
        break;
    }
    case kServiceControlCode:
        if (direction != kDirectionWrite || size != 0)
            return refuse();
        // Each accepted code is recorded, including those that erase a sector.
        m_controlCodes.push_back(address);
        if (address < kSenderFlashSectors)
            m_flash.EraseSector(address);  // a sector number as the control code erases that sector
        m_status.Push(kStatusReadReady);
        break;
    case kServiceDisplaySwitch:
        if (direction != kDirectionWrite || size != 0)
            return refuse();
        m_displaySwitches.push_back(address);
        m_status.Push(kStatusReadReady);
        break;
    default:
        return refuse();
    }
    // Reached only by accepted headers, since a refusal returns earlier. A write answered with an
    // injected wrong acknowledgement still counts.
    ++m_serviceCounts[service];
}

// Carries out the pending write and queues the two reply bytes the host waits for. The bytes may
// lie in pending.data itself, so that buffer must not be cleared here; the next accepted write
// clears it.
void SimulatedSendingCard::CompleteWrite(const uint8_t* bytes)
{
    PendingWrite& pending = m_pendingWrite;
    // From here on further data times out until a new header announces another write.
    pending.active = false;
    switch (pending.service) {
    case kServiceWriteMemory:
        m_memory.Write(pending.address, bytes, pending.size);
        // Runs after the memory write, because the CRC is computed from the contents as they are
        // now stored.
        UpdateImageStatus(pending.address, pending.size);
        break;
    case kServiceSenderData:
        m_flash.Program(pending.address, bytes, pending.size);
        break;
    case kServicePassPacket:
        if (DropsPacket(PortOfSelector(pending.address), bytes, pending.size))
            return;  // lost: no reply follows
        PassPacket(PortOfSelector(pending.address), bytes, pending.size);
        break;
    default:
        break;
    }
    m_status.Push(kWriteReply[0]);
    m_status.Push(kWriteReply[1]);
}

// Hands the packet to the port's receiving cards and keeps their answer, if there is one, for the
// collect service. Without an answer an earlier one stays waiting; a new answer replaces it.
void SimulatedSendingCard::PassPacket(int port, const uint8_t* packet, size_t length)
{
    std::optional<std::vector<uint8_t>> answer =
        m_ports[port].HandlePacket(packet, length, PortBit15Expected(port), m_deviceNumber);
    if (!answer)
        return;
    std::vector<uint8_t>& bytes = *answer;
    // A fault is taken only when there is an answer to spoil, so packets that get none do not use
    // it up.
    if (!m_answerFaults[port].empty()) {
        const AnswerFault fault = m_answerFaults[port].front();
        m_answerFaults[port].pop_front();
        // Recomputes the header sum over bytes 0-13, high byte first: a sum of 0x0234 gives 02 34.
        // The address and serial number faults need it so that the header sum still matches and
        // the host has to notice the changed field itself.
        auto resum = [&bytes] {
            unsigned sum = 0;
            for (int i = 0; i < 14; ++i)
                sum += bytes[static_cast<size_t>(i)];
            bytes[14] = static_cast<uint8_t>(sum >> 8);
            bytes[15] = static_cast<uint8_t>(sum);
        };
        switch (fault) {
        case AnswerFault::HeaderChecksum:
            bytes[15] ^= 0xFF;
            break;
        case AnswerFault::Crc:
            bytes.back() ^= 0xFF;
            break;
        case AnswerFault::Address:
            bytes[11] ^= 0x01;
            resum();
            break;
        case AnswerFault::SerialNumber:
            bytes[13] ^= 0x01;
            resum();
            break;
        }
    }
    m_answers[port] = PortAnswer{std::move(bytes), m_answerDelay[port]};
}

void SimulatedSendingCard::UpdateImageStatus(uint32_t address, size_t length)
{
    // The card reports the CRC-16 of bytes 0-4091 of each port's image data, low byte first.
    for (int port = 0; port < 2; ++port) {
        const uint32_t start = kImageDataAddress[port];
        // Skips a port whose image the write does not touch. A write of 16 bytes that starts 16
        // bytes before the image ends right at its start and is skipped; one of 17 bytes reaches
        // the first byte and updates the CRC.
        if (address >= start + kImageDataSize || address + length <= start)
            continue;
        const std::vector<uint8_t> image = m_memory.Read(start, kImageDataSize);
        const uint16_t crc = CardCrc16(image.data(), kImageDataSize - 4);
        const uint8_t bytes[2] = {static_cast<uint8_t>(crc), static_cast<uint8_t>(crc >> 8)};
        // Writes straight to memory, so storing the CRC does not start another update. For the
        // same reason, contents that a test sets through Memory() leave the CRC as it was.
        m_memory.Write(kImageStatusAddress[port] + kImageStatusCrcOffset, bytes, 2);
    }
}

}  // namespace sim
