/*
 * Reads a box driver file front to back into one BoxDesignRecord, after fetching the trailer from
 * the end. The stream has a single position, so the order of the reads is the file format, and
 * values that are not kept must still be consumed. Helpers read the repeated records, and List and
 * Count get each record's smallest size. A failure ends in an empty result, never a partly filled
 * design.
 */
#include "common/design/lib/BoxFileReader.h"

#include "common/design/lib/DesignStream.h"
#include "common/design/lib/RecordReads.h"

#include <new>

namespace design {
namespace {

using design::DesignStream;
using namespace design::boxfile;

// The smallest plug is 16 bytes: 12 of fixed fields plus a two-byte count for each of the two
// lists. usPlnnCount is stored apart from the pin list's own count, and the two are not compared.
design::HUBRecord ReadHUB(DesignStream& in)
{
    design::HUBRecord hub;
    hub.usPlnnCount = in.U16();
    hub.sParam1 = in.I16();
    hub.lParam2 = in.I32();
    hub.lParam3 = in.I32();
    hub.lstPlnn = in.List<design::PlnnRecord>(kPinBytes, [&in] {
        design::PlnnRecord pin;
        // byParam2 comes before byParam1 in the file.
        pin.byParam2 = in.U8();
        pin.byParam1 = in.U8();
        pin.sParam3 = in.I16();
        return pin;
    });
    hub.lstModules = in.List<design::ModuleDataRecord>(
        design::kMinModuleBytes, [&in] { return design::ReadModule(in, design::ModuleBytesAt::End); });
    return hub;
}

// Fourteen fixed bytes and a two-byte point count make the 16-byte minimum. With a count of 3,
// another 48 bytes are skipped.
void SkipLine(DesignStream& in)
{
    in.I32();
    in.I16();
    in.I32();
    in.I32();
    const uint16_t points = in.Count(kPointBytes);
    in.Skip(uint64_t{points} * kPointBytes);
}

design::BitmapRecord ReadBitmap(DesignStream& in) { return design::ReadBitmap(in, design::BitmapOrder::NameFirst); }

design::ModuleLayoutRecord ReadModuleLayout(DesignStream& in)
{
    design::ModuleLayoutRecord ml;
    in.Bytes(ml.byHeader);
    ml.lstLayouts = design::ReadLayoutList(in, true);
    ml.lstExecPoints = design::ReadExecPointList(in);
    ml.lstBitmaps = in.List<design::BitmapRecord>(design::kMinBitmapBytes, [&in] { return ReadBitmap(in); });
    // These two bitmaps are always present and stand outside the counted list, which is why the
    // 90-byte minimum includes two of 10 bytes each.
    ml.bitmapA = ReadBitmap(in);
    ml.bitmapB = ReadBitmap(in);
    return ml;
}

}  // namespace

std::optional<design::BoxDesignRecord> BoxFileReader::Read(platform::CArchive& archive)
{
    try {
        design::BoxDesignRecord box;
        DesignStream in(archive);

        // Checked before seeking, since a shorter file has no complete trailer.
        if (archive.Size() < box.byTrailer.size())
            return std::nullopt;
        archive.SeekFromEnd(box.byTrailer.size());
        in.Bytes(box.byTrailer);
        // Back to the start; from here on the sections are read in file order.
        archive.Seek(0);

        in.Skip(4);
        box.lParam1 = in.I32();
        box.lParam2 = in.I32();
        box.lParam3 = in.I32();
        if (!in.Marker(kHeaderMarker))
            return std::nullopt;
        // Read as signed, so a stored 65535 becomes -1.
        box.sParam4 = in.I16();
        box.sParam5 = in.I16();
        box.sParam6 = in.I16();
        box.sParam7 = in.I16();
        box.sParam8 = in.I16();
        box.wszName = design::ToNameBuffer(in.Text());
        box.mcb = design::ReadMCB(in, design::SocketOrder::ValueFirst);

        if (!in.Marker(kLayoutMarker))
            return std::nullopt;
        in.I32();
        in.I32();
        box.lstHUBs = in.List<design::HUBRecord>(kMinHubBytes, [&in] { return ReadHUB(in); });
        // The lines are not kept but must be walked one by one, as their lengths differ, to reach
        // the module layouts.
        const uint16_t lineCount = in.Count(kMinLineBytes);
        for (uint16_t i = 0; i < lineCount; ++i)
            SkipLine(in);
        box.lstModuleLayouts =
            in.List<design::ModuleLayoutRecord>(kMinModuleDesignBytes, [&in] { return ReadModuleLayout(in); });

        // Outline and standby open with the same marker, so only their order tells them apart.
        if (!in.Marker(kShapeMarker))
            return std::nullopt;
        if (in.Flag())
            in.U32();
        else
            in.Skip(in.U32());  // the outline picture is not kept

        if (!in.Marker(kShapeMarker))
            return std::nullopt;
        box.bIsValue = in.Flag();
        if (box.bIsValue)
            box.ulValue = in.U32();
        else
            box.pBlockData = in.LengthAndBlock();

        if (!in.Marker(kSocketMarker))
            return std::nullopt;
        box.lParam9 = in.I32();
        box.lParam10 = in.I32();
        box.lParam11 = in.I32();
        box.lParam12 = in.I32();
        box.lParam13 = in.I32();
        box.lParam14 = in.I32();
        box.pExtraData = in.LengthAndBlock();

        if (!in.Marker(kSdramMarker))
            return std::nullopt;
        const uint32_t templateLength = in.U32();
        if (templateLength == 0)
            return std::nullopt;
        // The length was already consumed for the zero check, so ReadBlock takes it instead of
        // LengthAndBlock reading it.
        box.pSDRAMTemplateData = in.ReadBlock(templateLength);
        box.usRegisterCount = in.U16();
        if (box.usRegisterCount == 0)
            return std::nullopt;
        // The whole table is consumed whatever the count: a count of 16 still reads 1024 entries,
        // and stopping early would misplace the verification list.
        for (uint32_t& entry : box.ulRegisterTable)
            entry = in.U32();
        box.lstPointVerify = in.List<design::PointVerifyRecord>(design::kPointVerifyBytes,
                                                                [&in] { return design::ReadPointVerify(in); });

        if (!in.Marker(kParameterMarker))
            return std::nullopt;
        box.fParamValue = in.F32();
        // Reading stops here; the offset table that follows is not used.
        in.Bytes(box.byParamBlock);
        return box;
    } catch (const platform::CArchiveException&) {
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

}  // namespace design
