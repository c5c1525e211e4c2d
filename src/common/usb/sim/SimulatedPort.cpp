/*
 * Checks each packet in a fixed order (format, header sum, length and CRC, addresses) and raises
 * exactly one counter for it. An accepted link command is only recorded, or issues the addresses;
 * a write goes to one card or to all present ones; a read gives back an answer packet. The caller
 * gets an empty result for refused packets and accepted writes alike, so only the counters tell
 * these apart. The cards are owned by the index map, while the pointer table and the connection
 * order serve lookup and broadcast.
 */
#include "common/usb/sim/SimulatedPort.h"

#include "common/usb/sim/CardCrc.h"
#include "common/usb/sim/CardFirmware.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace sim {

using namespace fw;

namespace {

uint16_t Be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
uint32_t Be32(const uint8_t* p) { return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3]; }
void PutBe16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v >> 8);
    p[1] = static_cast<uint8_t>(v);
}
// The byte sum of header bytes 0-13 (a header is 16 bytes long).
uint16_t HeaderSum(const uint8_t* header)
{
#ifdef __SSE2__
    // One sum of absolute differences against zero over the header with its last
    // two bytes masked: two partial sums, one per half.
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(header));
    // The highest 16-bit lane holds bytes 14 and 15, the stored sum itself, which must not be
    // counted.
    const __m128i counted = _mm_and_si128(bytes, _mm_set_epi16(0, -1, -1, -1, -1, -1, -1, -1));
    const __m128i halves = _mm_sad_epu8(counted, _mm_setzero_si128());
    // The second partial sum starts at 16-bit lane 4. The total is at most 14 * 255 = 3570, so it
    // fits 16 bits.
    return static_cast<uint16_t>(_mm_cvtsi128_si32(halves) + _mm_extract_epi16(halves, 4));
#else
    unsigned sum = 0;
    for (int i = 0; i < 14; ++i)
        sum += header[i];
    return static_cast<uint16_t>(sum);
#endif
}

}  // namespace

SimulatedReceiverCard& SimulatedPort::Connect(int index)
{
    m_connectionOrder.push_back(index);
    auto& card = m_cards[index] = std::make_unique<SimulatedReceiverCard>(index);
    // The table holds a plain pointer to the card that the map owns, so it must be set whenever
    // the map entry is replaced, or it would point to a destroyed card.
    m_byIndex[static_cast<size_t>(index & 0xFF)] = card.get();
    return *card;
}

SimulatedReceiverCard& SimulatedPort::AddCard()
{
    return Connect(m_nextIndex++);
}

SimulatedReceiverCard& SimulatedPort::AddPowerCard()
{
    return Connect(kReceiverIndexPower);
}

SimulatedReceiverCard& SimulatedPort::AddEnvironmentCard()
{
    return Connect(kReceiverIndexEnvironment);
}

SimulatedReceiverCard* SimulatedPort::Card(int index)
{
    const auto found = m_cards.find(index);
    return found == m_cards.end() ? nullptr : found->second.get();
}

// The flag is raised only after the card has been looked at, so the card with this index stays
// present. An index that was never connected changes nothing.
void SimulatedPort::BreakChainAfter(int index)
{
    bool after = false;
    for (int i : m_connectionOrder) {
        if (after)
            m_byIndex[static_cast<size_t>(i)]->SetPresent(false);
        if (i == index)
            after = true;
    }
}

// Both addresses must carry this port's bit. The target must not have the source bit, while the
// source must have it along with the sender's index in its low byte. Bits 8 to 11 of the target
// hold the device number, so a target with 0x3 there passes for deviceNumber 3 or for a negative
// one.
bool SimulatedPort::AddressesMatch(uint16_t target, uint16_t source, bool bit15Expected, int deviceNumber) const
{
    const bool portBit = m_port != 0;
    if (((target & kAddressPortBit) != 0) != portBit || ((source & kAddressPortBit) != 0) != portBit)
        return false;
    if ((target & kAddressSourceBit) != 0 || (source & kAddressSourceBit) == 0 || (source & 0xFF) != kSourceIndex)
        return false;
    if (((target & kAddressUnconfiguredBit) != 0) != bit15Expected)
        return false;
    if (deviceNumber >= 0 && ((target >> 8) & 0x0F) != deviceNumber)
        return false;
    return true;
}

bool SimulatedPort::AnyCardPresent() const
{
    for (const auto& [index, card] : m_cards) {
        if (card->IsPresent())
            return true;
    }
    return false;
}

SimulatedReceiverCard* SimulatedPort::AddressedCard(int index) const
{
    // The broadcast index works before any address is issued, which is how the cards can be
    // reached at first. Absent cards are passed over, so the first present one in connection order
    // stands for the chain.
    if (index == kReceiverIndexAll) {
        for (int i : m_connectionOrder) {
            SimulatedReceiverCard* card = m_byIndex[static_cast<size_t>(i)];
            if (card->IsPresent())
                return card;
        }
        return nullptr;
    }
    SimulatedReceiverCard* card = m_addressesIssued ? m_byIndex[static_cast<size_t>(index & 0xFF)] : nullptr;
    return card != nullptr && card->IsPresent() ? card : nullptr;
}

