#pragma once
// The start-up of a sending card after a driver file was loaded (or without one):
// by device type it writes the start-up image and its flash sectors (type 1), the
// parameter sector image (types 2 and 3, type 3 with its colour tables), or the
// image command data, offsets and send buffers (type 0). Takes the device lock for
// the whole start-up.
//
// Type-1 start-up image (4096 bytes, the first 3072 written to 0xA70000): the port
// 0 and port 1 memory blocks at 0 and 1024, the video block at 2048 whose first 12
// bytes are the card's offset block (frame mode first), and behind it the two
// receiving-card headers with data address 0xDB000000 (port 0 at 2112, port 1 at
// 2128). Flash: sectors 0x100 and 0x101 hold bytes 0-2047, 0x102 bytes 2048-2111
// in checked form, 0x110/0x111 the receiver tables, 0x112 the screen block.

#include "Halvern/files/OffsetSettings.h"
#include "Halvern/startup/SenderImageWriter.h"
#include "Halvern/startup/SenderOffsetWriter.h"
#include "Halvern/startup/SenderScreenTableSync.h"
#include "Halvern/startup/SenderScreenTables.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

class MCBLinkCore;
struct LinkOperationState;

// The files the colour tables of a type-3 card come from, in order of preference.
struct ColourTableFiles {
    std::filesystem::path controllerCorrection;   // the controller's colour-correction file
    std::filesystem::path userDefaultCorrection;  // the user's default colour-correction file
    std::filesystem::path negativeGamma;          // default negative gamma table (1024 bytes)
    std::filesystem::path positiveGamma;          // default positive gamma table (512 bytes)
};

class SenderStartup {
public:
    static constexpr uint32_t kStartupAddress = 0xA70000;
    static constexpr size_t kType1Written = 3072;
    static constexpr size_t kHeaderOffsets[2] = {2112, 2128};
    static constexpr size_t kColourBufferSize = 1545;
    static constexpr uint32_t kSendBufferAddress[2] = {0x300, 0x10300};

    SenderStartup(MCBLinkCore& core, LinkOperationState& state, ILinkSettingsStore& settings);

    // 1 on success; 0 after the first failed step (LastErrorCode tells which).
    int InitMCB();
    int LastErrorCode() const { return m_lastErrorCode; }

    // Replaces what the controller initialisation puts into the sender memory data
    // (types 2 and 3); by default LoadSenderParameters from the controller's
    // "TQX_<id>_Parameter" settings.
    void SetParameterLoader(std::function<void()> loader) { m_loadParameters = std::move(loader); }
    void SetColourTableFiles(const ColourTableFiles& files) { m_colourFiles = files; }

    SenderScreenTables& Tables() { return m_tables; }
    SenderScreenTableSync& TableSync() { return m_tableSync; }
    SenderImageWriter& ImageWriter() { return m_imageWriter; }
    SenderOffsetWriter& OffsetWriter() { return m_offsetWriter; }

    // The type-1 start-up image from the link core's memory images.
    void ComposeType1Image();
    // The 1545-byte colour buffer of a type-3 card from the first file there is.
    std::vector<uint8_t> BuildColourBuffer() const;
    static void PlaceColourBuffer(const std::vector<uint8_t>& colour, std::vector<uint8_t>& block0);

private:
    int StartType1();
    int StartType2Or3(bool withColour);
    int StartType0();
    bool WritePieces(uint32_t address, const uint8_t* data, size_t size);

    MCBLinkCore& m_core;
    LinkOperationState& m_state;
    ILinkSettingsStore& m_settings;
    SenderScreenTables m_tables;
    SenderScreenTableSync m_tableSync;
    SenderImageWriter m_imageWriter;
    SenderOffsetWriter m_offsetWriter;
    std::function<void()> m_loadParameters;
    ColourTableFiles m_colourFiles;
    int m_lastErrorCode = 0;
};
