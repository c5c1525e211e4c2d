/*
 * Sends a correction image built from four colour values to the receiving cards of each port. For
 * a port, RunPort reads every card's information until too many reads fail, has BuildImage write
 * an image file for the cards that need one, and then lets WriteImage send the image of one chosen
 * box. The chosen box is kept in m_listA or m_listB, which are valid for one port run only.
 * Progress and errors are left in the shared context and in the box records.
 */
#include "Halvern/carddata/PixelColorCorrection.h"

#include "Halvern/carddata/CorrectionImage.h"
#include "Halvern/carddata/VerifyDataUpload.h"
#include "Halvern/detect/LinkModeContext.h"
#include "Halvern/detect/ReceiverPortWalk.h"
#include "Halvern/link/MCBLinkCore.h"
#include "Halvern/link/StoppingScope.h"
#include "Halvern/link/TransferStatus.h"
#include "common/SupportHelpers.h"
#include "platform/LedCardFirmware.h"

#include <mutex>
#include <vector>

namespace {

constexpr TracePosition kTrace{__FILE__, __LINE__, TRACE_LEVEL_INFO};
constexpr TracePosition kWideTrace{__FILE__, __LINE__, TRACE_LEVEL_EXCEPTION};
constexpr int kAllCards = ledcard::kReceiverIndexAll;

}  // namespace

bool PixelColorCorrection::ApplyPixelColorCorrection(bool enable, uint8_t bg, uint8_t gb, uint8_t gr, uint8_t rg)
{
    MCBLinkCore& core = m_context.core;
    // Created before the lock, so it is in effect while this thread waits for the device, and it
    // ends only after the lock is released.
    StoppingScope stopping(core.BusyFlag());
    std::lock_guard<std::recursive_mutex> lock(core.DeviceLock());
    m_context.pixelColorCorrect = enable;
    m_context.pixelCorrectValues = {bg, gb, gr, rg};
    bool reached = true;
    // RunPort stands first in the expression so that a failed port does not keep the next one from
    // being served.
    for (int port = 0; port < ReceiverPortWalk::kPorts; ++port)
        reached = RunPort(port) && reached;
    return reached;
}

bool PixelColorCorrection::RunPort(int port)
{
    MCBLinkCore& core = m_context.core;
    const std::vector<LogicScreenBoxRecord*> boxes = ReceiverPortWalk::PortBoxes(m_context, port);
    if (boxes.empty())
        return true;
    if (!ReceiverPortWalk::IssueAddresses(m_context, port))
        return false;
    bool reached = true;
    // Cleared for each port, or a box of the previous port would be taken as this port's image
    // source.
    m_listA = nullptr;
    m_listB = nullptr;
    // Starts at 1 and rises with each failed read, consecutive or not. After two failures it is 3,
    // and the remaining boxes are reset without being polled, which spares the wait for each of
    // them.
    int readCounter = 1;
    bool finished = false;
    // The screens' kinds, looked up per box.
    auto portKind = [&](const LogicScreenBoxRecord* box) {
        for (const auto& group : core.LogicScreenGroups())
            for (const auto& screen : group.screens)
                for (const LogicScreenBoxRecord& b : screen->boxes)
                    if (&b == box)
                        return screen->kind == 1;
        return false;
    };
    for (LogicScreenBoxRecord* box : boxes) {
        if (readCounter > 2) {
            ReceiverPortWalk::ResetCard(m_context, *box);
            reached = false;
            continue;
        }
        ReceiverCardInfo info;
        uint32_t status = 0;
        if (!core.Reader().ReadReceiverCardInfo(info, port, box->receiverIndex, status, core.ReceiverTypes()) ||
            !info.valid) {
            ++readCounter;
            reached = false;
            if (box->link.connected == 1)
                WriteTraceW(kTrace, L"P%d口 RQX[%d] ===> 断开", port, box->receiverIndex);
            ReceiverPortWalk::ResetCard(m_context, *box);
            continue;
        }
        if (box->link.connected == 0)
            WriteTraceW(kTrace, L"P%d口 RQX[%d] ===> 连接", port, box->receiverIndex);
        const uint32_t mask = ReceiverPortWalk::CopyInfo(info, *box, ReceiverPortWalk::kConnectedMask);
        // Once a box with card state 2 was met, later boxes still have their information copied
        // and shown, but no image is built for them.
        if (finished) {
            m_context.Refresh(*box, static_cast<int32_t>(mask));
            continue;
        }
        if (box->link.cardState == 2) {
            finished = true;
            m_context.Refresh(*box, static_cast<int32_t>(mask));
            continue;
        }
        if ((info.CrcStatus() & ledcard::kCrcStatusFinished) != ledcard::kCrcStatusFinished)
            WriteTraceW(kWideTrace, L"CRC unfinished RQX[%d]", box->receiverIndex);
        if (box->link.cardState == 1) {
            m_context.Refresh(*box, static_cast<int32_t>(mask));
            continue;
        }
        if (!BuildImage(*box, info, portKind(box))) {
            reached = false;
            m_context.Refresh(*box, static_cast<int32_t>(mask));
            continue;
        }
        // 0x14 is 4 and 16 together, the two refresh bits that WriteImage uses singly for the
        // first and the second correction marker, both of which BuildImage has just set.
        m_context.Refresh(*box, static_cast<int32_t>(mask | 0x14));
    }
    // At most one of the two pointers is set, because each is assigned only while both are null. A
    // port without a candidate sends nothing and keeps its result.
    if (LogicScreenBoxRecord* box = m_listB ? m_listB : m_listA)
        reached = WriteImage(port, *box) && reached;
    return reached;
}

