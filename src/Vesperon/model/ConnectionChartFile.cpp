/*
 * Turns a chart into one byte stream and back. Saving renumbers the own-box list first, then
 * builds the stream in memory from the chart and the box files on disk, and touches the target
 * file only in its last call. Opening reads the same fields in the same order, so a change on one
 * side needs its counterpart on the other. Each embedded box file is written to the folder and
 * then loaded by its path. The places come last because they refer to box entries by index.
 * Archive exceptions raised while the fields are handled become result values.
 */
#include "Vesperon/model/ConnectionChartFile.h"

#include "Vesperon/model/BoxDesignFile.h"
#include "common/SupportHelpers.h"
#include "platform/Archive.h"
#include "platform/AtomicFile.h"
#include "platform/WidePath.h"

#include <algorithm>
#include <map>
#include <set>
#include <system_error>

namespace vesperon {
namespace {

namespace fs = std::filesystem;
using platform::CArchive;

// Only the four characters go into the file. The array also holds a closing zero, which is why
// both uses pass a length of 4.
constexpr char kMagic[] = ".BCN";
// Seven 32-bit fields and the 16-bit port: 7 x 4 + 2 = 30. It must follow any change to the fields
// stored per place, since Open measures the remaining data with it.
constexpr size_t kPlaceBytes = 30;

// Version 1.0 has no entry section; 1.1 and 2.0 have one, and so does 0.5, because a nonzero minor
// is enough. Save and Open both ask here, so writer and reader agree on the layout.
bool HasEntrySection(int32_t major, int32_t minor) { return major > 1 || minor != 0; }

void WriteFileBytes(CArchive& out, const std::string& bytes)
{
    out << static_cast<int32_t>(bytes.size());
    out.WriteBytes(bytes);
}

// The bytes of a box file stored in the chart file, bounded by what is left of it.
std::string ReadFileBytes(CArchive& in)
{
    int32_t size = 0;
    in >> size;
    // The sign is tested before the cast, which would turn -1 into a huge unsigned value. The
    // second test keeps a damaged size from asking for more bytes than the archive still holds.
    if (size < 0 || static_cast<uint64_t>(size) > in.Remaining())
        throw platform::CArchiveException(platform::CArchiveException::Cause::EndOfFile, "box file");
    return in.ReadBytes(static_cast<size_t>(size));
}

// The default box's name as the file stores it: the file name without its folder
// and its last four characters.
std::wstring DefaultBoxName(const std::wstring& path)
{
    const std::wstring name = platform::WideFromPath(platform::PathFromWide(path).filename());
    // "wall.BDT" gives "wall". A name of four characters or fewer gives an empty text, which
    // SafeFileStem turns into "box" on opening.
    return name.size() > 4 ? name.substr(0, name.size() - 4) : std::wstring();
}

std::wstring FromAnsi(const std::string& text) { return AnsiToWide(text.c_str()); }

}  // namespace

std::string ConnectionChartFile::DesignKeyText(const design::BoxDesignRecord& box)
{
    std::string key;
    // Bytes 'A', 'B', 0, 'C' give "AB"; a trailer without a zero byte is taken whole. Cards and
    // list entries are matched by this text.
    for (const uint8_t b : box.byTrailer) {
        if (b == 0)
            break;
        key.push_back(static_cast<char>(b));
    }
    return key;
}

std::wstring ConnectionChartFile::SafeFileStem(const std::wstring& name)
{
    std::wstring stem;
    // Characters are replaced one for one after the cut, so "a/b" becomes "a_b". Different names
    // can therefore end in the same stem, and the caller has to keep them apart.
    for (const wchar_t c : name.substr(0, 100))
        stem.push_back(c == L'/' || c == L'\\' || c < 0x20 || c == 0x7F ? L'_' : c);
    if (stem.empty() || stem == L"." || stem == L"..")
        stem = L"box";
    return stem;
}

bool ConnectionChartFile::CompactBoxDriverList(ConnectionChart& chart)
{
    // The new entries and the cards' indexes are gathered beside the chart, so that the early
    // return in the loop leaves both the list and the cards as they were.
    std::vector<BoxDriverEntry> compact;
    std::vector<std::pair<ReceivingCardCell*, int32_t>> indexes;
    for (int r = 1; r <= chart.Rows(); ++r)
        for (int c = 1; c <= chart.Columns(); ++c) {
            ReceivingCardCell* cell = chart.At({r, c});
            if (!cell || cell->usesDefaultBox || !cell->box)
                continue;
            const std::string key = DesignKeyText(*cell->box);
            const auto& present = chart.BoxDrivers();
            const auto entry = std::find_if(present.begin(), present.end(),
                                            [&](const BoxDriverEntry& e) { return e.designKey == key; });
            if (entry == present.end())
                return false;
            auto used = std::find_if(compact.begin(), compact.end(),
                                     [&](const BoxDriverEntry& e) { return e.designKey == key; });
            if (used == compact.end()) {
                // Keys met in the order B, A, B make the entries B = 0 and A = 1, and the cards
                // get 0, 1, 0. The index is the list's size before the entry is added.
                compact.push_back({entry->designKey, static_cast<int32_t>(compact.size()), entry->path});
                // Adding an entry may move the list in memory, so the iterator is taken afresh.
                used = compact.end() - 1;
            }
            indexes.emplace_back(cell, used->index);
        }
    // No lookup can fail from here on, so cards and list change together.
    for (const auto& [cell, index] : indexes)
        cell->boxIndex = index;
    chart.BoxDrivers() = std::move(compact);
    return true;
}

ConnectionChartFile::SaveResult ConnectionChartFile::Save(ConnectionChart& chart, const fs::path& file,
                                                          const ProgramVersion& version)
{
    if (chart.DefaultBox().path.empty())
        return SaveResult::NoDefaultBox;
    // Must run before the entries and places are written, since both have to use the same
    // numbering. The chart keeps the new numbering even when a later step fails.
    if (!CompactBoxDriverList(chart))
        return SaveResult::UnknownOwnBox;
    try {
        CArchive out = CArchive::ForStoring();
        out.WriteBytes(kMagic, 4);
        out << version.major << version.minor << version.build;
        std::string bytes;
        if (!platform::ReadWholeFile(platform::PathFromWide(chart.DefaultBox().path), bytes))
            return SaveResult::Failed;
        out.WriteString(DefaultBoxName(chart.DefaultBox().path));
        WriteFileBytes(out, bytes);
        if (HasEntrySection(version.major, version.minor)) {
            out << static_cast<uint16_t>(chart.BoxDrivers().size());
            for (const BoxDriverEntry& entry : chart.BoxDrivers()) {
                if (!platform::ReadWholeFile(platform::PathFromWide(entry.path), bytes))
                    return SaveResult::Failed;
                out << entry.index;
                out.WriteAnsiString(entry.designKey);
                WriteFileBytes(out, bytes);
            }
        }
        out << static_cast<int32_t>(chart.Columns()) << static_cast<int32_t>(chart.Rows());
        for (int r = 1; r <= chart.Rows(); ++r)
            for (int c = 1; c <= chart.Columns(); ++c) {
                const ReceivingCardCell* cell = chart.At({r, c});
                if (!cell)
                    return SaveResult::Failed;
                out << cell->usesDefaultBox << cell->number << cell->boxIndex << cell->port << cell->width
                    << cell->height << cell->offsetX << cell->offsetY;
            }
        return out.SaveTo(file) ? SaveResult::Saved : SaveResult::Failed;
    } catch (const platform::CArchiveException&) {
        return SaveResult::Failed;
    }
}

ConnectionChartFile::OpenResult ConnectionChartFile::Open(const fs::path& file, const fs::path& boxFolder,
                                                          ConnectionChart& chart)
{
    std::optional<CArchive> archive = CArchive::LoadFile(file);
    if (!archive)
        return OpenResult::CannotOpen;
    CArchive& in = *archive;
    try {
        if (!in.ReadAndCompare(std::string_view(kMagic, 4)))
            return OpenResult::FormatError;
        ProgramVersion version;
        in >> version.major >> version.minor >> version.build;
        const std::wstring defaultName = in.ReadString();
        std::error_code error;
        // The error is not looked at here; a folder that cannot be used shows when the first box
        // file is written.
        fs::create_directories(boxFolder, error);
        std::set<std::wstring> namesUsed;
        const auto writeBox = [&](const std::wstring& stem, const std::wstring& extension, const std::string& bytes) {
            // Two names that look alike once made safe get files of their own.
            std::wstring name = SafeFileStem(stem) + extension;
            // With "a/b" and "a\b" as design keys the first file is "a_b.BDT" and the second
            // "a_b-2.BDT". The set knows only the names of this opening, not what the folder
            // already holds.
            for (int n = 2; namesUsed.count(name); ++n)
                name = SafeFileStem(stem) + L"-" + std::to_wstring(n) + extension;
            namesUsed.insert(name);
            const fs::path path = boxFolder / platform::PathFromWide(name);
            return platform::WriteFileAtomically(path, bytes) ? std::optional<fs::path>(path) : std::nullopt;
        };
        const auto defaultPath = writeBox(defaultName, L".BCN", ReadFileBytes(in));
        if (!defaultPath)
            return OpenResult::FormatError;

        ConnectionChart read;
        if (HasEntrySection(version.major, version.minor)) {
            uint16_t count = 0;
            in >> count;
            for (uint16_t i = 0; i < count; ++i) {
                BoxDriverEntry entry;
                in >> entry.index;
                entry.designKey = in.ReadAnsiString();
                const auto path = writeBox(FromAnsi(entry.designKey), L".BDT", ReadFileBytes(in));
                if (!path)
                    return OpenResult::FormatError;
                entry.path = platform::WideFromPath(*path);
                read.BoxDrivers().push_back(std::move(entry));
            }
        }
        std::wstring why;
        std::optional<design::BoxDesignRecord> defaultBox = LoadBoxDesign(*defaultPath, why);
        if (!defaultBox)
            return OpenResult::FormatError;
        // Comes before the places are read: cards with the default box take its size when it is
        // set, which would replace the sizes stored in the file.
        read.SetDefaultBox(platform::WideFromPath(*defaultPath), std::make_shared<const design::BoxDesignRecord>(std::move(*defaultBox)));

        int32_t columns = 0;
        int32_t rows = 0;
        in >> columns >> rows;
        // At most 4096 x 2048 = 8388608 places, or 251658240 bytes, pass the bounds, so the 64-bit
        // product cannot overflow. A 10 x 4 chart needs 1200 bytes. Testing this before Resize
        // avoids making records for places the file has no data for.
        if (columns < 0 || rows < 0 || columns > kMaxColumns || rows > ConnectionChart::kMaxVertical ||
            static_cast<uint64_t>(columns) * static_cast<uint64_t>(rows) * kPlaceBytes > in.Remaining())
            return OpenResult::FormatError;
        // Gives every place a record, which the assignment through At below relies on. The port
        // passed here is replaced by the one read.
        read.Resize(columns, rows, kPortEmpty);
        // Each own box is loaded once and shared by its cards.
        std::map<int32_t, std::shared_ptr<const design::BoxDesignRecord>> ownBoxes;
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= columns; ++c) {
                ReceivingCardCell cell;
                in >> cell.usesDefaultBox >> cell.number >> cell.boxIndex >> cell.port >> cell.width >> cell.height >>
                    cell.offsetX >> cell.offsetY;
                if (cell.port > kPortEmpty || (cell.usesDefaultBox != 0 && cell.usesDefaultBox != 1))
                    return OpenResult::FormatError;
                if (cell.port == kPortEmpty)
                    cell.number = 0;
                // An empty place is not looked up, so its stored index need not match an entry.
                if (!cell.usesDefaultBox && cell.port != kPortEmpty) {
                    const auto& entries = read.BoxDrivers();
                    const auto entry = std::find_if(entries.begin(), entries.end(), [&](const BoxDriverEntry& e) {
                        // Matched by the stored index, not by position in the list; with
                        // duplicates the first entry wins.
                        return e.index == cell.boxIndex;
                    });
                    if (entry == entries.end())
                        return OpenResult::FormatError;
                    // A new index starts as a null pointer, which triggers the load.
                    auto& box = ownBoxes[cell.boxIndex];
                    if (!box)
                        if (auto loaded = LoadBoxDesign(platform::PathFromWide(entry->path), why))
                            box = std::make_shared<const design::BoxDesignRecord>(std::move(*loaded));
                    cell.box = box;  // stays empty when the box does not load
                }
                *read.At({r, c}) = std::move(cell);
            }
        // Replaces the whole state, including click numbering, backup mode and the port lists,
        // which start empty until Validate fills them.
        chart = std::move(read);
        return OpenResult::Opened;
    } catch (const platform::CArchiveException&) {
        return OpenResult::FormatError;
    }
}

}  // namespace vesperon
