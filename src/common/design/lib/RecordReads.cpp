#include "common/design/lib/RecordReads.h"

#include <algorithm>
#include <array>

namespace design {

MCBRecord ReadMCB(DesignStream& in, SocketOrder sockets)
{
    MCBRecord mcb;
    mcb.strName = in.Text();
    mcb.sParam1 = in.I16();
    mcb.sParam2 = in.I16();
    mcb.lParam3 = in.I32();
    mcb.sParam4 = in.I16();
    mcb.usSocketCount = in.U16();
    in.RequireItems(mcb.usSocketCount, kMinSocketBytes);
    mcb.lstSockets = in.Items<MCBSocketRecord>(mcb.usSocketCount, [&in, sockets] {
        MCBSocketRecord socket;
        if (sockets == SocketOrder::NameFirst) {
            socket.strName = in.Text();
            socket.ulValue = in.U32();
        } else {
            socket.ulValue = in.U32();
            socket.strName = in.Text();
        }
        return socket;
    });
    return mcb;
}

ModuleDataRecord ReadModule(DesignStream& in, ModuleBytesAt bytes)
{
    ModuleDataRecord m;
    m.strName = in.Text();
    m.sParam1 = in.I16();
    m.sParam2 = in.I16();
    m.sParam3 = in.I16();
    m.sParam4 = in.I16();
    m.lParam5 = in.I32();
    if (bytes == ModuleBytesAt::AfterParam5)
        m.lstBytes = in.ByteList();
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
    m.lstWords = in.WordList();
    m.sParam22 = in.I16();
    m.sParam23 = in.I16();
    m.sParam24 = in.I16();
    in.Bytes(m.byExtra);
    if (bytes == ModuleBytesAt::End)
        m.lstBytes = in.ByteList();
    return m;
}

namespace {

int16_t I16At(const uint8_t* b) { return static_cast<int16_t>(b[0] | b[1] << 8); }

int32_t I32At(const uint8_t* b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
}

LEDRecord DecodeLED(const uint8_t* b)
{
    const auto i16 = [b](size_t at) { return static_cast<int16_t>(b[at] | b[at + 1] << 8); };
    LEDRecord led;
    led.sParam1 = i16(0);
    led.sParam2 = i16(2);
    led.sParam3 = i16(4);
    led.sParam4 = i16(6);
    led.sParam5 = i16(8);
    led.sParam6 = i16(10);
    led.sParam7 = i16(12);
    led.sParam8 = i16(14);
    led.sParam9 = i16(16);
    led.sParam10 = i16(18);
    led.sParam11 = i16(20);
    led.byParam12 = b[22] != 0 ? 1 : 0;
    led.byParam13 = b[23] != 0 ? 1 : 0;
    led.byParam14 = b[24] != 0 ? 1 : 0;
    led.lParam15 = static_cast<int32_t>(static_cast<uint32_t>(b[25]) | static_cast<uint32_t>(b[26]) << 8 |
                                        static_cast<uint32_t>(b[27]) << 16 | static_cast<uint32_t>(b[28]) << 24);
    return led;
}

}  // namespace

LEDRecord ReadLED(DesignStream& in)
{
    // One read of the whole record (eleven 16-bit values, three flag bytes, one
    // 32-bit value), then the fields out of it: a layout holds thousands of them.
    std::array<uint8_t, kLEDBytes> b;
    in.Bytes(b);
    return DecodeLED(b.data());
}

namespace {

// One layout entry, its LEDs appended to `leds`; the entry's run gets its list once
// the whole layout list is read.
LayoutRecord ReadLayoutInto(DesignStream& in, bool twoFlags, std::vector<LEDRecord>& leds)
{
    // The fixed part (numbers, flags and the LED count) in one read.
    const uint8_t* b = in.InPlace(MinLayoutBytes(twoFlags));
    LayoutRecord layout;
    layout.lParam1 = I32At(b);
    layout.lParam2 = I32At(b + 4);
    layout.sParam3 = I16At(b + 8);
    layout.sParam4 = I16At(b + 10);
    layout.byParam5 = b[12] != 0 ? 1 : 0;
    if (twoFlags)
        layout.byParam6 = b[13] != 0 ? 1 : 0;
    const auto count = static_cast<uint16_t>(I16At(b + (twoFlags ? 14 : 13)));
    // The records lie one after the other: the count is checked against the rest of
    // the file, then all of them are decoded where they lie.
    in.RequireItems(count, kLEDBytes);
    const uint8_t* records = in.InPlace(size_t{count} * kLEDBytes);
    layout.lstLEDs = LEDRun(nullptr, leds.size(), count);
    for (uint16_t i = 0; i < count; ++i)
        leds.push_back(DecodeLED(records + size_t{i} * kLEDBytes));
    return layout;
}

}  // namespace

std::vector<LayoutRecord> ReadLayoutList(DesignStream& in, bool twoFlags)
{
    const uint16_t count = in.Count(MinLayoutBytes(twoFlags));
    std::vector<LayoutRecord> layouts;
    layouts.reserve(count);
    std::vector<LEDRecord> leds;
    for (uint16_t i = 0; i < count; ++i) {
        layouts.push_back(ReadLayoutInto(in, twoFlags, leds));
        if (i == 0) {
            // The entries of a layout mostly hold as many LEDs as the first: room for
            // that many at once (never more than the rest of the file could hold).
            const uint64_t guess = uint64_t{count} * leds.size();
            leds.reserve(static_cast<size_t>(std::min(guess, leds.size() + in.Remaining() / kLEDBytes)));
        }
    }
    if (leds.empty())
        return layouts;
    const LEDRun::List all = std::make_shared<const std::vector<LEDRecord>>(std::move(leds));
    for (LayoutRecord& layout : layouts)
        layout.lstLEDs = LEDRun(all, layout.lstLEDs.First(), layout.lstLEDs.size());
    return layouts;
}

namespace {

// One execution point (three 16-bit values, one 32-bit value, five 16-bit values).
ExecPointRecord DecodeExecPoint(const uint8_t* b)
{
    ExecPointRecord p;
    p.sParam1 = I16At(b);
    p.sParam2 = I16At(b + 2);
    p.sParam3 = I16At(b + 4);
    p.lParam4 = I32At(b + 6);
    p.sParam5 = I16At(b + 10);
    p.sParam6 = I16At(b + 12);
    p.sParam7 = I16At(b + 14);
    p.sParam8 = I16At(b + 16);
    p.sParam9 = I16At(b + 18);
    return p;
}

}  // namespace

ExecPointRecord ReadExecPoint(DesignStream& in)
{
    std::array<uint8_t, kExecPointBytes> b;
    in.Bytes(b);
    return DecodeExecPoint(b.data());
}

std::vector<ExecPointRecord> ReadExecPointList(DesignStream& in)
{
    // A module layout holds thousands, one after the other: the count is checked
    // against the rest of the file, then all of them are decoded where they lie.
    const uint16_t count = in.Count(kExecPointBytes);
    const uint8_t* records = in.InPlace(size_t{count} * kExecPointBytes);
    std::vector<ExecPointRecord> points;
    points.reserve(count);
    for (uint16_t i = 0; i < count; ++i)
        points.push_back(DecodeExecPoint(records + size_t{i} * kExecPointBytes));
    return points;
}

std::vector<ModulePosRecord> ReadModulePosList(DesignStream& in)
{
    // Each: a 32-bit value, then four 16-bit values; decoded where they lie.
    const uint16_t count = in.Count(kModulePosBytes);
    const uint8_t* records = in.InPlace(size_t{count} * kModulePosBytes);
    std::vector<ModulePosRecord> list;
    list.reserve(count);
    for (uint16_t i = 0; i < count; ++i) {
        const uint8_t* b = records + size_t{i} * kModulePosBytes;
        ModulePosRecord& pos = list.emplace_back();
        pos.lParam5 = I32At(b);
        pos.sParam1 = I16At(b + 4);
        pos.sParam2 = I16At(b + 6);
        pos.sParam3 = I16At(b + 8);
        pos.sParam4 = I16At(b + 10);
    }
    return list;
}

BitmapRecord ReadBitmap(DesignStream& in, BitmapOrder order)
{
    BitmapRecord bitmap;
    bitmap.sParam1 = in.I16();
    bitmap.sParam2 = in.I16();
    if (order == BitmapOrder::NameFirst) {
        bitmap.strName = in.Text();
        bitmap.pData = in.LengthAndBlock();
    } else {
        bitmap.pData = in.LengthAndBlock();
        bitmap.strName = in.Text();
    }
    return bitmap;
}

PointVerifyRecord ReadPointVerify(DesignStream& in)
{
    PointVerifyRecord pv;
    pv.lParam2 = in.I32();
    pv.lParam3 = in.I32();
    pv.lParam1 = in.I32();
    in.Bytes(pv.byBlockA);
    in.Bytes(pv.byBlockB);
    return pv;
}

}  // namespace design
