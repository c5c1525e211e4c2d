/*
 * Runs one of three checks over the receiver cards and repairs what differs. The entry points
 * share one port walk, which hands each card to a common gate and then to the check of the chosen
 * mode. The gamma and number text checks write their data to the card at once, while the template
 * check collects types and sends their data after the port. Results stay in the box's link state
 * and stored card data, so a later pass builds on earlier counts. SDRAM is written in a fixed
 * order: lift the write protection, write, protect again.
 */
#include "Halvern/detect/CheckModes.h"
#include "Halvern/detect/BoxTemplateCheck.h"
#include "Halvern/detect/CardStatusFields.h"
#include "Halvern/detect/LinkModeContext.h"
#include "Halvern/detect/ReceiverPortWalk.h"
#include "Halvern/link/ByteOrder.h"
#include "Halvern/link/MCBLinkCore.h"
#include "Halvern/link/ReceiverCheckReads.h"
#include "Halvern/link/ReceiverRegisterWriter.h"
#include "common/SupportHelpers.h"
#include "platform/LedCardFirmware.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

constexpr TracePosition kTrace{__FILE__, __LINE__, TRACE_LEVEL_INFO};
constexpr TracePosition kWideTrace{__FILE__, __LINE__, TRACE_LEVEL_EXCEPTION};
constexpr int kAllCards = ledcard::kReceiverIndexAll;
// Offsets count from the register page, so one index serves both the card's reported bytes and the
// block written back. Where 3 is added, the value sits in the last byte of its four-byte register.
constexpr size_t kGammaAt = 1;
constexpr size_t kBrightnessAt = ledcard::kRegisterBrightness - ledcard::kRegisterPage + 1;
constexpr size_t kDisplayAt = ledcard::kRegisterDisplayMode - ledcard::kRegisterPage + 3;
constexpr size_t kMirrorAt = ledcard::kRegisterMirrorInfo - ledcard::kRegisterPage;
constexpr size_t kStatusAt = ledcard::kRegisterStatus - ledcard::kRegisterPage;
constexpr size_t kTableAt = ledcard::kRegisterTable - ledcard::kRegisterPage;
constexpr size_t kS1At = ledcard::kRegisterBpv - ledcard::kRegisterPage + 3;
constexpr size_t kLineAt = ledcard::kRegisterDisconnectLine - ledcard::kRegisterPage;

// Mask bits of the gamma check; bit n is also the n-th start-up area of the writer.
constexpr uint32_t kBitGamma = 0x1;
constexpr uint32_t kBitBrightness = 0x2;
constexpr uint32_t kBitTable = 0x4;
constexpr uint32_t kBitS1 = 0x8;
constexpr uint32_t kBitLine = 0x10;
constexpr uint32_t kBitDisplay = 0x20;
constexpr uint32_t kBitMarkerA = 0x80;
constexpr uint32_t kBitMarkerB = 0x100;
constexpr uint32_t kStartupFirstSector = 0x220;
constexpr uint32_t kStartupSectors = 9;

// On a failed read the value is left as it was, so the result has to be tested before the value is
// used.
bool ReadLe32(MCBLinkCore& core, int port, int index, uint32_t address, uint32_t& value)
{
    uint8_t bytes[4] = {};
    uint32_t status = 0;
    if (!core.Reader().ReadReceiverBlockWithRetry(status, port, index, address, 4, bytes))
        return false;
    value = uint32_t{bytes[0]} | (uint32_t{bytes[1]} << 8) | (uint32_t{bytes[2]} << 16) | (uint32_t{bytes[3]} << 24);
    return true;
}

}  // namespace

std::vector<uint8_t> CheckModes::NumberTextBlock(const std::wstring& text)
{
    int digits[16] = {};
    // A short text is filled up with zeros and a character that is no digit counts as 0, so the
    // block holds sixteen decimal digits for any text.
    for (size_t i = 0; i < 16 && i < text.size(); ++i)
        digits[i] = text[i] >= L'0' && text[i] <= L'9' ? static_cast<int>(text[i] - L'0') : 0;
    std::vector<uint8_t> block(kNumberTextSize, 0);
    block[0] = 0xAA;
    // Works from the end of the text: the sixteenth and fifteenth digits share byte 1, and a text
    // starting with "12" puts 0x21 into byte 8.
    for (int k = 0; k < 8; ++k)
        block[static_cast<size_t>(1 + k)] = static_cast<uint8_t>(digits[15 - 2 * k] * 16 + digits[14 - 2 * k]);
    return block;
}

