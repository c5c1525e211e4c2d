/*
 * Keeps one signal code per socket pin and a selected pin, which assigning, clearing and the arrow
 * keys work on. Commands become codes through a fixed table, and each assignment is checked
 * against the codes already placed. The finished table leaves either as the hardware's
 * nibble-swapped map or as the file section that Read takes back. Setup or a successful Read must
 * come first, since an empty table refuses selection and assignment.
 */
#include "Tesmara/document/SocketPins.h"

#include "Tesmara/document/ModuleInfo.h"

#include <algorithm>

namespace tesmara {
namespace {

// The position is the signal index, and so the command less kFirstSignalCommand: command 65539
// gives index 2, code 0x2F. Reordering the entries would change what each command assigns.
constexpr std::array<uint8_t, SocketPins::kSignalCount> kCodes = {0x0F, 0x10, 0x2F, 0x3F, 0x40, 0x41,
                                                                  0x42, 0x43, 0x51, 0x70, 0x8F, 0x90};
constexpr std::array<uint8_t, 3> kExactlyOnce = {0x10, 0x2F, 0x3F};
// 0x0F is in neither list, so IsComplete sets no condition on the number of data lines.
constexpr std::array<uint8_t, 8> kAtMostOnce = {0x40, 0x41, 0x42, 0x43, 0x51, 0x70, 0x8F, 0x90};

// Qt's key codes of the arrows.
constexpr int kKeyLeft = 0x01000012;
constexpr int kKeyUp = 0x01000013;
constexpr int kKeyRight = 0x01000014;
constexpr int kKeyDown = 0x01000015;

// Picks the code the hardware gets from the polarity bits: 0x0F becomes 0x01 when driverPolarity
// has bit 0x2, otherwise 0x00. 0x51 and 0x8F stay as they are with a single scan row, and 0x8F
// also unless scanType is 1.
uint8_t Exported(uint8_t code, uint32_t driverPolarity, uint32_t scanPolarity, int32_t scanType, uint16_t rows)
{
    switch (code) {
    case 0x0F: return (driverPolarity & 0x2) ? 0x01 : 0x00;
    case 0x2F: return (driverPolarity & 0x4) ? 0x21 : 0x20;
    case 0x3F: return (driverPolarity & 0x8) ? 0x31 : 0x30;
    case 0x51: return rows > 1 ? ((scanPolarity & 0x10) ? 0x51 : 0x50) : code;
    case 0x8F: return rows > 1 && scanType == 1 ? ((scanPolarity & 0x20) ? 0x81 : 0x80) : code;
    // 0x8E has no signal index, so AssignSignal cannot place it; only a table that was read can
    // hold it.
    case 0x8E: return 0x83;
    case 0xFF: return 0xF3;
    default: return code;
    }
}

}  // namespace

uint8_t SocketPins::SignalIndexToCode(int index)
{
    return index >= 0 && index < kSignalCount ? kCodes[static_cast<size_t>(index)] : kNoSignal;
}

int SocketPins::SignalCodeToIndex(uint8_t code)
{
    // A miss returns 255, not -1, so callers compare with kNoSignal.
    const auto it = std::find(kCodes.begin(), kCodes.end(), code);
    return it == kCodes.end() ? kNoSignal : static_cast<int>(it - kCodes.begin());
}

void SocketPins::Setup(uint16_t pins, uint16_t scans)
{
    m_codes.assign(pins, kNoSignal);
    m_scans = scans;
    m_selection = -1;
}

bool SocketPins::Select(int pin)
{
    if (pin < 0 || pin >= PinCount())
        return false;
    m_selection = pin;
    return true;
}

bool SocketPins::AssignSignal(int command)
{
    if (m_selection < 0 || m_selection >= PinCount())
        return false;
    // Commands outside the twelve signals, kClearCommand (index 12) among them, come back as
    // kNoSignal and are refused here.
    const uint8_t code = SignalIndexToCode(command - kFirstSignalCommand);
    if (code == kNoSignal)
        return false;
    // The count includes the selected pin, so a single signal it already has is refused as well.
    // An accepted code overwrites the pin's former one.
    const auto carriers = std::count(m_codes.begin(), m_codes.end(), code);
    if (code == kDataLine ? carriers >= kMaxDataLines : carriers > 0)
        return false;
    m_codes[static_cast<size_t>(m_selection)] = code;
    return true;
}

bool SocketPins::ClearSignal()
{
    if (m_selection < 0 || m_selection >= PinCount() || m_codes[static_cast<size_t>(m_selection)] == kNoSignal)
        return false;
    m_codes[static_cast<size_t>(m_selection)] = kNoSignal;
    return true;
}

bool SocketPins::MoveSelection(int key)
{
    const int c = PinCount();
    if (c == 0)
        return false;
    // Without a selection the first key, whichever it is, only selects pin 0.
    if (m_selection < 0) {
        m_selection = 0;
        return true;
    }
    const int s = m_selection;
    const bool odd = s % 2 == 1;
    int next = s;
    if (key == kKeyLeft || key == kKeyRight) {
        next = odd ? s - 1 : s + 1;
    } else if (key == kKeyUp) {
        // Up wraps to the last pin of the same column, which depends on the parity of the count:
        // with 5 pins, 0 goes to 4 and 1 to 3; with 6 pins, 0 goes to 4 and 1 to 5.
        next = s - 2;
        if (next < 0)
            next = odd ? (c % 2 ? c - 2 : c - 1) : (c % 2 ? c - 1 : c - 2);
    } else if (key == kKeyDown) {
        next = s + 2;
        if (next >= c)
            next = odd ? 1 : 0;
    }
    // With an odd count the last pin has no right neighbour: of 5 pins, Right on pin 4 gives 5 and
    // is clamped back to 4.
    m_selection = std::clamp(next, 0, c - 1);
    return true;
}

bool SocketPins::IsComplete() const
{
    if (m_codes.empty())
        return false;
    for (uint8_t code : kExactlyOnce)
        if (std::count(m_codes.begin(), m_codes.end(), code) != 1)
            return false;
    for (uint8_t code : kAtMostOnce)
        if (std::count(m_codes.begin(), m_codes.end(), code) > 1)
            return false;
    return true;
}

std::array<uint8_t, 40> SocketPins::SignalMap(bool replace, uint32_t driverPolarity, uint32_t scanPolarity,
                                              int32_t scanType) const
{
    std::array<uint8_t, 40> map{};
    for (size_t pin = 0; pin < m_codes.size() && pin < map.size(); ++pin) {
        const uint8_t code =
            replace ? Exported(m_codes[pin], driverPolarity, scanPolarity, scanType, m_scans) : m_codes[pin];
        // The cast drops the bits shifted above the byte: 0x2F becomes 0xF2. A pin without signal
        // gives 0xFF, or 0x3F when replaced, because Exported turns it into 0xF3 first.
        map[pin] = static_cast<uint8_t>((code << 4) | (code >> 4));
    }
    return map;
}

void SocketPins::Write(platform::CArchive& out) const
{
    out.WriteBytes(kMarker);
    out << PinCount() << m_scans;
    if (!m_codes.empty())
        out.WriteBytes(m_codes.data(), m_codes.size());
}

bool SocketPins::Read(design::DesignStream& in)
{
    if (!in.Marker(kMarker))
        return false;
    const uint16_t pins = in.U16();
    const uint16_t scans = in.U16();
    if (pins < 1 || pins > ModuleInfo::kMaxPins || scans < 1 || scans > ModuleInfo::kMaxScans)
        return false;
    // The codes go into a local vector first, so an exception while reading leaves the table as it
    // was.
    std::vector<uint8_t> codes(pins);
    in.Archive().ReadBytes(codes.data(), codes.size());
    m_codes = std::move(codes);
    m_scans = scans;
    m_selection = -1;
    return true;
}

std::string SocketPins::EncodeSocketFile() const
{
    platform::CArchive out = platform::CArchive::ForStoring();
    out.WriteBytes(".MJK");
    out << uint32_t{0} << uint32_t{0} << uint32_t{0};
    Write(out);
    return out.Bytes();
}

bool SocketPins::DecodeSocketFile(const std::string& bytes)
{
    try {
        platform::CArchive archive = platform::CArchive::ForLoading(bytes);
        design::DesignStream in(archive);
        if (!in.Marker(".MJK"))
            return false;
        // Passes over the three 32-bit zeros EncodeSocketFile writes between the marker and the
        // section; their values are not checked.
        in.Skip(12);
        SocketPins read;
        if (!read.Read(in))
            return false;
        *this = std::move(read);
        return true;
    } catch (const platform::CArchiveException&) {
        // Input that ends too early is reported like a wrong marker. The section was read into a
        // separate object, so this table has not been touched.
        return false;
    }
}

}  // namespace tesmara
