#include "Ostrelle/controller_manager/ControllerPipeRecords.h"

#include <QFileInfo>
#include <QString>

#include <algorithm>

namespace ostrelle {

using halvernpipe::GetU16;
using halvernpipe::GetU32;
using halvernpipe::PutU16;
using halvernpipe::PutU32;

namespace {

constexpr size_t kDevicesAt = 4;
constexpr size_t kConnectedAt = 516;
constexpr size_t kDeviceCountAt = 518;
constexpr size_t kReceiversConnectedAt = 520;
constexpr size_t kReceiversInitializingAt = 522;
constexpr size_t kReceiversDisconnectedAt = 524;
constexpr size_t kDviAt = 526;
constexpr size_t kBusyAt = 532;
constexpr size_t kFixLumEnabledAt = 536;
constexpr size_t kFixLumRgbAt = 540;
constexpr size_t kTimerLumAt = 548;
constexpr size_t kAutoSwitchAt = 552;

// Inside an entry.
constexpr size_t kEntryStateAt = 8;
constexpr size_t kEntryBrightnessAt = 10;
constexpr size_t kEntryOffsetsAt = 16;
constexpr size_t kEntryDisplayAt = 26;
constexpr size_t kEntryValueAt = 28;

// The driver-file reply: status at 4, the device id at 8, the path at 16, the ready flag at 536.
constexpr size_t kDriverIdAt = 8;
constexpr size_t kDriverPathAt = 16;
constexpr size_t kDriverPathSize = 520;
constexpr size_t kDriverReadyAt = 536;

PipeBlock NewBlock(uint32_t code)
{
    PipeBlock block(halvernpipe::kBlockSize, 0);
    PutU32(block.data(), 0, code);
    return block;
}

void EncodeEntry(const DeviceStatusEntry& entry, uint8_t* at)
{
    std::copy(entry.id.begin(), entry.id.end(), at);
    at[kEntryStateAt] = entry.state;
    for (size_t i = 0; i < 3; ++i)
        PutU16(at, kEntryBrightnessAt + 2 * i, entry.brightness[i]);
    for (size_t i = 0; i < 5; ++i)
        PutU16(at, kEntryOffsetsAt + 2 * i, entry.offsets[i]);
    at[kEntryDisplayAt] = entry.display;
    PutU32(at, kEntryValueAt, entry.value);
}

DeviceStatusEntry DecodeEntry(const uint8_t* at)
{
    DeviceStatusEntry entry;
    std::copy(at, at + 8, entry.id.begin());
    entry.state = at[kEntryStateAt];
    for (size_t i = 0; i < 3; ++i)
        entry.brightness[i] = GetU16(at, kEntryBrightnessAt + 2 * i);
    for (size_t i = 0; i < 5; ++i)
        entry.offsets[i] = GetU16(at, kEntryOffsetsAt + 2 * i);
    entry.display = at[kEntryDisplayAt];
    entry.value = GetU32(at, kEntryValueAt);
    return entry;
}

}  // namespace

bool operator==(const DeviceStatusRecord& a, const DeviceStatusRecord& b)
{
    if (a.header != b.header || a.screenCount != b.screenCount || a.connected != b.connected ||
        a.deviceCount != b.deviceCount || a.receiversConnected != b.receiversConnected ||
        a.receiversInitializing != b.receiversInitializing || a.receiversDisconnected != b.receiversDisconnected ||
        a.dviSignal != b.dviSignal || a.busy != b.busy || a.fixLumEnabled != b.fixLumEnabled ||
        a.fixLumRed != b.fixLumRed || a.fixLumGreen != b.fixLumGreen || a.fixLumBlue != b.fixLumBlue ||
        a.timerLumEnabled != b.timerLumEnabled || a.autoSwitchScreen != b.autoSwitchScreen)
        return false;
    const size_t used = std::min<size_t>(a.deviceCount, kMaxStatusDevices);
    return std::equal(a.devices.begin(), a.devices.begin() + static_cast<std::ptrdiff_t>(used), b.devices.begin());
}

std::vector<uint8_t> EncodeStatusQuery()
{
    std::vector<uint8_t> bytes(kStatusQuerySize, 0);
    PutU32(bytes.data(), 0, PIPE_STATUS_QUERY);
    return bytes;
}

std::vector<uint8_t> EncodeDeviceStatusRecord(const DeviceStatusRecord& record)
{
    std::vector<uint8_t> bytes(kDeviceStatusRecordSize, 0);
    uint8_t* b = bytes.data();
    PutU16(b, 0, record.header);
    PutU16(b, 2, record.screenCount);
    for (size_t i = 0; i < kMaxStatusDevices; ++i)
        EncodeEntry(record.devices[i], b + kDevicesAt + i * kDeviceStatusEntrySize);
    b[kConnectedAt] = record.connected ? 1 : 0;
    PutU16(b, kDeviceCountAt, record.deviceCount);
    PutU16(b, kReceiversConnectedAt, record.receiversConnected);
    PutU16(b, kReceiversInitializingAt, record.receiversInitializing);
    PutU16(b, kReceiversDisconnectedAt, record.receiversDisconnected);
    for (size_t i = 0; i < 3; ++i)
        PutU16(b, kDviAt + 2 * i, record.dviSignal[i]);
    PutU32(b, kBusyAt, record.busy);
    PutU32(b, kFixLumEnabledAt, record.fixLumEnabled);
    PutU16(b, kFixLumRgbAt, record.fixLumRed);
    PutU16(b, kFixLumRgbAt + 2, record.fixLumGreen);
    PutU16(b, kFixLumRgbAt + 4, record.fixLumBlue);
    PutU32(b, kTimerLumAt, record.timerLumEnabled);
    PutU32(b, kAutoSwitchAt, record.autoSwitchScreen);
    return bytes;
}

std::optional<DeviceStatusRecord> DecodeDeviceStatusRecord(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() < kDeviceStatusRecordSize)
        return std::nullopt;
    const uint8_t* b = bytes.data();
    DeviceStatusRecord record;
    record.header = GetU16(b, 0);
    record.screenCount = GetU16(b, 2);
    for (size_t i = 0; i < kMaxStatusDevices; ++i)
        record.devices[i] = DecodeEntry(b + kDevicesAt + i * kDeviceStatusEntrySize);
    record.connected = b[kConnectedAt] != 0;
    record.deviceCount = std::min<uint16_t>(GetU16(b, kDeviceCountAt), kMaxStatusDevices);
    record.receiversConnected = GetU16(b, kReceiversConnectedAt);
    record.receiversInitializing = GetU16(b, kReceiversInitializingAt);
    record.receiversDisconnected = GetU16(b, kReceiversDisconnectedAt);
    for (size_t i = 0; i < 3; ++i)
        record.dviSignal[i] = GetU16(b, kDviAt + 2 * i);
    record.busy = GetU32(b, kBusyAt);
    record.fixLumEnabled = GetU32(b, kFixLumEnabledAt);
    record.fixLumRed = GetU16(b, kFixLumRgbAt);
    record.fixLumGreen = GetU16(b, kFixLumRgbAt + 2);
    record.fixLumBlue = GetU16(b, kFixLumRgbAt + 4);
    record.timerLumEnabled = GetU32(b, kTimerLumAt);
    record.autoSwitchScreen = GetU32(b, kAutoSwitchAt);
    return record;
}

