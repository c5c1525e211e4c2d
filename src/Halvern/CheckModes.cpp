/*
 * Runs one of three checks over the receiver cards of each port and repairs what differs. The
 * public modes all go through Run, whose walk calls CheckCard per card; that filters on card state
 * and template CRCs before it hands over to the mode's own check. The template check only collects
 * box types in m_uploads, and UploadTemplates sends their data once the port's cards have been
 * visited. Writes to card memory follow one order: lift the protection, write, protect again, and
 * where flash is involved ask for the mirror last.
 */
#include "Halvern/CheckModes.h"

#include "Halvern/ByteOrder.h"
#include "Halvern/CardStatusFields.h"
#include "Halvern/LinkModeContext.h"
#include "Halvern/MCBLinkCore.h"
#include "Halvern/ReceiverCheckReads.h"
#include "Halvern/ReceiverPortWalk.h"
#include "common/SupportHelpers.h"
#include "platform/LedCardFirmware.h"

#include <algorithm>
#include <string>

namespace {

constexpr TracePosition kTrace{__FILE__, __LINE__, TRACE_LEVEL_INFO};
constexpr TracePosition kWideTrace{__FILE__, __LINE__, TRACE_LEVEL_EXCEPTION};
constexpr int kAllCards = ledcard::kReceiverIndexAll;
constexpr size_t kGammaAt = 1;
// These offsets index the info bytes a card returned, where gamma and brightness each take three
// bytes in a row.
constexpr size_t kBrightnessAt = ledcard::kRegisterBrightness - ledcard::kRegisterPage + 1;
constexpr size_t kDisplayAt = ledcard::kRegisterDisplayMode - ledcard::kRegisterPage + 3;

// Mask bits of the gamma check and their start-up areas (values by bit number).
constexpr uint32_t kBitGamma = 0x1;
constexpr uint32_t kBitBrightness = 0x2;
constexpr uint32_t kBitDisplay = 0x20;
constexpr uint32_t kBitMarkerA = 0x80;
constexpr uint32_t kBitMarkerB = 0x100;
constexpr uint32_t kStartupFirstSector = 0x220;
constexpr uint32_t kStartupSectors = 9;

// Leaves the value untouched when the read fails. The bytes C0 0C 00 00 give 0xCC0.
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

// Missing characters and non-digits count as 0, and text past sixteen characters is ignored.
// "1234" gives 0x43 in byte 7 and 0x21 in byte 8, with bytes 1 to 6 zero.
std::vector<uint8_t> CheckModes::NumberTextBlock(const std::wstring& text)
{
    int digits[16] = {};
    for (size_t i = 0; i < 16 && i < text.size(); ++i)
        digits[i] = text[i] >= L'0' && text[i] <= L'9' ? static_cast<int>(text[i] - L'0') : 0;
    std::vector<uint8_t> block(kNumberTextSize, 0);
    block[0] = 0xAA;
    for (int k = 0; k < 8; ++k)
        block[static_cast<size_t>(1 + k)] = static_cast<uint8_t>(digits[15 - 2 * k] * 16 + digits[14 - 2 * k]);
    return block;
}

int CheckModes::CheckBoxTemplateMode() { return Run(Mode::Template); }
int CheckModes::CheckGammaMode() { return Run(Mode::Gamma); }
int CheckModes::CheckCrcMode() { return Run(Mode::Crc); }

// Returns 1 whatever the checks found; results are left in the link state of the boxes.
int CheckModes::Run(Mode mode)
{
    ReceiverPortWalk walk(m_context);
    m_finished = false;
    m_uploads.clear();
    walk.Run(
        [this, mode](int port, LogicScreenBoxRecord& box, const ReceiverCardInfo& info) {
            return CheckCard(mode, port, box, info);
        },
        [this, mode](int port, bool stopped) {
            // A stopped walk uploads nothing, and its collected types are dropped below.
            if (mode == Mode::Template && !stopped)
                UploadTemplates(port);
            // Both members belong to one port: a card that ended the checks here must not silence
            // the next port, nor may its types be uploaded there.
            m_finished = false;
            m_uploads.clear();
        });
    return 1;
}

uint32_t CheckModes::CheckCard(Mode mode, int port, LogicScreenBoxRecord& box, const ReceiverCardInfo& info)
{
    ReceiverLinkState& link = box.link;
    if (m_finished)
        return 0;
    // This state ends the checks for the remaining cards as well, until the end-of-port callback
    // resets the flag.
    if (link.cardState == 2) {
        m_finished = true;
        return 0;
    }
    // An unfinished CRC is only traced; the card is still checked.
    if ((info.CrcStatus() & ledcard::kCrcStatusFinished) != ledcard::kCrcStatusFinished)
        WriteTraceW(kWideTrace, mode == Mode::Template ? L"box template crc is unfinished RQX[%d]" : L"CRC unfinished RQX[%d]",
                    box.receiverIndex);
    if (link.cardState == 1)
        return 0;

    const BoxTypeData* type = m_context.TypeOf(box);
    uint32_t status = 0;
    // A box without a type is compared against an empty CRC list.
    const auto crc = ReceiverCheckReads::CompareTemplateCrcs(m_context.core, port, box.receiverIndex,
                                                             type ? type->templateCrcs : std::vector<uint32_t>{}, status);
    if (crc == ReceiverCheckReads::Compare::Failed)
        return 0;
    // Equal CRCs update the link state, but any result other than a failure goes on to the mode's
    // check.
    if (crc == ReceiverCheckReads::Compare::Equal) {
        link.verifyRetries = 0;
        link.templateVerified = true;
        link.boxDataSendStatus = 2;
    }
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

// Settles whether the card holds its type's template, then answers the mirror code it reported.
// Firmware version 1 counts as matching without a read.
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
    auto queue = [&] {
        link.templateMatch = false;
        // Compared by pointer, so a type missing on several cards is uploaded once per port.
        if (std::find(m_uploads.begin(), m_uploads.end(), type) == m_uploads.end())
            m_uploads.push_back(type);
    };
    if (result == 1) {
        link.templateMatch = true;
        link.templatePending = 0;
        link.templateMismatches = 0;
    } else {
        // With nothing pending, four mismatches in a row are tolerated: the counter reads 0, 1, 2,
        // 3 on those visits, and the fifth finds 4 and queues the type. Until then templateMatch
        // keeps its earlier value, so a single bad answer starts no upload. One match resets the
        // counter.
        if (link.templatePending != 0 || link.templateMismatches >= 4)
            queue();
        ++link.templateMismatches;
    }
    link.templateColumn = link.templateMatch ? 2 : 0;

    ReceiverRegisterWriter& writer = m_context.core.Writer();
    const int index = box.receiverIndex;
    const bool matched = link.templateMatch;
    const bool allowed = m_context.FlashSaveAllowed();
    // Reports status 3 and asks for the flash copy of the template; it is called only for a
    // matching card when saving to flash is allowed.
    auto mirror = [&] {
        CardStatusFields::Image(writer, info, port, index, 3);
        link.templateMirror = 1;
        writer.WritedRQXResigerMirrorInfo(port, index, ledcard::kBoxTemplateDataAddress / ledcard::kFlashSectorSize, 128,
                                          0x0A);
    };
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
            // The template matches but may not be saved, so the card gets status 2 and no mirror
            // request.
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
        // Other codes get status 0 and leave templateMirror as it was.
        CardStatusFields::Image(writer, info, port, index, 0);
        break;
    }
    return 0x28;
}

