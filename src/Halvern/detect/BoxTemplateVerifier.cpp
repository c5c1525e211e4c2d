/*
 * Compares the template CRCs of each card the walk reports and writes the template again to cards
 * that were given up. CheckCard queues such cards through GiveUp, and once the port's walk has
 * ended Rewrite sends one image per box type. The outcome of the comparison also drives
 * MirrorState, which decides whether a card may save its template to flash. The queue and the mode
 * flag hold for one port only.
 */
#include "Halvern/detect/BoxTemplateVerifier.h"

#include "Halvern/detect/CardStatusFields.h"
#include "Halvern/detect/LinkModeContext.h"
#include "Halvern/detect/ReceiverPortWalk.h"
#include "Halvern/link/MCBLinkCore.h"
#include "Halvern/link/ReceiverCheckReads.h"
#include "common/SupportHelpers.h"
#include "platform/LedCardFirmware.h"

#include <algorithm>

namespace {

constexpr TracePosition kTrace{__FILE__, __LINE__, TRACE_LEVEL_INFO};
constexpr int kAllCards = ledcard::kReceiverIndexAll;
// Index into info.raw: the register's distance from the start of its page, plus 3. A distance of
// 0x10 would give 0x13.
constexpr size_t kDisplayRegisterByte = ledcard::kRegisterDisplayMode - ledcard::kRegisterPage + 3;

// The traces of the two views: a port shown in the port view, or in the screen view.
struct VerifyTraces {
    const wchar_t* notReady;   // receiver index
    const wchar_t* crcError;   // CRC status byte, receiver index
    const wchar_t* timedOut;   // CRC status byte, receiver index (the port view adds the limit)
    const wchar_t* different;  // receiver index
};
constexpr VerifyTraces kPortViewTraces{L"box template verify no finished RQX[%d]", L"crc verify error [%d] RQX[%d]",
                                       L"CRC [%d] RQX[%d] 时间超过 %d s",
                                       L"verify value is different whth local value ！！！ RQX[%d]"};
constexpr VerifyTraces kScreenViewTraces{L"box template verify is unfinished RQX[%d]", L"hardsoft crc error [%d] RQX[%d]",
                                         L"hardsoft crc is wrong [%d] RQX[%d]",
                                         L"verify data is different with local  ！！！ RQX[%d]"};

}  // namespace

int BoxTemplateVerifier::VerifyBoxTemplates()
{
    ReceiverPortWalk walk(m_context, ReceiverPortWalk::kTemplateConnectedMask);
    m_otherModeOnPort = false;
    m_queued.clear();
    walk.Run([this](int port, LogicScreenBoxRecord& box, const ReceiverCardInfo& info) { return CheckCard(port, box, info); },
             [this](int port, bool stopped) {
                 // A card in state 2 or a stopped walk cancels the rewrite for the whole port. The
                 // queue is dropped all the same; a card that still fails is queued again by a
                 // later check.
                 if (!m_queued.empty() && !m_otherModeOnPort && !stopped)
                     Rewrite(port);
                 m_otherModeOnPort = false;
                 m_queued.clear();
             });
    return 1;
}

// Takes back templateVerified and remembers whether the display was on, so that the rewrite can
// restore it. The writing waits until the port is done, so that cards of one type can share a
// single transfer.
void BoxTemplateVerifier::GiveUp(LogicScreenBoxRecord& box, bool displayOn)
{
    ++m_context.templateErrorCount;
    box.link.templateVerified = false;
    m_queued.push_back({&box, displayOn});
}

