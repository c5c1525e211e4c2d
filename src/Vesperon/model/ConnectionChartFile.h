#pragma once
// The connection chart file (.BCN): the whole chart with the default box driver file
// and every own box driver file its cards use, so that it opens on another computer.
// Little-endian; a text is a 16-bit byte count and that many ANSI bytes.
//
//   ".BCN", major, minor, build (i32 each)
//   default box name (text), its file: size (i32) and bytes
//   only when major > 1 or minor != 0: entry count (u16), per entry index (i32),
//     design key (text), file size (i32) and bytes
//   H, V (i32), then V x H places of 30 bytes row by row: usesDefaultBox, number,
//     boxIndex (i32), port (u16), width, height, offsetX, offsetY (i32)
//
// Opening writes the box driver files into a folder of the caller's (the names from
// the file made safe as file names) and loads them from there. A chart is replaced
// only by a file read whole; a file is replaced only by a chart written whole.

#include "Vesperon/model/ConnectionChart.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace vesperon {

struct ProgramVersion {
    int32_t major = 0;
    int32_t minor = 0;
    int32_t build = 0;
};

class ConnectionChartFile {
public:
    enum class SaveResult { Saved, NoDefaultBox, UnknownOwnBox, Failed };
    enum class OpenResult { Opened, CannotOpen, FormatError };

    // Bounds of a chart read from a file: the vertical count the page allows, and
    // as many places across as a page can show.
    static constexpr int32_t kMaxColumns = 4096;

    // Rebuilds the chart's box driver list from the cards with own boxes: each box in
    // use once, in the order of the places, every card's boxIndex its entry. False
    // (nothing changed) when a card's box has no entry.
    static bool CompactBoxDriverList(ConnectionChart& chart);

    // Compacts the list and writes the file. Failed: a box driver file that cannot be
    // read, a place without record, or the file not written (the old one stays).
    static SaveResult Save(ConnectionChart& chart, const std::filesystem::path& file, const ProgramVersion& version);

    // Reads the file into a new chart that replaces `chart` only when all of it was
    // read; the box drivers go to `boxFolder`.
    static OpenResult Open(const std::filesystem::path& file, const std::filesystem::path& boxFolder,
                           ConnectionChart& chart);

    // The design key text of a box design (its identity, up to the first zero byte).
    static std::string DesignKeyText(const design::BoxDesignRecord& box);
    // `name` as a file name in a folder: separators and control characters become
    // "_", "." and ".." and an empty name become "box", at most 100 characters.
    static std::wstring SafeFileStem(const std::wstring& name);
};

}  // namespace vesperon
