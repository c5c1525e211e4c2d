#pragma once
// The request and reply layouts of the controller manager's local pipes: the
// status and command pipes of the controller plug-in, for the server and its
// clients (the player, the design tool), and the device status pipe of its main
// window, which the player's monitor polls. All numbers are little-endian.
//
// Status pipe: a request is a 32-bit code, which the server waits for; what else
// the client has already sent behind it belongs to the request and is not read,
// up to 12 bytes in all for the first request of a connection and 8 for the
// others (the project's clients send 8). Code 9 is answered with 8 bytes
// {16, 200} when a controller is attached, else {16, 100}; any other code gets no
// answer.
//
// Command pipe: a request is one 1024-byte block, the code in bytes 0-3. A reply is
// again a whole block: the request with the reply code in bytes 0-3 and the reply
// fields written over it. A request whose lengths or paths do not fit the block
// (see the offsets below) is refused: commands with a reply answer failure, the
// others do nothing.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace halvernpipe {

inline constexpr size_t kBlockSize = 1024;
inline constexpr size_t kStatusRequestSize = 8;  // as the project's clients send it
inline constexpr size_t kStatusRequestWord = 4;
inline constexpr size_t kStatusFirstRequestLimit = 12;
inline constexpr size_t kStatusRequestLimit = 8;
inline constexpr size_t kStatusReplySize = 8;

inline constexpr uint32_t kDone = 200;
inline constexpr uint32_t kFailed = 100;

// Status pipe.
inline constexpr uint32_t PIPE_CMD_QUERY_DEVICE = 9;
inline constexpr uint32_t kStatusReplyCode = 16;

// Command pipe: request code, and the reply code where there is one.
inline constexpr uint32_t PIPE_CMD_SWITCH_DRIVER = 1;
inline constexpr uint32_t PIPE_CMD_COUNT_RECEIVER_CARDS = 2;  // reply 4
inline constexpr uint32_t PIPE_CMD_COUNT_FAULTY_BOXES = 3;    // reply 5
inline constexpr uint32_t PIPE_CMD_SEND_DRIVER_FILE = 7;      // reply 8
inline constexpr uint32_t PIPE_CMD_SET_BRIGHTNESS = 23;       // reply 24
inline constexpr uint32_t PIPE_CMD_AUTO_POWER = 25;           // reply 32
inline constexpr uint32_t PIPE_CMD_SET_OFFSETS = 33;          // reply 34
inline constexpr uint32_t PIPE_CMD_QUERY_DRIVER_TEXT = 35;    // reply 36
inline constexpr uint32_t PIPE_CMD_SWITCH_DEVICE_DRIVER = 37; // reply 38
inline constexpr uint32_t PIPE_CMD_BOX_DISPLAY_AND_SN = 41;   // reply 48
inline constexpr uint32_t PIPE_CMD_SET_DISCONNECT_LINE = 49;  // reply 50
inline constexpr uint32_t PIPE_CMD_FIXED_LUM_ON = 51;
inline constexpr uint32_t PIPE_CMD_FIXED_LUM_OFF = 52;
inline constexpr uint32_t PIPE_CMD_TIMER_LUM_ON = 53;
inline constexpr uint32_t PIPE_CMD_TIMER_LUM_OFF = 54;
inline constexpr uint32_t PIPE_CMD_AUTO_SWITCH_SCREEN_ON = 55;
inline constexpr uint32_t PIPE_CMD_AUTO_SWITCH_SCREEN_OFF = 56;

// Reply status word (or byte for code 7) position.
inline constexpr size_t kStatusAt = 4;

// Codes 1 and 7: u16 length at 4, that many bytes of an ANSI path from 6.
namespace driverfile {
inline constexpr size_t kLengthAt = 4;
inline constexpr size_t kPathAt = 6;
inline constexpr size_t kMaxPath = kBlockSize - kPathAt;
}  // namespace driverfile

// Code 2 reply: u16 device count at 4; device i: key at 6+12i, port 0 cards at
// 14+12i, port 1 cards at 16+12i.
namespace receivercount {
inline constexpr size_t kCountAt = 4;
inline constexpr size_t kFirstEntryAt = 6;
inline constexpr size_t kEntrySize = 12;
inline constexpr size_t kMaxDevices = 16;
}  // namespace receivercount

// Code 23: byte all at 4, key 5-12, three u16 codes at 14, 16, 18.
namespace brightness {
inline constexpr size_t kAllAt = 4;
inline constexpr size_t kKeyAt = 5;
inline constexpr size_t kCodesAt[3] = {14, 16, 18};
}  // namespace brightness

// Code 25: key 4-11, u32 command at 12 (0 display off, 1 on, 2 power card off, 3 on), u32 all at 16.
namespace autopower {
inline constexpr size_t kKeyAt = 4;
inline constexpr size_t kCommandAt = 12;
inline constexpr size_t kAllAt = 16;
}  // namespace autopower

// Code 33: key 4-11, five u16 offsets at 12-21 (P0 X, P0 Y, P1 X, P1 Y, row), byte all at 22.
namespace offsets {
inline constexpr size_t kKeyAt = 4;
inline constexpr size_t kValuesAt = 12;
inline constexpr size_t kAllAt = 22;
}  // namespace offsets