uint32_t BoxTemplateVerifier::CheckCard(int port, LogicScreenBoxRecord& box, const ReceiverCardInfo& info)
{
    ReceiverLinkState& link = box.link;
    const int index = box.receiverIndex;
    const bool screenView = ReceiverPortWalk::InScreenView(m_context, port);
    const VerifyTraces& traces = screenView ? kScreenViewTraces : kPortViewTraces;
    if (link.cardState == 2) {
        m_otherModeOnPort = true;
        return 0;
    }
    // Tested before the CRC clock is touched, so waiting for the template does not use up the
    // timeout.
    if (info.raw[ledcard::kInfoTemplateReady] == 0) {
        WriteTraceW(kTrace, traces.notReady, index);
        return 0;
    }
    if (link.cardState == 1)
        return 0;

    const uint32_t now = m_context.TickMs();
    const uint8_t crcStatus = info.CrcStatus();
    const bool finished = (crcStatus & ledcard::kCrcStatusFinished) == ledcard::kCrcStatusFinished;
    // While the CRC is finished the start tick follows the present time; once it is unfinished the
    // tick stands still and the elapsed time grows.
    if (finished || !link.crcClockStarted)
        link.crcStartTick = now;
    link.crcClockStarted = true;
    if (!finished)
        WriteTraceW(kTrace, traces.crcError, crcStatus, index);

    const BoxTypeData* type = m_context.TypeOf(box);
    if (!type)
        return 0;
    uint32_t status = 0;
    const auto result = ReceiverCheckReads::CompareTemplateCrcs(m_context.core, port, index, type->templateCrcs, status);
    // A failed read is no mismatch: the retry count and the save status stay as they are.
    if (result == ReceiverCheckReads::Compare::Failed)
        return 0;
    const bool displayOn = info.raw[kDisplayRegisterByte] != 0;
    if (result == ReceiverCheckReads::Compare::Equal) {
        link.verifyFailed = false;
        link.verifyRetries = 0;
        link.templateVerified = true;
        // Right data is not enough if the CRC never finishes. With a limit of 3000 and a start at
        // 10000, the card is given up at 13001 but not at 13000. GiveUp must come after the lines
        // above, because it clears the templateVerified they have just set.
        if (!finished && now - link.crcStartTick > m_context.writeSdramTimeoutMs) {
            // Two calls, because the port view's text takes the limit in seconds position as a
            // third argument and the screen view's does not.
            if (screenView)
                WriteTraceW(kTrace, kScreenViewTraces.timedOut, crcStatus, index);
            else
                WriteTraceW(kTrace, kPortViewTraces.timedOut, crcStatus, index,
                            static_cast<int>(m_context.writeSdramTimeoutMs));
            GiveUp(box, displayOn);
        }
    } else {
        WriteTraceW(kTrace, traces.different, index);
        // With writeSdramCount at 3, a first mismatch sees 0 + 1 and only sets verifyFailed; a
        // second one in a row finds that flag set and gives up. With a count of 1 the first
        // mismatch is enough.
        if (link.verifyFailed || link.verifyRetries + 1 >= m_context.writeSdramCount)
            GiveUp(box, displayOn);
        ++link.verifyRetries;
        link.verifyFailed = true;  // until a comparison matches again
    }
    // Only GiveUp clears templateVerified in this check, so a mismatch that is still being waited
    // out can leave the status at 2.
    link.boxDataSendStatus = link.templateVerified ? 2 : 0;
    MirrorState(port, box, info, link.templateVerified && finished);
    return 0;
}

// Answers the card's reported mirror value with a status write and, for 10 and 11, the command to
// save. `verifiedFinished` demands both a verified template and a finished CRC.
void BoxTemplateVerifier::MirrorState(int port, LogicScreenBoxRecord& box, const ReceiverCardInfo& info,
                                      bool verifiedFinished)
{
    ReceiverRegisterWriter& writer = m_context.core.Writer();
    ReceiverLinkState& link = box.link;
    const int index = box.receiverIndex;
    const uint8_t mirror = info.raw[ledcard::kInfoMirrorData];
    switch (mirror) {
    case 9:
        link.boxDataSaveStatus = verifiedFinished ? 2 : 0;
        // A verified template whose CRC is still unfinished fits neither branch, so no status is
        // written and the card is looked at again in the next pass.
        if (link.boxDataSaveStatus == 2)
            CardStatusFields::SdramOrFlash(writer, info, port, index, 4);
        else if (!link.templateVerified)
            CardStatusFields::SdramOrFlash(writer, info, port, index, 3);
        break;
    case 10:
    case 11:
        // The card is told status 3 and the box is refreshed before the save command goes out, so
        // the box already shows 1 if that command fails. The failure is only traced.
        if (verifiedFinished && m_context.FlashSaveAllowed()) {
            CardStatusFields::SdramOrFlash(writer, info, port, index, 3);
            link.boxDataSaveStatus = 1;
            m_context.Refresh(box, 0x1C3);
            WriteTraceA(kTrace,
                        mirror == 10 ? "0A WRITE_RQX_MIRROR_DATA = [%d] BOX_MT_VERFIY_MATCH = %d CRC = %d"
                                     : "0B WRITE_RQX_MIRROR_DATA = [%d] BOX_MT_VERFIY_MATCH = %d CRC = %d",
                        index, link.templateVerified ? 1 : 0, info.CrcStatus());
            if (!writer.WritedRQXResigerMirrorInfo(port, index, 0, kTemplateSectors, 0x0A))
                WriteTraceA(kTrace, "!WritedRQXResigerMirrorInfo(%d,%d,%d,0,242,0xA)", port,
                            m_context.core.Addressing().portTargetFlag[port != 0 ? 1 : 0], index);
        } else {
            // The box's save status is left as it was here, unlike in the branches that set it to
            // 0.
            CardStatusFields::SdramOrFlash(writer, info, port, index, 2);
        }
        break;
    case 12:
        link.boxDataSaveStatus = verifiedFinished ? 2 : 0;
        // An unverified card gets status 1 along with a save status of 0.
        CardStatusFields::SdramOrFlash(writer, info, port, index, verifiedFinished ? 4 : 1);
        break;
    case 13:
        link.boxDataSaveStatus = verifiedFinished ? 2 : 0;
        if (!verifiedFinished)
            CardStatusFields::SdramOrFlash(writer, info, port, index, 1);
        break;
    default:
        WriteTraceA(kTrace, "DEFAULT = %d, WRITE_RQX_MIRROR_DATA = [%d] BOX_MT_VERFIY_MATCH = %d CRC = %d ", mirror, index,
                    link.templateVerified ? 1 : 0, info.CrcStatus());
        CardStatusFields::SdramOrFlash(writer, info, port, index, 0);
        break;
    }
}