int CheckModes::CheckBoxTemplateMode() { return Run(Mode::Template); }
int CheckModes::CheckGammaMode() { return Run(Mode::Gamma); }
int CheckModes::CheckCrcMode() { return Run(Mode::Crc); }

// The finished flag and the upload list belong to one port and are cleared after it; the
// entry-changed flag gathers over the whole walk. The result is 1 whatever the cards answered.
int CheckModes::Run(Mode mode)
{
    ReceiverPortWalk walk(m_context);
    m_finished = false;
    m_entryChanged = false;
    m_uploads.clear();
    walk.Run(
        [this, mode](int port, LogicScreenBoxRecord& box, const ReceiverCardInfo& info) {
            return CheckCard(mode, port, box, info);
        },
        [this, mode](int port, bool stopped) {
            // A port whose walk was stopped drops its collected types without sending them.
            if (mode == Mode::Template && !stopped)
                UploadTemplates(port);
            m_finished = false;
            m_uploads.clear();
        });
    // Done once after the walk, so that several boxes with changed codes cost a single rebuild.
    if (m_entryChanged) {
        // The sending card's gamma tables follow the boxes; the detection cycle's
        // synchronisation writes them.
        m_context.core.Tables().BuildReceiverGammaTables(m_context.core.LogicScreenGroups(), false,
                                                         [this] { m_context.state.SaveDeviceData(); });
    }
    return 1;
}

// Gate before each mode's check. A card state of 2 ends the checks for the rest of the port, a
// state of 1 skips just this card, and an unfinished CRC is only logged: the card is still
// checked.
uint32_t CheckModes::CheckCard(Mode mode, int port, LogicScreenBoxRecord& box, const ReceiverCardInfo& info)
{
    ReceiverLinkState& link = box.link;
    if (m_finished)
        return 0;
    if (link.cardState == 2) {
        m_finished = true;
        return 0;
    }
    if ((info.CrcStatus() & ledcard::kCrcStatusFinished) != ledcard::kCrcStatusFinished)
        WriteTraceW(kWideTrace, mode == Mode::Template ? L"box template crc is unfinished RQX[%d]" : L"CRC unfinished RQX[%d]",
                    box.receiverIndex);
    if (link.cardState == 1)
        return 0;

    // Only a failed comparison stops here; with any other outcome the mode's own check still runs.
    if (CheckBoxTemplate(m_context, port, box) == ReceiverCheckReads::Compare::Failed)
        return 0;
    switch (mode) {
    case Mode::Template:
        return CheckTemplate(port, box, info);
    case Mode::Gamma:
        return CheckGamma(port, box, info);
    case Mode::Crc:
        CheckNumberText(port, box);
        return 0;
    }
    return 0;
}