std::optional<std::vector<uint8_t>> SimulatedPort::HandlePacket(const uint8_t* packet, size_t length, bool bit15Expected,
                                                                int deviceNumber)
{
    constexpr size_t kPrefix = 2 + kPacketHeaderSize;
    // The length is tested first, as the sync bytes and the whole header are read without further
    // checks.
    if (length < kPrefix || packet[0] != kPacketSync || packet[1] != kPacketSync || packet[2] != kPacketVersion) {
        ++m_counters.refusedFormat;
        return std::nullopt;
    }
    const uint8_t* header = packet + 2;
    if (HeaderSum(header) != Be16(header + 14)) {
        ++m_counters.refusedChecksum;
        return std::nullopt;
    }
    const uint8_t service = header[1];
    const uint16_t target = Be16(header + 2);
    const uint32_t address = Be32(header + 4);
    const uint16_t size = Be16(header + 8);
    const uint16_t source = Be16(header + 10);
    // Decided by the data address alone, and needed before the length check because it settles
    // whether two CRC bytes follow the data.
    const bool linkCommand = (address & kLinkCommandMask) == kLinkCommandPrefix;
    const uint8_t* data = packet + kPrefix;

    if (service == kPacketServiceWrite) {
        // Link commands travel without a CRC; every other write carries one.
        if (length != kPrefix + size + (linkCommand ? 0u : 2u)) {
            ++m_counters.refusedFormat;
            return std::nullopt;
        }
        // The exact length test above ensures that the two CRC bytes behind the data lie within
        // the packet.
        if (!linkCommand && CardCrc16(data, size) != Be16(data + size)) {
            ++m_counters.refusedCrc;
            return std::nullopt;
        }
    } else if (service == kPacketServiceRead) {
        // The answer's length must fit the sending card's one-byte length field.
        if (length != kPrefix || kPacketHeaderSize + size + 2u > 255u) {
            // With the 16-byte header the largest size that can be read is 237, as 16 + 237 + 2 =
            // 255.
            ++m_counters.refusedFormat;
            return std::nullopt;
        }
    } else {
        ++m_counters.refusedFormat;
        return std::nullopt;
    }
    if (!AddressesMatch(target, source, bit15Expected, deviceNumber)) {
        ++m_counters.refusedAddress;
        return std::nullopt;
    }
    const int index = target & 0xFF;
    if (service == kPacketServiceWrite && linkCommand) {
        // Recorded and accepted for any index, even with no card present; the addresses are issued
        // only by the broadcast form and only if some card is there to take them.
        m_linkCommands.push_back(address);
        if (address == kAddressIssueCommand && index == kReceiverIndexAll && AnyCardPresent())
            m_addressesIssued = true;
        ++m_counters.accepted;
        return std::nullopt;
    }
    SimulatedReceiverCard* const addressed = AddressedCard(index);
    if (addressed == nullptr) {
        ++m_counters.unanswered;
        return std::nullopt;
    }
    ++m_counters.accepted;
    if (service == kPacketServiceWrite) {
        // A broadcast write counts as one accepted packet, however many cards apply it.
        if (index != kReceiverIndexAll) {
            addressed->ApplyWrite(address, data, size);
            return std::nullopt;
        }
        for (int i : m_connectionOrder) {
            if (SimulatedReceiverCard* card = m_byIndex[static_cast<size_t>(i)]; card->IsPresent())
                card->ApplyWrite(address, data, size);
        }
        return std::nullopt;
    }
    // A read of index 255 is answered by the first card of the chain. The answer is
    // the request's header with target and source exchanged, the serial number kept
    // in the fill field, then the data and its CRC-16.
    const std::vector<uint8_t> bytes = addressed->ReadData(address, size);
    // The answer has no sync bytes. For size 4 it is 22 bytes long: header in 0 to 15, data in 16
    // to 19, CRC in 20 and 21.
    std::vector<uint8_t> answer(kPacketHeaderSize + size + 2u);
    std::copy(header, header + kPacketHeaderSize, answer.begin());
    PutBe16(answer.data() + 2, source);
    PutBe16(answer.data() + 10, target);
    // The exchange only moves bytes within the summed range, so this sum equals the request's.
    PutBe16(answer.data() + 14, HeaderSum(answer.data()));
    std::copy(bytes.begin(), bytes.end(), answer.begin() + kPacketHeaderSize);
    PutBe16(answer.data() + kPacketHeaderSize + size, CardCrc16(bytes.data(), bytes.size()));
    return answer;
}

}  // namespace sim
