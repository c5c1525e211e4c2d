/*
 * Reads a module file in two passes over one archive. The trailer is read first, to learn where
 * the background section starts; then the sections run in file order from byte 0, and a last seek
 * goes to the background. Each section must open with its marker, so a reader that has lost its
 * place stops there instead of taking in wrong fields. Archive exceptions end here as return
 * codes.
 */
#include "Ulvenor/ModuleFileReader.h"

#include "common/design/lib/DesignStream.h"
#include "common/design/lib/RecordReads.h"

#include <memory>
#include <new>
#include <vector>

namespace ulvenor {
namespace {

// Five 8-byte positions and the 64-byte text: 40 + 64 = 104.
constexpr uint64_t kTrailerBytes = 104;

design::BitmapRecord ReadPicture(design::DesignStream& in)
{
    return design::ReadBitmap(in, design::BitmapOrder::NameFirst);
}

// The order of these reads is the order in the file, so the statements cannot be rearranged.
ChipDescription ReadChip(design::DesignStream& in)
{
    ChipDescription chip;
    chip.kind = in.U32();
    chip.type = in.U32();
    chip.polarity = in.U32();
    chip.name = in.Text();
    return chip;
}

}  // namespace

int ModuleFileReader::Read(platform::CArchive& archive, ModuleContent& content)
{
    try {
        design::DesignStream in(archive);

        // This must come before the subtraction further down: with a smaller file, the unsigned
        // Size() - kTrailerBytes would wrap to a huge limit.
        if (archive.Size() < kTrailerBytes)
            return kFormatError;
        archive.SeekFromEnd(kTrailerBytes);
        int64_t positions[5] = {0, 0, 0, 0, 0};
        for (int64_t& position : positions)
            position = in.I64();
        in.Bytes(content.trailer);
        // Of the five positions this is the one used; the other sections are reached by reading
        // on. A negative value is refused before the cast to unsigned, and the section may not
        // start inside the trailer: in a 1000-byte file, 896 is the highest start accepted.
        const int64_t backgroundPosition = positions[3];
        if (backgroundPosition < 0 || static_cast<uint64_t>(backgroundPosition) > archive.Size() - kTrailerBytes)
            return kFormatError;
        archive.Seek(0);

        if (!in.Marker(kMagic))
            return kFormatError;
        for (uint32_t& version : content.versions)
            version = in.U32();

        if (!in.Marker(kInfoMarker))
            return kFormatError;
        content.pinCount = in.U16();
        content.colourType = in.U16();
        content.widthPoints = in.U16();
        content.heightPoints = in.U16();
        content.specification = in.Text();
        content.driverChip = ReadChip(in);
        content.scanChip = ReadChip(in);

        if (!in.Marker(kSocketMarker))
            return kFormatError;
        const uint16_t socketPins = in.Count(1);
        in.U16();  // the socket's colour type; the module information holds it
        content.socketCodes.resize(socketPins);
        // The sum starts from the pin count, so tables of different length with the same sum of
        // codes and indexes still differ.
        content.socketChecksum = socketPins;
        for (uint16_t i = 0; i < socketPins; ++i) {
            content.socketCodes[i] = in.U8();
            content.socketChecksum += i + content.socketCodes[i];
        }

        if (!in.Marker(kExecPointMarker))
            return kFormatError;
        content.execPoints = std::make_unique<CExecPointData>();
        // A walk that cannot be read has a code of its own, unlike a wrong marker.
        if (!content.execPoints->Read(in))
            return kNoWalk;
        for (uint8_t& mode : content.pixelDecompose)
            mode = in.U8();
        content.pictures = std::make_shared<std::vector<design::BitmapRecord>>(
            in.List<design::BitmapRecord>(design::kMinBitmapBytes, [&in] { return ReadPicture(in); }));
        content.furtherPicture = ReadPicture(in);
        content.layout = std::make_unique<CLayoutData>();
        if (!content.layout->Read(in))
            return kLayoutFailed;

        // Whatever lies between the layout and the background section is passed over unread.
        archive.Seek(static_cast<uint64_t>(backgroundPosition));
        if (!in.Marker(kBackgroundMarker))
            return kFormatError;
        content.backgroundX1 = in.I32();
        content.backgroundY1 = in.I32();
        content.backgroundX2 = in.I32();
        content.backgroundY2 = in.I32();
        content.background = ReadPicture(in);
        return kLoaded;
    } catch (const platform::CArchiveException&) {
        // Covers reads that fail anywhere above, in the trailer as well as in the sections.
        return kFormatError;
    } catch (const std::bad_alloc&) {
        // Memory running out in this function is reported as a format error; kLayoutFailed comes
        // only from the layout's own Read returning false.
        return kFormatError;
    }
}

}  // namespace ulvenor
