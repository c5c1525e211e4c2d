/*
 * Parses a large-screen file strictly front to back through one stream: versions, header, screen
 * size, the three record lists, then the trailer. The record reader works on the same stream, so
 * each read starts where the last one ended and the order of the statements is the file's layout.
 * Content is built in a local and returned whole; a wrong marker, an archive exception or lack of
 * memory gives an empty optional.
 */
#include "Tiberlin/LargeScreenFileReader.h"

#include "common/design/lib/DesignStream.h"
#include "common/design/lib/LargeScreenFileLayout.h"
#include "common/design/lib/ScreenFileRecordReader.h"

#include <memory>
#include <new>
#include <vector>

namespace tiberlin {

using design::ScreenFileRecordReader;

std::optional<LargeScreenContent> LargeScreenFileReader::Read(platform::CArchive& archive)
{
    try {
        design::DesignStream in(archive);
        ScreenFileRecordReader records(in, design::ScreenFileKind::LargeScreen);
        LargeScreenContent content;

        in.Skip(4);
        for (int32_t& version : content.versions)
            version = in.I32();
        if (!in.Marker(design::largescreenfile::kHeaderMarker))
            return std::nullopt;
        content.name = design::ToNameBuffer(in.Text());
        content.mcb = records.ReadMCB(true);
        if (!in.Marker(design::largescreenfile::kBoxMarker))
            return std::nullopt;
        content.screenWidth = in.I32();
        content.screenHeight = in.I32();
        // The next box and line numbers are read just to bring the stream to the lists.
        in.I32();
        in.I32();

        using design::BoxDesignRecord;
        using design::LogicScreenLineRecord;
        using design::ScreenBoxItem;
        // Each list call takes the smallest size of a record along with its reader; boxes, designs
        // and lines must stay in this order.
        auto boxes = std::make_shared<std::vector<ScreenBoxItem>>(in.List<ScreenBoxItem>(
            ScreenFileRecordReader::kMinScreenBoxBytes, [&records] { return records.ReadScreenBox(); }));
        auto designs = std::make_shared<std::vector<BoxDesignRecord>>(in.List<BoxDesignRecord>(
            ScreenFileRecordReader::kMinBoxDesignBytes, [&records] { return records.ReadBoxDesign(); }));
        auto lines = std::make_shared<std::vector<LogicScreenLineRecord>>(in.List<LogicScreenLineRecord>(
            ScreenFileRecordReader::kMinLineBytes, [&records] { return records.ReadLine(); }));

        in.Bytes(content.trailer);
        content.boxes = std::move(boxes);
        content.boxDesigns = std::move(designs);
        content.lines = std::move(lines);
        return content;
    } catch (const platform::CArchiveException&) {
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

}  // namespace tiberlin
