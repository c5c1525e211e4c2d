/*
 * Checks each card the port walk reports and collects those whose verify data must be sent again,
 * then uploads them when the walk is done with the port. CheckCard runs the template check, the
 * verify state step and the mirror step in that order, because the mirror step needs to know
 * whether the data matched. The masks of the steps are joined and returned to the walk. The queue
 * and the mode flag belong to one port and are reset between ports.
 */
#include "Halvern/detect/AddressAssignment.h"

#include "Halvern/carddata/CorrectionImage.h"
#include "Halvern/carddata/VerifyDataUpload.h"
#include "Halvern/detect/BoxTemplateCheck.h"
#include "Halvern/detect/CardStatusFields.h"
#include "Halvern/detect/LinkModeContext.h"
#include "Halvern/detect/ReceiverPortWalk.h"
#include "Halvern/link/MCBLinkCore.h"
#include "Halvern/link/ReceiverCheckReads.h"
#include "Halvern/link/TransferStatus.h"
#include "common/SupportHelpers.h"
#include "platform/LedCardFirmware.h"
#include "platform/WidePath.h"

#include <algorithm>
#include <filesystem>

namespace {

// __LINE__ is taken here, so traces carry the position of these constants and not that of the
// call.
constexpr TracePosition kTrace{__FILE__, __LINE__, TRACE_LEVEL_INFO};
constexpr TracePosition kWideTrace{__FILE__, __LINE__, TRACE_LEVEL_EXCEPTION};

// The error_code form turns a path that can't be examined into false instead of an exception; a
// folder also counts as no file.
bool FileExists(const std::wstring& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(platform::PathFromWide(path), error);
}

}  // namespace

int AddressAssignment::AssignAddressesAndLink()
{
    ReceiverPortWalk walk(m_context);
    m_otherModeOnPort = false;
    m_queued.clear();
    // Upload comes before the clearing, as it works from the queue. Cards queued before a card in
    // state 2 was met are still uploaded.
    walk.Run([this](int port, LogicScreenBoxRecord& box, const ReceiverCardInfo& info) { return CheckCard(port, box, info); },
             [this](int port, bool) {
                 UploadQueued(port);
                 m_otherModeOnPort = false;
                 m_queued.clear();
             });
    return 1;
}

uint32_t AddressAssignment::CheckCard(int port, LogicScreenBoxRecord& box, const ReceiverCardInfo& info)
{
    ReceiverLinkState& link = box.link;
    if (m_otherModeOnPort)
        return 0;
    // From this card on, the remaining cards of the port are passed over.
    if (link.cardState == 2) {
        m_otherModeOnPort = true;
        return 0;
    }
    // Only traced: an unfinished CRC does not keep the card from being checked further.
    if ((info.CrcStatus() & ledcard::kCrcStatusFinished) != ledcard::kCrcStatusFinished)
        WriteTraceW(kWideTrace, L"CRC unfinished RQX[%d]", box.receiverIndex);
    if (link.cardState == 1)
        return 0;

    uint32_t mask = 0;
    const auto crc = CheckBoxTemplate(m_context, port, box);
    // Without a template answer neither the verify state nor the mirror state of the card is
    // touched in this pass.
    if (crc == ReceiverCheckReads::Compare::Failed)
        return 0;
    if (crc == ReceiverCheckReads::Compare::Equal)
        mask |= 0x100000;

    bool compared = false;
    bool equal = false;
    mask |= UpdateVerifyState(box, info, port, compared, equal);

    bool matched = false;
    // `compared` is true only when the card's block was really read, so a failed read counts
    // neither as a match nor as a mismatch.
    if (info.raw[ledcard::kInfoVerifyMode] == 0x0A && compared) {
        const uint32_t now = m_context.TickMs();
        const bool cardMatches = (info.raw[ledcard::kInfoVerifyFlags] & ledcard::kVerifyFlagMatch) != 0;
        // The clock measures how long the card has gone without reporting a match: it restarts
        // with each reported match and otherwise keeps its first start.
        if (cardMatches || !link.verifyClockStarted)
            link.verifyStartTick = now;
        link.verifyClockStarted = true;
        if (equal && cardMatches) {
            link.correctionSendStatus = 2;
            link.verifyMismatches = 0;
            matched = true;
        } else if (equal) {
            WriteTraceA(kTrace, "hardsoft crc is wrong [%d] RQX[%d]", info.raw[ledcard::kInfoVerifyFlags],
                        box.receiverIndex);
            // The CRCs agree but the card does not confirm them yet. With a start tick of 10000
            // the card is not queued at 15000, but is at 15001.
            link.correctionSendStatus = 0;
            if (now - link.verifyStartTick > kVerifyTimeoutMs)
                m_queued.push_back(&box);
        } else {
            WriteTraceW(kWideTrace, L"crc value is different whith local crc value  ！！！ RQX[%d]", box.receiverIndex);
            // The count is tested before it is raised: starting from 0, mismatches one to four see
            // 0 to 3 and only wait, and the fifth sees 4 and queues the card. A set verifyFailed
            // queues it at once. Only a confirmed match sets the count back to 0.
            if (link.verifyFailed || link.verifyMismatches > 3)
                m_queued.push_back(&box);
            ++link.verifyMismatches;
        }
    }
    return mask | MirrorState(port, box, info, matched);
}

