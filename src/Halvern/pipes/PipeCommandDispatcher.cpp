/*
 * Turns one fixed-size request block from a pipe into work on the attached controllers or the
 * panel settings, and into the block that goes back. Command checks the size, builds the give-up
 * test and hands the block to Dispatch, whose handlers read fields at fixed offsets and fill in
 * the reply on their own copy. Handlers that pick cards by key or take them all go through
 * OnSelected, which works them one after another, each in its turn. An empty block means no reply;
 * a flag set by the give-up test tells Command whether to abandon the connection too.
 */
#include "Halvern/pipes/PipeCommandDispatcher.h"

#include "common/HalvernPipe.h"
#include "platform/CodePage.h"
#include "platform/WidePath.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>

using namespace halvernpipe;

// The result is the canonical path, with links and dot parts resolved, so the name handed on is
// the one whose type was checked. A relative path is resolved against this process's current
// directory.
std::wstring CheckedPeerPath(const std::string& ansiPath)
{
    if (ansiPath.empty())
        return {};
    std::error_code error;
    const std::filesystem::path path = platform::PathFromWide(platform::AnsiToWideString(ansiPath));
    // The error_code overloads report a missing file through `error`; the plain ones would throw
    // out of the request.
    const std::filesystem::path canonical = std::filesystem::canonical(path, error);
    if (error || !std::filesystem::is_regular_file(canonical, error) || error)
        return {};
    return platform::WideFromPath(canonical);
}

namespace {

// Codes 1 and 7: the length must fit the block.
bool LengthPath(const std::vector<uint8_t>& block, std::string& path)
{
    const size_t length = GetU16(block.data(), driverfile::kLengthAt);
    if (length == 0 || length > driverfile::kMaxPath)
        return false;
    path.assign(reinterpret_cast<const char*>(block.data() + driverfile::kPathAt), length);
    // A terminator inside the counted bytes ends the path there.
    path.resize(std::strlen(path.c_str()));
    // A count of 12 over `C:\a.bin` and four zeros leaves the 8 characters. A zero as the first
    // byte leaves nothing, which counts as no path.
    return !path.empty();
}

// Everything but the code and the status goes back as the client sent it or as the handler left
// it.
std::vector<uint8_t> Reply(std::vector<uint8_t> block, uint32_t code, uint32_t status)
{
    PutU32(block.data(), 0, code);
    PutU32(block.data(), kStatusAt, status);
    return block;
}

// The commands that are answered; the others are carried out whether or not their
// client waits.
bool Replies(uint32_t code)
{
    // Must agree with Dispatch: a code listed here may be given up when its client leaves. One
    // left out, such as PIPE_CMD_SWITCH_DRIVER, waits for its card until its turn comes or the
    // server stops.
    switch (code) {
    case PIPE_CMD_COUNT_RECEIVER_CARDS:
    case PIPE_CMD_COUNT_FAULTY_BOXES:
    case PIPE_CMD_SEND_DRIVER_FILE:
    case PIPE_CMD_SET_BRIGHTNESS:
    case PIPE_CMD_AUTO_POWER:
    case PIPE_CMD_SET_OFFSETS:
    case PIPE_CMD_QUERY_DRIVER_TEXT:
    case PIPE_CMD_SWITCH_DEVICE_DRIVER:
    case PIPE_CMD_BOX_DISPLAY_AND_SN:
    case PIPE_CMD_SET_DISCONNECT_LINE: return true;
    default: return false;
    }
}

}  // namespace

void PipeCommandDispatcher::SetCheckInterval(std::chrono::milliseconds interval)
{
    m_turns.SetCheckInterval(interval);
    m_counts.SetCheckInterval(interval);
}

