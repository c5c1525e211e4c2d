/*
 * Decodes the records that physical-screen and large-screen files share from one DesignStream,
 * field by field in stored order. Larger records are built from smaller ones: a line board reads
 * logic screens, these read their boxes and lines, and a box design reads its HUBs and module
 * layouts. The read methods advance the same stream, so a field read too early, twice or not at
 * all shifts everything after it. The file kind settles most places where the layouts differ.
 */
#include "common/design/lib/ScreenFileRecordReader.h"

#include "common/design/lib/RecordReads.h"

namespace design {
namespace {

constexpr uint32_t kPlnnBytes = 4;
// An empty HUB: the Plnn count (2), sParam1 (2), lParam2 and lParam3 (8) and the module count (2)
// make 14.
constexpr uint32_t kMinHUBBytes = 14;
constexpr uint32_t kMinModuleLayoutBytes = 90;
constexpr uint32_t kValidPixelBytes = 16;
constexpr uint32_t kPointBytes = 16;

}  // namespace

MCBRecord ScreenFileRecordReader::ReadMCB(bool socketsNameFirst)
{
    // The qualifier is needed: inside the class, plain ReadMCB names this member and hides the
    // free function.
    return design::ReadMCB(m_in, socketsNameFirst ? SocketOrder::NameFirst : SocketOrder::ValueFirst);
}

HUBRecord ScreenFileRecordReader::ReadHUB()
{
    HUBRecord hub;
    hub.usPlnnCount = m_in.U16();
    // The count is a field of the record, so it is read by itself and not through List. It is
    // checked before the list is made: 3 entries need 12 bytes.
    m_in.RequireItems(hub.usPlnnCount, kPlnnBytes);
    hub.lstPlnn = m_in.Items<PlnnRecord>(hub.usPlnnCount, [this] {
        PlnnRecord plnn;
        plnn.byParam1 = m_in.U8();
        plnn.byParam2 = m_in.U8();
        plnn.sParam3 = m_in.I16();
        return plnn;
    });
    hub.sParam1 = m_in.I16();
    hub.lParam2 = m_in.I32();
    hub.lParam3 = m_in.I32();
    hub.lstModules =
        m_in.List<ModuleDataRecord>(kMinModuleBytes, [this] { return ReadModule(m_in, ModuleBytesAt::AfterParam5); });
    return hub;
}

ModuleLayoutRecord ScreenFileRecordReader::ReadModuleLayout()
{
    ModuleLayoutRecord ml;
    m_in.Bytes(ml.byHeader);
    ml.lstExecPoints = ReadExecPointList(m_in);
    // Large-screen files store a second flag in each layout entry; the wrong choice would put the
    // reading off by one byte per entry.
    ml.lstLayouts = ReadLayoutList(m_in, LargeScreen());
    ml.lstBitmaps =
        m_in.List<BitmapRecord>(kMinBitmapBytes, [this] { return ReadBitmap(m_in, BitmapOrder::DataFirst); });
    ml.bitmapA = ReadBitmap(m_in, BitmapOrder::DataFirst);
    ml.bitmapB = ReadBitmap(m_in, BitmapOrder::DataFirst);
    return ml;
}

BoxDesignRecord ScreenFileRecordReader::ReadBoxDesign()
{
    BoxDesignRecord box;
    box.lParam1 = m_in.I32();
    box.lParam2 = m_in.I32();
    box.lParam3 = m_in.I32();
    box.pSDRAMTemplateData = m_in.LengthAndBlock();
    // An empty template is kept as a null pointer, so users of the record test the pointer and not
    // the size. The handler is optional, and calling an empty std::function would throw.
    if (box.pSDRAMTemplateData->empty()) {
        box.pSDRAMTemplateData.reset();
        if (m_onMissingTemplate)
            m_onMissingTemplate();
    }
    box.usRegisterCount = m_in.U16();
    m_in.U32s(box.ulRegisterTable);
    box.lstPointVerify = m_in.List<PointVerifyRecord>(kPointVerifyBytes, [this] { return ReadPointVerify(m_in); });
    box.fParamValue = m_in.F32();
    m_in.Bytes(box.byParamBlock);
    box.mcb = ReadMCB(LargeScreen());
    box.sParam4 = m_in.I16();
    box.sParam5 = m_in.I16();
    box.sParam6 = m_in.I16();
    box.sParam7 = m_in.I16();
    box.sParam8 = m_in.I16();
    box.wszName = ToNameBuffer(m_in.Text());
    box.lstHUBs = m_in.List<HUBRecord>(kMinHUBBytes, [this] { return ReadHUB(); });
    box.lstModuleLayouts = m_in.List<ModuleLayoutRecord>(kMinModuleLayoutBytes, [this] { return ReadModuleLayout(); });
    // The flag tells what follows: a plain 32-bit value, or a length with its block. Only the
    // matching field is filled.
    box.bIsValue = m_in.Flag();
    if (box.bIsValue)
        box.ulValue = m_in.U32();
    else
        box.pBlockData = m_in.LengthAndBlock();
    box.lParam9 = m_in.I32();
    box.lParam10 = m_in.I32();
    box.lParam11 = m_in.I32();
    box.lParam12 = m_in.I32();
    box.lParam13 = m_in.I32();
    box.lParam14 = m_in.I32();
    box.pExtraData = m_in.LengthAndBlock();
    m_in.Bytes(box.byTrailer);
    return box;
}

void ScreenFileRecordReader::ReadModulePositions(ScreenBoxItem& box) { ReadModulePosList(m_in, box.lstModulePos); }

ScreenBoxItem ScreenFileRecordReader::ReadScreenBox()
{
    ScreenBoxItem box;
    ReadScreenBox(box);
    return box;
}

void ScreenFileRecordReader::ReadScreenBox(ScreenBoxItem& box)
{
    box.strName = m_in.Text();
    box.lParam1 = m_in.I32();
    box.lParam2 = m_in.I32();
    box.lParam3 = m_in.I32();
    box.sX = m_in.I16();
    box.sY = m_in.I16();
    box.sWidth = m_in.I16();
    box.sHeight = m_in.I16();
    // Of this test and the one below exactly one holds, so the module positions are read once,
    // ahead of the four 16-bit values or behind the block.
    if (!LargeScreen())
        ReadModulePositions(box);
    box.sParam4 = m_in.I16();
    box.sParam5 = m_in.I16();
    box.sParam6 = m_in.I16();
    box.sParam7 = m_in.I16();
    m_in.Bytes(box.byBlock);
    if (LargeScreen())
        ReadModulePositions(box);
}

LogicScreenLineRecord ScreenFileRecordReader::ReadLine()
{
    LogicScreenLineRecord line;
    line.lstPoints = m_in.List<PointRecord>(kPointBytes, [this] {
        PointRecord point;
        point.dX = m_in.F64();
        point.dY = m_in.F64();
        return point;
    });
    line.lParam1 = m_in.I32();
    line.lParam2 = m_in.I32();
    line.sParam3 = m_in.I16();
    line.lParam4 = m_in.I32();
    line.sParam5 = m_in.I16();
    return line;
}

LogicScreenRecord ScreenFileRecordReader::ReadLogicScreen()
{
    LogicScreenRecord s;
    s.lX = m_in.I32();
    s.lY = m_in.I32();
    s.lParam7 = m_in.I32();
    s.lParam8 = m_in.I32();
    // Each box read where it stays in the list: a screen holds hundreds.
    const uint16_t boxes = m_in.Count(kMinScreenBoxBytes);
    // Reserving once keeps the boxes from being moved as the list grows.
    s.lstBoxes.reserve(boxes);
    for (uint16_t i = 0; i < boxes; ++i)
        ReadScreenBox(s.lstBoxes.emplace_back());
    s.lstLines = m_in.List<LogicScreenLineRecord>(kMinLineBytes, [this] { return ReadLine(); });
    s.lParam9 = m_in.I32();
    s.sParam10 = m_in.I16();
    s.sParam11 = m_in.I16();
    s.sParam12 = m_in.I16();
    s.lParam13 = m_in.I32();
    s.lParam14 = m_in.I32();
    s.sParam15 = m_in.I16();
    s.sParam16 = m_in.I16();
    s.sParam17 = m_in.I16();
    s.sParam18 = m_in.I16();
    s.sParam19 = m_in.I16();
    s.sParam20 = m_in.I16();
    s.sParam21 = m_in.I16();
    s.sParam22 = m_in.I16();
    s.lParam23 = m_in.I32();
    s.lParam24 = m_in.I32();
    s.lParam25 = m_in.I32();
    s.strName = m_in.Text();
    // A logic screen stores its socket values first in both kinds of file, unlike a box design,
    // hence the fixed false.
    s.mcb = ReadMCB(false);
    m_in.Bytes(s.byBlock);
    return s;
}

ScreenSectionRecord ScreenFileRecordReader::ReadLineBoard()
{
    ScreenSectionRecord board;
    board.sParam2 = m_in.I16();
    board.lParam3 = m_in.I32();
    board.byParam1 = m_in.U8();
    board.lParam4 = m_in.I32();
    board.lParam5 = m_in.I32();
    // Each logic screen gets its own shared, read-only object, so it can be held elsewhere without
    // a copy.
    board.lstLogicScreens = m_in.List<LogicScreenRef>(
        kMinLogicScreenBytes, [this] { return std::make_shared<const LogicScreenRecord>(ReadLogicScreen()); });
    board.lstValidPixels = m_in.List<ValidPixelRecord>(kValidPixelBytes, [this] {
        ValidPixelRecord vp;
        vp.lParam1 = m_in.I32();
        // lParam3 is stored ahead of lParam2; sorting these lines by name would swap the two
        // values.
        vp.lParam3 = m_in.I32();
        vp.lParam2 = m_in.I32();
        vp.lParam4 = m_in.I32();
        return vp;
    });
    board.lstWords = m_in.WordList();
    return board;
}

}  // namespace design