PipeBlock EncodeSetAllBrightness(uint16_t red, uint16_t green, uint16_t blue)
{
    PipeBlock block = NewBlock(halvernpipe::PIPE_CMD_SET_BRIGHTNESS);
    block[halvernpipe::brightness::kAllAt] = 1;
    PutU16(block.data(), halvernpipe::brightness::kCodesAt[0], red);
    PutU16(block.data(), halvernpipe::brightness::kCodesAt[1], green);
    PutU16(block.data(), halvernpipe::brightness::kCodesAt[2], blue);
    return block;
}

PipeBlock EncodeAutoPower(const std::array<uint8_t, 16>& parameters)
{
    PipeBlock block = NewBlock(halvernpipe::PIPE_CMD_AUTO_POWER);
    std::copy(parameters.begin(), parameters.end(), block.begin() + 4);
    return block;
}

PipeBlock EncodeAutoPowerAll(uint32_t displayState)
{
    PipeBlock block = NewBlock(halvernpipe::PIPE_CMD_AUTO_POWER);
    PutU32(block.data(), halvernpipe::autopower::kCommandAt, displayState);
    PutU32(block.data(), halvernpipe::autopower::kAllAt, 1);
    return block;
}

PipeBlock EncodeQueryDriverFile(const DeviceId& id)
{
    PipeBlock block = NewBlock(halvernpipe::PIPE_CMD_QUERY_DRIVER_TEXT);
    std::copy(id.begin(), id.end(), block.begin() + halvernpipe::drivertext::kKeyAt);
    return block;
}

PipeBlock EncodeFixedLumOn(uint16_t red, uint16_t green, uint16_t blue)
{
    PipeBlock block = NewBlock(halvernpipe::PIPE_CMD_FIXED_LUM_ON);
    PutU16(block.data(), halvernpipe::fixedlum::kRgbAt[0], red);
    PutU16(block.data(), halvernpipe::fixedlum::kRgbAt[1], green);
    PutU16(block.data(), halvernpipe::fixedlum::kRgbAt[2], blue);
    return block;
}

PipeBlock EncodeBareCommand(uint32_t code)
{
    return NewBlock(code);
}

bool ReplyDone(const std::vector<uint8_t>& reply, uint32_t expectedCode)
{
    return reply.size() >= halvernpipe::kBlockSize && GetU32(reply.data(), 0) == expectedCode &&
           GetU32(reply.data(), halvernpipe::kStatusAt) == halvernpipe::kDone;
}

std::optional<DriverFileReply> DecodeDriverFileReply(const std::vector<uint8_t>& reply)
{
    if (reply.size() < halvernpipe::kBlockSize || GetU32(reply.data(), 0) != kReplyDriverFile)
        return std::nullopt;
    DriverFileReply decoded;
    decoded.status = GetU32(reply.data(), halvernpipe::kStatusAt);
    std::copy(reply.begin() + kDriverIdAt, reply.begin() + kDriverIdAt + 8, decoded.id.begin());
    if (!halvernpipe::GetTerminated(reply.data(), kDriverPathAt, kDriverPathSize, decoded.path))
        return std::nullopt;
    decoded.ready = reply[kDriverReadyAt] != 0;
    return decoded;
}

bool IsLoadableDriverPath(const std::wstring& path)
{
    const QFileInfo info(QString::fromStdWString(path));
    return info.isAbsolute() && info.isFile() && info.suffix().compare(QLatin1String("PDT"), Qt::CaseInsensitive) == 0;
}

}  // namespace ostrelle
