/*
 * Turns the bytes of a saved screen file into an editable document, reading the sections in the
 * order PhysicsScreenFileWriter::Bytes writes them. Load fetches the bytes and LoadBytes parses
 * them through a stream and a record reader that share one read position. Board records are
 * converted only after the last list has been read, and the caller's document is assigned at the
 * very end.
 */
#include "Renquist/file/PhysicsScreenFileLoader.h"

#include "Renquist/file/PhysicsScreenFileWriter.h"
#include "Renquist/model/ScreenFields.h"
#include "common/design/lib/DesignStream.h"
#include "common/design/lib/PhysicsScreenFileLayout.h"
#include "common/design/lib/ScreenFileRecordReader.h"
#include "platform/Archive.h"
#include "platform/AtomicFile.h"

#include <new>

namespace renquist {

using design::ScreenFileRecordReader;

PhysicsScreenFileLoader::Result PhysicsScreenFileLoader::Load(const std::filesystem::path& path,
                                                              PhysicsScreenDocument& doc)
{
    std::string bytes;
    if (!platform::ReadWholeFile(path, bytes))
        return Result::CannotOpen;
    return LoadBytes(std::move(bytes), doc);
}

PhysicsScreenFileLoader::Result PhysicsScreenFileLoader::LoadBytes(std::string bytes, PhysicsScreenDocument& doc)
{
    PhysicsScreenDocument loaded;
    try {
        platform::CArchive archive = platform::CArchive::ForLoading(std::move(bytes));
        design::DesignStream in(archive);
        ScreenFileRecordReader records(in, design::ScreenFileKind::PhysicalScreen);
        in.Skip(4);  // the magic is not compared
        // Three version numbers, read only to move past them; no version is refused.
        in.I32();
        in.I32();
        in.I32();
        if (!in.Marker(design::physicsscreenfile::kHeaderMarker))
            return Result::Damaged;
        loaded.header.name = in.Text().substr(0, 23);
        // The writer also passes true for this model, which puts each socket's text before its
        // number.
        loaded.header.controller = records.ReadMCB(true);
        if (!in.Marker(design::physicsscreenfile::kBodyMarker))
            return Result::Damaged;
        loaded.nextLineId = in.I32();
        loaded.nextLogicScreenId = in.I32();
        loaded.totalWidth = in.I32();
        loaded.totalHeight = in.I32();
        loaded.boxDesigns = in.List<design::BoxDesignRecord>(ScreenFileRecordReader::kMinBoxDesignBytes,
                                                            [&records] { return records.ReadBoxDesign(); });
        const auto boards = in.List<design::ScreenSectionRecord>(ScreenFileRecordReader::kMinLineBoardBytes,
                                                                [&records] { return records.ReadLineBoard(); });
        // Reading ends with these lines; the trailer that the writer appends is left unread.
        loaded.lines = in.List<design::LogicScreenLineRecord>(ScreenFileRecordReader::kMinLineBytes,
                                                             [&records] { return records.ReadLine(); });
        for (const auto& record : boards) {
            LineBoard board;
            board.kind = record.byParam1;
            // The cast restores large socket numbers from a negative value: -1 becomes 65535.
            board.socketIndex = static_cast<uint16_t>(record.sParam2);
            board.screenId = record.lParam3;
            board.originX = record.lParam4;
            board.originY = record.lParam5;
            // A screen listed by two boards is kept once: if the first and second boards both hold
            // id 5, the first copy stays and the later one is dropped.
            for (const auto& screen : record.lstLogicScreens)
                if (!loaded.FindScreen(ScreenId(*screen)))
                    loaded.screens.push_back(*screen);
            loaded.lineBoards.push_back(std::move(board));
        }
    } catch (const platform::CArchiveException&) {
        return Result::Damaged;
    } catch (const std::bad_alloc&) {
        // A failed allocation, which a corrupt length can cause, is reported as damage too.
        return Result::Damaged;
    }
    doc = std::move(loaded);
    return Result::Done;
}

}  // namespace renquist