// Sends each queued template as one broadcast that only the chosen cards should accept. In
// EnableSDRAMWritePretect, true lifts the protection and false sets it.
void CheckModes::UploadTemplates(int port)
{
    ReceiverRegisterWriter& writer = m_context.core.Writer();
    for (const BoxTypeData* type : m_uploads) {
        if (type->boxTemplateData.empty())
            continue;
        // Every card on the port is protected first; if that fails the type is skipped, since the
        // broadcast could overwrite cards that hold another template.
        if (!writer.EnableSDRAMWritePretect(port, kAllCards, false))
            continue;
        bool lifted = false;
        for (LogicScreenBoxRecord* box : ReceiverPortWalk::PortBoxes(m_context, port)) {
            if (m_context.TypeOf(*box) != type || box->link.connected != 1 || box->link.templateMatch)
                continue;
            // A card that did not take the template number stays protected and so is left out of
            // the broadcast.
            if (!writer.WriteRQXResigerSDRAMOrFLASHImageStatus(port, box->receiverIndex,
                                                               static_cast<uint8_t>(type->templateNumber)))
                continue;
            box->link.templateColumn = static_cast<uint16_t>(type->templateNumber);
            m_context.Refresh(*box, 8);
            // The call stands left of the || so that it runs for every card; the other way round,
            // only the first one would be lifted.
            lifted = writer.EnableSDRAMWritePretect(port, box->receiverIndex, true) || lifted;
        }
        if (lifted)
            writer.WriteRQXSDRAMData(port, kAllCards, ledcard::kBoxTemplateDataAddress, type->boxTemplateData.data(),
                                     type->boxTemplateData.size());
        // Protected again whether or not the data went out.
        writer.EnableSDRAMWritePretect(port, kAllCards, false);
    }
}