// Code 35: key 4-11, text 12-531 (520 bytes), byte 532. Reply: status at 4, the
// 528 request bytes from 4 moved to 8-535, the linked byte at 536.
namespace drivertext {
inline constexpr size_t kKeyAt = 4;
inline constexpr size_t kTextAt = 12;
inline constexpr size_t kTextSize = 520;
inline constexpr size_t kLinkedAt = 532;
inline constexpr size_t kReplyPayloadAt = 8;
inline constexpr size_t kReplyPayloadSize = 528;
inline constexpr size_t kReplyLinkedAt = 536;
}  // namespace drivertext

// Code 37: key 4-11, zero-terminated ANSI path 12-531, byte flag at 532.
namespace devicedriver {
inline constexpr size_t kKeyAt = 4;
inline constexpr size_t kPathAt = 12;
inline constexpr size_t kPathSize = 520;
inline constexpr size_t kFlagAt = 532;
}  // namespace devicedriver

// Code 41: key 4-11, u32 display value 12, u32 all 16, u32 flag M 20, path M 24-283,
// u32 flag S 284, path S 288-547 (zero-terminated ANSI paths).
namespace boxdisplay {
inline constexpr size_t kKeyAt = 4;
inline constexpr size_t kValueAt = 12;
inline constexpr size_t kAllAt = 16;
inline constexpr size_t kFlagMAt = 20;
inline constexpr size_t kPathMAt = 24;
inline constexpr size_t kFlagSAt = 284;
inline constexpr size_t kPathSAt = 288;
inline constexpr size_t kPathSize = 260;
}  // namespace boxdisplay

// Code 49: byte all 4, key 5-12, byte value 13.
namespace disconnectline {
inline constexpr size_t kAllAt = 4;
inline constexpr size_t kKeyAt = 5;
inline constexpr size_t kValueAt = 13;
}  // namespace disconnectline

// Code 51: u16 red, green, blue at 4, 6, 8.
namespace fixedlum {
inline constexpr size_t kRgbAt[3] = {4, 6, 8};
}  // namespace fixedlum

inline constexpr size_t kKeySize = 8;

// The third pipe, served by the controller manager's main window (not by the
// plug-in): the player's monitor polls it with the 4-byte request 22 and reads one
// 556-byte device status record; other requests get no answer.
namespace statusrecord {
inline constexpr const char* kEndpoint = "Orvane-{A3A0E152-0E92-461b-BC94-C031CB235FC2}";
inline constexpr uint32_t kQuery = 22;
inline constexpr size_t kRequestSize = 4;
inline constexpr size_t kSize = 556;
inline constexpr size_t kHeaderAt = 0;          // u16
inline constexpr size_t kScreenCountAt = 2;     // u16
inline constexpr size_t kEntriesAt = 4;         // one 32-byte entry per sending card
inline constexpr size_t kEntrySize = 32;
inline constexpr size_t kMaxEntries = 16;
inline constexpr size_t kConnectedAt = 516;     // byte: 1 while a sending card is attached
inline constexpr size_t kDeviceCountAt = 518;   // u16: entries in use
inline constexpr size_t kReceiversAt = 520;     // u16 each: connected, initialising, not connected
inline constexpr size_t kDviSignalAt = 526;     // u16 each: all three non-zero with a signal
inline constexpr size_t kBusyAt = 532;          // u32
inline constexpr size_t kFixLumEnabledAt = 536; // u32
inline constexpr size_t kFixLumRgbAt = 540;     // u16 each: red, green, blue
inline constexpr size_t kTimerLumAt = 548;      // u32
inline constexpr size_t kAutoSwitchAt = 552;    // u32
// Within an entry.
inline constexpr size_t kIdAt = 0;              // the 8-byte device key
inline constexpr size_t kStateAt = 8;           // byte
inline constexpr size_t kBrightnessAt = 10;     // u16 each: red, green, blue codes
inline constexpr size_t kOffsetsAt = 16;        // five u16
inline constexpr size_t kDisplayAt = 26;        // byte: 0 off, 1 on
inline constexpr size_t kValueAt = 28;          // u32
}  // namespace statusrecord

inline uint16_t GetU16(const uint8_t* block, size_t at)
{
    return static_cast<uint16_t>(block[at] | (block[at + 1] << 8));
}
inline uint32_t GetU32(const uint8_t* block, size_t at)
{
    return static_cast<uint32_t>(block[at]) | (static_cast<uint32_t>(block[at + 1]) << 8) |
           (static_cast<uint32_t>(block[at + 2]) << 16) | (static_cast<uint32_t>(block[at + 3]) << 24);
}
inline void PutU16(uint8_t* block, size_t at, uint16_t value)
{
    block[at] = static_cast<uint8_t>(value);
    block[at + 1] = static_cast<uint8_t>(value >> 8);
}
inline void PutU32(uint8_t* block, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        block[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}
// A zero-terminated text of at most `size` bytes (terminator included) at `at`;
// false when the field holds no terminator.
inline bool GetTerminated(const uint8_t* block, size_t at, size_t size, std::string& text)
{
    const void* end = std::memchr(block + at, 0, size);
    if (end == nullptr)
        return false;
    text.assign(reinterpret_cast<const char*>(block + at), static_cast<const uint8_t*>(end) - (block + at));
    return true;
}

}  // namespace halvernpipe
