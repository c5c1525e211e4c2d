#pragma once
// The records the player exchanges with the controller manager: the requests of
// the command pipe (one 1024-byte block each), the 4-byte status query and the
// 556-byte status record it answers, and the driver-file reply. All numbers are
// little-endian; every byte a request does not set is zero.
//
// Replies come from another process and are checked before use: a status record
// shorter than 556 bytes is refused, its device count is clamped to the 16 entries
// it can hold, and a driver path must end inside its 520-byte field.

#include "common/HalvernPipe.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostrelle {

using PipeBlock = std::vector<uint8_t>;  // kBlockSize bytes

inline constexpr uint32_t PIPE_STATUS_QUERY = 22;
inline constexpr size_t kStatusQuerySize = 4;
inline constexpr size_t kDeviceStatusRecordSize = 556;
inline constexpr size_t kDeviceStatusEntrySize = 32;
inline constexpr size_t kMaxStatusDevices = 16;

inline constexpr uint32_t kReplyBrightness = 24;
inline constexpr uint32_t kReplyAutoPower = 32;
inline constexpr uint32_t kReplyDriverFile = 36;

using DeviceId = std::array<uint8_t, 8>;

struct DeviceStatusEntry {
    DeviceId id{};
    uint8_t state = 0;
    std::array<uint16_t, 3> brightness{};  // red, green, blue codes (bytes 10, 12, 14)
    std::array<uint16_t, 5> offsets{};     // bytes 16, 18, 20, 22, 24
    uint8_t display = 0;                   // byte 26: 0 off, 1 on
    uint32_t value = 0;                    // bytes 28-31
    friend bool operator==(const DeviceStatusEntry&, const DeviceStatusEntry&) = default;
};

struct DeviceStatusRecord {
    uint16_t header = 0;
    uint16_t screenCount = 0;
    std::array<DeviceStatusEntry, kMaxStatusDevices> devices{};
    bool connected = false;
    uint16_t deviceCount = 0;  // never above kMaxStatusDevices once decoded
    uint16_t receiversConnected = 0;
    uint16_t receiversInitializing = 0;
    uint16_t receiversDisconnected = 0;
    std::array<uint16_t, 3> dviSignal{};
    uint32_t busy = 0;
    uint32_t fixLumEnabled = 0;
    uint16_t fixLumRed = 0, fixLumGreen = 0, fixLumBlue = 0;
    uint32_t timerLumEnabled = 0;
    uint32_t autoSwitchScreen = 0;

    // Entries past deviceCount carry nothing and are not compared.
    friend bool operator==(const DeviceStatusRecord& a, const DeviceStatusRecord& b);
    bool DviSignal() const { return dviSignal[0] != 0 && dviSignal[1] != 0 && dviSignal[2] != 0; }
    size_t UsedDevices() const { return deviceCount; }
};

// The 4-byte status query.
std::vector<uint8_t> EncodeStatusQuery();
// The record laid out as it travels (for the other side and the tests).
std::vector<uint8_t> EncodeDeviceStatusRecord(const DeviceStatusRecord& record);
// Nothing when `bytes` is shorter than a record; the device count is clamped.
std::optional<DeviceStatusRecord> DecodeDeviceStatusRecord(const std::vector<uint8_t>& bytes);

// Command-pipe requests.
PipeBlock EncodeSetAllBrightness(uint16_t red, uint16_t green, uint16_t blue);        // 23
PipeBlock EncodeAutoPower(const std::array<uint8_t, 16>& parameters);                 // 25, bytes 4-19
PipeBlock EncodeAutoPowerAll(uint32_t displayState);                                  // 25 for all devices
PipeBlock EncodeQueryDriverFile(const DeviceId& id);                                  // 35
PipeBlock EncodeFixedLumOn(uint16_t red, uint16_t green, uint16_t blue);              // 51
PipeBlock EncodeBareCommand(uint32_t code);                                           // 52 to 56

// The reply code and, for the expected reply code, the status (200 done); a reply
// of another code or shorter than a block counts as not done.
bool ReplyDone(const std::vector<uint8_t>& reply, uint32_t expectedCode);

struct DriverFileReply {
    uint32_t status = 0;
    DeviceId id{};
    std::string path;  // 8-bit text of the system code page, without its terminator
    bool ready = false;
};
// Nothing for a short reply, another reply code or a path that is not terminated
// inside its field.
std::optional<DriverFileReply> DecodeDriverFileReply(const std::vector<uint8_t>& reply);
// A path the player may load: absolute, naming an existing regular file whose
// extension is .PDT (any case).
bool IsLoadableDriverPath(const std::wstring& path);

}  // namespace ostrelle
