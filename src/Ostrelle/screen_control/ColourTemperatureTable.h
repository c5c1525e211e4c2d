#pragma once
// The colour temperature table ("userdata/config.ct"): little-endian, ".CT", three
// u32 version numbers, six f32 colour coordinates, three u32 maximum luminances
// (red, green, blue), a u32 entry count and that many 272-byte entries (u32 colour
// temperature, u32 red, green and blue luminance, a 128-character UTF-16LE
// description zero-padded). An empty table is 55 bytes.
//
// A table read from another hand is checked: its count must match its length, and
// a maximum of zero gives codes of zero (no division by it).

#include "Ostrelle/screen_control/ScreenCommandRecords.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ostrelle {

struct ColourTemperatureEntry {
    uint32_t temperature = 0;
    std::array<uint32_t, 3> luminance{};
    std::u16string description;  // at most 127 characters
    friend bool operator==(const ColourTemperatureEntry&, const ColourTemperatureEntry&) = default;
};

struct ColourTemperatureTable {
    std::array<uint32_t, 3> version{};
    std::array<float, 6> coordinates{};
    std::array<uint32_t, 3> maxima{};
    std::vector<ColourTemperatureEntry> entries;
    friend bool operator==(const ColourTemperatureTable&, const ColourTemperatureTable&) = default;
};

inline constexpr size_t kColourTableHeaderSize = 55;
inline constexpr size_t kColourTableEntrySize = 272;
inline constexpr size_t kMaxDescription = 127;

std::string EncodeColourTable(const ColourTemperatureTable& table);
// Nothing for a damaged table (wrong mark, length other than the count says).
std::optional<ColourTemperatureTable> DecodeColourTable(const std::string& bytes);

// luminance / maximum in single precision, times 128, cut; 0 for a zero maximum.
BrightnessCodes ColourCodes(const ColourTemperatureTable& table, const ColourTemperatureEntry& entry);

struct ColourTemperatureCode {
    BrightnessCodes codes{};
    std::u16string description;
};
// The table as the table dialog edits it: entries only once the maxima are
// configured (or a table was read), each temperature once, luminances up to their
// colour's maximum; configuring the maxima again starts an empty table.
class ColourTemperatureTableModel {
public:
    enum class Added { Done, NotConfigured, ZeroTemperature, Exists, AboveMaximum, DescriptionTooLong };

    bool Configured() const { return m_configured; }
    const ColourTemperatureTable& Table() const { return m_table; }
    // False (and nothing changed) when a maximum is 0.
    bool Configure(const std::array<uint32_t, 3>& maxima, const std::array<float, 6>& coordinates);
    Added Add(const ColourTemperatureEntry& entry);
    void Delete(uint32_t temperature);
    // Replaces coordinates, maxima and entries; false (and an empty table) for a
    // file that cannot be read or is damaged.
    bool Open(const std::filesystem::path& file);
    // Writes the table with the program's version numbers, entries in ascending order.
    bool Save(const std::filesystem::path& file, const std::array<uint32_t, 3>& version) const;

private:
    ColourTemperatureTable m_table;
    bool m_configured = false;
};

// The brightness dialog's list: temperature to codes. A table that cannot be read
// gives an empty list.
std::map<uint32_t, ColourTemperatureCode> ColourTemperatureList(const std::filesystem::path& file);

}  // namespace ostrelle