std::vector<PipeDevicePtr> PipeCommandDispatcher::Select(const std::vector<PipeDevicePtr>& devices, bool all,
                                                         const uint8_t* key)
{
    if (all)
        return devices;
    std::vector<PipeDevicePtr> selected;
    for (const PipeDevicePtr& device : devices) {
        const DeviceKey own = device->Key();
        // The key in the block has no terminator, so exactly the 8 bytes of a DeviceKey are
        // compared, and the caller must point at that many. Controllers that share a key are each
        // selected.
        if (std::memcmp(own.data(), key, own.size()) == 0)
            selected.push_back(device);
    }
    return selected;
}

template <typename Operation>
std::optional<uint32_t> PipeCommandDispatcher::OnSelected(const std::vector<PipeDevicePtr>& devices, bool all,
                                                          const uint8_t* key, const PipeGiveUp& giveUp, Operation op)
{
    const std::vector<PipeDevicePtr> selected = Select(devices, all, key);
    // Nothing to act on (no controller, or none with the key) is a failure: the
    // client asked for a card that is not there.
    if (selected.empty())
        return kFailed;
    bool ok = true;
    for (const PipeDevicePtr& device : selected) {
        // The turn lasts for one pass of the loop, so the request holds no card while it waits for
        // the next.
        const PipeCardTurns::Turn turn = m_turns.Take(device->Key(), giveUp);
        // Cards already worked keep their change; the missing status keeps the caller from
        // reporting a half-done command as done or failed.
        if (!turn)
            return std::nullopt;
        // `op` stands before `ok`, so a failure does not end the loop: with results false, true,
        // true the three cards are all worked and the status is kFailed.
        ok = op(*device) && ok;
    }
    return ok ? kDone : kFailed;
}

// Besides answering, a query has an effect: the first controller in the list becomes the current
// device. The status is kFailed when the list is empty.
std::vector<uint8_t> PipeCommandDispatcher::Status(const std::vector<uint8_t>& request)
{
    if (request.size() < 4 || GetU32(request.data(), 0) != PIPE_CMD_QUERY_DEVICE)
        return {};
    const std::vector<PipeDevicePtr> devices = m_devices.Snapshot();
    std::vector<uint8_t> reply(kStatusReplySize, 0);
    PutU32(reply.data(), 0, kStatusReplyCode);
    PutU32(reply.data(), 4, devices.empty() ? kFailed : kDone);
    if (!devices.empty())
        m_devices.SetCurrentDevice(devices.front());
    return reply;
}

std::vector<uint8_t> PipeCommandDispatcher::Command(const std::vector<uint8_t>& request, const PipeRequestState& state)
{
    // The handlers read at fixed offsets without looking at the size again, so a block even one
    // byte short or long is refused here.
    if (request.size() != kBlockSize)
        return {};
    const uint32_t code = GetU32(request.data(), 0);
    // Asked on other threads too (a shared count asks every request that shares it).
    std::atomic<bool> gaveUp{false};
    const bool replies = Replies(code);
    // The test refers to locals of this call and must not be used after it returns; CountOf takes
    // it off its list of askers before returning.
    const PipeGiveUp giveUp = [&state, &gaveUp, replies, this] {
        // A stopping server ends the wait of any request; the client's leaving and the deadline
        // count just for those with a reply. With the default deadline a wait of 10000 ms goes on
        // and one of 10001 ms ends. A callback that is not set counts as no.
        const bool now = (state.stopping && state.stopping()) ||
                         (replies && ((state.clientGone && state.clientGone()) ||
                                      (state.waited && state.waited() > m_deadline)));
        // Remembered because an empty reply does not say why it is empty: a refused path can give
        // one too, and does not abandon the connection. The flag alone is not enough either, since
        // a shared count may go on for others and still bring this request its answer.
        if (now)
            gaveUp = true;
        return now;
    };
    // Nobody waits for the answer any more: the cards are left alone.
    std::vector<uint8_t> reply = replies && giveUp() ? std::vector<uint8_t>() : Dispatch(code, request, giveUp);
    // A request given up is closed unanswered, so that a client still there learns it at once.
    if (reply.empty() && gaveUp && state.abandon)
        state.abandon();
    return reply;
}