void BoxTemplateVerifier::Rewrite(int port)
{
    // Types are told apart by address, which relies on TypeOf returning the same pointer for boxes
    // of one type. Five queued cards of two types lead to two transfers.
    std::vector<const BoxTypeData*> types;
    for (const Queued& queued : m_queued) {
        const BoxTypeData* type = m_context.TypeOf(*queued.box);
        if (type && std::find(types.begin(), types.end(), type) == types.end())
            types.push_back(type);
    }
    for (const BoxTypeData* type : types)
        RewriteType(port, *type);
}

// Sends the image to the whole port at once and lets the write protection choose who takes it.
// This is why the order counts: protect all, lift the chosen cards, write, protect all again.
void BoxTemplateVerifier::RewriteType(int port, const BoxTypeData& type)
{
    ReceiverRegisterWriter& writer = m_context.core.Writer();
    const std::vector<uint8_t> image = type.TemplateImage();
    // Left before any card's protection, display or status has been changed.
    if (image.empty()) {
        WriteTraceA(kTrace, "box template parts do not fit the template image P%d", port);
        return;
    }
    // Every card of the port protected first; then only the given-up cards of this type lifted.
    if (!writer.EnableSDRAMWritePretect(port, kAllCards, false))
        return;
    // Holds only the cards whose protection was lifted, the ones that can take the image.
    std::vector<Queued> cards;
    for (const Queued& queued : m_queued) {
        if (m_context.TypeOf(*queued.box) != &type)
            continue;
        LogicScreenBoxRecord& box = *queued.box;
        const int index = box.receiverIndex;
        box.link.boxDataSendStatus = 1;
        m_context.Refresh(box, 0x1C3);
        if (queued.displayOn) {
            // The display goes off before the protection is lifted, so the card does not show its
            // content while the template is being replaced.
            writer.WriteReceiverDisplayMode(port, index, false, false);
            WriteTraceA(kTrace, "off screen");
        }
        writer.WriteRQXResigerSDRAMOrFLASHStatus(port, index, 1);
        if (writer.EnableSDRAMWritePretect(port, index, true))
            cards.push_back(queued);
    }
    // Addressed to all cards, but the protected ones keep their contents. With no card lifted,
    // nothing is sent.
    const bool written = !cards.empty() && writer.WriteRQXSDRAMData(port, kAllCards, 0, image.data(), image.size());
    for (const Queued& queued : cards) {
        // For these cards the display returns even when the write failed, whereas status 2 is
        // given only after a complete write; otherwise status 1 from above stands.
        if (queued.displayOn)
            writer.WriteReceiverDisplayMode(port, queued.box->receiverIndex, true, false);
        if (written)
            writer.WriteRQXResigerSDRAMOrFLASHStatus(port, queued.box->receiverIndex, 2);
    }
    // Covers the whole port, so cards lifted above are closed again after a failed write too.
    writer.EnableSDRAMWritePretect(port, kAllCards, false);
}
