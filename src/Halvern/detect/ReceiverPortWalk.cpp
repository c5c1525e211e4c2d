/*
 * Runs one pass over the receiving cards of both ports and brings each box record in line with
 * what its card reports. Run collects a port's boxes through PortBoxes, issues the addresses and
 * then takes each box to one of three ends: ResetCard, Disconnect, or CopyInfo followed by the
 * mode's check and a single Refresh. The pass works on pointers into the logic screens' box lists,
 * so a check must not add or remove boxes while it runs. link.connected carries over between
 * passes and lets the connect and disconnect traces appear only on a change.
 */
#include "Halvern/detect/ReceiverPortWalk.h"

#include "Halvern/detect/LinkModeContext.h"
#include "Halvern/link/MCBLinkCore.h"
#include "Halvern/link/TransferStatus.h"
#include "common/SupportHelpers.h"
#include "platform/LedCardFirmware.h"

#include <algorithm>

namespace {

constexpr TracePosition kTrace{__FILE__, __LINE__, TRACE_LEVEL_INFO};

// Mode 0 is tested first, so 0x0A gives 1 and any other non-zero mode, such as 0x0B, gives 2.
uint16_t CardStateOf(uint8_t mode)
{
    if (mode == 0)
        return 0;
    return mode == 0x0A ? 1 : 2;
}

}  // namespace

// Group 0 feeds port 0 and every later group port 1, so groups 1 and 2 end up in one list. The
// pointers stay good only as long as the screens' box lists are not resized.
std::vector<LogicScreenBoxRecord*> ReceiverPortWalk::PortBoxes(LinkModeContext& context, int port)
{
    std::vector<LogicScreenBoxRecord*> boxes;
    auto& groups = context.core.LogicScreenGroups();
    for (size_t g = 0; g < groups.size(); ++g) {
        if ((g == 0 ? 0 : 1) != port)
            continue;
        for (const auto& screen : groups[g].screens)
            for (LogicScreenBoxRecord& box : screen->boxes)
                boxes.push_back(&box);
    }
    // A stable sort keeps boxes with the same receiver index in group, screen and box order, so
    // the order does not change from pass to pass.
    std::stable_sort(boxes.begin(), boxes.end(), [](const LogicScreenBoxRecord* a, const LogicScreenBoxRecord* b) {
        return a->receiverIndex < b->receiverIndex;
    });
    return boxes;
}

// The port's first group that has screens decides; a port without screens counts as screen view.
bool ReceiverPortWalk::InScreenView(LinkModeContext& context, int port)
{
    const auto& groups = context.core.LogicScreenGroups();
    for (size_t g = 0; g < groups.size(); ++g)
        if ((g == 0 ? 0 : 1) == port && !groups[g].screens.empty())
            return groups[g].screens.front()->kind != 1;
    return true;
}

bool ReceiverPortWalk::IssueAddresses(LinkModeContext& context, int port)
{
    uint32_t status = 0;
    if (context.core.Writer().SendPortBroadcastCommand(port, status))
        return true;
    // A send reported as failed still counts as taken when the status shows no USB failure, has
    // the done bit and has a non-zero low nibble; all three must hold.
    if ((status & kTransferUsbFailed) == 0 && (status & kTransferDone) != 0 && (status & 0xF) != 0)
        return true;
    WriteTraceA(kTrace, "TQX ISSUE RQX ADDRESS FAILED INFO[%d,%d]", port,
                context.core.Addressing().portTargetFlag[port != 0 ? 1 : 0]);
    return false;
}

void ReceiverPortWalk::ResetCard(LinkModeContext& context, LogicScreenBoxRecord& box)
{
    box.ResetCardStatus();
    box.link.ResetCard();
    context.Refresh(box, LinkModeContext::kWholeRow);
}

// The trace has to come before ResetCard, which sets connected back to 0. A card that stays away
// is therefore traced once and not on every pass.
void ReceiverPortWalk::Disconnect(int port, LogicScreenBoxRecord& box)
{
    if (box.link.connected == 1)
        WriteTraceW(kTrace, L"P%d口 RQX[%d] ===> 断开", port, box.receiverIndex);
    ResetCard(m_context, box);
}