// Most handlers take the block by value, so what they overwrite is a copy and `request` stays as
// it came.
std::vector<uint8_t> PipeCommandDispatcher::Dispatch(uint32_t code, const std::vector<uint8_t>& request,
                                                     const PipeGiveUp& giveUp)
{
    switch (code) {
    case PIPE_CMD_SWITCH_DRIVER: return SwitchDriver(request, giveUp);
    case PIPE_CMD_COUNT_RECEIVER_CARDS: return CountReceiverCards(request, giveUp);
    case PIPE_CMD_COUNT_FAULTY_BOXES: return CountFaultyBoxes(request);
    case PIPE_CMD_SEND_DRIVER_FILE: return SendDriverFile(request, giveUp);
    case PIPE_CMD_SET_BRIGHTNESS: return SetBrightness(request, giveUp);
    case PIPE_CMD_AUTO_POWER: return AutoPower(request, giveUp);
    case PIPE_CMD_SET_OFFSETS: return SetOffsets(request, giveUp);
    case PIPE_CMD_QUERY_DRIVER_TEXT: return QueryDriverText(request);
    case PIPE_CMD_SWITCH_DEVICE_DRIVER: return SwitchDeviceDriver(request, giveUp);
    case PIPE_CMD_BOX_DISPLAY_AND_SN: return BoxDisplay(request, giveUp);
    case PIPE_CMD_SET_DISCONNECT_LINE: return DisconnectLine(request, giveUp);
    case PIPE_CMD_FIXED_LUM_ON: FixedBrightnessOn(request, giveUp); return {};
    case PIPE_CMD_FIXED_LUM_OFF:
    case PIPE_CMD_TIMER_LUM_ON:
    case PIPE_CMD_TIMER_LUM_OFF:
    case PIPE_CMD_AUTO_SWITCH_SCREEN_ON:
    case PIPE_CMD_AUTO_SWITCH_SCREEN_OFF: PanelSwitch(code); return {};
    default: return {};
    }
}

void PipeCommandDispatcher::PanelSwitch(uint32_t code)
{
    // Makes the reading of FixedBrightness and the change after it one step, so that another
    // client's switch cannot fall between them.
    std::lock_guard<std::mutex> lock(m_panelMutex);
    switch (code) {
    case PIPE_CMD_FIXED_LUM_OFF:
        if (m_panel.FixedBrightness())
            m_panel.SetFixedBrightness(false, nullptr);
        break;
    case PIPE_CMD_TIMER_LUM_ON: m_panel.SetTimedBrightness(true); break;
    case PIPE_CMD_TIMER_LUM_OFF: m_panel.SetTimedBrightness(false); break;
    case PIPE_CMD_AUTO_SWITCH_SCREEN_ON: m_panel.SetAutoSwitchScreen(true); break;
    case PIPE_CMD_AUTO_SWITCH_SCREEN_OFF: m_panel.SetAutoSwitchScreen(false); break;
    default: break;
    }
}

// Works the first controller in the list, whatever others are attached. A bad path, an empty list
// and a turn given up all end in the same empty block, and the result of the switch is dropped
// because this command has no reply.
PipeCommandDispatcher::Block PipeCommandDispatcher::SwitchDriver(Block block, const PipeGiveUp& giveUp)
{
    std::string ansi;
    if (!LengthPath(block, ansi))
        return {};
    const std::wstring path = CheckedPeerPath(ansi);
    const std::vector<PipeDevicePtr> devices = m_devices.Snapshot();
    if (!devices.empty() && !path.empty()) {
        const PipeCardTurns::Turn turn = m_turns.Take(devices.front()->Key(), giveUp);
        if (turn)
            devices.front()->SwitchDriver(path, true);
    }
    return {};
}

