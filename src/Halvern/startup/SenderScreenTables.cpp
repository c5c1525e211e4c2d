/*
 * Turns screen and box records into one 1024-byte receiver table per port and a small screen block
 * with gamma, brightness and the screen parameter. Build clears everything, walks the boxes once
 * while collecting entries and codes, and then writes counts, words and checksums. Check values
 * are always computed last, so whoever changes a word with SetWord has to call Seal afterwards.
 * TakeReadBack is the opposite path and recovers just the screen parameter.
 */
#include "Halvern/startup/SenderScreenTables.h"

#include "Halvern/link/ByteOrder.h"
#include "Halvern/link/LinkChecksums.h"
#include "common/SupportHelpers.h"

#include <algorithm>
#include <cstring>

namespace {

const TracePosition kTrace{__FILE__, __LINE__, TRACE_LEVEL_EXCEPTION};

// What the walk of one port learns: do all boxes agree on their codes?
struct PortCodes {
    // The equal flags start as true and mean nothing until a box was seen, so they are used only
    // together with this one.
    bool seen = false;
    bool gammaEqual = true;
    bool brightnessEqual = true;
    std::array<uint8_t, 3> gamma{};
    std::array<uint8_t, 3> brightness{};
};

}  // namespace

void SenderScreenTables::Clear()
{
    for (Table& table : portTables)
        table.fill(0);
    screenBlock.fill(0);
    screenParam = 0;
}

SenderScreenTables::Table SenderScreenTables::CheckedBlock(const uint8_t* data, size_t length)
{
    Table block{};
    // Longer data is cut at the checked bytes so that it cannot run into the check word. Shorter
    // data is followed by zeros, which the CRC covers too.
    std::memcpy(block.data(), data, std::min(length, kCheckedBytes));
    SealTable(block);
    return block;
}

// The last four bytes form a 32-bit word, high byte first, with the 16-bit CRC in its lower half:
// a CRC of 0x1234 is stored as 00 00 12 34.
void SenderScreenTables::SealTable(Table& table)
{
    table[1020] = 0;
    table[1021] = 0;
    halvern::PutBe16(table.data() + 1022, Crc16Ccitt(table.data(), kCheckedBytes));
}

// The codes go in reverse order behind a fixed first byte, so codes {1, 2, 3} give 128, 3, 2, 1.
// The check word is stale until Seal runs.
void SenderScreenTables::SetWord(Word word, const std::array<uint8_t, 3>& codes)
{
    uint8_t* at = screenBlock.data() + 4 * static_cast<size_t>(word);
    at[0] = 128;
    at[1] = codes[2];
    at[2] = codes[1];
    at[3] = codes[0];
}

void SenderScreenTables::Seal()
{
    // The CRC covers only the bytes before the check word. The words set by SetWord must therefore
    // be final before this line.
    halvern::PutBe32(screenBlock.data() + kCheckWordOffset, Crc16Ccitt(screenBlock.data(), kCheckWordOffset));
    halvern::PutLe32(screenBlock.data() + kScreenParamOffset, screenParam);
}

void SenderScreenTables::TakeReadBack(const uint8_t* block)
{
    // A block with a wrong check word is ignored and screenParam keeps its value.
    if (halvern::GetBe32(block + kCheckWordOffset) != Crc16Ccitt(block, kCheckWordOffset))
        return;
    const uint32_t value = halvern::GetLe32(block + kScreenParamOffset);
    // Both limits are included: 4 and 16 are taken, 3 and 17 are not.
    if (value >= 4 && value <= 16)
        screenParam = static_cast<uint16_t>(value);
}

