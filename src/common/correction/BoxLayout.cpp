/*
 * Reduces a box design to its pixel size and module rectangles. Load reads the file and passes the
 * bytes to Parse, which runs the box reader, lets FromDesign copy the fields and checks the box
 * size last.
 */
#include "common/correction/BoxLayout.h"

#include "common/design/lib/BoxFileReader.h"
#include "platform/Archive.h"
#include "platform/AtomicFile.h"

namespace correction {

size_t BoxLayout::ModuleCount() const
{
    size_t count = 0;
    for (const BoxModuleRow& row : rows)
        count += row.modules.size();
    return count;
}

std::optional<BoxLayout> BoxLayoutFile::Parse(std::string_view bytes)
{
    platform::CArchive archive = platform::CArchive::ForLoading(std::string(bytes));
    const std::optional<design::BoxDesignRecord> box = design::BoxFileReader::Read(archive);
    if (!box)
        return std::nullopt;
    BoxLayout layout = FromDesign(*box);
    // The product is taken in 64 bits, since 65536 x 65536 does not fit in 32. The limit itself
    // passes: 8192 x 8192 is exactly kMaxPixels.
    if (layout.width <= 0 || layout.height <= 0 || int64_t{layout.width} * layout.height > kMaxPixels)
        return std::nullopt;
    return layout;
}

BoxLayout BoxLayoutFile::FromDesign(const design::BoxDesignRecord& box)
{
    BoxLayout layout;
    layout.width = box.lParam9;
    layout.height = box.lParam10;
    for (const design::HUBRecord& hub : box.lstHUBs) {
        // A hub without modules still gets its row, so row indexes match hub indexes.
        BoxModuleRow& row = layout.rows.emplace_back();
        row.hubNumber = hub.sParam1;
        for (const design::ModuleDataRecord& m : hub.lstModules) {
            BoxModule& module = row.modules.emplace_back();
            // The cast reads the number as unsigned: -1 would become 65535.
            module.width = static_cast<uint16_t>(m.sParam1);
            module.height = static_cast<uint16_t>(m.sParam2);
            module.x = m.sParam3;
            module.y = m.sParam4;
        }
    }
    return layout;
}

std::optional<BoxLayout> BoxLayoutFile::Load(const std::filesystem::path& file)
{
    std::string bytes;
    if (!platform::ReadWholeFile(file, bytes))
        return std::nullopt;
    return Parse(bytes);
}

}  // namespace correction