// Judges the card in two steps: first the match, from the read and the mismatch count, then the
// mirror state, from the byte the card reported in this walk. Firmware version 1 counts as matched
// without a read, and a box without a type is left unchanged.
uint32_t CheckModes::CheckTemplate(int port, LogicScreenBoxRecord& box, const ReceiverCardInfo& info)
{
    ReceiverLinkState& link = box.link;
    const BoxTypeData* type = m_context.TypeOf(box);
    if (info.FirmwareVersion() == 1) {
        link.templateMatch = true;
        return 0;
    }
    if (!type)
        return 0;
    const int result = ReceiverCheckReads::ReadTemplateMatch(m_context.core, port, box.receiverIndex, type->templateNumber);
    // A type is listed once per port however many of its cards lack the template, because one
    // upload serves them together.
    auto queue = [&] {
        link.templateMatch = false;
        if (std::find(m_uploads.begin(), m_uploads.end(), type) == m_uploads.end())
            m_uploads.push_back(type);
    };
    if (result == 1) {
        link.templateMatch = true;
        link.templatePending = 0;
        link.templateMismatches = 0;
    } else {
        // Tested before the count goes up: with nothing pending, the first four mismatches leave
        // the old match flag alone and the fifth in a row (count already 4) queues the type.
        // Further mismatches queue it again until a match resets the count.
        if (link.templatePending != 0 || link.templateMismatches >= 4)
            queue();
        ++link.templateMismatches;
    }
    link.templateColumn = link.templateMatch ? 2 : 0;

    ReceiverRegisterWriter& writer = m_context.core.Writer();
    const int index = box.receiverIndex;
    const bool matched = link.templateMatch;
    const bool allowed = m_context.FlashSaveAllowed();
    // Starts the flash copy of the box template data: image status 3 first, then the register
    // write naming the first sector, which is the SDRAM address divided by the sector size, and
    // the 128 sectors to copy.
    auto mirror = [&] {
        CardStatusFields::Image(writer, info, port, index, 3);
        link.templateMirror = 1;
        writer.WritedRQXResigerMirrorInfo(port, index, ledcard::kBoxTemplateDataAddress / ledcard::kFlashSectorSize, 128,
                                          0x0A);
    };
    // A copy is started only from 10 or 11, and only when the template matches and flash saving is
    // allowed. A matched card reporting 10 without that permission gets status 2 instead. 9, 12
    // and 13 settle the mirror state by the match, the last two also correcting the image status.
    // Other values set the status to 0 and leave the mirror state as it was.
    switch (info.raw[ledcard::kInfoMirrorData]) {
    case 9:
        link.templateMirror = matched ? 2 : 0;
        break;
    case 10:
        if (!matched) {
            link.templateMirror = 0;
        } else if (allowed) {
            mirror();
        } else {
            CardStatusFields::Image(writer, info, port, index, 2);
            link.templateMirror = 0;
        }
        break;
    case 11:
        if (matched && allowed)
            mirror();
        else
            link.templateMirror = 0;
        break;
    case 12:
        link.templateMirror = matched ? 2 : 0;
        CardStatusFields::Image(writer, info, port, index, matched ? 4 : 1);
        break;
    case 13:
        link.templateMirror = matched ? 2 : 0;
        if (!matched)
            CardStatusFields::Image(writer, info, port, index, 1);
        break;
    default:
        CardStatusFields::Image(writer, info, port, index, 0);
        break;
    }
    return 0x28;
}

// Sends each listed type's data once to the whole port; the write protection decides which cards
// take it. It is therefore set on all cards first and lifted only for connected cards of this type
// whose match flag is off, including those whose mismatch count has not yet queued the type.
void CheckModes::UploadTemplates(int port)
{
    ReceiverRegisterWriter& writer = m_context.core.Writer();
    for (const BoxTypeData* type : m_uploads) {
        if (type->boxTemplateData.empty())
            continue;
        // If the cards cannot all be protected the type is skipped, because a card left open would
        // take another type's data.
        if (!writer.EnableSDRAMWritePretect(port, kAllCards, false))
            continue;
        bool lifted = false;
        for (LogicScreenBoxRecord* box : ReceiverPortWalk::PortBoxes(m_context, port)) {
            if (m_context.TypeOf(*box) != type || box->link.connected != 1 || box->link.templateMatch)
                continue;
            // The card is told its template number before it is opened; when that write fails it
            // stays protected and misses this upload.
            if (!writer.WriteRQXResigerSDRAMOrFLASHImageStatus(port, box->receiverIndex,
                                                               static_cast<uint8_t>(type->templateNumber)))
                continue;
            box->link.templateColumn = static_cast<uint16_t>(type->templateNumber);
            m_context.Refresh(*box, 8);
            // The call stands first in the expression: with the flag in front, the first success
            // would short-circuit it and the later cards would stay protected.
            lifted = writer.EnableSDRAMWritePretect(port, box->receiverIndex, true) || lifted;
        }
        if (lifted)
            writer.WriteRQXSDRAMData(port, kAllCards, ledcard::kBoxTemplateDataAddress, type->boxTemplateData.data(),
                                     type->boxTemplateData.size());
        // Protected again whether or not the data went out.
        writer.EnableSDRAMWritePretect(port, kAllCards, false);
    }
}

