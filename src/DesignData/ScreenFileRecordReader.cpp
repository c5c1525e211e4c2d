/*
 * Decodes the records of a screen file from the checked stream m_in: a line board down through its
 * logic screens, boxes and lines, and a box design down through its HUBs, modules, layouts and
 * LEDs. Each method consumes its record's fields in file order, so the order of the reads is the
 * format and must not be rearranged. m_kind decides where the formats part: the socket order of a
 * box design, the second layout flag and the place of the module positions. Lists are given a
 * minimum item size so that impossible counts fail early.
 */
#include "DesignData/ScreenFileRecordReader.h"

namespace design {
namespace {

// The minimum sizes count a text or a nested list as its 2-byte count alone. They must follow the
// read methods: too large a value rejects good files, too small a one lets impossible counts
// through.
constexpr uint32_t kPlnnBytes = 4;
constexpr uint32_t kMinModuleBytes = 134;
// 2 for the plnn count, 2 + 4 + 4 for the fixed fields and 2 for the module count.
constexpr uint32_t kMinHUBBytes = 14;
constexpr uint32_t kExecPointBytes = 20;
constexpr uint32_t kLEDBytes = 29;
// 4 + 4 + 2 + 2, one flag byte and 2 for the count of an empty LED list.
constexpr uint32_t kMinLayoutBytes = 15;
constexpr uint32_t kMinBitmapBytes = 10;
// The two uncounted bitmaps take at least 20 and the three list counts 6, which leaves 64 for the
// header block.
constexpr uint32_t kMinModuleLayoutBytes = 90;
constexpr uint32_t kPointVerifyBytes = 100;
constexpr uint32_t kModulePosBytes = 12;
constexpr uint32_t kValidPixelBytes = 16;
constexpr uint32_t kPointBytes = 16;

}  // namespace

MCBRecord ScreenFileRecordReader::ReadMCB(bool socketsNameFirst)
{
    MCBRecord mcb;
    mcb.strName = m_in.Text();
    mcb.sParam1 = m_in.I16();
    mcb.sParam2 = m_in.I16();
    mcb.lParam3 = m_in.I32();
    mcb.sParam4 = m_in.I16();
    mcb.usSocketCount = m_in.U16();
    // Comes before the reservation, so the memory set aside is bounded by what the file can really
    // hold.
    m_in.RequireItems(mcb.usSocketCount, kMinSocketBytes);
    mcb.lstSockets.reserve(mcb.usSocketCount);
    for (uint16_t i = 0; i < mcb.usSocketCount; ++i) {
        MCBSocketRecord socket;
        if (socketsNameFirst) {
            socket.strName = m_in.Text();
            socket.ulValue = m_in.U32();
        } else {
            socket.ulValue = m_in.U32();
            socket.strName = m_in.Text();
        }
        mcb.lstSockets.push_back(std::move(socket));
    }
    return mcb;
}

PlnnRecord ScreenFileRecordReader::ReadPlnn()
{
    PlnnRecord plnn;
    plnn.byParam1 = m_in.U8();
    plnn.byParam2 = m_in.U8();
    plnn.sParam3 = m_in.I16();
    return plnn;
}

// The byte list sits in the middle, after lParam5, and the word list near the end. Both counts are
// checked before reserving, the words at 2 bytes each. A module with empty texts and lists still
// takes 134 bytes.
ModuleDataRecord ScreenFileRecordReader::ReadModule()
{
    ModuleDataRecord m;
    m.strName = m_in.Text();
    m.sParam1 = m_in.I16();
    m.sParam2 = m_in.I16();
    m.sParam3 = m_in.I16();
    m.sParam4 = m_in.I16();
    m.lParam5 = m_in.I32();
    const uint16_t byteCount = m_in.Count(1);
    m.lstBytes.reserve(byteCount);
    for (uint16_t i = 0; i < byteCount; ++i)
        m.lstBytes.push_back(m_in.U8());
    m.lParam6 = m_in.I32();
    m.lParam7 = m_in.I32();
    m.sParam8 = m_in.I16();
    m.sParam9 = m_in.I16();
    m.sParam10 = m_in.I16();
    m.sParam11 = m_in.I16();
    m.lParam12 = m_in.I32();
    m.sParam13 = m_in.I16();
    m.lParam14 = m_in.I32();
    m.lParam15 = m_in.I32();
    m.sParam16 = m_in.I16();
    m.sParam17 = m_in.I16();
    m.sParam18 = m_in.I16();
    m.sParam19 = m_in.I16();
    m.sParam20 = m_in.I16();
    m.strText1 = m_in.Text();
    m.sParam21 = m_in.I16();
    m.strText2 = m_in.Text();
    const uint16_t wordCount = m_in.Count(2);
    m.lstWords.reserve(wordCount);
    for (uint16_t i = 0; i < wordCount; ++i)
        m.lstWords.push_back(m_in.U16());
    m.sParam22 = m_in.I16();
    m.sParam23 = m_in.I16();
    m.sParam24 = m_in.I16();
    m_in.Bytes(m.byExtra);
    return m;
}

// A HUB with two plnn entries and no modules takes 14 + 8 = 22 bytes. The plnn count is kept in
// the record beside the list and matches its length.
HUBRecord ScreenFileRecordReader::ReadHUB()
{
    HUBRecord hub;
    hub.usPlnnCount = m_in.U16();
    m_in.RequireItems(hub.usPlnnCount, kPlnnBytes);
    hub.lstPlnn.reserve(hub.usPlnnCount);
    for (uint16_t i = 0; i < hub.usPlnnCount; ++i)
        hub.lstPlnn.push_back(ReadPlnn());
    hub.sParam1 = m_in.I16();
    hub.lParam2 = m_in.I32();
    hub.lParam3 = m_in.I32();
    hub.lstModules = ReadList<ModuleDataRecord>(kMinModuleBytes, [this] { return ReadModule(); });
    return hub;
}

ExecPointRecord ScreenFileRecordReader::ReadExecPoint()
{
    ExecPointRecord p;
    p.sParam1 = m_in.I16();
    p.sParam2 = m_in.I16();
    p.sParam3 = m_in.I16();
    p.lParam4 = m_in.I32();
    p.sParam5 = m_in.I16();
    p.sParam6 = m_in.I16();
    p.sParam7 = m_in.I16();
    p.sParam8 = m_in.I16();
    p.sParam9 = m_in.I16();
    return p;
}

// Takes 22 + 3 + 4 = 29 bytes, the size ReadLayout announces for each LED; the three flags end up
// as 0 or 1.
LEDRecord ScreenFileRecordReader::ReadLED()
{
    LEDRecord led;
    led.sParam1 = m_in.I16();
    led.sParam2 = m_in.I16();
    led.sParam3 = m_in.I16();
    led.sParam4 = m_in.I16();
    led.sParam5 = m_in.I16();
    led.sParam6 = m_in.I16();
    led.sParam7 = m_in.I16();
    led.sParam8 = m_in.I16();
    led.sParam9 = m_in.I16();
    led.sParam10 = m_in.I16();
    led.sParam11 = m_in.I16();
    led.byParam12 = m_in.Flag() ? 1 : 0;
    led.byParam13 = m_in.Flag() ? 1 : 0;
    led.byParam14 = m_in.Flag() ? 1 : 0;
    led.lParam15 = m_in.I32();
    return led;
}

LayoutRecord ScreenFileRecordReader::ReadLayout()
{
    LayoutRecord layout;
    layout.lParam1 = m_in.I32();
    layout.lParam2 = m_in.I32();
    layout.sParam3 = m_in.I16();
    layout.sParam4 = m_in.I16();
    layout.byParam5 = m_in.Flag() ? 1 : 0;
    // Only large screen files carry the second flag; otherwise byParam6 keeps its default.
    if (m_kind == ScreenFileKind::LargeScreen)
        layout.byParam6 = m_in.Flag() ? 1 : 0;
    layout.lstLEDs = ReadList<LEDRecord>(kLEDBytes, [this] { return ReadLED(); });
    return layout;
}

// The data comes before the name. Its 32-bit length is checked before allocation, and a length of
// 0 gives an empty block.
BitmapRecord ScreenFileRecordReader::ReadBitmap()
{
    BitmapRecord bitmap;
    bitmap.sParam1 = m_in.I16();
    bitmap.sParam2 = m_in.I16();
    bitmap.pData = m_in.LengthAndBlock();
    bitmap.strName = m_in.Text();
    return bitmap;
}

ModuleLayoutRecord ScreenFileRecordReader::ReadModuleLayout()
{
    ModuleLayoutRecord ml;
    m_in.Bytes(ml.byHeader);
    ml.lstExecPoints = ReadList<ExecPointRecord>(kExecPointBytes, [this] { return ReadExecPoint(); });
    // 16 bytes for a large screen and 15 otherwise, in step with the extra flag in ReadLayout.
    const uint32_t minLayout = kMinLayoutBytes + (m_kind == ScreenFileKind::LargeScreen ? 1 : 0);
    ml.lstLayouts = ReadList<LayoutRecord>(minLayout, [this] { return ReadLayout(); });
    ml.lstBitmaps = ReadList<BitmapRecord>(kMinBitmapBytes, [this] { return ReadBitmap(); });
    // These two have no count in front and are read even when the bitmap list is empty.
    ml.bitmapA = ReadBitmap();
    ml.bitmapB = ReadBitmap();
    return ml;
}

// lParam1 comes third. The three values take 12 of the 100 bytes and the two blocks the other 88.
PointVerifyRecord ScreenFileRecordReader::ReadPointVerify()
{
    PointVerifyRecord pv;
    pv.lParam2 = m_in.I32();
    pv.lParam3 = m_in.I32();
    pv.lParam1 = m_in.I32();
    m_in.Bytes(pv.byBlockA);
    m_in.Bytes(pv.byBlockB);
    return pv;
}

BoxDesignRecord ScreenFileRecordReader::ReadBoxDesign()
{
    BoxDesignRecord box;
    box.lParam1 = m_in.I32();
    box.lParam2 = m_in.I32();
    box.lParam3 = m_in.I32();
    box.pSDRAMTemplateData = m_in.LengthAndBlock();
    // A zero length gives an empty block, not null, so the dereference holds. The absent template
    // is then stored as null, and the callback, when set, is told.
    if (box.pSDRAMTemplateData->empty()) {
        box.pSDRAMTemplateData.reset();
        if (m_onMissingTemplate)
            m_onMissingTemplate();
    }
    box.usRegisterCount = m_in.U16();
    // usRegisterCount does not steer this loop: the whole fixed table is read whatever the count
    // says, and stopping early would misplace all later fields.
    for (uint32_t& entry : box.ulRegisterTable)
        entry = m_in.U32();
    box.lstPointVerify = ReadList<PointVerifyRecord>(kPointVerifyBytes, [this] { return ReadPointVerify(); });
    box.fParamValue = m_in.F32();
    m_in.Bytes(box.byParamBlock);
    // Sockets are name first in a large screen's box design only; ReadLogicScreen asks for value
    // first whatever the kind.
    box.mcb = ReadMCB(m_kind == ScreenFileKind::LargeScreen);
    box.sParam4 = m_in.I16();
    box.sParam5 = m_in.I16();
    box.sParam6 = m_in.I16();
    box.sParam7 = m_in.I16();
    box.sParam8 = m_in.I16();
    box.wszName = ToNameBuffer(m_in.Text());
    box.lstHUBs = ReadList<HUBRecord>(kMinHUBBytes, [this] { return ReadHUB(); });
    box.lstModuleLayouts = ReadList<ModuleLayoutRecord>(kMinModuleLayoutBytes, [this] { return ReadModuleLayout(); });
    box.bIsValue = m_in.Flag();
    // The flag says which form follows, a 4-byte value or a length with its block; the other
    // member keeps its default.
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

ModulePosRecord ScreenFileRecordReader::ReadModulePos()
{
    ModulePosRecord pos;
    pos.lParam5 = m_in.I32();
    pos.sParam1 = m_in.I16();
    pos.sParam2 = m_in.I16();
    pos.sParam3 = m_in.I16();
    pos.sParam4 = m_in.I16();
    return pos;
}

void ScreenFileRecordReader::ReadModulePositions(ScreenBoxItem& box)
{
    box.lstModulePos = ReadList<ModulePosRecord>(kModulePosBytes, [this] { return ReadModulePos(); });
}

ScreenBoxItem ScreenFileRecordReader::ReadScreenBox()
{
    ScreenBoxItem box;
    box.strName = m_in.Text();
    box.lParam1 = m_in.I32();
    box.lParam2 = m_in.I32();
    box.lParam3 = m_in.I32();
    box.sX = m_in.I16();
    box.sY = m_in.I16();
    box.sWidth = m_in.I16();
    box.sHeight = m_in.I16();
    // Physical screens store the module positions here, before sParam4, and large screens after
    // byBlock. At most one of the two calls runs, so the list is never overwritten.
    if (m_kind == ScreenFileKind::PhysicalScreen)
        ReadModulePositions(box);
    box.sParam4 = m_in.I16();
    box.sParam5 = m_in.I16();
    box.sParam6 = m_in.I16();
    box.sParam7 = m_in.I16();
    m_in.Bytes(box.byBlock);
    if (m_kind == ScreenFileKind::LargeScreen)
        ReadModulePositions(box);
    return box;
}

// A line with 3 points takes 2 + 48 bytes for the count and points and 16 for the fields after
// them, 66 in all.
LogicScreenLineRecord ScreenFileRecordReader::ReadLine()
{
    LogicScreenLineRecord line;
    const uint16_t pointCount = m_in.Count(kPointBytes);
    line.lstPoints.reserve(pointCount);
    for (uint16_t i = 0; i < pointCount; ++i) {
        PointRecord point;
        point.dX = m_in.F64();
        point.dY = m_in.F64();
        line.lstPoints.push_back(point);
    }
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
    // Boxes come before lines, and both vary in size, so the fields after them have no fixed
    // offset and are reached only by decoding both lists.
    s.lstBoxes = ReadList<ScreenBoxItem>(kMinScreenBoxBytes, [this] { return ReadScreenBox(); });
    s.lstLines = ReadList<LogicScreenLineRecord>(kMinLineBytes, [this] { return ReadLine(); });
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
    s.mcb = ReadMCB(false);
    m_in.Bytes(s.byBlock);
    return s;
}

// The member numbers do not give the file order: sParam2 and lParam3 come before byParam1, which
// is kept as a raw byte and not reduced to 0 or 1.
ScreenSectionRecord ScreenFileRecordReader::ReadLineBoard()
{
    ScreenSectionRecord board;
    board.sParam2 = m_in.I16();
    board.lParam3 = m_in.I32();
    board.byParam1 = m_in.U8();
    board.lParam4 = m_in.I32();
    board.lParam5 = m_in.I32();
    const uint16_t screenCount = m_in.Count(kMinLogicScreenBytes);
    board.lstLogicScreens.reserve(screenCount);
    // Each screen is held through a shared pointer to const, so holders can share one without
    // copying it and cannot change it through that pointer.
    for (uint16_t i = 0; i < screenCount; ++i)
        board.lstLogicScreens.push_back(std::make_shared<const LogicScreenRecord>(ReadLogicScreen()));
    board.lstValidPixels = ReadList<ValidPixelRecord>(kValidPixelBytes, [this] {
        ValidPixelRecord vp;
        vp.lParam1 = m_in.I32();
        vp.lParam3 = m_in.I32();
        // lParam3 precedes lParam2 in the file; swapping the reads would exchange the two values
        // without any error.
        vp.lParam2 = m_in.I32();
        vp.lParam4 = m_in.I32();
        return vp;
    });
    const uint16_t wordCount = m_in.Count(2);
    board.lstWords.reserve(wordCount);
    for (uint16_t i = 0; i < wordCount; ++i)
        board.lstWords.push_back(m_in.U16());
    return board;
}

}  // namespace design
