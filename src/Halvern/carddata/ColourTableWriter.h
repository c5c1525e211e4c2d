#pragma once
// Puts colour settings where the cards keep them across a power cycle:
// - WriteColorGammaTables: the positive and negative GMA tables and the nine colour
//   parameter bytes into the AV data (memory block 0) of a sending card of device
//   type 3: its AV SRAM at 0xA70800-0xA70FFF and flash sector 0x81;
// - SaveStartupGammaAndBrightness: the gamma and brightness codes each receiving
//   card is to start with into its start-up areas (0x220000, 0x222000), mirrored
//   into its flash, with the start-up setting data marked present. Each card gets
//   the values of its own box.
// Both take the stopping flag and the device lock for their whole run.

#include <array>
#include <cstddef>
#include <cstdint>

class MCBLinkCore;

class ColourTableWriter {
public:
    static constexpr size_t kConfigSize = 1545;
    static constexpr uint32_t kAvSramAddress = 0xA70800;
    static constexpr uint32_t kAvFlashSector = 0x81;
    static constexpr uint32_t kStartupFirstSector = 0x220;
    static constexpr uint32_t kStartupSectors = 4;

    enum class Result { Written, NotApplicable, Failed };

    explicit ColourTableWriter(MCBLinkCore& core) : m_core(core) {}

    // NotApplicable for a sending card of another device type: nothing is sent.
    Result WriteColorGammaTables(const std::array<uint8_t, kConfigSize>& config);
    // How many cards got their start-up values (every step succeeded).
    int SaveStartupGammaAndBrightness();

private:
    MCBLinkCore& m_core;
};