// With value4 0x0123 and value3 0x0045 the bytes are 0x81, 0x23, 0x00, 0x45. The gamma check
// compares them with the card's register as they are, mark included.
std::array<uint8_t, 4> CheckModes::TableBytes(const ReceiverParameterBlock& entry)
{
    // V2 (high byte marked with 0x80), then V1, both high byte first.
    return {static_cast<uint8_t>((entry.value4 >> 8) | 0x80), static_cast<uint8_t>(entry.value4),
            static_cast<uint8_t>(entry.value3 >> 8), static_cast<uint8_t>(entry.value3)};
}

// Starts from the bytes the card reported, so that the whole block can be written in one go while
// fields outside the mask keep their values. The mirror register and the start-up setting status
// are the exceptions, changed for any mask.
std::array<uint8_t, 36> CheckModes::RegisterBlock(const ReceiverCardInfo& info, const StartupValues& wanted,
                                                  uint32_t mask)
{
    std::array<uint8_t, 36> block{};
    std::copy(info.raw.begin(), info.raw.begin() + 36, block.begin());
    // The mirror register would copy SDRAM into flash once more: left 0, which the card ignores.
    std::fill_n(block.begin() + kMirrorAt, 4, uint8_t{0});
    // The start-up setting status was just set to 1.
    block[kStatusAt + ledcard::kStatusFieldStartupSetting] = 1;
    if (mask & kBitGamma) {
        block[kGammaAt - 1] = 0xFF;
        std::copy(wanted.gamma.begin(), wanted.gamma.end(), block.begin() + kGammaAt);
    }
    if (mask & kBitBrightness) {
        block[kBrightnessAt - 1] = 0xFF;
        std::copy(wanted.brightness.begin(), wanted.brightness.end(), block.begin() + kBrightnessAt);
    }
    if (mask & kBitTable)
        std::copy(wanted.table.begin(), wanted.table.end(), block.begin() + kTableAt);
    if (mask & kBitDisplay) {
        std::fill_n(block.begin() + kDisplayAt - 3, 3, uint8_t{0});
        block[kDisplayAt] = wanted.displayOn ? 0x0A : 0;
    }
    if (mask & kBitS1) {
        block[kS1At - 3] = 0x80;
        block[kS1At - 2] = block[kS1At - 1] = 0;
        block[kS1At] = wanted.s1;
    }
    // W goes in low byte first: 0x0123 becomes 0x23, 0x01, followed by a zero and S2. CheckGamma
    // reads the card's bytes in the same layout.
    if (mask & kBitLine) {
        block[kLineAt] = static_cast<uint8_t>(wanted.w);
        block[kLineAt + 1] = static_cast<uint8_t>(wanted.w >> 8);
        block[kLineAt + 2] = 0;
        block[kLineAt + 3] = wanted.s2;
    }
    return block;
}

