/*
 * Writes a large screen to its binary file and reads it back. The format has no field names: each
 * value is known by its place alone, so the order of writes here and the order of reads in Read
 * and its record reader must change together. Writing goes from the file's frame through the
 * header and box sections down to small helpers, one for each kind of record. Save composes the
 * whole archive before it touches the path, and Read fills fresh objects before it replaces the
 * caller's, so a failure on the way leaves the old state in place.
 */
#include "Vesperon/model/LargeScreenFile.h"

#include "common/design/lib/DesignStream.h"
#include "common/design/lib/ScreenFileRecordReader.h"

#include <QUuid>

#include <chrono>
#include <cstring>
#include <new>

namespace vesperon {
namespace {

using platform::CArchive;

// The lists of a file are counted in 16 bits.
void CheckCount(size_t count, const char* what)
{
    // A length of 65535 still passes. 65536 would be cut to a count of 0, and a reader would then
    // take the items for the fields that follow. The exception ends the writing; Save turns it
    // into its error text.
    if (count > 0xFFFF)
        throw platform::CArchiveException(platform::CArchiveException::Cause::TooLong,
                                          std::string("too many ") + what + " for the file");
}

// The length always goes out, as 32 bits; a null or empty block has no bytes after it.
void WriteBlob(CArchive& out, const design::Block& block)
{
    out << static_cast<int32_t>(design::BlockLength(block));
    if (block && !block->empty())
        out.WriteBytes(block->data(), block->size());
}

// No length is written, so the reader has to know N; changing the size of such an array changes
// the file format.
template <size_t N>
void WriteArray(CArchive& out, const std::array<uint8_t, N>& bytes)
{
    out.WriteBytes(bytes.data(), N);
}

void WriteCount(CArchive& out, size_t count) { out << static_cast<uint16_t>(count); }

void WriteMCB(CArchive& out, const design::MCBRecord& mcb)
{
    // Readers take as many sockets as the count says: the count written is the
    // list's length, whatever count the box file carried beside its list.
    out << mcb.strName << mcb.sParam1 << mcb.sParam2 << mcb.lParam3 << mcb.sParam4;
    WriteCount(out, mcb.lstSockets.size());
    for (const auto& s : mcb.lstSockets)
        out << s.strName << s.ulValue;
}

void WriteModule(CArchive& out, const design::ModuleDataRecord& m)
{
    out << m.strName << m.sParam1 << m.sParam2 << m.sParam3 << m.sParam4 << m.lParam5;
    WriteCount(out, m.lstBytes.size());
    // The data pointer of an empty vector may be null, so the call is left out when there are no
    // bytes.
    if (!m.lstBytes.empty())
        out.WriteBytes(m.lstBytes.data(), m.lstBytes.size());
    out << m.lParam6 << m.lParam7 << m.sParam8 << m.sParam9 << m.sParam10 << m.sParam11 << m.lParam12 << m.sParam13
        << m.lParam14 << m.lParam15 << m.sParam16 << m.sParam17 << m.sParam18 << m.sParam19 << m.sParam20
        << m.strText1 << m.sParam21 << m.strText2;
    WriteCount(out, m.lstWords.size());
    // The words are held in 32 bits but stored in 16, so only the low half of each reaches the
    // file.
    for (uint32_t w : m.lstWords)
        out << static_cast<uint16_t>(w);
    out << m.sParam22 << m.sParam23 << m.sParam24;
    WriteArray(out, m.byExtra);
}

void WriteBitmap(CArchive& out, const design::BitmapRecord& b)
{
    out << b.sParam1 << b.sParam2;
    WriteBlob(out, b.pData);
    out << b.strName;
}

void WriteModuleLayout(CArchive& out, const design::ModuleLayoutRecord& ml)
{
    WriteArray(out, ml.byHeader);
    WriteCount(out, ml.lstExecPoints.size());
    for (const auto& p : ml.lstExecPoints)
        out << p.sParam1 << p.sParam2 << p.sParam3 << p.lParam4 << p.sParam5 << p.sParam6 << p.sParam7 << p.sParam8
            << p.sParam9;
    WriteCount(out, ml.lstLayouts.size());
    for (const auto& g : ml.lstLayouts) {
        // Comparing with 0 turns the flag bytes into bools before they are written: a byte of 2 is
        // stored as true, and its exact value is not kept.
        out << g.lParam1 << g.lParam2 << g.sParam3 << g.sParam4 << (g.byParam5 != 0) << (g.byParam6 != 0);
        WriteCount(out, g.lstLEDs.size());
        for (const auto& led : g.lstLEDs.Span())
            out << led.sParam1 << led.sParam2 << led.sParam3 << led.sParam4 << led.sParam5 << led.sParam6
                << led.sParam7 << led.sParam8 << led.sParam9 << led.sParam10 << led.sParam11 << (led.byParam12 != 0)
                << (led.byParam13 != 0) << (led.byParam14 != 0) << led.lParam15;
    }
    WriteCount(out, ml.lstBitmaps.size());
    for (const auto& b : ml.lstBitmaps)
        WriteBitmap(out, b);
    WriteBitmap(out, ml.bitmapA);
    WriteBitmap(out, ml.bitmapB);
}

void WriteDesign(CArchive& out, const design::BoxDesignRecord& d)
{
    // Every design carries a socket list of its own, so it is checked here as well as in the
    // header section, before the design's first byte is written.
    CheckCount(d.mcb.lstSockets.size(), "sockets");
    out << d.lParam1 << d.lParam2 << d.lParam3;
    WriteBlob(out, d.pSDRAMTemplateData);
    out << d.usRegisterCount;
    // Each entry of the table is written, whatever the register count before it says.
    for (uint32_t r : d.ulRegisterTable)
        out << r;
    WriteCount(out, d.lstPointVerify.size());
    for (const auto& pv : d.lstPointVerify) {
        // The third value written is lParam1: the file's order is not that of the member names,
        // and sorting these would break the format.
        out << pv.lParam2 << pv.lParam3 << pv.lParam1;
        WriteArray(out, pv.byBlockA);
        WriteArray(out, pv.byBlockB);
    }
    out << d.fParamValue;
    WriteArray(out, d.byParamBlock);
    WriteMCB(out, d.mcb);
    out << d.sParam4 << d.sParam5 << d.sParam6 << d.sParam7 << d.sParam8 << DesignName(d);
    WriteCount(out, d.lstHUBs.size());
    for (const auto& hub : d.lstHUBs) {
        WriteCount(out, hub.lstPlnn.size());  // the box file keeps its pin count apart from the list
        for (const auto& p : hub.lstPlnn)
            out << p.byParam1 << p.byParam2 << p.sParam3;
        out << hub.sParam1 << hub.lParam2 << hub.lParam3;
        WriteCount(out, hub.lstModules.size());
        for (const auto& m : hub.lstModules)
            WriteModule(out, m);
    }
    WriteCount(out, d.lstModuleLayouts.size());
    for (const auto& ml : d.lstModuleLayouts)
        WriteModuleLayout(out, ml);
    // The flag decides what comes next, a plain number or a block with its length, never both. A
    // reader must take the flag first to know which one follows.
    out << d.bIsValue;
    if (d.bIsValue)
        out << d.ulValue;
    else
        WriteBlob(out, d.pBlockData);
    out << d.lParam9 << d.lParam10 << d.lParam11 << d.lParam12 << d.lParam13 << d.lParam14;
    WriteBlob(out, d.pExtraData);
    WriteArray(out, d.byTrailer);
}

void WriteBox(CArchive& out, const LargeScreenBoxItem& b)
{
    // A box names its lines by number, not by their position in the list; the positions are found
    // again by Relink after loading.
    out << b.name << b.boxNumber << b.connector1LineNumber << b.connector2LineNumber << b.x << b.y << b.width
        << b.height << b.connector1.x << b.connector1.y << b.connector2.x << b.connector2.y;
    WriteArray(out, b.designKey);
    WriteCount(out, b.modules.size());
    for (const auto& m : b.modules)
        out << m.moduleNumber << m.x << m.y << m.width << m.height;
}

void WriteLine(CArchive& out, const LargeScreenLine& l)
{
    WriteCount(out, l.unitPoints.size());
    // Only the unit points are stored; the screen points are worked out again when the file is
    // read.
    for (const auto& p : l.unitPoints)
        out << p.dX << p.dY;
    out << l.lineNumber << l.fromBoxNumber << l.fromConnector << l.toBoxNumber << l.toConnector;
}



}  // namespace

void LargeScreenFile::WriteHeaderSection(CArchive& out, const LargeScreenInfo& info)
{
    // Checked before the marker goes out, so a list that is too long fails before any of this
    // section is written.
    CheckCount(info.mcb.lstSockets.size(), "sockets");
    out.WriteBytes(std::string_view(design::largescreenfile::kHeaderMarker));
    // The configuration file's count may differ from its socket items: WriteMCB
    // writes the list's length.
    out << info.modelName;
    WriteMCB(out, info.mcb);
}

// Gives other code access to the file-local writer, so a design written alone has the same bytes
// as one inside a screen file.
void LargeScreenFile::WriteDesignRecord(CArchive& out, const design::BoxDesignRecord& design)
{
    WriteDesign(out, design);
}

void LargeScreenFile::WriteBoxSection(CArchive& out, const LargeScreenModel& model)
{
    // All three lists are checked before the section's marker. Their order below, boxes, designs,
    // then lines, is the order in which Read takes them.
    CheckCount(model.boxItems.size(), "boxes");
    CheckCount(model.boxDesigns.size(), "box designs");
    CheckCount(model.connectionLines.size(), "lines");
    out.WriteBytes(std::string_view(design::largescreenfile::kBoxMarker));
    out << model.screenWidth << model.screenHeight << model.nextBoxNumber << model.nextLineNumber;
    WriteCount(out, model.boxItems.size());
    for (const auto& b : model.boxItems)
        WriteBox(out, b);
    WriteCount(out, model.boxDesigns.size());
    for (const auto& d : model.boxDesigns)
        WriteDesign(out, d);
    WriteCount(out, model.connectionLines.size());
    for (const auto& l : model.connectionLines)
        WriteLine(out, l);
}

void LargeScreenFile::Write(CArchive& out, const LargeScreenInfo& info, const LargeScreenModel& model,
                            const Versions& versions, const Trailer& trailer)
{
    // Read steps over four bytes and three 32-bit numbers before it looks for the header marker,
    // so the magic and the versions must keep exactly this size.
    out.WriteBytes(std::string_view(design::largescreenfile::kMagic));
    out << versions.major << versions.minor << versions.build;
    WriteHeaderSection(out, info);
    WriteBoxSection(out, model);
    WriteArray(out, trailer);
}

bool LargeScreenFile::Save(const std::filesystem::path& path, const LargeScreenInfo& info,
                           const LargeScreenModel& model, const Versions& versions, std::string* error)
{
    try {
        // The archive is filled first and given the path only in SaveTo, so an exception while
        // composing leaves a file already at that path as it was.
        CArchive out = CArchive::ForStoring();
        Write(out, info, model, versions, NewTrailer());
        return out.SaveTo(path, error);
    } catch (const platform::CArchiveException& e) {
        if (error)
            *error = e.what();
    } catch (const std::bad_alloc&) {
        if (error)
            *error = "out of memory";
    }
    return false;
}

LargeScreenFile::Trailer LargeScreenFile::NewTrailer()
{
    Trailer trailer{};
    std::string text = QUuid::createUuid().toString(QUuid::WithBraces).toUpper().toStdString();
    // A UUID in braces has 36 characters and 2 braces. Text of another length is replaced by the
    // low 32 bits of a millisecond count in decimal.
    if (text.size() != 38) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
        text = std::to_string(static_cast<uint32_t>(ms.count()));
    }
    // The trailer starts out zeroed, so shorter text is followed by zeros; longer text is cut at
    // the trailer's size.
    std::memcpy(trailer.data(), text.data(), std::min(text.size(), trailer.size()));
    return trailer;
}

