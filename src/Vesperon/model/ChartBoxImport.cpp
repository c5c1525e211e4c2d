/*
 * Reads box files for a chart and keeps copies of those that differ from its default box. Boxes
 * are told apart by design key, not by path, so the same design read from two places counts as
 * one. File work comes before the chart is changed, so a failed read or write leaves the chart
 * alone.
 */
#include "Vesperon/model/ChartBoxImport.h"

#include "Vesperon/model/BoxDesignFile.h"
#include "Vesperon/model/ConnectionChartFile.h"
#include "common/SupportHelpers.h"
#include "platform/AtomicFile.h"
#include "platform/WidePath.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

namespace vesperon {

bool ChartBoxImport::LoadDefaultBox(const std::filesystem::path& path)
{
    std::wstring why;
    std::optional<design::BoxDesignRecord> box = LoadBoxDesign(path, why);
    if (!box)
        return false;
    m_chart.SetDefaultBox(platform::WideFromPath(path),
                          std::make_shared<const design::BoxDesignRecord>(std::move(*box)));
    return true;
}

std::filesystem::path ChartBoxImport::FreeCopyPath(const std::wstring& stem) const
{
    const auto taken = [this](const std::filesystem::path& p) {
        const std::vector<BoxDriverEntry>& entries = m_chart.BoxDrivers();
        return std::any_of(entries.begin(), entries.end(),
                           [&](const BoxDriverEntry& e) { return platform::PathFromWide(e.path) == p; });
    };
    std::filesystem::path target = m_boxFolder / platform::PathFromWide(stem + L".BDT");
    for (int n = 2; taken(target); ++n)
        target = m_boxFolder / platform::PathFromWide(stem + L"-" + std::to_wstring(n) + L".BDT");
    return target;
}

std::optional<std::vector<ChartPlace>> ChartBoxImport::ChangeBoxDriver(const std::filesystem::path& path,
                                                                       const std::vector<ChartPlace>& places)
{
    std::wstring why;
    std::optional<design::BoxDesignRecord> read = LoadBoxDesign(path, why);
    if (!read)
        return std::nullopt;
    const auto box = std::make_shared<const design::BoxDesignRecord>(std::move(*read));
    const std::string key = ConnectionChartFile::DesignKeyText(*box);
    const bool isDefault =
        m_chart.DefaultBox().design && ConnectionChartFile::DesignKeyText(*m_chart.DefaultBox().design) == key;
    // Stays empty for the default box, which needs no copy.
    std::wstring copy;
    if (!isDefault) {
        if (const BoxDriverEntry* entry = m_chart.FindBoxDriver(key)) {
            // A design the chart already knows keeps its first copy, so no second file is written.
            copy = entry->path;
        } else {
            const std::filesystem::path target =
                FreeCopyPath(ConnectionChartFile::SafeFileStem(AnsiToWide(key.c_str())));
            // A failure to make the folder is not tested here; the write below then fails and
            // reports it.
            std::error_code error;
            std::filesystem::create_directories(target.parent_path(), error);
            std::ifstream in(path, std::ios::binary);
            // The file is copied byte for byte, not written anew from the parsed design.
            const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            if (m_boxFolder.empty() || !in.is_open() || !platform::WriteFileAtomically(target, bytes))
                return std::nullopt;
            copy = platform::WideFromPath(target);
        }
    }
    return m_chart.ChangeBoxDriver(places, box, key, copy);
}

}  // namespace vesperon