// Chooses the state by the card's verify mode, the pixel correction setting and the local data at
// hand. Returns 0x14 when the box's state changed and 0 otherwise; `compared` and `equal` are set
// only by a block comparison that went through.
uint32_t AddressAssignment::UpdateVerifyState(LogicScreenBoxRecord& box, const ReceiverCardInfo& info, int port,
                                              bool& compared, bool& equal)
{
    ReceiverLinkState& link = box.link;
    // Starts from the state the context already holds, so a path that sets nothing carries that
    // value on to this box.
    uint32_t state = m_context.verifyState;
    auto readVerifyBlock = [&] {
        uint32_t status = 0;
        const auto result = ReceiverCheckReads::CompareVerifyBlock(m_context.core, port, box.receiverIndex,
                                                                   link.verifyBlockCrcs, status);
        if (result == ReceiverCheckReads::Compare::Failed) {
            // State 3 needs a completed transfer without a USB failure and with bit 0x1 clear;
            // after other failures the state stays as it was.
            if ((status & kTransferUsbFailed) == 0 && (status & kTransferDone) != 0 && (status & 0x1) == 0)
                state = 3;
            return;
        }
        compared = true;
        equal = result == ReceiverCheckReads::Compare::Equal;
    };

    if (info.raw[ledcard::kInfoVerifyMode] != 0x0A) {
        state = 1;
        link.correctionSendStatus = 0;
        link.correctionSaveStatus = 0;
    } else if (!m_context.pixelColorCorrect) {
        if (!FileExists(link.verifyFile) || link.verifyBlockCrcs.empty()) {
            state = 2;  // the box has no verify data
            link.correctionSendStatus = 0;
            link.correctionSaveStatus = 0;
        } else {
            readVerifyBlock();
        }
    } else if (!link.verifyBlockCrcs.empty() && FileExists(link.verifyFile)) {
        // Existing data of the box is compared first; an image is built from the pixel values only
        // when the file or its CRCs are missing.
        readVerifyBlock();
    } else {
        const BoxTypeData* type = m_context.TypeOf(box);
        const size_t size = type ? type->verifyDataSize : 0;
        if (!CorrectionImage::SizeValid(size)) {
            // States 13 to 15 are kept and not overwritten by this one.
            if (state < 13 || state > 15)
                state = 0x10;
        } else {
            const std::vector<uint8_t> image = CorrectionImage::Build(size, m_context.pixelCorrectValues);
            std::wstring path;
            switch (CorrectionImage::WriteFile(m_context.verifyFolder, image, link.verifyFile, path)) {
            case CorrectionImage::FileResult::NoName:
                state = 0x11;
                break;
            case CorrectionImage::FileResult::CreateFailed:
                state = 0x12;
                break;
            case CorrectionImage::FileResult::Written:
                link.verifyFile = path;
                // File and CRCs are set together, since the comparison needs both. Nothing is
                // compared in this pass, so the new data is first checked against the card in a
                // later one.
                link.verifyBlockCrcs = CorrectionImage::TrailerBlockCrcs(image);
                break;
            }
        }
    }
    m_context.verifyState = state;
    if (link.verifyState == state)
        return 0;
    link.verifyState = static_cast<uint16_t>(state);
    return 0x14;
}

// Acts on the mirror value the card reported. `matched` means that the CRCs agreed and the card
// confirmed it in this same pass; without that no save to flash is started.
uint32_t AddressAssignment::MirrorState(int port, LogicScreenBoxRecord& box, const ReceiverCardInfo& info, bool matched)
{
    ReceiverRegisterWriter& writer = m_context.core.Writer();
    ReceiverLinkState& link = box.link;
    const int index = box.receiverIndex;
    uint32_t mask = 0;
    switch (info.raw[ledcard::kInfoMirrorData]) {
    case 9:
    case 13:
        link.correctionSaveStatus = matched ? 2 : 0;
        break;
    case 10:
    case 11:
        if (matched && m_context.FlashSaveAllowed()) {
            // The status must be accepted before the mirror command goes out. If it fails, the
            // save is not started and mask 4 is returned in place of 0x10.
            if (!CardStatusFields::Verify(writer, info, port, index, 3)) {
                link.correctionSaveStatus = 0;
                mask |= 4;
                break;
            }
            link.correctionSaveStatus = 1;
            mask |= 0x10;
            if (!writer.WritedRQXResigerMirrorInfo(port, index, kMirrorFirstSector, kMirrorSectors, 0x0A))
                WriteTraceA(kTrace, "!WritedRQXResigerMirrorInfo(%d,%d,%d,0,242,0xA)", port,
                            m_context.core.Addressing().portTargetFlag[port != 0 ? 1 : 0], index);
        } else {
            // Reached without a match or while saving is not allowed. Value 11 gets no status
            // write here.
            if (matched && info.raw[ledcard::kInfoMirrorData] == 10)
                CardStatusFields::Verify(writer, info, port, index, 2);
            link.correctionSaveStatus = 0;
        }
        break;
    case 12:
        link.correctionSaveStatus = matched ? 2 : 0;
        CardStatusFields::Verify(writer, info, port, index, matched ? 4 : 1);
        break;
    default:
        CardStatusFields::Verify(writer, info, port, index, 0);
        break;
    }
    return mask;
}

// Sends to the queued cards one at a time, each by its own index, because their verify files
// differ.
void AddressAssignment::UploadQueued(int port)
{
    for (LogicScreenBoxRecord* box : m_queued) {
        const BoxTypeData* type = m_context.TypeOf(*box);
        if (!type || !FileExists(box->link.verifyFile))
            continue;
        // The file must be the image the cards take, whole: a shorter one is not sent.
        VerifyDataUpload::Send(m_context.core, port, box->receiverIndex, box->link.verifyFile, type->verifyDataSize,
                               box->link.verifyBlockCrcs);
        // Restarted whatever Send returned, so a card whose CRCs agree gets a further full timeout
        // before it is queued for lack of confirmation.
        box->link.verifyStartTick = m_context.TickMs();
    }
}