PipeCommandDispatcher::Block PipeCommandDispatcher::CountReceiverCards(Block block, const PipeGiveUp& giveUp)
{
    const std::vector<PipeDevicePtr> devices = m_devices.Snapshot();
    // The count field gives the number of entries listed, not the number attached: controllers
    // past kMaxDevices are left out.
    const size_t listed = std::min(devices.size(), receivercount::kMaxDevices);
    PutU32(block.data(), 0, 4);
    PutU16(block.data(), receivercount::kCountAt, static_cast<uint16_t>(listed));
    for (size_t i = 0; i < listed; ++i) {
        const size_t at = receivercount::kFirstEntryAt + receivercount::kEntrySize * i;
        const PipeDevicePtr& device = devices[i];
        const DeviceKey key = device->Key();
        // Two layers: the outer optional is empty when the request gave up, the inner one when the
        // controller could not be asked.
        const std::optional<SharedCardCounts::Counts> counts =
            m_counts.CountOf(key, giveUp, [&](const PipeGiveUp& allGaveUp) -> std::optional<SharedCardCounts::Counts> {
                // The turn is taken inside the count, so requests that join it wait for the answer
                // and not for the card. The test is that of the whole group: one client leaving
                // does not end a count that others want.
                const PipeCardTurns::Turn turn = m_turns.Take(key, allGaveUp);
                if (!turn)
                    return std::nullopt;
                // An empty result is wrapped as a present answer here, so the sharers receive it
                // and CountOf does not run the count again.
                return device->CountReceiverCards();
            });
        if (!counts)
            return {};
        // An entry is the 8 key bytes, then the 16-bit card counts of port 0 at 8 and port 1 at
        // 10. A controller that could not be asked is listed with 0 and 0.
        std::memcpy(block.data() + at, key.data(), key.size());
        const std::array<uint16_t, 2> cards = counts->value_or(std::array<uint16_t, 2>{0, 0});
        PutU16(block.data(), at + 8, cards[0]);
        PutU16(block.data(), at + 10, cards[1]);
    }
    return block;
}

PipeCommandDispatcher::Block PipeCommandDispatcher::CountFaultyBoxes(Block block)
{
    const std::vector<PipeDevicePtr> devices = m_devices.Snapshot();
    std::optional<uint32_t> faulty;
    if (!devices.empty())
        faulty = devices.front()->CountFaultyBoxes();
    // 255 stands both for an empty list and for boxes that could not be counted.
    return Reply(std::move(block), 5, faulty.value_or(255));
}

// With no controller the client gets an empty block, while a bad path is answered with kFailed and
// takes no turn.
PipeCommandDispatcher::Block PipeCommandDispatcher::SendDriverFile(Block block, const PipeGiveUp& giveUp)
{
    const std::vector<PipeDevicePtr> devices = m_devices.Snapshot();
    if (devices.empty())
        return {};
    std::string ansi;
    const std::wstring path = LengthPath(block, ansi) ? CheckedPeerPath(ansi) : std::wstring();
    bool sent = false;
    if (!path.empty()) {
        const PipeCardTurns::Turn turn = m_turns.Take(devices.front()->Key(), giveUp);
        if (!turn)
            return {};
        // A failed send is a failure, whatever the card operation returned.
        sent = devices.front()->SendDriverFile(path);
    }
    PutU32(block.data(), 0, 8);
    // One byte is written here, where Reply writes four; the bytes after it go back as they came.
    block[kStatusAt] = static_cast<uint8_t>(sent ? kDone : kFailed);
    return block;
}

PipeCommandDispatcher::Block PipeCommandDispatcher::SetBrightness(Block block, const PipeGiveUp& giveUp)
{
    const std::array<uint16_t, 3> codes = {GetU16(block.data(), brightness::kCodesAt[0]),
                                           GetU16(block.data(), brightness::kCodesAt[1]),
                                           GetU16(block.data(), brightness::kCodesAt[2])};
    // The key pointer leads into `block`, so the block may be moved into Reply once OnSelected has
    // returned, not before. The other handlers with a key keep the same order.
    const std::optional<uint32_t> status =
        OnSelected(m_devices.Snapshot(), block[brightness::kAllAt] != 0, block.data() + brightness::kKeyAt, giveUp,
                   [&](IPipeDevice& device) { return device.SetBrightness(codes); });
    return status ? Reply(std::move(block), 24, *status) : Block();
}