void SenderScreenTables::Build(const std::vector<LogicScreenGroup>& groups, const std::list<BoxDesignRecord>& designs,
                               const std::optional<std::array<uint8_t, 3>>& fixedBrightness)
{
    Clear();
    // A box names its design by position in the list, so pointers are gathered for access by
    // index. They point into the caller's list and are used only during this call.
    std::vector<const BoxDesignRecord*> byIndex;
    for (const BoxDesignRecord& design : designs)
        byIndex.push_back(&design);

    std::array<uint32_t, 2> sums{};
    std::array<PortCodes, 2> codes{};
    bool screenParamTaken = false;
    for (size_t g = 0; g < groups.size(); ++g) {
        // Every group after the first adds to port 1, to its table as well as its box count and
        // codes.
        const size_t port = g == 0 ? 0 : 1;
        Table& table = portTables[port];
        PortCodes& port_codes = codes[port];
        auto put = [&](const LogicScreenBoxRecord& box) {
            // The first box in walking order whose link is in range and whose design has a nonzero
            // value4 decides the screen parameter. If there is none, it stays 0 from Clear.
            if (!screenParamTaken && box.designLink >= 0 && static_cast<size_t>(box.designLink) < byIndex.size() &&
                byIndex[static_cast<size_t>(box.designLink)]->value4 != 0) {
                screenParam = byIndex[static_cast<size_t>(box.designLink)]->value4;
                screenParamTaken = true;
            }
            if (box.receiverIndex >= kTableEntries) {
                // The table has no room for it; writing it would overwrite the check bytes.
                WriteTraceA(kTrace, "receiver table: box with receiver index %u left out", box.receiverIndex);
            } else {
                const ReceiverParameterBlock& stored = box.storedCardData;
                // The entry is a 32-bit value, high byte first, with its top bit set. With value4
                // 0x0102 and value3 0x0304 the bytes are 81 02 03 04. Boxes with the same receiver
                // index share an entry, and the later one wins.
                uint8_t* entry = table.data() + kEntriesOffset + 4u * box.receiverIndex;
                entry[0] = static_cast<uint8_t>((stored.value4 >> 8) | 0x80);  // fourth table byte
                entry[1] = static_cast<uint8_t>(stored.value4);                // third
                entry[2] = static_cast<uint8_t>(stored.value3 >> 8);           // second
                entry[3] = static_cast<uint8_t>(stored.value3);                // first
            }
            // A box left out of the table still takes part in the comparison of codes and in the
            // box count.
            const ReceiverParameterBlock& stored = box.storedCardData;
            if (!port_codes.seen) {
                port_codes.seen = true;
                port_codes.gamma = stored.gamma;
                port_codes.brightness = stored.brightness;
            } else {
                port_codes.gammaEqual = port_codes.gammaEqual && port_codes.gamma == stored.gamma;
                port_codes.brightnessEqual = port_codes.brightnessEqual && port_codes.brightness == stored.brightness;
            }
        };
        for (const auto& screen : groups[g].screens) {
            sums[port] += static_cast<uint16_t>(screen->boxes.size());
            // The direction matters where one box takes precedence: for the screen parameter the
            // first one counts, for a repeated receiver index the last.
            if (screen->boxOrder == 1) {
                for (const LogicScreenBoxRecord& box : screen->boxes)
                    put(box);
            } else {
                for (auto it = screen->boxes.rbegin(); it != screen->boxes.rend(); ++it)
                    put(*it);
            }
        }
    }
    const std::array<uint8_t, 3> defaultGamma{kDefaultGamma, kDefaultGamma, kDefaultGamma};
    const std::array<uint8_t, 3> defaultBrightness{kDefaultBrightness, kDefaultBrightness, kDefaultBrightness};
    for (size_t port = 0; port < 2; ++port) {
        // The box count lies within the checked bytes, so it has to be in place before the table
        // is sealed.
        halvern::PutBe32(portTables[port].data(), sums[port]);
        SealTable(portTables[port]);
        const PortCodes& c = codes[port];
        // One word serves the whole port, so the boxes' gamma is used only if all of them agree.
        // Differing codes or a port without boxes give the default.
        SetWord(port == 0 ? Port0Gamma : Port1Gamma, c.seen && c.gammaEqual ? c.gamma : defaultGamma);
        // A fixed brightness applies to both ports whatever the boxes hold. Gamma is not affected
        // by it.
        if (fixedBrightness)
            SetWord(port == 0 ? Port0Brightness : Port1Brightness, *fixedBrightness);
        else
            SetWord(port == 0 ? Port0Brightness : Port1Brightness,
                    c.seen && c.brightnessEqual ? c.brightness : defaultBrightness);
    }
    Seal();
}
