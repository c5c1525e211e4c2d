/*
 * Reads a whole box design from an archive into one record, or returns nothing when a check or a
 * read fails. Read takes the trailer from the end of the archive first, then goes through the
 * sections from front to back, while the helpers read or skip one kind of item each from the same
 * DesignStream. The stream position is all that links them, so a helper must consume exactly its
 * item's bytes, dropped values included; one read too many or too few shifts all that follows. The
 * markers between sections catch such a shift.
 */
#include "Praxon/BoxFileReader.h"

#include "DesignData/DesignStream.h"

#include <new>
#include <vector>

namespace praxon {
namespace {

using design::DesignStream;

// The least bytes one item takes in the file, with its texts and lists empty. They go to Count or
// RequireItems before memory is reserved, so they must change along with the reading functions. A
// socket is a 4-byte value and a text of at least 2 bytes, hence 6.
constexpr uint32_t kSocketBytes = 6;
constexpr uint32_t kPinBytes = 4;
constexpr uint32_t kMinModuleBytes = 134;
constexpr uint32_t kMinHUBBytes = 16;
// SkipLine's fixed part: 4 + 2 + 4 + 4 bytes of values and a 2-byte point count make 16.
constexpr uint32_t kMinLineBytes = 16;
constexpr uint32_t kPointBytes = 16;
constexpr uint32_t kMinModuleLayoutBytes = 90;
constexpr uint32_t kMinLayoutBytes = 16;
// Exact, as an LED has no variable part: eleven 16-bit values, three one-byte flags and one 32-bit
// value give 22 + 3 + 4 = 29.
constexpr uint32_t kLEDBytes = 29;
constexpr uint32_t kExecPointBytes = 20;
// Two 16-bit values, an empty text (2) and the length of an empty block (4) make 10.
constexpr uint32_t kMinBitmapBytes = 10;
constexpr uint32_t kPointVerifyBytes = 100;

// Reads a 16-bit count and then that many items through `readOne`, which must consume one whole
// item per call. A count of 0 gives an empty list.
template <typename T, typename ReadOne>
std::vector<T> ReadList(DesignStream& in, uint32_t minItemBytes, ReadOne readOne)
{
    const uint16_t count = in.Count(minItemBytes);
    std::vector<T> list;
    list.reserve(count);
    for (uint16_t i = 0; i < count; ++i)
        list.push_back(readOne());
    return list;
}

design::MCBRecord ReadMCB(DesignStream& in)
{
    design::MCBRecord mcb;
    mcb.strName = in.Text();
    mcb.sParam1 = in.I16();
    mcb.sParam2 = in.I16();
    mcb.lParam3 = in.I32();
    mcb.sParam4 = in.I16();
    mcb.usSocketCount = in.U16();
    // The count is a field of the record as well, so it is read by itself and checked here instead
    // of through Count; this has to come before the reserve.
    in.RequireItems(mcb.usSocketCount, kSocketBytes);
    mcb.lstSockets.reserve(mcb.usSocketCount);
    for (uint16_t i = 0; i < mcb.usSocketCount; ++i) {
        design::MCBSocketRecord socket;
        socket.ulValue = in.U32();
        socket.strName = in.Text();
        mcb.lstSockets.push_back(std::move(socket));
    }
    return mcb;
}

design::ModuleDataRecord ReadModule(DesignStream& in)
{
    design::ModuleDataRecord m;
    m.strName = in.Text();
    m.sParam1 = in.I16();
    m.sParam2 = in.I16();
    m.sParam3 = in.I16();
    m.sParam4 = in.I16();
    m.lParam5 = in.I32();
    m.lParam6 = in.I32();
    m.lParam7 = in.I32();
    m.sParam8 = in.I16();
    m.sParam9 = in.I16();
    m.sParam10 = in.I16();
    m.sParam11 = in.I16();
    m.lParam12 = in.I32();
    m.sParam13 = in.I16();
    m.lParam14 = in.I32();
    m.lParam15 = in.I32();
    m.sParam16 = in.I16();
    m.sParam17 = in.I16();
    m.sParam18 = in.I16();
    m.sParam19 = in.I16();
    m.sParam20 = in.I16();
    m.strText1 = in.Text();
    m.sParam21 = in.I16();
    m.strText2 = in.Text();
    const uint16_t wordCount = in.Count(2);
    m.lstWords.reserve(wordCount);
    for (uint16_t i = 0; i < wordCount; ++i)
        m.lstWords.push_back(in.U16());
    m.sParam22 = in.I16();
    m.sParam23 = in.I16();
    m.sParam24 = in.I16();
    // No count stands in front of this block: the size of byExtra itself sets how many bytes are
    // taken.
    in.Bytes(m.byExtra);
    const uint16_t byteCount = in.Count(1);
    m.lstBytes.reserve(byteCount);
    for (uint16_t i = 0; i < byteCount; ++i)
        m.lstBytes.push_back(in.U8());
    return m;
}

design::HUBRecord ReadHUB(DesignStream& in)
{
    design::HUBRecord hub;
    hub.usPlnnCount = in.U16();
    hub.sParam1 = in.I16();
    hub.lParam2 = in.I32();
    hub.lParam3 = in.I32();
    // ReadList takes a count of its own from the stream here; usPlnnCount, read earlier, is kept
    // as it stands and does not steer the loop.
    hub.lstPlnn = ReadList<design::PlnnRecord>(in, kPinBytes, [&in] {
        design::PlnnRecord pin;
        // The file holds byParam2 before byParam1; swapping these two lines would swap the values.
        pin.byParam2 = in.U8();
        pin.byParam1 = in.U8();
        pin.sParam3 = in.I16();
        return pin;
    });
    hub.lstModules = ReadList<design::ModuleDataRecord>(in, kMinModuleBytes, [&in] { return ReadModule(in); });
    return hub;
}

// Moves past one line without keeping it, because the module layouts come after the lines. Its
// length varies with the points: 3 points make 16 + 3 * 16 = 64 bytes.
void SkipLine(DesignStream& in)
{
    in.I32();
    in.I16();
    in.I32();
    in.I32();
    const uint16_t points = in.Count(kPointBytes);
    in.Skip(uint64_t{points} * kPointBytes);
}

design::LEDRecord ReadLED(DesignStream& in)
{
    design::LEDRecord led;
    led.sParam1 = in.I16();
    led.sParam2 = in.I16();
    led.sParam3 = in.I16();
    led.sParam4 = in.I16();
    led.sParam5 = in.I16();
    led.sParam6 = in.I16();
    led.sParam7 = in.I16();
    led.sParam8 = in.I16();
    led.sParam9 = in.I16();
    led.sParam10 = in.I16();
    led.sParam11 = in.I16();
    // Stored as exactly 0 or 1.
    led.byParam12 = in.Flag() ? 1 : 0;
    led.byParam13 = in.Flag() ? 1 : 0;
    led.byParam14 = in.Flag() ? 1 : 0;
    led.lParam15 = in.I32();
    return led;
}

design::BitmapRecord ReadBitmap(DesignStream& in)
{
    design::BitmapRecord bitmap;
    bitmap.sParam1 = in.I16();
    bitmap.sParam2 = in.I16();
    bitmap.strName = in.Text();
    bitmap.pData = in.LengthAndBlock();
    return bitmap;
}

design::ModuleLayoutRecord ReadModuleLayout(DesignStream& in)
{
    design::ModuleLayoutRecord ml;
    in.Bytes(ml.byHeader);
    ml.lstLayouts = ReadList<design::LayoutRecord>(in, kMinLayoutBytes, [&in] {
        design::LayoutRecord layout;
        layout.lParam1 = in.I32();
        layout.lParam2 = in.I32();
        layout.sParam3 = in.I16();
        layout.sParam4 = in.I16();
        layout.byParam5 = in.Flag() ? 1 : 0;
        layout.byParam6 = in.Flag() ? 1 : 0;
        layout.lstLEDs = ReadList<design::LEDRecord>(in, kLEDBytes, [&in] { return ReadLED(in); });
        return layout;
    });
    ml.lstExecPoints = ReadList<design::ExecPointRecord>(in, kExecPointBytes, [&in] {
        design::ExecPointRecord p;
        p.sParam1 = in.I16();
        p.sParam2 = in.I16();
        p.sParam3 = in.I16();
        p.lParam4 = in.I32();
        p.sParam5 = in.I16();
        p.sParam6 = in.I16();
        p.sParam7 = in.I16();
        p.sParam8 = in.I16();
        p.sParam9 = in.I16();
        return p;
    });
    ml.lstBitmaps = ReadList<design::BitmapRecord>(in, kMinBitmapBytes, [&in] { return ReadBitmap(in); });
    // These two bitmaps follow the counted list without a count, so both must be present in the
    // file.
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

        // An archive shorter than the trailer is refused before the seek, which would otherwise
        // aim in front of its start.
        if (archive.Size() < box.byTrailer.size())
            return std::nullopt;
        archive.SeekFromEnd(box.byTrailer.size());
        in.Bytes(box.byTrailer);
        // Back to the start, since reading the trailer left the position at the end.
        archive.Seek(0);

        in.Skip(4);
        box.lParam1 = in.I32();
        box.lParam2 = in.I32();
        box.lParam3 = in.I32();
        if (!in.Marker(kHeaderMarker))
            return std::nullopt;
        box.sParam4 = in.I16();
        box.sParam5 = in.I16();
        box.sParam6 = in.I16();
        box.sParam7 = in.I16();
        box.sParam8 = in.I16();
        box.wszName = design::ToNameBuffer(in.Text());
        box.mcb = ReadMCB(in);

        if (!in.Marker(kLayoutMarker))
            return std::nullopt;
        // Two values that are not kept, read only to move on to the HUB list.
        in.I32();
        in.I32();
        box.lstHUBs = ReadList<design::HUBRecord>(in, kMinHUBBytes, [&in] { return ReadHUB(in); });
        const uint16_t lineCount = in.Count(kMinLineBytes);
        for (uint16_t i = 0; i < lineCount; ++i)
            SkipLine(in);
        box.lstModuleLayouts =
            ReadList<design::ModuleLayoutRecord>(in, kMinModuleLayoutBytes, [&in] { return ReadModuleLayout(in); });

        if (!in.Marker(kShapeMarker))
            return std::nullopt;
        // When the flag is set a single 32-bit value follows, otherwise a length and that many
        // bytes. Both forms are passed over, but they must be told apart to arrive at the next
        // marker.
        if (in.Flag())
            in.U32();
        else
            in.Skip(in.U32());  // the outline picture is not kept

        if (!in.Marker(kShapeMarker))
            return std::nullopt;
        // The same two forms as in the section before, this time kept: bIsValue tells whether
        // ulValue or pBlockData was filled.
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
        // The length is read apart from the block so that an empty template can be refused.
        const uint32_t templateLength = in.U32();
        if (templateLength == 0)
            return std::nullopt;
        box.pSDRAMTemplateData = in.ReadBlock(templateLength);
        box.usRegisterCount = in.U16();
        if (box.usRegisterCount == 0)
            return std::nullopt;
        // The loop runs over the table's own length; usRegisterCount does not set how many entries
        // are read.
        for (uint32_t& entry : box.ulRegisterTable)
            entry = in.U32();
        box.lstPointVerify = ReadList<design::PointVerifyRecord>(in, kPointVerifyBytes, [&in] {
            design::PointVerifyRecord pv;
            // The file order is lParam2, lParam3, lParam1.
            pv.lParam2 = in.I32();
            pv.lParam3 = in.I32();
            pv.lParam1 = in.I32();
            in.Bytes(pv.byBlockA);
            in.Bytes(pv.byBlockB);
            return pv;
        });

        if (!in.Marker(kParameterMarker))
            return std::nullopt;
        box.fParamValue = in.F32();
        in.Bytes(box.byParamBlock);
        return box;
    } catch (const platform::CArchiveException&) {
        // The partly filled record is dropped with the try block, so a caller sees either a
        // complete design or none.
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        // Running out of memory for a large block or list counts as an unreadable file and does
        // not reach the caller as an exception.
        return std::nullopt;
    }
}

}  // namespace praxon