// Leaves verifyState at 0 on success and at a failure code otherwise. The block CRCs are cleared
// first, so a failed build leaves none from an earlier image.
bool PixelColorCorrection::BuildImage(LogicScreenBoxRecord& box, const ReceiverCardInfo& info, bool portKind)
{
    ReceiverLinkState& link = box.link;
    link.verifyBlockCrcs.clear();
    const uint32_t before = m_context.verifyState;
    m_context.verifyState = 0;
    const BoxTypeData* type = m_context.TypeOf(box);
    const size_t size = type ? type->verifyDataSize : 0;
    // The image is built with the size the cards take, so the file written is the one sent.
    if (!CorrectionImage::SizeValid(size)) {
        // An earlier state of 13 to 15 survives an unusable size; all others become 0x10. A
        // previous 14 stays 14, while a previous 3 turns into 0x10.
        m_context.verifyState = before >= 13 && before <= 15 ? before : 0x10;
        return false;
    }
    const std::vector<uint8_t> image = CorrectionImage::Build(size, m_context.pixelCorrectValues);
    std::wstring path;
    switch (CorrectionImage::WriteFile(m_context.verifyFolder, image, link.verifyFile, path)) {
    case CorrectionImage::FileResult::NoName:
        m_context.verifyState = 0x11;
        return false;
    case CorrectionImage::FileResult::CreateFailed:
        m_context.verifyState = 0x12;
        return false;
    case CorrectionImage::FileResult::Written:
        break;
    }
    link.verifyFile = path;
    link.verifyBlockCrcs = CorrectionImage::TrailerBlockCrcs(image);
    if ((info.raw[ledcard::kInfoVerifyFlags] & ledcard::kVerifyFlagMatch) != 0)
        link.lastWriteTick = m_context.TickMs();
    // The first suitable box of the port becomes the image source. A box on a screen of kind 1
    // qualifies only when its verify mode byte reads 0x0A; other boxes qualify at once.
    if (!portKind) {
        if (!m_listA && !m_listB)
            m_listB = &box;
    } else {
        WriteTraceW(kWideTrace, L"crc value is different whith local crc value  ！！！ RQX[%d]", box.receiverIndex);
        if (!m_listA && !m_listB && info.raw[ledcard::kInfoVerifyMode] == 0x0A)
            m_listA = &box;
    }
    link.correctionMarkers = {1, 1};
    return true;
}

// Uses the file and CRCs of the chosen box for every target, so BuildImage must have succeeded for
// that box before.
bool PixelColorCorrection::WriteImage(int port, LogicScreenBoxRecord& box)
{
    ReceiverRegisterWriter& writer = m_context.core.Writer();
    const BoxTypeData* type = m_context.TypeOf(box);
    if (!type)
        return false;
    if (box.link.correctionMarkers[0] != 1) {
        box.link.correctionMarkers[0] = 1;
        m_context.Refresh(box, 4);
    }
    // One write to every card of the port when they all take images of this size;
    // on a port that mixes sizes each card of this size gets it on its own, so that
    // no card takes data of another size.
    std::vector<int> targets;
    bool mixed = false;
    for (LogicScreenBoxRecord* other : ReceiverPortWalk::PortBoxes(m_context, port)) {
        const BoxTypeData* otherType = m_context.TypeOf(*other);
        if (otherType && otherType->verifyDataSize == type->verifyDataSize)
            targets.push_back(other->receiverIndex);
        else
            mixed = true;
    }
    // Three cards of one size get a single write to all. If one of them has another size or no
    // known type, the other two are addressed singly.
    if (!mixed)
        targets.assign(1, kAllCards);
    // These answer different questions: sent tells whether at least one card got the data,
    // everyTarget whether each step worked for each target. The first decides about going on, the
    // second is the result.
    bool sent = false;
    bool everyTarget = true;
    for (int index : targets) {
        const bool status = writer.WriteRQXResigerSDRAMOrFLASHVerifyStatus(port, index, 1);
        const bool one = VerifyDataUpload::Send(m_context.core, port, index, box.link.verifyFile,
                                                type->verifyDataSize,
                                                box.link.verifyBlockCrcs) == VerifyDataUpload::Result::Sent;
        sent = one || sent;
        everyTarget = status && one && everyTarget;
    }
    if (!sent)
        return false;
    box.link.lastWriteTick = m_context.TickMs();
    // Without the auto-save setting the work ends here and the mirror command below is not issued.
    if (!m_context.state.autoSaveData)
        return everyTarget;
    box.link.correctionMarkers[1] = 1;
    m_context.Refresh(box, 16);
    for (int index : targets) {
        // The calls stand before everyTarget so that an earlier failure does not skip them. Mode
        // 0x0A equals the kStoreMode that GammaVerifiedUpdate passes to the same mirror call.
        everyTarget = writer.WriteRQXResigerSDRAMOrFLASHVerifyStatus(port, index, 3) && everyTarget;
        everyTarget = writer.WritedRQXResigerMirrorInfo(port, index, kMirrorFirstSector, kMirrorSectors, 0x0A) &&
                      everyTarget;
    }
    return everyTarget;
}