PipeCommandDispatcher::Block PipeCommandDispatcher::AutoPower(Block block, const PipeGiveUp& giveUp)
{
    const uint32_t command = GetU32(block.data(), autopower::kCommandAt);
    const bool all = GetU32(block.data(), autopower::kAllAt) != 0;
    // Commands 0 to 3 reach the cards; a 4 is answered with kFailed and takes no turn.
    const std::optional<uint32_t> status =
        command > 3 ? kFailed
                    : OnSelected(m_devices.Snapshot(), all, block.data() + autopower::kKeyAt, giveUp,
                                 [&](IPipeDevice& device) { return device.ApplyAutoPower(command); });
    return status ? Reply(std::move(block), 32, *status) : Block();
}

PipeCommandDispatcher::Block PipeCommandDispatcher::SetOffsets(Block block, const PipeGiveUp& giveUp)
{
    // The wire carries P0 X, P0 Y, P1 X, P1 Y, row; the devices take the row first.
    const auto at = [&](size_t i) { return static_cast<int16_t>(GetU16(block.data(), offsets::kValuesAt + 2 * i)); };
    // Wire values 10, 20, 30, 40, 5 become {5, 10, 20, 30, 40}. The cast makes them signed, so
    // 0xFFFF is read as -1.
    const std::array<int16_t, 5> values{at(4), at(0), at(1), at(2), at(3)};
    const std::optional<uint32_t> status =
        OnSelected(m_devices.Snapshot(), block[offsets::kAllAt] != 0, block.data() + offsets::kKeyAt, giveUp,
                   [&](IPipeDevice& device) { return device.SetOffsets(values); });
    return status ? Reply(std::move(block), 34, *status) : Block();
}

PipeCommandDispatcher::Block PipeCommandDispatcher::QueryDriverText(Block block)
{
    uint32_t status = kFailed;
    // Starts as the client's own byte, which goes back unchanged with kFailed when no controller
    // has the key.
    uint8_t linked = block[drivertext::kLinkedAt];
    // Should several controllers share the key, the text and link state are those of the last,
    // while one text that is not empty is enough for kDone.
    for (const PipeDevicePtr& device : Select(m_devices.Snapshot(), false, block.data() + drivertext::kKeyAt)) {
        const std::string text = platform::WideToAnsiString(device->DriverText());
        // A text longer than the field is cut, always terminated.
        char* field = reinterpret_cast<char*>(block.data() + drivertext::kTextAt);
        std::snprintf(field, drivertext::kTextSize, "%s", text.c_str());
        linked = device->LinkState() == 1 ? 1 : 0;
        if (!text.empty())
            status = kDone;
    }
    Block reply = block;
    // The reply is laid out differently: the bytes after the code move to kReplyPayloadAt. Copying
    // between two blocks keeps the ranges from overlapping, and the linked byte and status are
    // written afterwards so that the copy cannot cover them.
    std::memcpy(reply.data() + drivertext::kReplyPayloadAt, block.data() + 4, drivertext::kReplyPayloadSize);
    reply[drivertext::kReplyLinkedAt] = linked;
    return Reply(std::move(reply), 36, status);
}

PipeCommandDispatcher::Block PipeCommandDispatcher::SwitchDeviceDriver(Block block, const PipeGiveUp& giveUp)
{
    std::string ansi;
    const bool terminated = GetTerminated(block.data(), devicedriver::kPathAt, devicedriver::kPathSize, ansi);
    const bool load = block[devicedriver::kFlagAt] != 0;
    // Loading needs a file; managing without a driver file takes no path.
    const std::wstring path = load ? CheckedPeerPath(ansi) : std::wstring();
    std::optional<uint32_t> status = kFailed;
    // The terminator is asked for even when nothing is loaded, so a path field without an end
    // fails a command that would not use the path.
    if (terminated && (!load || !path.empty()))
        status = OnSelected(m_devices.Snapshot(), false, block.data() + devicedriver::kKeyAt, giveUp,
                            [&](IPipeDevice& device) { return device.SwitchDriver(path, load); });
    return status ? Reply(std::move(block), 38, *status) : Block();
}

