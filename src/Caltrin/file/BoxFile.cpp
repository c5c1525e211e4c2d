/*
 * Turns a BoxDocument into the bytes of a box file and back. Build writes the sections in a fixed
 * order, notes where each begins and puts these positions in a table before the trailer; given a
 * template, it also fills the card data on the way and writes it after the socket section.
 * LoadBytes follows the same order up to the socket section, then jumps to the parameters through
 * that table, so it does not read the card data. Save and Load add the file access and report
 * failures as text.
 */
#include "Caltrin/file/BoxFile.h"

#include "Caltrin/file/BoxPageFields.h"
#include "Caltrin/file/BoxSdramData.h"
#include "Caltrin/file/DisplayParameterBlock.h"

#include "Caltrin/file/ModuleLayoutSection.h"
#include "common/SupportHelpers.h"
#include "common/design/lib/DesignStream.h"
#include "common/design/lib/RecordReads.h"
#include "platform/AtomicFile.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <random>

namespace caltrin {
namespace {

using platform::CArchive;
using platform::CArchiveException;
namespace layout = design::boxfile;

void WriteHeader(CArchive& a, const BoxFileHeader& h, SdramTemplate* sdram)
{
    a.WriteBytes(layout::kHeaderMarker, layout::kMarkerBytes);
    a << h.boxLock << h.frameRate << h.outputGreyLevel << h.refreshFrequency << h.outputShift;
    a.WriteString(h.boxName);
    a.WriteString(h.board.name);
    a << h.board.maxWidth << h.board.maxHeight << h.board.maxPixelCounts << h.board.pixelColorbits;
    // The count the reader takes is the number of entries that follow.
    if (h.board.sockets.size() > 0xFFFF)
        throw CArchiveException(CArchiveException::Cause::TooLong, "more than 65535 board sockets");
    // The size of the vector is written and socketCounts is not consulted; the check above keeps
    // the cast from losing bits.
    a << static_cast<uint16_t>(h.board.sockets.size());
    for (const BoardSocketItem& s : h.board.sockets) {
        a << s.baudRate;
        a.WriteString(s.type);
    }
    if (sdram) {
        std::string name = WideToAnsi(h.boxName.c_str());
        // Tag 0 has room for 24 bytes and SetField refuses anything longer, so the name is cut
        // first. The rest of a shorter name's place is zero, because Build has reset the template.
        name.resize(std::min<size_t>(name.size(), 24));
        sdram->SetField(0, static_cast<uint32_t>(name.size()), name.data());
        // The version bytes go in backwards: for a, b, c the field reads X X X X c b a V.
        const uint8_t version[8] = {'X', 'X', 'X', 'X', h.versionBytes[2], h.versionBytes[1], h.versionBytes[0], 'V'};
        sdram->SetField(1, 8, version);
        const uint8_t magic[4] = {0, 0, 0, 165};
        sdram->SetField(5, 4, magic);
    }
}

void WriteShape(CArchive& a, const BoxShapeRecord& s)
{
    a.WriteBytes(layout::kShapeMarker, layout::kMarkerBytes);
    // The flag decides what follows, either a colour or a length with the picture bytes, and
    // LoadBytes branches on it in the same way.
    a << static_cast<uint8_t>(s.colourMode ? 1 : 0);
    if (s.colourMode) {
        a << s.colour;
    } else {
        a << static_cast<uint32_t>(s.picture.size());
        a.WriteBytes(s.picture.data(), s.picture.size());
    }
}

void WriteSocket(CArchive& a, const BoxSocketRecord& s)
{
    a.WriteBytes(layout::kSocketMarker, layout::kMarkerBytes);
    a << s.pictureWidth << s.pictureHeight << s.ax << s.ay << s.bx << s.by;
    a << static_cast<int32_t>(s.picture.size());
    a.WriteBytes(s.picture.data(), s.picture.size());
}

std::vector<uint8_t> ToBytes(const design::Block& block)
{
    // A block that holds nothing must not be dereferenced; it becomes an empty picture.
    return block ? *block : std::vector<uint8_t>();
}

}  // namespace

std::array<uint8_t, 64> BoxFile::NewTrailer()
{
    std::random_device device;
    // Two draws from the device are joined into one 64-bit seed.
    std::mt19937_64 random(static_cast<uint64_t>(device()) << 32 | device());
    uint8_t g[16];
    for (uint8_t& b : g)
        b = static_cast<uint8_t>(random());
    char text[64] = {};
    // The text takes 38 characters, so 26 zero bytes fill the rest of the 64-byte trailer.
    std::snprintf(text, sizeof text, "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g[0], g[1],
                  g[2], g[3], g[4], g[5], g[6], g[7], g[8], g[9], g[10], g[11], g[12], g[13], g[14], g[15]);
    std::array<uint8_t, 64> trailer{};
    std::memcpy(trailer.data(), text, std::strlen(text));
    return trailer;
}

std::string BoxFile::Build(const BoxDocument& doc, SdramTemplate* sdram)
{
    CArchive a = CArchive::ForStoring();
    a.WriteBytes(layout::kLead, 4);
    for (int32_t v : doc.versions)
        a << v;
    if (sdram) {
        // Clears what an earlier build left in the template; otherwise a field not set this time
        // would carry old data into the file.
        sdram->Reset();
        // The register table's last word checks the parameter block this file carries.
        sdram->SetParameterCrc(DisplayParameterBlock::BlockCrc(doc.parameters.block));
    }
    // Each position is taken just before its section is written, so it points to the section's
    // start.
    const int64_t header = static_cast<int64_t>(a.GetPosition());
    WriteHeader(a, doc.header, sdram);
    // This variable shares its name with the namespace alias. The uses of layout:: below still
    // reach the alias, because C++ ignores variables when it looks up a name before "::".
    const int64_t layout = static_cast<int64_t>(a.GetPosition());
    ModuleLayoutSection::Write(a, doc.layout);
    // The card data of the placed modules, once their section is written.
    if (sdram)
        BoxSdramData::Build(doc.layout, *sdram);
    const int64_t outline = static_cast<int64_t>(a.GetPosition());
    WriteShape(a, doc.outline);
    // The card data of the pages exist only for a box with modules.
    const bool cardData = sdram && !doc.layout.Modules().empty();
    if (cardData) {
        // Both sizes stay 0 for an outline that is a plain colour.
        int w = 0, h = 0;
        if (!doc.outline.colourMode)
            BoxPageFields::PictureSize(doc.outline.picture, w, h);
        BoxPageFields::WriteOutlineField(doc.outline, w, h, *sdram);
    }
    const int64_t standby = static_cast<int64_t>(a.GetPosition());
    WriteShape(a, doc.standby);
    const int64_t socket = static_cast<int64_t>(a.GetPosition());
    WriteSocket(a, doc.socket);
    // This is the last step that sets fields. It has to come before SerializeSection, which copies
    // the image into the file.
    if (cardData)
        BoxPageFields::WriteSocketFields(doc.socket, doc.layout, *sdram);
    const int64_t sdramOffset = static_cast<int64_t>(a.GetPosition());
    // Without a template nothing is written here: the SDRAM and table offsets both equal the
    // parameter section's position, and the result and count stay 0.
    uint32_t sdramResult = 0;
    int64_t table = sdramOffset;
    uint16_t tableCount = 0;
    if (sdram) {
        sdramResult = sdram->SerializeSection(a);
        table = static_cast<int64_t>(a.GetPosition());
        tableCount = sdram->WriteRegisterTable(a);
        // The entry list has no offset of its own in the table; it directly follows the register
        // table.
        sdram->WriteEntryList(a);
    }
    const int64_t parameter = static_cast<int64_t>(a.GetPosition());
    a.WriteBytes(layout::kParameterMarker, layout::kMarkerBytes);
    a << doc.parameters.efficiency;
    a.WriteBytes(doc.parameters.block.data(), doc.parameters.block.size());
    // This is also the position where the offset table itself begins.
    const int64_t end = static_cast<int64_t>(a.GetPosition());
    // The order is part of the format. The parameter offset and the end must stay the last two
    // values before the trailer, since LoadBytes finds them by counting back from the end of the
    // file.
    a << header << layout << outline << standby << socket << sdramOffset << sdramResult << table << tableCount
      << parameter << end;
    a.WriteBytes(doc.trailer.data(), doc.trailer.size());
    return a.Bytes();
}

// The whole file is built in memory before the path is touched, so a failed build leaves an
// existing file as it was. Both exceptions caught here become a false with the reason.
bool BoxFile::Save(const BoxDocument& doc, SdramTemplate* sdram, const std::filesystem::path& path, std::string* error)
{
    std::string bytes;
    try {
        bytes = Build(doc, sdram);
    } catch (const CArchiveException& e) {
        if (error)
            *error = e.what();
        return false;
    } catch (const std::bad_alloc&) {
        if (error)
            *error = "out of memory";
        return false;
    }
    return platform::WriteFileAtomically(path, bytes, error);
}

bool BoxFile::Load(const std::filesystem::path& path, BoxDocument& doc, std::string* error)
{
    std::string bytes;
    if (!platform::ReadWholeFile(path, bytes, error))
        return false;
    return LoadBytes(bytes, doc, error);
}

bool BoxFile::LoadBytes(const std::string& bytes, BoxDocument& doc, std::string* error)
{
    auto fail = [error](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    try {
        CArchive a = CArchive::ForLoading(bytes);
        design::DesignStream in(a);
        // Everything is read into this local document, so the caller's document keeps its content
        // on every failure.
        BoxDocument read;
        if (a.Size() < layout::kMinFileBytes)
            return fail("the file is too short for a box driver file");
        if (a.ReadBytes(4) != layout::kLead)
            return fail("the file is no box driver file");
        for (int32_t& v : read.versions)
            v = in.I32();
        if (!in.Marker(layout::kHeaderMarker))
            return fail("the box header is damaged");
        BoxFileHeader& h = read.header;
        h.boxLock = in.U16();
        h.frameRate = in.U16();
        h.outputGreyLevel = in.U16();
        h.refreshFrequency = in.U16();
        h.outputShift = in.U16();
        h.boxName = in.Text();
        h.board.name = in.Text();
        h.board.maxWidth = in.U16();
        h.board.maxHeight = in.U16();
        h.board.maxPixelCounts = in.I32();
        h.board.pixelColorbits = in.U16();
        h.board.socketCounts = in.Count(design::kMinSocketBytes);
        for (uint16_t i = 0; i < h.board.socketCounts; ++i) {
            BoardSocketItem s;
            s.baudRate = in.I32();
            s.type = in.Text();
            h.board.sockets.push_back(std::move(s));
        }
        // The section reader and the stream work on the same archive, so each goes on where the
        // other stopped.
        if (!ModuleLayoutSection::Read(a, read.layout))
            return fail("the module layout section is damaged");
        // Outline and standby have the same form and stand in this order in the file.
        for (BoxShapeRecord* shape : {&read.outline, &read.standby}) {
            if (!in.Marker(layout::kShapeMarker))
                return fail("a shape section is damaged");
            shape->colourMode = in.Flag();
            if (shape->colourMode)
                shape->colour = in.U32();
            else
                shape->picture = ToBytes(in.LengthAndBlock());
        }
        if (!in.Marker(layout::kSocketMarker))
            return fail("the socket section is damaged");
        BoxSocketRecord& s = read.socket;
        s.pictureWidth = in.I32();
        s.pictureHeight = in.I32();
        s.ax = in.I32();
        s.ay = in.I32();
        s.bx = in.I32();
        s.by = in.I32();
        s.picture = ToBytes(in.LengthAndBlock());
        // The parameter section is found from the offset table alone.
        a.SeekFromEnd(layout::kParameterOffsetFromEnd);
        // The three reads rely on their order: parameter offset, end, then the trailer that closes
        // the file.
        const int64_t parameter = in.I64();
        const int64_t end = in.I64();
        in.Bytes(read.trailer);
        // The negative test comes before the casts, which would turn such an offset into a huge
        // one. The end may not lie beyond the start of the offset table, so a damaged offset
        // cannot send the seek into the table or past the file.
        if (parameter < 0 || end < parameter || static_cast<uint64_t>(end) > a.Size() - layout::kOffsetTableBytes - layout::kTrailerBytes)
            return fail("the section offsets are damaged");
        a.Seek(static_cast<uint64_t>(parameter));
        if (!in.Marker(layout::kParameterMarker))
            return fail("the parameter section is damaged");
        read.parameters.efficiency = in.F32();
        in.Bytes(read.parameters.block);
        // Reached only when every section has been read, and the one place where the caller's
        // document changes.
        doc = std::move(read);
        // Archive errors inside any of the section reads end here, so the steps above need no
        // length checks of their own.
        return true;
    } catch (const CArchiveException& e) {
        return fail(std::string("the file is cut short or damaged: ") + e.what());
    } catch (const std::bad_alloc&) {
        return fail("out of memory");
    }
}

}  // namespace caltrin