// Collects the differences as mask bits first, then writes the registers in one block and, if they
// are to be saved, the start-up areas. The gamma steps may change the box's entry, so they have to
// come before the wanted values are copied from it.
uint32_t CheckModes::CheckGamma(int port, LogicScreenBoxRecord& box, const ReceiverCardInfo& info)
{
    MCBLinkCore& core = m_context.core;
    ReceiverRegisterWriter& writer = core.Writer();
    const int index = box.receiverIndex;
    ReceiverParameterBlock& entry = box.storedCardData;
    ReceiverLinkState& link = box.link;
    if (link.gammaType < 0)
        link.gammaType = m_context.gammaType;
    uint32_t mask = 0;
    uint32_t marker = 0;
    // A failed marker read sets no bit, so a marker is rewritten only after a differing value was
    // really read.
    if (ReadLe32(core, port, index, 0x221000, marker) && marker != kMarkerA)
        mask |= kBitMarkerA;
    if (ReadLe32(core, port, index, 0x224000, marker) && marker != kMarkerB)
        mask |= kBitMarkerB;
    const bool cardDisplayOn = info.raw[kDisplayAt] != 0;
    if (cardDisplayOn != m_context.displayOn) {
        writer.WriteReceiverDisplayMode(port, index, m_context.displayOn, false);
        mask |= kBitDisplay;
    }
    const std::array<uint8_t, 3> cardGamma{info.raw[kGammaAt], info.raw[kGammaAt + 1], info.raw[kGammaAt + 2]};
    if (entry.gamma != cardGamma) {
        mask |= kBitGamma;
        WriteTraceA(kTrace, "GMA val is different p%d rqx%d type%d val%d,%d,%d", port, index, link.gammaType,
                    cardGamma[0], cardGamma[1], cardGamma[2]);
    }
    // The card's gamma version names the code table its codes come from: the card
    // is right about its own table, so the box takes both from the card.
    const int cardVersion = info.FirmwareVersion();
    // Clears the gamma bit set above, since the box now holds the card's codes. The new type also
    // governs the validity test below, which may set the bit again: unknown codes on a type 1 card
    // become 73, 73, 73.
    if (link.gammaType != cardVersion) {
        WriteTraceA(kTrace, "GMA version is different p%d rqx%d type%d val%d,%d,%d", port, index, cardVersion,
                    cardGamma[0], cardGamma[1], cardGamma[2]);
        link.gammaType = cardVersion;
        entry.gamma = cardGamma;
        m_entryChanged = true;
        mask &= ~kBitGamma;
    }
    const uint8_t defaultCode = link.gammaType == 1 ? 73 : 9;
    const std::array<uint8_t, 3> defaults{defaultCode, defaultCode, defaultCode};
    // A card that already holds its type's defaults is left alone even when the
    // code tables do not know them (no table knows type 0): rewriting them would
    // copy the start-up areas into its flash on every cycle.
    if (m_context.gammaCodesKnown && !m_context.gammaCodesKnown(cardGamma, link.gammaType) && cardGamma != defaults) {
        WriteTraceA(kTrace, "GMA val is invalid p%d rqx%d type%d val%d,%d,%d", port, index, link.gammaType,
                    cardGamma[0], cardGamma[1], cardGamma[2]);
        if (entry.gamma != defaults)
            m_entryChanged = true;
        entry.gamma = defaults;
        mask |= kBitGamma;
    }

    StartupValues wanted;
    wanted.gamma = entry.gamma;
    wanted.brightness = entry.brightness;
    // With the automatic brightness in force the card is to show the profile's
    // brightness, not the box's own.
    if (m_context.autoBrightness && !m_context.state.fixedBrightness) {
        // When no codes come back, the box's own brightness stays in place.
        if (const std::optional<std::array<uint8_t, 3>> codes = m_context.autoBrightness())
            wanted.brightness = *codes;
    }
    wanted.table = TableBytes(entry);
    wanted.s1 = entry.connectionOrder;
    wanted.s2 = static_cast<uint8_t>(entry.value9);
    wanted.w = m_context.state.lineTiming;
    wanted.displayOn = m_context.displayOn;

    for (size_t i = 0; i < 3; ++i)
        if (wanted.brightness[i] != info.raw[kBrightnessAt + i])
            mask |= kBitBrightness;
    if (!std::equal(wanted.table.begin(), wanted.table.end(), info.raw.begin() + kTableAt))
        mask |= kBitTable;
    if (info.raw[kS1At] != wanted.s1)
        mask |= kBitS1;
    const uint16_t cardW = static_cast<uint16_t>(info.raw[kLineAt] | (info.raw[kLineAt + 1] << 8));
    if (info.raw[kLineAt + 3] != wanted.s2 || cardW != wanted.w)
        mask |= kBitLine;
    // A card that agrees in every field gets no write at all; state 2 records that, while state 1
    // below records that something had to be rewritten.
    if (mask == 0) {
        link.startupState = 2;
        return 0;
    }
    link.startupState = 1;
    writer.WriteRQXResigerStartupSettingDataStatus(port, index, 1);
    // Built from the report read before the status write above, which is why the block sets that
    // status field itself: copying the reported byte could undo the write.
    const std::array<uint8_t, 36> block = RegisterBlock(info, wanted, mask);
    // Without automatic saving only the registers are changed. A failed block write also ends
    // here, before the start-up areas are touched.
    if (!writer.WriteRQXResigerVal(port, index, block.data()) || !m_context.state.autoSaveStartSettingData)
        return 0;
    // Indexed by mask bit number. Bit 6 has no constant and is never set, so its entry stays zero
    // and is not sent. Gamma and brightness codes are stored in reverse behind a 0x80 byte: gamma
    // 9, 10, 11 becomes 0x80, 11, 10, 9.
    std::array<std::array<uint8_t, 4>, 9> values{};
    values[0] = {0x80, wanted.gamma[2], wanted.gamma[1], wanted.gamma[0]};
    values[1] = {0x80, wanted.brightness[2], wanted.brightness[1], wanted.brightness[0]};
    values[2] = wanted.table;
    values[3] = {0x80, 0, 0, wanted.s1};
    values[4] = {static_cast<uint8_t>((wanted.w & 0xFF) | 0x80), static_cast<uint8_t>(wanted.w >> 8), 0, wanted.s2};
    values[5] = {0x80, 0, 0, static_cast<uint8_t>(wanted.displayOn ? 10 : 0)};
    values[7] = {0xC0, 0x0C, 0x00, 0x00};  // 0xCC0, low byte first
    values[8] = {0x09, 0x09, 0x09, 0x09};
    if (!writer.EnableSDRAMWritePretect(port, index, true))
        return 0;
    // Each area is written on its own; the ones that went in are kept in flash
    // even when a later one failed (the next cycle finds the rest again).
    bool anyWritten = false;
    for (int bit = 0; bit < 9; ++bit) {
        // An address of 0 stands for a bit without an area of its own and is passed over.
        const uint32_t address = ReceiverRegisterWriter::StartupSettingAddress(bit);
        if ((mask & (1u << bit)) == 0 || address == 0)
            continue;
        if (writer.CWriteRQXSDRAMData(port, index, address, values[static_cast<size_t>(bit)])) {
            mask &= ~(1u << bit);
            anyWritten = true;
        }
    }
    writer.EnableSDRAMWritePretect(port, index, false);
    // One request copies all nine sectors, so it is sent once after the loop, and only if an area
    // was written, which spares the flash a needless copy.
    if (anyWritten)
        writer.WritedRQXResigerMirrorInfo(port, index, kStartupFirstSector, kStartupSectors, 0x0A);
    return 0;
}

