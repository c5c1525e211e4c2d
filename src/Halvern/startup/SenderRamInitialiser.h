#pragma once
// Fills the parameter sector image of the sending card (block 0 of the sender memory
// data, 4096 bytes) from the controller state and the screen records:
//
//   0x000  port 0 block   (layout of PortMemoryBlock: fixed entries 0x80 0x01 with 16
//   0x400  port 1 block    and 20, element entries, screen name, 52 bytes of text)
//   0x7F8  "init_flag" (32 bits, low byte first; bytes 1016-1019 of the port 1 block)
//   0x800  video parameter block (64 bytes, 16-bit words high byte first):
//          word 0 frame mode, words 1-5 row offset, port 0 Y, port 0 X, port 1 Y,
//          port 1 X, word 16 yn, word 17 xn, byte 0x824 AV flag, 0x825 0, word 19 hid
//   0xC00  no-signal logo (1024 bytes)
//
// With "init_flag" taken, a copy of the image goes to a file.

#include "Halvern/models/ControlDialogState.h"
#include "Halvern/screen/LogicScreenGroup.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The user settings of section "init_tqx_ram_data".
struct RamInitSettings {
    bool enabled = false;  // "enable" equals "true"
    bool flagRead = false;
    uint32_t initFlag = 0;  // "init_flag", decimal
};

class SenderRamInitialiser {
public:
    static constexpr size_t kImageSize = 4096;
    static constexpr size_t kPort1Offset = 0x400;
    static constexpr size_t kInitFlagOffset = 0x7F8;
    static constexpr size_t kVideoOffset = 0x800;
    static constexpr size_t kAvFlagOffset = 0x824;
    static constexpr size_t kLogoOffset = 0xC00;
    static constexpr size_t kSectorTextSize = 52;
    static constexpr uint8_t kFixedEntryMark = 0x80;
    static constexpr uint16_t kFixedEntryValues[2] = {16, 20};
    // The Windows build kept this copy in "C:\DATA\"; a drive root has no meaning
    // here, so it lies in the user's data of the program (platform/UserFiles.h).
    static constexpr const char* kCopyFile = "DATA/TQXA7_V9.DATA";

    explicit SenderRamInitialiser(ControlDialogState& state) : m_state(state) {}

    // image: the 4096-byte parameter sector image. Returns true when the copy of the
    // image was written (only with "init_flag" taken; a file that cannot be created
    // is left out silently).
    bool InitSenderRamData(std::vector<uint8_t>& image, const std::vector<LogicScreenGroup>& groups,
                           const RamInitSettings& settings, const std::string& programFolder);

    static void FillVideoParameterBlock(uint8_t* block, const ControlDialogState& state);

private:
    ControlDialogState& m_state;
};