// Copies field by field so that a column's bit is set only when its value differs from the record;
// gamma is copied without a comparison because the base mask stands for its columns.
uint32_t ReceiverPortWalk::CopyInfo(const ReceiverCardInfo& info, LogicScreenBoxRecord& box, uint32_t baseMask)
{
    // The columns of the gamma codes, the brightness, the connection, the dew
    // forecast, the first contact state and the box data are in the base mask; each
    // other copy that changed adds the bit of its own column.
    uint32_t mask = baseMask;
    LogicScreenBoxRecord::CardStatus& status = box.status;
    // The raw indexes are register distances from the start of the register page plus a fixed byte
    // offset; for gamma the distance is 0, so its values are raw[1] to raw[3].
    const size_t gammaAt = ledcard::kRegisterPage - ledcard::kRegisterPage + 1;
    const size_t brightnessAt = ledcard::kRegisterBrightness - ledcard::kRegisterPage + 1;
    const size_t correctionAt = ledcard::kRegisterBpv - ledcard::kRegisterPage + 3;
    for (size_t i = 0; i < 3; ++i) {
        status.gamma[i] = info.raw[gammaAt + i];
        const uint16_t brightness = info.raw[brightnessAt + i];
        if (status.brightness[i] != brightness) {
            status.brightness[i] = brightness;
            if (i == 2)
                mask |= 0x200;
        }
    }
    // Dew forecast, contact states 0-3, fan sensors 0-1, temperature sensors 0-1:
    // grid columns 22-30, mask bits 7-15.
    uint16_t* const environment[kEnvironmentValues] = {&status.scanValue, &status.ones[0],   &status.ones[1],
                                                       &status.ones[2],   &status.ones[3],   &status.refresh[0],
                                                       &status.refresh[1], &status.grey[0], &status.grey[1]};
    // The pointer order above must match both the byte order in the information block and the
    // column order: i = 0 gives bit 7 (0x80), i = 8 gives bit 15 (0x8000).
    for (int i = 0; i < kEnvironmentValues; ++i) {
        const uint16_t value = info.raw[static_cast<size_t>(ledcard::kInfoEnvironment + i)];
        if (*environment[i] != value) {
            *environment[i] = value;
            mask |= 1u << (7 + i);
        }
    }
    // The by-pixel correction register is the box's correction switch (10: on).
    if (status.verifyState != info.raw[correctionAt]) {
        status.verifyState = info.raw[correctionAt];
        mask |= 0x40000;
    }
    status.mode = info.Mode();
    if (status.receiverTypeName != info.entry.name) {
        status.receiverTypeName = info.entry.name;
        mask |= 0x80000;
    }
    status.linkState = 1;
    box.link.cardState = CardStateOf(info.Mode());
    box.link.cardMode = info.OperatingMode();
    // Set last and for every card copied; a caller that wants to notice a new connection has to
    // look at the flag before calling CopyInfo.
    box.link.connected = 1;
    return mask;
}

void ReceiverPortWalk::Run(const CardCheck& check, const PortEnd& portEnd)
{
    MCBLinkCore& core = m_context.core;
    for (int port = 0; port < kPorts; ++port) {
        const std::vector<LogicScreenBoxRecord*> boxes = PortBoxes(m_context, port);
        if (boxes.empty())
            continue;
        // Without issued addresses no card is read: the records keep their last values and portEnd
        // is not called for this port.
        if (!IssueAddresses(m_context, port))
            continue;
        // Starts at 1, so the first failed read makes it 2 and the second 3, which passes the
        // limit below. A good read does not set it back: failures count over the whole port, not
        // in a row.
        int failures = 1;
        bool stopped = false;
        for (LogicScreenBoxRecord* box : boxes) {
            // The remaining boxes keep their state when the link is busy, and portEnd learns of
            // the early end through stopped.
            if (core.BusyFlag()) {
                stopped = true;
                break;
            }
            if (failures > 2) {
                ResetCard(m_context, *box);  // a broken chain costs no further time-outs
                continue;
            }
            ReceiverCardInfo info;
            uint32_t status = 0;
            if (!core.Reader().ReadReceiverCardInfo(info, port, box->receiverIndex, status, core.ReceiverTypes()) ||
                !info.valid) {
                ++failures;
                // A card that no longer answers is gone as surely as one that says so.
                Disconnect(port, *box);
                continue;
            }
            // The card information was read, so this does not count towards the port's cut-off.
            if ((info.StatusFlags() & ledcard::kStatusCardLost) != 0) {
                Disconnect(port, *box);
                continue;
            }
            if (box->link.connected == 0)
                WriteTraceW(kTrace, L"P%d口 RQX[%d] ===> 连接", port, box->receiverIndex);
            uint32_t mask = CopyInfo(info, *box, m_connectedMask);
            // The check runs after the copy and so sees the box with this pass's values; its bits
            // join the same mask, and the row is refreshed once.
            if (check)
                mask |= check(port, *box, info);
            m_context.Refresh(*box, static_cast<int32_t>(mask));
        }
        if (portEnd)
            portEnd(port, stopped);
    }
}