bool LargeScreenFile::Open(const std::filesystem::path& path, LargeScreenInfo& info, LargeScreenModel& model,
                           std::string* error)
{
    auto in = CArchive::LoadFile(path, error);
    if (!in)
        return false;
    return Read(*in, info, model, error);
}

bool LargeScreenFile::Read(CArchive& archive, LargeScreenInfo& info, LargeScreenModel& model, std::string* error)
{
    // The caller may pass no error string; the result is false either way, so a failing branch can
    // return this call directly.
    auto fail = [error](std::string why) {
        if (error)
            *error = std::move(why);
        return false;
    };
    try {
        design::DesignStream in(archive);
        design::ScreenFileRecordReader records(in, design::ScreenFileKind::LargeScreen);
        // These values are not used, but they have to be consumed to bring the stream to the
        // header marker, the first thing compared.
        in.Skip(4);
        in.I32();
        in.I32();
        in.I32();
        if (!in.Marker(design::largescreenfile::kHeaderMarker))
            return fail("the header marker is wrong");
        LargeScreenInfo newInfo;
        newInfo.modelName = in.Text();
        // A longer name is cut rather than refused: of 30 characters the first 24 stay.
        if (newInfo.modelName.size() > 24)
            newInfo.modelName.resize(24);
        newInfo.mcb = records.ReadMCB(true);
        if (!in.Marker(design::largescreenfile::kBoxMarker))
            return fail("the box section's marker is wrong");
        LargeScreenModel loaded;
        // The zoom is not stored in the file, so the one in use is carried over into the new
        // model.
        loaded.zoom = model.zoom;
        loaded.screenWidth = in.I32();
        loaded.screenHeight = in.I32();
        loaded.nextBoxNumber = in.I32();
        loaded.nextLineNumber = in.I32();
        for (const auto& b : in.List<design::ScreenBoxItem>(design::ScreenFileRecordReader::kMinScreenBoxBytes,
                                                            [&records] { return records.ReadScreenBox(); })) {
            LargeScreenBoxItem item;
            item.name = b.strName;
            item.boxNumber = b.lParam1;
            item.connector1LineNumber = b.lParam2;
            item.connector2LineNumber = b.lParam3;
            // The casts read the stored 16 bits as unsigned, so a place beyond 32767 does not turn
            // negative: the bits 0x9C40 give 40000, not -25536.
            item.x = static_cast<uint16_t>(b.sX);
            item.y = static_cast<uint16_t>(b.sY);
            item.width = static_cast<uint16_t>(b.sWidth);
            item.height = static_cast<uint16_t>(b.sHeight);
            item.connector1 = {static_cast<uint16_t>(b.sParam4), static_cast<uint16_t>(b.sParam5)};
            item.connector2 = {static_cast<uint16_t>(b.sParam6), static_cast<uint16_t>(b.sParam7)};
            item.designKey = b.byBlock;
            for (const auto& m : b.lstModulePos)
                item.modules.push_back({static_cast<uint16_t>(m.sParam1), static_cast<uint16_t>(m.sParam2),
                                        static_cast<uint16_t>(m.sParam3), static_cast<uint16_t>(m.sParam4),
                                        m.lParam5});
            loaded.boxItems.push_back(std::move(item));
        }
        loaded.boxDesigns = in.List<design::BoxDesignRecord>(design::ScreenFileRecordReader::kMinBoxDesignBytes,
                                                             [&records] { return records.ReadBoxDesign(); });
        for (const auto& l : in.List<design::LogicScreenLineRecord>(design::ScreenFileRecordReader::kMinLineBytes,
                                                                    [&records] { return records.ReadLine(); })) {
            LargeScreenLine line;
            line.unitPoints = l.lstPoints;
            line.lineNumber = l.lParam1;
            line.fromBoxNumber = l.lParam2;
            line.fromConnector = static_cast<uint16_t>(l.sParam3);
            line.toBoxNumber = l.lParam4;
            line.toConnector = static_cast<uint16_t>(l.sParam5);
            loaded.connectionLines.push_back(std::move(line));
        }
        // Boxes and lines refer to each other by number, so linking has to wait until both lists
        // are complete. Reading ends with the lines; the trailer after them is not read.
        loaded.Relink();
        loaded.RecomputeScreenPoints();
        // The caller's objects are replaced only here, after everything has been read and linked;
        // every failure before this point leaves both as they were.
        info = std::move(newInfo);
        model = std::move(loaded);
        return true;
    } catch (const platform::CArchiveException& e) {
        return fail(e.what());
    } catch (const std::bad_alloc&) {
        return fail("out of memory");
    }
}

}  // namespace vesperon
