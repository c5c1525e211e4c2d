#include "Ostrelle/screen_control/ColourTemperatureTable.h"

#include "platform/AtomicFile.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace ostrelle {

namespace {

void Put32(std::string& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

uint32_t Get32(const std::string& in, size_t at)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<uint8_t>(in[at + static_cast<size_t>(i)]);
    return value;
}

}  // namespace

std::string EncodeColourTable(const ColourTemperatureTable& table)
{
    std::string out = ".CT";
    for (uint32_t v : table.version)
        Put32(out, v);
    for (float f : table.coordinates)
        Put32(out, std::bit_cast<uint32_t>(f));
    for (uint32_t m : table.maxima)
        Put32(out, m);
    Put32(out, static_cast<uint32_t>(table.entries.size()));
    for (const ColourTemperatureEntry& entry : table.entries) {
        Put32(out, entry.temperature);
        for (uint32_t l : entry.luminance)
            Put32(out, l);
        for (size_t i = 0; i < 128; ++i) {
            const char16_t c = i < entry.description.size() && i < kMaxDescription ? entry.description[i] : u'\0';
            out.push_back(static_cast<char>(c & 0xFF));
            out.push_back(static_cast<char>(c >> 8));
        }
    }
    return out;
}

std::optional<ColourTemperatureTable> DecodeColourTable(const std::string& bytes)
{
    if (bytes.size() < kColourTableHeaderSize || bytes.compare(0, 3, ".CT") != 0)
        return std::nullopt;
    ColourTemperatureTable table;
    size_t at = 3;
    for (uint32_t& v : table.version) {
        v = Get32(bytes, at);
        at += 4;
    }
    for (float& f : table.coordinates) {
        f = std::bit_cast<float>(Get32(bytes, at));
        at += 4;
    }
    for (uint32_t& m : table.maxima) {
        m = Get32(bytes, at);
        at += 4;
    }
    const uint64_t count = Get32(bytes, at);
    at += 4;
    if (bytes.size() != kColourTableHeaderSize + count * kColourTableEntrySize)
        return std::nullopt;
    for (uint64_t n = 0; n < count; ++n) {
        ColourTemperatureEntry entry;
        entry.temperature = Get32(bytes, at);
        for (size_t c = 0; c < 3; ++c)
            entry.luminance[c] = Get32(bytes, at + 4 + 4 * c);
        for (size_t i = 0; i < 128; ++i) {
            const char16_t ch = static_cast<char16_t>(static_cast<uint8_t>(bytes[at + 16 + 2 * i]) |
                                                      (static_cast<uint8_t>(bytes[at + 17 + 2 * i]) << 8));
            if (ch == 0)
                break;
            entry.description.push_back(ch);
        }
        table.entries.push_back(std::move(entry));
        at += kColourTableEntrySize;
    }
    return table;
}

BrightnessCodes ColourCodes(const ColourTemperatureTable& table, const ColourTemperatureEntry& entry)
{
    BrightnessCodes codes{};
    for (size_t c = 0; c < 3; ++c)
        if (table.maxima[c] != 0)
            codes[c] = static_cast<uint16_t>(static_cast<float>(entry.luminance[c]) / static_cast<float>(table.maxima[c]) * 128.0f);
    return codes;
}

bool ColourTemperatureTableModel::Configure(const std::array<uint32_t, 3>& maxima, const std::array<float, 6>& coordinates)
{
    for (uint32_t maximum : maxima)
        if (maximum == 0)
            return false;
    m_table.maxima = maxima;
    m_table.coordinates = coordinates;
    m_table.entries.clear();
    m_configured = true;
    return true;
}

ColourTemperatureTableModel::Added ColourTemperatureTableModel::Add(const ColourTemperatureEntry& entry)
{
    if (!m_configured)
        return Added::NotConfigured;
    if (entry.temperature == 0)
        return Added::ZeroTemperature;
    for (const ColourTemperatureEntry& known : m_table.entries)
        if (known.temperature == entry.temperature)
            return Added::Exists;
    for (size_t c = 0; c < 3; ++c)
        if (entry.luminance[c] > m_table.maxima[c])
            return Added::AboveMaximum;
    if (entry.description.size() > kMaxDescription)
        return Added::DescriptionTooLong;
    auto at = m_table.entries.begin();
    while (at != m_table.entries.end() && at->temperature < entry.temperature)
        ++at;
    m_table.entries.insert(at, entry);
    return Added::Done;
}

void ColourTemperatureTableModel::Delete(uint32_t temperature)
{
    std::erase_if(m_table.entries, [temperature](const ColourTemperatureEntry& e) { return e.temperature == temperature; });
}

bool ColourTemperatureTableModel::Open(const std::filesystem::path& file)
{
    m_table.entries.clear();
    std::string bytes;
    if (!platform::ReadWholeFile(file, bytes))
        return false;
    std::optional<ColourTemperatureTable> table = DecodeColourTable(bytes);
    if (!table)
        return false;
    m_table = std::move(*table);
    std::sort(m_table.entries.begin(), m_table.entries.end(),
              [](const ColourTemperatureEntry& a, const ColourTemperatureEntry& b) { return a.temperature < b.temperature; });
    m_configured = true;
    return true;
}

bool ColourTemperatureTableModel::Save(const std::filesystem::path& file, const std::array<uint32_t, 3>& version) const
{
    ColourTemperatureTable table = m_table;
    table.version = version;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    return platform::WriteFileAtomically(file, EncodeColourTable(table));
}

std::map<uint32_t, ColourTemperatureCode> ColourTemperatureList(const std::filesystem::path& file)
{
    std::map<uint32_t, ColourTemperatureCode> list;
    std::string bytes;
    if (!platform::ReadWholeFile(file, bytes))
        return list;
    const std::optional<ColourTemperatureTable> table = DecodeColourTable(bytes);
    if (!table)
        return list;
    for (const ColourTemperatureEntry& entry : table->entries)
        list.emplace(entry.temperature, ColourTemperatureCode{ColourCodes(*table, entry), entry.description});
    return list;
}

}  // namespace ostrelle