// Settles the number text in one of three ways: equal blocks need nothing, the card's text can
// replace the box's, and otherwise the box's text is written to the card. Only the first 9 bytes
// are compared, the marker and the digit pairs; the zeros behind them are not checked.
void CheckModes::CheckNumberText(int port, LogicScreenBoxRecord& box)
{
    MCBLinkCore& core = m_context.core;
    const int index = box.receiverIndex;
    const std::vector<uint8_t> wanted = NumberTextBlock(box.storedCardData.boxNumberText);
    uint8_t held[9] = {};
    uint32_t status = 0;
    const bool read = core.Reader().ReadReceiverBlockWithRetry(status, port, index, kNumberTextAddress, 9, held);
    if (read && std::equal(wanted.begin(), wanted.begin() + 9, held))
        return;
    // The card's text is taken over only while useProgramNumberText is off and the block starts
    // with the 0xAA marker that NumberTextBlock puts there.
    if (read && !box.link.useProgramNumberText && held[0] == 0xAA) {
        std::wstring text(16, L'0');
        // Reverses NumberTextBlock: 0x21 in the last byte gives a text starting with "12". The
        // remainder by 10 turns a nibble above 9 into a digit, so 0xB reads as 1.
        for (int k = 0; k < 8; ++k) {
            text[static_cast<size_t>(15 - 2 * k)] = static_cast<wchar_t>(L'0' + (held[1 + k] >> 4) % 10);
            text[static_cast<size_t>(14 - 2 * k)] = static_cast<wchar_t>(L'0' + (held[1 + k] & 0xF) % 10);
        }
        box.storedCardData.boxNumberText = text;
        return;
    }
    ReceiverRegisterWriter& writer = core.Writer();
    if (!writer.EnableSDRAMWritePretect(port, index, true))
        return;
    const bool written = writer.WriteRQXSDRAMData(port, index, kNumberTextAddress, wanted.data(), wanted.size());
    // The protection is set again before the result is looked at, so a failed write does not skip
    // it; flash is updated only after the SDRAM write succeeded.
    writer.EnableSDRAMWritePretect(port, index, false);
    if (written)
        writer.WritedRQXResigerMirrorInfo(port, index, kNumberTextAddress / ledcard::kFlashSectorSize, 1, 0x0A);
}
