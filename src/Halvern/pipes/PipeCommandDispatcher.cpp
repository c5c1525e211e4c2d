#include "Halvern/pipes/PipeCommandDispatcher.h"

#include "common/HalvernPipe.h"
#include "platform/CodePage.h"
#include "platform/WidePath.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

using namespace halvernpipe;

std::wstring CheckedPeerPath(const std::string& ansiPath)
{
    if (ansiPath.empty())
        return {};
    std::error_code error;
    const std::filesystem::path path = platform::PathFromWide(platform::AnsiToWideString(ansiPath));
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
    return !path.empty();
}

std::vector<uint8_t> Reply(std::vector<uint8_t> block, uint32_t code, uint32_t status)
{
    PutU32(block.data(), 0, code);
    PutU32(block.data(), kStatusAt, status);
    return block;
}

}  // namespace

std::vector<PipeDevicePtr> PipeCommandDispatcher::Select(const std::vector<PipeDevicePtr>& devices, bool all,
                                                         const uint8_t* key)
{
    if (all)
        return devices;
    std::vector<PipeDevicePtr> selected;
    for (const PipeDevicePtr& device : devices) {
        const DeviceKey own = device->Key();
        if (std::memcmp(own.data(), key, own.size()) == 0)
            selected.push_back(device);
    }
    return selected;
}

template <typename Operation>
uint32_t PipeCommandDispatcher::OnSelected(const std::vector<PipeDevicePtr>& devices, bool all, const uint8_t* key,
                                           Operation op)
{
    const std::vector<PipeDevicePtr> selected = Select(devices, all, key);
    // Nothing to act on (no controller, or none with the key) is a failure: the
    // client asked for a card that is not there.
    if (selected.empty())
        return kFailed;
    bool ok = true;
    for (const PipeDevicePtr& device : selected)
        ok = op(*device) && ok;
    return ok ? kDone : kFailed;
}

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

std::vector<uint8_t> PipeCommandDispatcher::Command(const std::vector<uint8_t>& request)
{
    if (request.size() != kBlockSize)
        return {};
    switch (GetU32(request.data(), 0)) {
    case PIPE_CMD_SWITCH_DRIVER: return SwitchDriver(request);
    case PIPE_CMD_COUNT_RECEIVER_CARDS: return CountReceiverCards(request);
    case PIPE_CMD_COUNT_FAULTY_BOXES: return CountFaultyBoxes(request);
    case PIPE_CMD_SEND_DRIVER_FILE: return SendDriverFile(request);
    case PIPE_CMD_SET_BRIGHTNESS: return SetBrightness(request);
    case PIPE_CMD_AUTO_POWER: return AutoPower(request);
    case PIPE_CMD_SET_OFFSETS: return SetOffsets(request);
    case PIPE_CMD_QUERY_DRIVER_TEXT: return QueryDriverText(request);
    case PIPE_CMD_SWITCH_DEVICE_DRIVER: return SwitchDeviceDriver(request);
    case PIPE_CMD_BOX_DISPLAY_AND_SN: return BoxDisplay(request);
    case PIPE_CMD_SET_DISCONNECT_LINE: return DisconnectLine(request);
    case PIPE_CMD_FIXED_LUM_ON: FixedBrightnessOn(request); return {};
    case PIPE_CMD_FIXED_LUM_OFF:
        if (m_panel.FixedBrightness())
            m_panel.SetFixedBrightness(false, nullptr);
        return {};
    case PIPE_CMD_TIMER_LUM_ON: m_panel.SetTimedBrightness(true); return {};
    case PIPE_CMD_TIMER_LUM_OFF: m_panel.SetTimedBrightness(false); return {};
    case PIPE_CMD_AUTO_SWITCH_SCREEN_ON: m_panel.SetAutoSwitchScreen(true); return {};
    case PIPE_CMD_AUTO_SWITCH_SCREEN_OFF: m_panel.SetAutoSwitchScreen(false); return {};
    default: return {};
    }
}

