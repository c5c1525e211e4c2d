#pragma once
// The sending card's own operating parameters in its flash: the parameter sector
// (0x81000, with the video parameter block at 0x800 and the no-signal flag at 0x824)
// and the detection block (0x90000). Each write changes the dialog's image, erases
// the sector it writes and rewrites it in 256-byte pieces, and only then stores the
// values in the controller's "TQX_<id>_Parameter" settings section. The detection
// block and the parameter sector are written only when their contents changed since
// they were last written (the video block in the card's memory is always sent).
// Only sending cards of device types 2 and 3 keep these sectors.

#include "Halvern/detect/DetectConfig.h"

#include <array>
#include <cstdint>
#include <string>

class ILinkSettingsStore;
class MCBLinkCore;

class SenderParameterWriter {
public:
    static constexpr uint32_t kParameterSector = 0x81;
    static constexpr uint32_t kDetectSector = 0x90;
    static constexpr uint32_t kVideoBlockAddress = 0xA70800;
    static constexpr size_t kVideoBlockOffset = 0x800;
    static constexpr size_t kVideoBlockSize = 64;
    static constexpr size_t kAvFlagOffset = 0x824;
    static constexpr uint8_t kAvOn = 0xA0;
    static constexpr uint32_t kLogoAddress = 0xA70C00;
    static constexpr size_t kLogoOffset = 0xC00;

    SenderParameterWriter(MCBLinkCore& core, ILinkSettingsStore& settings, std::wstring section)
        : m_core(core), m_settings(settings), m_section(std::move(section))
    {
    }

    // Reads the nine detection keys into bytes 3-7 of the detection block (missing
    // keys: mode 5, every switch on).
    void LoadDetectParameters();
    // What the controller initialisation puts into the sender memory data (no device
    // access): everything behind the parameter sector image starts empty, the
    // detection block takes the controller's keys, the receiver tables get their
    // headers and (with the extended blocks) the boxes' entries; then every block's
    // check value is computed, changed flags and status words are cleared and the
    // initial synchronisation is left pending. Blocks 2 and 3 stay empty: nothing
    // the controller keeps goes into them.
    void LoadSenderParameters();
    bool WriteAvFlag(bool on);
    // The frame mode with the video values of its entry in the video parameter
    // table, into the video block and the parameter sector; then "FMode" stored.
    bool WriteFMode(uint16_t mode);
    int WriteSenderParameters(const DetectConfig& config);
    // 0 for device types other than 2 and 3.
    int GetDetectConfig(DetectConfig& config) const;
    // Writes the 1024-byte logo area to the card's memory and rewrites the parameter
    // sector; true without doing anything on device types other than 2.
    bool WriteAvLogo(const uint8_t* logo1024);
    // The controller's logo file ("userdata/<id>_av_logo.avf" below the program
    // folder) converted and written; false when it is missing, unreadable or not
    // 32 x 32 pixels (nothing is written then).
    bool WriteAvLogoFile(const std::string& programFolder, const std::array<uint8_t, 8>& deviceKey);

private:
    bool TypeKeepsParameters() const;
    // Erases the parameter sector and writes the image in 16 pieces, unless the
    // flash already holds it.
    bool WriteParameterSector();
    // The video block on its own, then the whole parameter sector.
    bool WriteVideoBlockAndSector();
    std::wstring Read(const wchar_t* key) const;
    void Store(const wchar_t* key, unsigned value, const char* failure);

    MCBLinkCore& m_core;
    ILinkSettingsStore& m_settings;
    std::wstring m_section;
};
