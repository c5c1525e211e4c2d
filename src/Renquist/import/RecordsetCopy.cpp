/*
 * Copies what a large-screen reader serves through its recordsets into plain records that outlive
 * the reader. The public methods each walk one list with ForEach and build a record per position,
 * going down into nested lists through the helpers: a box design holds hubs and layouts, a hub its
 * modules, a layout its LEDs and bitmaps. Ownership passes on the way: ForEach releases the list
 * it is given, and arrays handed out by getters go into an owner that frees them. Null lists,
 * arrays and texts become empty values, so callers need no checks of their own.
 */
#include "Renquist/import/RecordsetCopy.h"

#include <cstring>
#include <memory>

namespace renquist {
namespace {

struct Releaser {
    void operator()(IBaseInterface* object) const { object->Release(); }
};
template <typename T>
using Held = std::unique_ptr<T, Releaser>;

// Calls `each` for every record of a recordset (null: an empty list), then
// releases it.
template <typename List, typename Each>
void ForEach(List* list, Each each)
{
    if (!list)
        return;
    // Takes over the caller's reference, so the list is released on an empty list and when `each`
    // throws, too. A caller must neither use nor release it afterwards.
    Held<List> held(list);
    if (!list->MoveFirst())
        return;
    // MoveFirst already stands on the first record, so the body runs before the first MoveNext; a
    // while loop on MoveNext would skip that record.
    do
        each(*list);
    while (list->MoveNext());
}

// A block handed out as a new array: copied into a shared block, then freed.
design::Block TakeBlock(uint8_t* data, uint32_t length)
{
    // Owned before the copy is made, so the array is freed even if allocating the block throws. It
    // must come from new[], as it is freed with delete[].
    std::unique_ptr<uint8_t[]> owned(data);
    if (!data)
        return nullptr;
    // A non-null array of length 0 gives an empty block, not a null one; only a null array gives
    // null.
    return std::make_shared<const std::vector<uint8_t>>(data, data + length);
}

// The size comes from the destination: N bytes are read whatever the source holds, so it must be
// at least that long. Unlike CopyText, zero bytes inside the data do not end the copy.
template <size_t N>
void CopyFixed(std::array<uint8_t, N>& out, const void* data)
{
    // Clearing first means that a null source leaves zeros.
    out.fill(0);
    if (data)
        std::memcpy(out.data(), data, N);
}

// A text of at most `limit` bytes (the rest of the 64-byte field stays zero).
void CopyText(std::array<uint8_t, 64>& out, const char* text, size_t limit = 63)
{
    // With the default limit a text of 70 characters fills bytes 0 to 62, and byte 63 remains the
    // closing zero.
    out.fill(0);
    if (text)
        std::memcpy(out.data(), text, strnlen(text, limit));
}

// Constructing a std::wstring from a null pointer is undefined, so null is turned into an empty
// text here.
std::wstring Text(const wchar_t* text) { return text ? std::wstring(text) : std::wstring(); }

design::BitmapRecord Bitmap(IBitmapDataRecordset& b)
{
    design::BitmapRecord bitmap;
    bitmap.sParam1 = b.GetParam1();
    bitmap.sParam2 = b.GetParam2();
    const uint32_t length = b.GetDataLength();
    // The array from GetData belongs to this code from here on; TakeBlock copies and frees it.
    bitmap.pData = TakeBlock(b.GetData(), length);
    bitmap.strName = Text(b.GetName());
    return bitmap;
}

design::BitmapRecord FirstBitmap(IBitmapDataRecordset* list)
{
    design::BitmapRecord bitmap;
    bool first = true;
    // The walk goes on to the end of the list, but the getters run for the first record alone, so
    // no later bitmap data is fetched. An empty or null list gives a default record.
    ForEach(list, [&](IBitmapDataRecordset& b) {
        if (first)
            bitmap = Bitmap(b);
        first = false;
    });
    return bitmap;
}

design::ModuleLayoutRecord Layout(IModuleLayoutDataInterface& l)
{
    design::ModuleLayoutRecord layout;
    CopyFixed(layout.byHeader, l.GetHeader());
    ForEach(l.GetExecPointList(), [&](IExecPointDataRecordset& p) {
        design::ExecPointRecord point;
        point.sParam1 = p.GetParam1();
        point.sParam2 = p.GetParam2();
        point.sParam3 = p.GetParam3();
        point.lParam4 = p.GetParam4();
        point.sParam5 = p.GetParam5();
        point.sParam6 = p.GetParam6();
        point.sParam7 = p.GetParam7();
        point.sParam8 = p.GetParam8();
        point.sParam9 = p.GetParam9();
        layout.lstExecPoints.push_back(point);
    });
    // One LED list is shared by the groups of this layout; a group holds a run within it, not a
    // list of its own.
    auto leds = std::make_shared<design::LEDList>();
    ForEach(l.GetLayoutList(), [&](ILayoutDataRecordset& g) {
        design::LayoutRecord group;
        group.sParam3 = g.GetParam3();
        group.sParam4 = g.GetParam4();
        group.byParam5 = g.GetParam5();
        // The index where this group starts, read before its LEDs are appended. Groups of 3 and 2
        // LEDs get the runs (0, 3) and (3, 2).
        const size_t first = leds->size();
        ForEach(g.GetLEDList(), [&](ILEDDataRecordset& e) {
            design::LEDRecord led;
            led.sParam1 = e.GetParam1();
            led.sParam2 = e.GetParam2();
            led.sParam3 = e.GetParam3();
            led.sParam4 = e.GetParam4();
            led.sParam5 = e.GetParam5();
            led.sParam6 = e.GetParam6();
            led.sParam7 = e.GetParam7();
            led.sParam8 = e.GetParam8();
            led.sParam9 = e.GetParam9();
            led.sParam10 = e.GetParam10();
            led.sParam11 = e.GetParam11();
            led.byParam12 = e.GetParam12();
            led.byParam14 = e.GetParam14();
            led.lParam15 = e.GetParam15();
            leds->push_back(led);
        });
        // Must follow the inner walk, since the length is what that walk has added; a group
        // without LEDs gets a run of length 0.
        group.lstLEDs = design::LEDRun(leds, first, leds->size() - first);
        layout.lstLayouts.push_back(group);
    });
    ForEach(l.GetBitmapList(), [&](IBitmapDataRecordset& b) { layout.lstBitmaps.push_back(Bitmap(b)); });
    layout.bitmapA = FirstBitmap(l.GetBitmapA());
    layout.bitmapB = FirstBitmap(l.GetBitmapB());
    return layout;
}

design::ModuleDataRecord Module(IModuleDataInterface& m)
{
    design::ModuleDataRecord module;
    module.strName = Text(m.GetName());
    module.sParam1 = m.GetParam1();
    module.sParam2 = m.GetParam2();
    module.sParam3 = m.GetParam3();
    module.sParam4 = m.GetParam4();
    module.lParam5 = m.GetParam5();
    const uint16_t byteCount = m.GetByteCount();
    // The array carries no length, so the count read above bounds the copy. A null array leaves
    // the list empty whatever the count says.
    std::unique_ptr<uint8_t[]> bytes(m.GetBytes());
    if (bytes)
        module.lstBytes.assign(bytes.get(), bytes.get() + byteCount);
    module.lParam6 = m.GetParam6();
    module.lParam7 = m.GetParam7();
    module.sParam8 = m.GetParam8();
    module.sParam9 = m.GetParam9();
    module.sParam10 = m.GetParam10();
    module.sParam11 = m.GetParam11();
    module.lParam12 = m.GetParam12();
    module.sParam13 = m.GetParam13();
    module.lParam14 = m.GetParam14();
    module.lParam15 = m.GetParam15();
    module.sParam16 = m.GetParam16();
    module.sParam17 = m.GetParam17();
    module.sParam18 = m.GetParam18();
    module.sParam19 = m.GetParam19();
    module.sParam20 = m.GetParam20();
    module.strText1 = Text(m.GetText1());
    module.sParam21 = m.GetParam21();
    module.strText2 = Text(m.GetText2());
    const uint16_t wordCount = m.GetWordCount();
    // Same ownership as the bytes above, but the count is in 16-bit words, not bytes.
    std::unique_ptr<uint16_t[]> words(m.GetWords());
    if (words)
        module.lstWords.assign(words.get(), words.get() + wordCount);
    module.sParam22 = m.GetParam22();
    module.sParam23 = m.GetParam23();
    module.sParam24 = m.GetParam24();
    CopyFixed(module.byExtra, m.GetExtra());
    return module;
}

design::HUBRecord Hub(IHUBListDataInterface& h)
{
    design::HUBRecord hub;
    ForEach(h.GetPlnnList(), [&](IPlnnListDataInterface& p) {
        design::PlnnRecord pin;
        pin.byParam1 = p.GetParam1();
        pin.byParam2 = p.GetParam2();
        pin.sParam3 = p.GetParam3();
        hub.lstPlnn.push_back(pin);
    });
    // Counted from the pins copied, not asked from the source, so that count and list agree.
    hub.usPlnnCount = static_cast<uint16_t>(hub.lstPlnn.size());
    hub.sParam1 = h.GetParam1();
    hub.lParam2 = h.GetParam2();
    hub.lParam3 = h.GetParam3();
    ForEach(h.GetModuleList(), [&](IModuleDataInterface& m) { hub.lstModules.push_back(Module(m)); });
    return hub;
}

design::BoxDesignRecord BoxDesign(IBoxDesignDataListInterface& d)
{
    design::BoxDesignRecord box;
    box.lParam1 = d.GetParam1();
    box.lParam2 = d.GetParam2();
    box.lParam3 = d.GetParam3();
    box.fParamValue = d.GetParamValue();
    CopyFixed(box.byParamBlock, d.GetParamBlock());
    const uint32_t templateLength = d.GetSDRAMTemplateDataLen();
    // With a length of 0 the data getter is not called and the block stays null.
    box.pSDRAMTemplateData = templateLength ? TakeBlock(d.GetSDRAMTemplateData(), templateLength) : nullptr;
    std::unique_ptr<uint32_t[]> table(d.GetRegisterTable());
    // Copies the whole fixed table regardless of the register count read below, so the array
    // handed out must hold at least that many entries. Without an array the table keeps its
    // initial content.
    if (table)
        std::memcpy(box.ulRegisterTable.data(), table.get(), sizeof(uint32_t) * box.ulRegisterTable.size());
    box.usRegisterCount = d.GetRegisterCount();
    ForEach(d.GetPointVerifyList(), [&](IBoxModuleByPointVerifyInterface& p) {
        design::PointVerifyRecord pv;
        CopyFixed(pv.byBlockA, p.GetBlockA());
        CopyFixed(pv.byBlockB, p.GetBlockB());
        pv.lParam1 = p.GetParam1();
        pv.lParam2 = p.GetParam2();
        pv.lParam3 = p.GetParam3();
        box.lstPointVerify.push_back(pv);
    });
    box.mcb.strName = Text(d.GetMCBName());
    box.mcb.sParam1 = d.GetMCBParam1();
    box.mcb.sParam2 = d.GetMCBParam2();
    box.mcb.lParam3 = d.GetMCBParam3();
    box.mcb.sParam4 = d.GetMCBParam4();
    box.mcb.usSocketCount = d.GetMCBSocketCount();
    box.mcb.lstSockets = RecordsetCopy::Sockets(d.GetMCBSocketData());
    // This text is the identity by which an import recognises a design that the document already
    // has.
    CopyText(box.byTrailer, d.GetTrailer());
    box.sParam4 = d.GetParam4();
    box.sParam5 = d.GetParam5();
    box.sParam6 = d.GetParam6();
    box.sParam7 = d.GetParam7();
    box.sParam8 = d.GetParam8();
    box.wszName = design::ToNameBuffer(Text(d.GetName()));
    ForEach(d.GetHUBList(), [&](IHUBListDataInterface& h) { box.lstHUBs.push_back(Hub(h)); });
    ForEach(d.GetModuleLayoutList(), [&](IModuleLayoutDataInterface& l) { box.lstModuleLayouts.push_back(Layout(l)); });
    box.bIsValue = d.IsValue();
    uint8_t* value = nullptr;
    // Fills `value` through its address, so it needs a statement of its own: as an argument next
    // to `value` in the TakeBlock call, the pointer could be read before it is set.
    const uint32_t valueLength = d.GetValueOrBlock(&value);
    design::Block valueBlock = TakeBlock(value, valueLength);
    // The same bytes are either a number or a block, and only the matching field is filled. The
    // array has been taken over above, so it is freed in both cases.
    if (box.bIsValue) {
        // Only exactly 4 bytes are accepted as a value; another length leaves ulValue at its
        // initial content. The bytes are taken in machine order: 2C 01 00 00 reads as 300 on a
        // little-endian machine.
        if (valueBlock && valueBlock->size() == 4)
            std::memcpy(&box.ulValue, valueBlock->data(), 4);
    } else {
        box.pBlockData = valueBlock;
    }
    box.lParam9 = d.GetParam9();
    box.lParam10 = d.GetParam10();
    box.lParam11 = d.GetParam11();
    box.lParam12 = d.GetParam12();
    box.lParam13 = d.GetParam13();
    box.lParam14 = d.GetParam14();
    uint8_t* extra = nullptr;
    // Starts from null, so a getter that sets nothing gives a null block.
    const uint32_t extraLength = d.GetExtraData(&extra);
    box.pExtraData = TakeBlock(extra, extraLength);
    return box;
}

}  // namespace

std::vector<design::MCBSocketRecord> RecordsetCopy::Sockets(IMCBSocketDataInterface* list)
{
    std::vector<design::MCBSocketRecord> sockets;
    // The list is its own cursor: `s` is the same object for each record and changes with
    // MoveNext, so values are copied out at once and no reference to it may be kept.
    ForEach(list, [&](IMCBSocketDataInterface& s) { sockets.push_back({Text(s.GetName()), s.GetValue()}); });
    return sockets;
}

std::vector<design::ScreenBoxItem> RecordsetCopy::Boxes(ILogicLargeScreenBoxDataListInterface* list)
{
    std::vector<design::ScreenBoxItem> boxes;
    ForEach(list, [&](ILogicLargeScreenBoxDataListInterface& b) {
        design::ScreenBoxItem box;
        box.strName = Text(b.GetName());
        box.lParam1 = b.GetParam1();
        box.lParam2 = b.GetParam2();
        box.lParam3 = b.GetParam3();
        box.sX = b.GetX();
        box.sY = b.GetY();
        box.sWidth = b.GetWidth();
        box.sHeight = b.GetHeight();
        ForEach(b.GetModulePosList(), [&](IModulePosDataInterface& p) {
            design::ModulePosRecord pos;
            pos.lParam5 = p.GetParam5();
            pos.sParam1 = p.GetParam1();
            pos.sParam2 = p.GetParam2();
            pos.sParam3 = p.GetParam3();
            pos.sParam4 = p.GetParam4();
            box.lstModulePos.push_back(pos);
        });
        box.sParam4 = b.GetParam4();
        box.sParam5 = b.GetParam5();
        box.sParam6 = b.GetParam6();
        box.sParam7 = b.GetParam7();
        // Treated as text despite the cast: bytes after the first zero are not copied, and the
        // last byte of the block stays zero.
        CopyText(box.byBlock, reinterpret_cast<const char*>(b.GetBlock()));
        boxes.push_back(std::move(box));
    });
    return boxes;
}

std::vector<design::LogicScreenLineRecord> RecordsetCopy::Lines(ILogicLargeScreenLineListInterface* list)
{
    std::vector<design::LogicScreenLineRecord> lines;
    ForEach(list, [&](ILogicLargeScreenLineListInterface& l) {
        design::LogicScreenLineRecord line;
        const uint16_t count = l.GetPointCount();
        // The points come as a new array that is freed at the end of each record; a null array
        // gives a line without points.
        std::unique_ptr<PointRecord[]> points(l.GetPoints());
        if (points)
            line.lstPoints.assign(points.get(), points.get() + count);
        line.lParam1 = l.GetParam1();
        line.lParam2 = l.GetParam2();
        line.sParam3 = l.GetParam3();
        line.lParam4 = l.GetParam4();
        line.sParam5 = l.GetParam5();
        lines.push_back(std::move(line));
    });
    return lines;
}

std::vector<design::BoxDesignRecord> RecordsetCopy::BoxDesigns(IBoxDesignDataListInterface* list)
{
    std::vector<design::BoxDesignRecord> designs;
    // Repeated designs are kept here; the import that adds them to the document sorts them out by
    // their trailer.
    ForEach(list, [&](IBoxDesignDataListInterface& d) { designs.push_back(BoxDesign(d)); });
    return designs;
}

}  // namespace renquist
