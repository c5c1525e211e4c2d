#include "common/design/lib/RecordReads.h"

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

LEDRecord ReadLED(DesignStream& in)
{
    LEDRecord led;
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
    led.byParam12 = in.Flag() ? 1 : 0;
    led.byParam13 = in.Flag() ? 1 : 0;
    led.byParam14 = in.Flag() ? 1 : 0;
    led.lParam15 = in.I32();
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