// Gathers the differences in a mask, writes the live registers, then, if auto-save is on, the
// matching start-up areas. The start-up state is 2 when nothing differs and 1 otherwise, so a
// repaired card reaches 2 only on a later pass.
uint32_t CheckModes::CheckGamma(int port, LogicScreenBoxRecord& box, const ReceiverCardInfo& info)
{
    MCBLinkCore& core = m_context.core;
    ReceiverRegisterWriter& writer = core.Writer();
    const int index = box.receiverIndex;
    const ReceiverParameterBlock& entry = box.storedCardData;
    uint32_t mask = 0;
    uint32_t marker = 0;
    // A failed read sets no bit, so a marker is rewritten only when a wrong value was really read.
    if (ReadLe32(core, port, index, 0x221000, marker) && marker != kMarkerA)
        mask |= kBitMarkerA;
    if (ReadLe32(core, port, index, 0x224000, marker) && marker != kMarkerB)
        mask |= kBitMarkerB;
    const bool cardDisplayOn = info.raw[kDisplayAt] != 0;
    if (cardDisplayOn != m_context.displayOn) {
        // The display switch is corrected at once; its bit only serves the start-up area later on.
        writer.WriteReceiverDisplayMode(port, index, m_context.displayOn, false);
        mask |= kBitDisplay;
    }
    for (size_t i = 0; i < 3; ++i) {
        if (entry.gamma[i] != info.raw[kGammaAt + i]) {
            mask |= kBitGamma;
            WriteTraceA(kTrace, "GMA val is different p%d rqx%d type%d val%d,%d,%d", port, index, 0,
                        info.raw[kGammaAt], info.raw[kGammaAt + 1], info.raw[kGammaAt + 2]);
            break;
        }
    }
    const std::array<uint8_t, 3> cardGamma{info.raw[kGammaAt], info.raw[kGammaAt + 1], info.raw[kGammaAt + 2]};
    if (m_context.gammaCodesKnown && !m_context.gammaCodesKnown(cardGamma, m_context.gammaType)) {
        WriteTraceA(kTrace, "GMA val is invalid p%d rqx%d type%d val%d,%d,%d", port, index, m_context.gammaType,
                    cardGamma[0], cardGamma[1], cardGamma[2]);
        // Card codes not known for the gamma type replace the stored codes too: 73 three times for
        // type 1, otherwise 9. As entry refers to the same record, the writes below already use
        // the new codes.
        const uint8_t code = m_context.gammaType == 1 ? 73 : 9;
        box.storedCardData.gamma = {code, code, code};
        mask |= kBitGamma;
    }
    for (size_t i = 0; i < 3; ++i) {
        if (entry.brightness[i] != info.raw[kBrightnessAt + i])
            mask |= kBitBrightness;
    }
    if (mask == 0) {
        box.link.startupState = 2;
        return 0;
    }
    box.link.startupState = 1;
    writer.WriteRQXResigerStartupSettingDataStatus(port, index, 1);
    bool registers = true;
    if (mask & kBitGamma)
        registers = writer.WriteReceiverRegister0(port, index, entry.gamma[0], entry.gamma[1], entry.gamma[2]) && registers;
    // The brightness is written even if gamma failed, because the call comes before the && with
    // the earlier result.
    if (mask & kBitBrightness)
        registers = writer.WriteRQXResigerLUMVal(port, index, entry.brightness[0], entry.brightness[1],
                                                 entry.brightness[2]) &&
                    registers;
    // Start-up data is saved only after the registers were accepted.
    if (!registers || !m_context.state.autoSaveStartSettingData)
        return 0;
    std::array<std::array<uint8_t, 4>, 9> values{};
    // The three codes go in reverse order: gamma 9, 10, 11 is stored as 80 0B 0A 09.
    values[0] = {0x80, entry.gamma[2], entry.gamma[1], entry.gamma[0]};
    values[1] = {0x80, entry.brightness[2], entry.brightness[1], entry.brightness[0]};
    values[5] = {0x80, 0, 0, static_cast<uint8_t>(m_context.displayOn ? 10 : 0)};
    values[7] = {0xC0, 0x0C, 0x00, 0x00};  // 0xCC0, low byte first
    // Read back through ReadLe32, these bytes are kMarkerB and those of values[7] are kMarkerA.
    values[8] = {0x09, 0x09, 0x09, 0x09};
    // The areas by bit number: bit 0 gamma, 1 brightness, 5 display, 7 and 8 the markers.
    uint32_t areas = 0;
    // An area's bit number is also its index in values. If gamma and display differ, areas is 0x21
    // and only entries 0 and 5 are selected; the entries left at zero are never selected.
    if (mask & kBitGamma)
        areas |= 1u << 0;
    if (mask & kBitBrightness)
        areas |= 1u << 1;
    if (mask & kBitDisplay)
        areas |= 1u << 5;
    if (mask & kBitMarkerA)
        areas |= 1u << 7;
    if (mask & kBitMarkerB)
        areas |= 1u << 8;
    if (!writer.EnableSDRAMWritePretect(port, index, true))
        return 0;
    const bool written = writer.WriteStartupSettings(port, index, areas, values);
    // Protection returns whether or not the write succeeded, while the mirror request below needs
    // a successful write, or flash would receive the old contents.
    writer.EnableSDRAMWritePretect(port, index, false);
    if (written)
        writer.WritedRQXResigerMirrorInfo(port, index, kStartupFirstSector, kStartupSectors, 0x0A);
    return 0;
}

