/*
 * Decodes design file records, one function per record, each taking its fields in file order from
 * the stream it is given. The order of the reads is the file format: a moved, added or dropped
 * read shifts everything after it. Where formats differ, the caller passes an enum or flag that
 * picks the variant. A short file surfaces as an exception from the stream.
 */
#include "DesignData/RecordReads.h"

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
    // Checked before the list is read, so a count the rest of the file cannot hold fails here; the
    // count also stays in the record beside the list.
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

// The byte list sits in one of two places, after lParam5 or at the very end. With the wrong
// choice, bytes of other fields would be taken for the list and all later reads would be shifted.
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

LEDRecord ReadLED(DesignStream& in)
{
    // One read of the whole record (eleven 16-bit values, three flag bytes, one
    // 32-bit value), then the fields out of it: a layout holds thousands of them.
    std::array<uint8_t, kLEDBytes> b;
    in.Bytes(b);
    // Low byte first: the bytes FE FF give 0xFFFE, which the cast turns into -2.
    const auto i16 = [&b](size_t at) { return static_cast<int16_t>(b[at] | b[at + 1] << 8); };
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
    // The eleven 16-bit values fill offsets 0 to 21, the flags 22 to 24 and the last value 25 to
    // 28, 29 bytes in all. Flags are reduced to 0 or 1, as Flag would do.
    led.byParam12 = b[22] != 0 ? 1 : 0;
    led.byParam13 = b[23] != 0 ? 1 : 0;
    led.byParam14 = b[24] != 0 ? 1 : 0;
    // Widened to unsigned before shifting, since a top byte of 0x80 or more shifted by 24 does not
    // fit a signed int.
    led.lParam15 = static_cast<int32_t>(static_cast<uint32_t>(b[25]) | static_cast<uint32_t>(b[26]) << 8 |
                                        static_cast<uint32_t>(b[27]) << 16 | static_cast<uint32_t>(b[28]) << 24);
    return led;
}

LayoutRecord ReadLayout(DesignStream& in, bool twoFlags)
{
    LayoutRecord layout;
    layout.lParam1 = in.I32();
    layout.lParam2 = in.I32();
    layout.sParam3 = in.I16();
    layout.sParam4 = in.I16();
    layout.byParam5 = in.Flag() ? 1 : 0;
    // With one flag in the format byParam6 keeps its default; reading it anyway would eat the
    // first byte of the LED list.
    if (twoFlags)
        layout.byParam6 = in.Flag() ? 1 : 0;
    layout.lstLEDs = in.List<LEDRecord>(kLEDBytes, [&in] { return ReadLED(in); });
    return layout;
}

ExecPointRecord ReadExecPoint(DesignStream& in)
{
    ExecPointRecord p;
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
}

// Only the order of name and data varies; the two 16-bit values come first in both.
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

// lParam1 is stored third, after lParam2 and lParam3, so the reads do not follow the member
// numbers.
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
