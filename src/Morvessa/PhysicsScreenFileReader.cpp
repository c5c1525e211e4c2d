/*
 * Decodes the file strictly front to back: header, body numbers, box designs, line boards, lines,
 * trailer. Each read moves the same stream, so a value nobody needs must still be read to reach
 * the next one. Marker mismatches return false directly, while archive errors and exhausted memory
 * arrive as exceptions and become false at the end.
 */
#include "Morvessa/PhysicsScreenFileReader.h"

#include "common/design/lib/DesignStream.h"
#include "common/design/lib/PhysicsScreenFileLayout.h"
#include "common/design/lib/ScreenFileRecordReader.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

namespace morvessa {

using design::ScreenFileRecordReader;

bool PhysicsScreenFileReader::Read(platform::CArchive& archive, PhysicsScreenContent& content,
                                   const TraceFunction& trace)
{
    try {
        design::DesignStream in(archive);
        ScreenFileRecordReader records(in, design::ScreenFileKind::PhysicalScreen);
        // The handler holds a reference to the caller's trace function; it lives no longer than
        // this call, as the record reader is local.
        records.SetMissingTemplateHandler([&trace] {
            if (trace)
                trace(kMissingTemplateText);
        });

        in.Skip(4);
        content.majorVersion = in.I32();
        content.minorVersion = in.I32();
        content.buildVersion = in.I32();
        if (!in.Marker(design::physicsscreenfile::kHeaderMarker))
            return false;
        content.name = design::ToNameBuffer(in.Text());
        // Cleared first, so that an exception inside ReadMCB leaves an empty description.
        content.mcb = design::MCBRecord{};
        content.mcb = records.ReadMCB(true);

        if (!in.Marker(design::physicsscreenfile::kBodyMarker))
            return false;
        in.I32();
        in.I32();
        content.lParam1 = in.I32();
        content.lParam2 = in.I32();

        using design::BoxDesignRecord;
        using design::ScreenSectionRecord;
        // Both lists are built in locals: an exception further down then leaves the lists in
        // content untouched.
        auto boxDesigns = std::make_shared<std::vector<BoxDesignRecord>>(in.List<BoxDesignRecord>(
            ScreenFileRecordReader::kMinBoxDesignBytes, [&records] { return records.ReadBoxDesign(); }));
        auto lineBoards = std::make_shared<std::vector<ScreenSectionRecord>>(in.List<ScreenSectionRecord>(
            ScreenFileRecordReader::kMinLineBoardBytes, [&records] { return records.ReadLineBoard(); }));

        // The lines are decoded and dropped, because the trailer starts only behind the last of
        // them.
        const uint16_t lineCount = in.Count(ScreenFileRecordReader::kMinLineBytes);
        for (uint16_t i = 0; i < lineCount; ++i)
            records.ReadLine();

        // The trailer is a text block: a file cut inside it keeps what is there.
        std::array<uint8_t, design::physicsscreenfile::kTrailerBytes> trailer{};
        // With 10 bytes left, 10 are read and the rest of the zero-filled array stays zero.
        const size_t trailerBytes = static_cast<size_t>(std::min<uint64_t>(trailer.size(), in.Remaining()));
        archive.ReadBytes(trailer.data(), trailerBytes);
        archive.RequireIntact();  // a file cut short under its mapping is refused here

        // From here on nothing throws, so the lists and the trailer are handed over together.
        content.boxDesigns = std::move(boxDesigns);
        content.lineBoards = std::move(lineBoards);
        content.trailer = trailer;
        return true;
    } catch (const platform::CArchiveException&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace morvessa
