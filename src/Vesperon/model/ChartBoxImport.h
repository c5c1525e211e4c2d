#pragma once
// The box driver files (.BDT) a receiving-card connection chart takes in: its default
// box, and the box the chosen cards change to. A changed box that is not the default
// is kept as the chart's own copy in the chart's box folder, named by the box's
// design key made safe as a file name (two keys that look alike once made safe get
// files of their own, "<key>-2.BDT", ...); a box the chart has a copy of already
// uses that copy.

#include "Vesperon/model/ConnectionChart.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace vesperon {

class ChartBoxImport {
public:
    // `boxFolder`: where the chart keeps its copies; empty when it has none.
    ChartBoxImport(ConnectionChart& chart, std::filesystem::path boxFolder)
        : m_chart(chart), m_boxFolder(std::move(boxFolder))
    {
    }

    // The file read as the chart's default box; false, the chart as it was, when it
    // cannot be read.
    bool LoadDefaultBox(const std::filesystem::path& path);
    // The cards at `places` take the box of the file `path`: the places that changed
    // (none when no card there could). Nothing, the chart as it was, when the file
    // cannot be read or its copy not be written.
    std::optional<std::vector<ChartPlace>> ChangeBoxDriver(const std::filesystem::path& path,
                                                           const std::vector<ChartPlace>& places);

private:
    // A file name in the box folder that no box driver of the chart has yet.
    std::filesystem::path FreeCopyPath(const std::wstring& stem) const;

    ConnectionChart& m_chart;
    std::filesystem::path m_boxFolder;
};

}  // namespace vesperon