PipeCommandDispatcher::Block PipeCommandDispatcher::BoxDisplay(Block block, const PipeGiveUp& giveUp)
{
    std::string mainList, secondList;
    const bool withMain = GetU32(block.data(), boxdisplay::kFlagMAt) != 0;
    const bool withSecond = GetU32(block.data(), boxdisplay::kFlagSAt) != 0;
    // A list that is not asked for is not checked, so its field may hold anything. One asked for
    // without a terminator fails the command before a card is touched.
    const bool terminated = (!withMain || GetTerminated(block.data(), boxdisplay::kPathMAt, boxdisplay::kPathSize, mainList)) &&
                            (!withSecond || GetTerminated(block.data(), boxdisplay::kPathSAt, boxdisplay::kPathSize, secondList));
    const std::wstring mainPath = withMain ? CheckedPeerPath(mainList) : std::wstring();
    const std::wstring secondPath = withSecond ? CheckedPeerPath(secondList) : std::wstring();
    const uint32_t value = GetU32(block.data(), boxdisplay::kValueAt);
    std::optional<uint32_t> status = kFailed;
    if (terminated)
        status = OnSelected(m_devices.Snapshot(), GetU32(block.data(), boxdisplay::kAllAt) != 0,
                            block.data() + boxdisplay::kKeyAt, giveUp, [&](IPipeDevice& device) {
                                bool ok = device.SetAllBoxesDisplayFlag(value);
                                // A requested list that is missing fails the command.
                                if (withMain)
                                    ok = !mainPath.empty() && device.ImportBoxSerialNumbers(true, mainPath) && ok;
                                // The import stands before `ok`, so a main list that failed does
                                // not keep this one from being read. With the main list missing
                                // and this one good, the flag is set, this list is imported and
                                // the status is still kFailed.
                                if (withSecond)
                                    ok = !secondPath.empty() && device.ImportBoxSerialNumbers(false, secondPath) && ok;
                                return ok;
                            });
    return status ? Reply(std::move(block), 48, *status) : Block();
}

PipeCommandDispatcher::Block PipeCommandDispatcher::DisconnectLine(Block block, const PipeGiveUp& giveUp)
{
    const uint8_t value = block[disconnectline::kValueAt];
    const std::optional<uint32_t> status =
        OnSelected(m_devices.Snapshot(), block[disconnectline::kAllAt] != 0, block.data() + disconnectline::kKeyAt,
                   giveUp, [&](IPipeDevice& device) { return device.SetDisconnectLine(value); });
    // No status means the request gave up; cards set before that keep the new value.
    return status ? Reply(std::move(block), 50, *status) : Block();
}

void PipeCommandDispatcher::FixedBrightnessOn(const Block& block, const PipeGiveUp& giveUp)
{
    const std::array<uint16_t, 3> codes = {GetU16(block.data(), fixedlum::kRgbAt[0]), GetU16(block.data(), fixedlum::kRgbAt[1]),
                                           GetU16(block.data(), fixedlum::kRgbAt[2])};
    {
        // The lock ends before the cards are worked, as a wait for a busy card would hold up the
        // other panel switches.
        std::lock_guard<std::mutex> lock(m_panelMutex);
        m_panel.SetFixedBrightness(true, &codes);
    }
    // The panel setting stays on whatever the cards do. A card that fails or whose turn is given
    // up is passed over, and the loop goes on with the next.
    for (const PipeDevicePtr& device : m_devices.Snapshot()) {
        const PipeCardTurns::Turn turn = m_turns.Take(device->Key(), giveUp);
        if (turn)
            device->SetBrightness(codes);
    }
}