// Brings the box number in the program and on the card into line, in either direction: the card's
// number is adopted if the box does not insist on the program's and the block starts with 0xAA,
// otherwise the stored number is written.
void CheckModes::CheckNumberText(int port, LogicScreenBoxRecord& box)
{
    MCBLinkCore& core = m_context.core;
    const int index = box.receiverIndex;
    const std::vector<uint8_t> wanted = NumberTextBlock(box.storedCardData.boxNumberText);
    uint8_t held[9] = {};
    uint32_t status = 0;
    const bool read = core.Reader().ReadReceiverBlockWithRetry(status, port, index, kNumberTextAddress, 9, held);
    // Nine bytes are enough, as the rest of the wanted block is always zero.
    if (read && std::equal(wanted.begin(), wanted.begin() + 9, held))
        return;
    if (read && !box.link.useProgramNumberText && held[0] == 0xAA) {
        std::wstring text(16, L'0');
        for (int k = 0; k < 8; ++k) {
            // Undoes NumberTextBlock: 0x21 in held[8] gives text[1] = '2' and text[0] = '1'. The
            // remainder keeps a nibble above 9 a digit, so 0xB becomes 1.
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
    writer.EnableSDRAMWritePretect(port, index, false);
    if (written)
        writer.WritedRQXResigerMirrorInfo(port, index, kNumberTextAddress / ledcard::kFlashSectorSize, 1, 0x0A);
}