PipeCommandDispatcher::Block PipeCommandDispatcher::SwitchDriver(Block block)
{
    std::string ansi;
    if (!LengthPath(block, ansi))
        return {};
    const std::wstring path = CheckedPeerPath(ansi);
    const std::vector<PipeDevicePtr> devices = m_devices.Snapshot();
    if (!devices.empty() && !path.empty())
        devices.front()->SwitchDriver(path, true);
    return {};
}

PipeCommandDispatcher::Block PipeCommandDispatcher::CountReceiverCards(Block block)
{
    const std::vector<PipeDevicePtr> devices = m_devices.Snapshot();
    const size_t listed = std::min(devices.size(), receivercount::kMaxDevices);
    PutU32(block.data(), 0, 4);
    PutU16(block.data(), receivercount::kCountAt, static_cast<uint16_t>(listed));
    for (size_t i = 0; i < listed; ++i) {
        const size_t at = receivercount::kFirstEntryAt + receivercount::kEntrySize * i;
        const DeviceKey key = devices[i]->Key();
        std::memcpy(block.data() + at, key.data(), key.size());
        const std::array<uint16_t, 2> cards = devices[i]->CountReceiverCards().value_or(std::array<uint16_t, 2>{0, 0});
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
    return Reply(std::move(block), 5, faulty.value_or(255));
}

PipeCommandDispatcher::Block PipeCommandDispatcher::SendDriverFile(Block block)
{
    const std::vector<PipeDevicePtr> devices = m_devices.Snapshot();
    if (devices.empty())
        return {};
    std::string ansi;
    const std::wstring path = LengthPath(block, ansi) ? CheckedPeerPath(ansi) : std::wstring();
    // A failed send is a failure, whatever the card operation returned.
    const bool sent = !path.empty() && devices.front()->SendDriverFile(path);
    PutU32(block.data(), 0, 8);
    block[kStatusAt] = static_cast<uint8_t>(sent ? kDone : kFailed);
    return block;
}

PipeCommandDispatcher::Block PipeCommandDispatcher::SetBrightness(Block block)
{
    const std::array<uint16_t, 3> codes = {GetU16(block.data(), brightness::kCodesAt[0]),
                                           GetU16(block.data(), brightness::kCodesAt[1]),
                                           GetU16(block.data(), brightness::kCodesAt[2])};
    const uint32_t status = OnSelected(m_devices.Snapshot(), block[brightness::kAllAt] != 0,
                                       block.data() + brightness::kKeyAt,
                                       [&](IPipeDevice& device) { return device.SetBrightness(codes); });
    return Reply(std::move(block), 24, status);
}

PipeCommandDispatcher::Block PipeCommandDispatcher::AutoPower(Block block)
{
    const uint32_t command = GetU32(block.data(), autopower::kCommandAt);
    const bool all = GetU32(block.data(), autopower::kAllAt) != 0;
    const uint32_t status =
        command > 3 ? kFailed
                    : OnSelected(m_devices.Snapshot(), all, block.data() + autopower::kKeyAt,
                                 [&](IPipeDevice& device) { return device.ApplyAutoPower(command); });
    return Reply(std::move(block), 32, status);
}

PipeCommandDispatcher::Block PipeCommandDispatcher::SetOffsets(Block block)
{
    // The wire carries P0 X, P0 Y, P1 X, P1 Y, row; the devices take the row first.
    const auto at = [&](size_t i) { return static_cast<int16_t>(GetU16(block.data(), offsets::kValuesAt + 2 * i)); };
    const std::array<int16_t, 5> values{at(4), at(0), at(1), at(2), at(3)};
    const uint32_t status = OnSelected(m_devices.Snapshot(), block[offsets::kAllAt] != 0,
                                       block.data() + offsets::kKeyAt,
                                       [&](IPipeDevice& device) { return device.SetOffsets(values); });
    return Reply(std::move(block), 34, status);
}

PipeCommandDispatcher::Block PipeCommandDispatcher::QueryDriverText(Block block)
{
    uint32_t status = kFailed;
    uint8_t linked = block[drivertext::kLinkedAt];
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
    std::memcpy(reply.data() + drivertext::kReplyPayloadAt, block.data() + 4, drivertext::kReplyPayloadSize);
    reply[drivertext::kReplyLinkedAt] = linked;
    return Reply(std::move(reply), 36, status);
}

PipeCommandDispatcher::Block PipeCommandDispatcher::SwitchDeviceDriver(Block block)
{
    std::string ansi;
    const bool terminated = GetTerminated(block.data(), devicedriver::kPathAt, devicedriver::kPathSize, ansi);
    const bool load = block[devicedriver::kFlagAt] != 0;
    // Loading needs a file; managing without a driver file takes no path.
    const std::wstring path = load ? CheckedPeerPath(ansi) : std::wstring();
    uint32_t status = kFailed;
    if (terminated && (!load || !path.empty()))
        status = OnSelected(m_devices.Snapshot(), false, block.data() + devicedriver::kKeyAt,
                            [&](IPipeDevice& device) { return device.SwitchDriver(path, load); });
    return Reply(std::move(block), 38, status);
}

PipeCommandDispatcher::Block PipeCommandDispatcher::BoxDisplay(Block block)
{
    std::string mainList, secondList;
    const bool withMain = GetU32(block.data(), boxdisplay::kFlagMAt) != 0;
    const bool withSecond = GetU32(block.data(), boxdisplay::kFlagSAt) != 0;
    const bool terminated = (!withMain || GetTerminated(block.data(), boxdisplay::kPathMAt, boxdisplay::kPathSize, mainList)) &&
                            (!withSecond || GetTerminated(block.data(), boxdisplay::kPathSAt, boxdisplay::kPathSize, secondList));
    const std::wstring mainPath = withMain ? CheckedPeerPath(mainList) : std::wstring();
    const std::wstring secondPath = withSecond ? CheckedPeerPath(secondList) : std::wstring();
    const uint32_t value = GetU32(block.data(), boxdisplay::kValueAt);
    uint32_t status = kFailed;
    if (terminated)
        status = OnSelected(m_devices.Snapshot(), GetU32(block.data(), boxdisplay::kAllAt) != 0,
                            block.data() + boxdisplay::kKeyAt, [&](IPipeDevice& device) {
                                bool ok = device.SetAllBoxesDisplayFlag(value);
                                // A requested list that is missing fails the command.
                                if (withMain)
                                    ok = !mainPath.empty() && device.ImportBoxSerialNumbers(true, mainPath) && ok;
                                if (withSecond)
                                    ok = !secondPath.empty() && device.ImportBoxSerialNumbers(false, secondPath) && ok;
                                return ok;
                            });
    return Reply(std::move(block), 48, status);
}

PipeCommandDispatcher::Block PipeCommandDispatcher::DisconnectLine(Block block)
{
    const uint8_t value = block[disconnectline::kValueAt];
    const uint32_t status = OnSelected(m_devices.Snapshot(), block[disconnectline::kAllAt] != 0,
                                       block.data() + disconnectline::kKeyAt,
                                       [&](IPipeDevice& device) { return device.SetDisconnectLine(value); });
    return Reply(std::move(block), 50, status);
}

void PipeCommandDispatcher::FixedBrightnessOn(const Block& block)
{
    const std::array<uint16_t, 3> codes = {GetU16(block.data(), fixedlum::kRgbAt[0]), GetU16(block.data(), fixedlum::kRgbAt[1]),
                                           GetU16(block.data(), fixedlum::kRgbAt[2])};
    m_panel.SetFixedBrightness(true, &codes);
    for (const PipeDevicePtr& device : m_devices.Snapshot())
        device->SetBrightness(codes);
}
