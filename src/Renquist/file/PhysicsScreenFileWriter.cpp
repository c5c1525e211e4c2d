/*
 * Serialises a screen document into one byte string and stores it as a file. Bytes drives the
 * work: it refreshes the valid-pixel areas, writes the fixed head, then hands box designs, line
 * boards and lines to helpers that nest down to modules, layouts and points. They all push through
 * one Out wrapper onto the same archive, so the sequence of calls is the file format and the
 * loader has to read in the same sequence. Save encodes everything in memory before Write touches
 * the disk.
 */
#include "Renquist/file/PhysicsScreenFileWriter.h"

#include "Renquist/model/ScreenExtent.h"
#include "Renquist/model/ScreenFields.h"
#include "platform/Archive.h"

#include <QUuid>

#include <cstring>
#include <system_error>

namespace renquist {
namespace {

using platform::CArchive;

// Names the width of each value at the call, so the size on disk follows from the method chosen
// and not from the field's type. The archive must outlive it.
class Out {
public:
    explicit Out(CArchive& ar) : m_ar(ar) {}

    void U8(uint8_t v) { m_ar << v; }
    void Flag(bool v) { m_ar << static_cast<uint8_t>(v ? 1 : 0); }
    void I16(int16_t v) { m_ar << v; }
    void U16(uint16_t v) { m_ar << v; }
    void I32(int32_t v) { m_ar << v; }
    void U32(uint32_t v) { m_ar << v; }
    void F32(float v) { m_ar << v; }
    void F64(double v) { m_ar << v; }
    void Text(const std::wstring& text) { m_ar.WriteString(text); }
    void Raw(const void* data, size_t size) { m_ar.WriteBytes(data, size); }
    template <size_t N>
    void Bytes(const std::array<uint8_t, N>& bytes) { Raw(bytes.data(), N); }
    // Counts take two bytes, so a list written through here must stay at or below 65535 entries.
    void Count(size_t n) { U16(static_cast<uint16_t>(n)); }
    // The length goes out even for a missing or empty block, so the length field is present in
    // either case; only the bytes are skipped.
    void Block(const design::Block& block)
    {
        U32(design::BlockLength(block));
        if (block && !block->empty())
            Raw(block->data(), block->size());
    }

private:
    CArchive& m_ar;
};

// The controller model with the sockets it holds: the count written is the list's
// size, so a model whose declared count differs still reads back.
void WriteModel(Out& out, const design::MCBRecord& mcb, bool typeFirst)
{
    out.Text(mcb.strName);
    out.I16(mcb.sParam1);
    out.I16(mcb.sParam2);
    out.I32(mcb.lParam3);
    out.I16(mcb.sParam4);
    out.Count(mcb.lstSockets.size());
    for (const auto& socket : mcb.lstSockets) {
        // The header's controller puts strName first; the models in box designs and screens put
        // ulValue first.
        if (typeFirst) {
            out.Text(socket.strName);
            out.U32(socket.ulValue);
        } else {
            out.U32(socket.ulValue);
            out.Text(socket.strName);
        }
    }
}

void WriteBitmap(Out& out, const design::BitmapRecord& b)
{
    out.I16(b.sParam1);
    out.I16(b.sParam2);
    out.Block(b.pData);
    out.Text(b.strName);
}

void WriteModule(Out& out, const design::ModuleDataRecord& m)
{
    out.Text(m.strName);
    out.I16(m.sParam1);
    out.I16(m.sParam2);
    out.I16(m.sParam3);
    out.I16(m.sParam4);
    out.I32(m.lParam5);
    out.Count(m.lstBytes.size());
    if (!m.lstBytes.empty())
        out.Raw(m.lstBytes.data(), m.lstBytes.size());
    out.I32(m.lParam6);
    out.I32(m.lParam7);
    for (int16_t v : {m.sParam8, m.sParam9, m.sParam10, m.sParam11})
        out.I16(v);
    out.I32(m.lParam12);
    out.I16(m.sParam13);
    out.I32(m.lParam14);
    out.I32(m.lParam15);
    for (int16_t v : {m.sParam16, m.sParam17, m.sParam18, m.sParam19, m.sParam20})
        out.I16(v);
    out.Text(m.strText1);
    out.I16(m.sParam21);
    out.Text(m.strText2);
    out.Count(m.lstWords.size());
    for (uint32_t w : m.lstWords)
        out.U16(static_cast<uint16_t>(w));
    out.I16(m.sParam22);
    out.I16(m.sParam23);
    out.I16(m.sParam24);
    out.Bytes(m.byExtra);
}

void WriteLayout(Out& out, const design::ModuleLayoutRecord& ml)
{
    out.Bytes(ml.byHeader);
    out.Count(ml.lstExecPoints.size());
    for (const auto& p : ml.lstExecPoints) {
        out.I16(p.sParam1);
        out.I16(p.sParam2);
        out.I16(p.sParam3);
        out.I32(p.lParam4);
        for (int16_t v : {p.sParam5, p.sParam6, p.sParam7, p.sParam8, p.sParam9})
            out.I16(v);
    }
    out.Count(ml.lstLayouts.size());
    for (const auto& layout : ml.lstLayouts) {
        out.I32(layout.lParam1);
        out.I32(layout.lParam2);
        out.I16(layout.sParam3);
        out.I16(layout.sParam4);
        // Flag stores any non-zero byte as 1, so a value of 7 reads back as 1.
        out.Flag(layout.byParam5 != 0);
        out.Count(layout.lstLEDs.size());
        // An LED takes 29 bytes: eleven 16-bit values (22), three flags (3) and one 32-bit value
        // (4).
        for (const auto& led : layout.lstLEDs.Span()) {
            for (int16_t v : {led.sParam1, led.sParam2, led.sParam3, led.sParam4, led.sParam5, led.sParam6,
                              led.sParam7, led.sParam8, led.sParam9, led.sParam10, led.sParam11})
                out.I16(v);
            out.Flag(led.byParam12 != 0);
            out.Flag(led.byParam13 != 0);
            out.Flag(led.byParam14 != 0);
            out.I32(led.lParam15);
        }
    }
    out.Count(ml.lstBitmaps.size());
    for (const auto& b : ml.lstBitmaps)
        WriteBitmap(out, b);
    // These two bitmaps follow the counted list without a count of their own, so both are written
    // even when they hold no data.
    WriteBitmap(out, ml.bitmapA);
    WriteBitmap(out, ml.bitmapB);
}

void WriteBoxDesign(Out& out, const design::BoxDesignRecord& box)
{
    out.I32(box.lParam1);
    out.I32(box.lParam2);
    out.I32(box.lParam3);
    out.Block(box.pSDRAMTemplateData);
    // The count is a value of its own, not a length for the table: the loop writes the whole table
    // whatever the count says.
    out.U16(box.usRegisterCount);
    for (uint32_t v : box.ulRegisterTable)
        out.U32(v);
    out.Count(box.lstPointVerify.size());
    for (const auto& pv : box.lstPointVerify) {
        // lParam1 goes last here. The file order is not the order of the names, and sorting these
        // lines would change the format.
        out.I32(pv.lParam2);
        out.I32(pv.lParam3);
        out.I32(pv.lParam1);
        out.Bytes(pv.byBlockA);
        out.Bytes(pv.byBlockB);
    }
    out.F32(box.fParamValue);
    out.Bytes(box.byParamBlock);
    WriteModel(out, box.mcb, false);
    for (int16_t v : {box.sParam4, box.sParam5, box.sParam6, box.sParam7, box.sParam8})
        out.I16(v);
    // wszName is a fixed array that need not be terminated. Scanning stops one short of its size,
    // so an array of 32 filled characters would give 31, while an earlier zero ends the name
    // sooner.
    out.Text(std::wstring(box.wszName.data(), wcsnlen(box.wszName.data(), box.wszName.size() - 1)));
    out.Count(box.lstHUBs.size());
    for (const auto& hub : box.lstHUBs) {
        out.Count(hub.lstPlnn.size());
        for (const auto& pin : hub.lstPlnn) {
            out.U8(pin.byParam1);
            out.U8(pin.byParam2);
            out.I16(pin.sParam3);
        }
        out.I16(hub.sParam1);
        out.I32(hub.lParam2);
        out.I32(hub.lParam3);
        out.Count(hub.lstModules.size());
        for (const auto& m : hub.lstModules)
            WriteModule(out, m);
    }
    out.Count(box.lstModuleLayouts.size());
    for (const auto& ml : box.lstModuleLayouts)
        WriteLayout(out, ml);
    // The flag tells a reader what comes next, so it has to precede it: a bare 32-bit value after
    // 1, a length-prefixed block after 0.
    out.Flag(box.bIsValue);
    if (box.bIsValue)
        out.U32(box.ulValue);
    else
        out.Block(box.pBlockData);
    for (int32_t v : {box.lParam9, box.lParam10, box.lParam11, box.lParam12, box.lParam13, box.lParam14})
        out.I32(v);
    out.Block(box.pExtraData);
    out.Bytes(box.byTrailer);
}

// Serves both the lines inside a screen and the document's own lines. A line with two points takes
// 50 bytes: the count (2), four doubles (32) and the closing fields (16).
void WriteLine(Out& out, const design::LogicScreenLineRecord& line)
{
    out.Count(line.lstPoints.size());
    for (const auto& p : line.lstPoints) {
        out.F64(p.dX);
        out.F64(p.dY);
    }
    out.I32(line.lParam1);
    out.I32(line.lParam2);
    out.I16(line.sParam3);
    out.I32(line.lParam4);
    out.I16(line.sParam5);
}

void WriteScreen(Out& out, const design::LogicScreenRecord& s)
{
    out.I32(s.lX);
    out.I32(s.lY);
    out.I32(s.lParam7);
    out.I32(s.lParam8);
    out.Count(s.lstBoxes.size());
    for (const auto& box : s.lstBoxes) {
        out.Text(box.strName);
        out.I32(box.lParam1);
        out.I32(box.lParam2);
        out.I32(box.lParam3);
        for (int16_t v : {box.sX, box.sY, box.sWidth, box.sHeight})
            out.I16(v);
        out.Count(box.lstModulePos.size());
        for (const auto& pos : box.lstModulePos) {
            out.I32(pos.lParam5);
            for (int16_t v : {pos.sParam1, pos.sParam2, pos.sParam3, pos.sParam4})
                out.I16(v);
        }
        for (int16_t v : {box.sParam4, box.sParam5, box.sParam6, box.sParam7})
            out.I16(v);
        out.Bytes(box.byBlock);
    }
    out.Count(s.lstLines.size());
    for (const auto& line : s.lstLines)
        WriteLine(out, line);
    out.I32(s.lParam9);
    out.I16(s.sParam10);
    out.I16(s.sParam11);
    out.I16(s.sParam12);
    out.I32(s.lParam13);
    out.I32(s.lParam14);
    for (int16_t v : {s.sParam15, s.sParam16, s.sParam17, s.sParam18, s.sParam19, s.sParam20, s.sParam21, s.sParam22})
        out.I16(v);
    out.I32(s.lParam23);
    out.I32(s.lParam24);
    out.I32(s.lParam25);
    out.Text(s.strName);
    WriteModel(out, s.mcb, false);
    out.Bytes(s.byBlock);
}

void WriteLineBoard(Out& out, const PhysicsScreenDocument& doc, const LineBoard& board)
{
    out.U16(board.socketIndex);
    out.I32(board.screenId);
    out.U8(board.kind);
    out.I32(board.originX);
    out.I32(board.originY);
    // Ids that no screen carries are dropped before the count is written, because the count must
    // equal the number of screens that follow. With ids 4, 9 and 6 and no screen 9, the count is 2
    // and screens 4 and 6 follow in that order.
    std::vector<const design::LogicScreenRecord*> chain;
    for (int32_t id : board.screens)
        if (const auto* s = doc.FindScreen(id))
            chain.push_back(s);
    out.Count(chain.size());
    for (const auto* s : chain)
        WriteScreen(out, *s);
    out.Count(board.validPixels.size());
    for (const auto& vp : board.validPixels) {
        // lParam3 comes before lParam2 in the file.
        out.I32(vp.lParam1);
        out.I32(vp.lParam3);
        out.I32(vp.lParam2);
        out.I32(vp.lParam4);
    }
    out.Count(board.entryPoints.size());
    for (uint16_t p : board.entryPoints)
        out.U16(p);
}

}  // namespace

std::string PhysicsScreenFileWriter::Bytes(PhysicsScreenDocument& doc, const FileVersion& version,
                                           const Trailer& trailer)
{
    // Must run before the boards are written, since WriteLineBoard writes validPixels as it finds
    // them.
    ScreenExtent::BuildValidPixels(doc);
    CArchive ar = CArchive::ForStoring();
    Out out(ar);
    out.Raw(design::physicsscreenfile::kMagic, 4);
    out.I32(version.major);
    out.I32(version.minor);
    out.I32(version.build);

    out.Raw(design::physicsscreenfile::kHeaderMarker, design::physicsscreenfile::kMarkerBytes);
    // Only the file's copy is cut to 23 characters; the document keeps the full name. The loader
    // applies the same limit.
    std::wstring name = doc.header.name.substr(0, 23);
    out.Text(name);
    WriteModel(out, doc.header.controller, true);

    out.Raw(design::physicsscreenfile::kBodyMarker, design::physicsscreenfile::kMarkerBytes);
    out.I32(doc.nextLineId);
    out.I32(doc.nextLogicScreenId);
    out.I32(doc.totalWidth);
    out.I32(doc.totalHeight);
    // The loader reads box designs, boards and lines in this order, and no marker separates the
    // three lists.
    out.Count(doc.boxDesigns.size());
    for (const auto& box : doc.boxDesigns)
        WriteBoxDesign(out, box);
    out.Count(doc.lineBoards.size());
    for (const auto& board : doc.lineBoards)
        WriteLineBoard(out, doc, board);
    out.Count(doc.lines.size());
    for (const auto& line : doc.lines)
        WriteLine(out, line);
    out.Bytes(trailer);
    return ar.Bytes();
}

PhysicsScreenFileWriter::Result PhysicsScreenFileWriter::Save(PhysicsScreenDocument& doc,
                                                              const std::filesystem::path& path,
                                                              const FileVersion& version, std::string* error)
{
    std::string bytes;
    try {
        // An encoding error ends the save here, before the path is touched, so an existing file
        // stays as it was.
        bytes = Bytes(doc, version, NewTrailer());
    } catch (const std::exception& e) {
        if (error)
            *error = e.what();
        return Result::WriteFailed;
    }
    return Write(bytes, path, error);
}

PhysicsScreenFileWriter::Result PhysicsScreenFileWriter::Write(const std::string& bytes,
                                                               const std::filesystem::path& path, std::string* error)
{
    std::error_code ec;
    const auto folder = path.parent_path();
    // A bare file name has no parent path and skips the check. With the error_code overload, a
    // folder that cannot be queried counts as missing instead of throwing.
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        if (error)
            *error = "no folder " + folder.string();
        return Result::CannotCreate;
    }
    CArchive ar = CArchive::ForStoring();
    ar.WriteBytes(bytes);
    // A failure in SaveTo is reported as CannotCreate too; WriteFailed comes only from the
    // encoding in Save.
    return ar.SaveTo(path, error) ? Result::Done : Result::CannotCreate;
}

PhysicsScreenFileWriter::Trailer PhysicsScreenFileWriter::NewTrailer()
{
    Trailer trailer{};
    const QByteArray text = QUuid::createUuid().toString(QUuid::WithBraces).toUpper().toLatin1();
    // The braced GUID has 38 characters, so 38 bytes are copied and the zeros from the initialiser
    // fill the rest. The limit of 63 keeps the last of the 64 bytes zero. Since the GUID is new on
    // each call, two saves of one design differ here.
    std::memcpy(trailer.data(), text.constData(), std::min<size_t>(text.size(), 63));
    return trailer;
}

}  // namespace renquist
