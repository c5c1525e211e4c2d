/*
 * Turns a module driver file into two records for the box canvas, one for the placed module and
 * one for its type. The host overload of Load obtains the plug-in object and passes it to the
 * other overload, which opens the file, refuses it when the walk or socket codes are missing, and
 * leaves the copying to FromModule. FromModule fills a local result and hands it over at the end,
 * so a failure on the way leaves the caller's record as it was.
 */
#include "Caltrin/model/ModuleImport.h"

#include "common/SupportHelpers.h"
#include "common/design/DesignPluginIds.h"
#include "common/UlvenorIds.h"
#include "common/design/IModuleLedLayoutInterface.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace caltrin {
namespace {

// Deleter for std::unique_ptr: plug-in objects are given back with Release, not with delete.
struct ReleaseInterface {
    void operator()(IBaseInterface* p) const
    {
        if (p)
            p->Release();
    }
};

// Building a std::wstring from a null pointer is undefined, so null becomes the empty string here.
std::wstring Text(const wchar_t* text) { return text ? std::wstring(text) : std::wstring(); }

// A message of the language file, the path behind it.
std::wstring Message(const wchar_t* key, const wchar_t* fallback, const std::wstring& path)
{
    const std::wstring text = GetModuleLanguageText(L"Caltrin", key);
    return (text.empty() ? std::wstring(fallback) : text) + L" " + path;
}

PictureRecord ReadPicture(IBitmapDataRecordset* set)
{
    // GetData hands over an array that the unique_ptr frees with delete[]. A null array or a
    // length of 0 leaves p.data untouched, and the name is still read.
    PictureRecord p;
    p.first = set->GetParam1();
    p.second = set->GetParam2();
    const uint32_t length = set->GetDataLength();
    std::unique_ptr<uint8_t[]> data(set->GetData());
    if (data && length > 0)
        p.data.assign(data.get(), data.get() + length);
    p.name = Text(set->GetName());
    return p;
}

// Takes over the set and releases it on return, so the caller must not use it afterwards. A null
// set gives an empty list.
std::vector<PictureRecord> ReadPictures(IBitmapDataRecordset* set)
{
    std::unique_ptr<IBitmapDataRecordset, ReleaseInterface> owned(set);
    std::vector<PictureRecord> list;
    if (set)
        for (bool more = set->MoveFirst(); more; more = set->MoveNext())
            list.push_back(ReadPicture(set));
    return list;
}

// Reads the whole set through ReadPictures, which also releases it; an empty or null set gives a
// default record.
PictureRecord FirstPicture(IBitmapDataRecordset* set)
{
    std::vector<PictureRecord> list = ReadPictures(set);
    return list.empty() ? PictureRecord() : list.front();
}

}  // namespace

int ModuleImport::FromModule(IModuleLedLayoutInterface& m, ImportedModule& out)
{
    IExecPointDataRecordset* exec = m.GetExecPointData();
    ILayoutDataRecordset* layout = m.GetLayoutData();
    // Both sets are needed before any copying starts; this is the one way FromModule fails.
    if (!exec || !layout)
        return NoLayout;
    ImportedModule result;
    PlacedModuleRecord& p = result.module;
    p.name = Text(m.GetSpecification());
    p.width = m.GetWidthPoints();
    p.height = m.GetHeightPoints();
    p.socketChecksum = static_cast<int32_t>(m.GetSocketChecksum());
    p.valueG = static_cast<int32_t>(m.GetDriverChipPolarity());
    p.valueJ = static_cast<int32_t>(m.GetScanChipPolarity());
    // The x values are mirrored across four times the module width while y is copied: width 64 and
    // X1 = 20 give inX = 256 - 20 = 236.
    p.inX = static_cast<int16_t>(4 * p.width - m.GetBackgroundX1());
    p.inY = static_cast<int16_t>(m.GetBackgroundY1());
    p.outX = static_cast<int16_t>(4 * p.width - m.GetBackgroundX2());
    p.outY = static_cast<int16_t>(m.GetBackgroundY2());
    p.valueB = static_cast<int16_t>(m.GetColorType());
    p.valueF = static_cast<int16_t>(m.GetDriverChipType());
    p.text1 = Text(m.GetDriverChipName());
    p.valueI = static_cast<int16_t>(m.GetScanChipType());
    p.text2 = Text(m.GetScanChipName());
    const uint16_t groups = m.GetExecPointGroupCount();
    // This array is owned and freed here, unlike the socket codes further down, which are copied
    // from a pointer that is not freed.
    std::unique_ptr<uint16_t[]> order(m.GetExecPointGroupValues());
    if (order)
        p.execOrder.assign(order.get(), order.get() + groups);
    p.mode1 = m.GetPixelDecompose1();
    p.mode2 = m.GetPixelDecompose2();
    p.mode3 = m.GetPixelDecompose3();
    if (const char* identity = m.GetTrailer()) {
        // At most 63 characters and a terminator.
        const size_t length = strnlen(identity, 63);
        std::memcpy(p.identity.data(), identity, length);
    }
    if (const uint8_t* pins = m.GetSocketCodes())
        p.socketPins.assign(pins, pins + m.GetSocketPinCount());

    ModuleTypeRecord& t = result.type;
    t.identity = p.identity;
    t.pictures = ReadPictures(m.GetBitmapList());
    t.picture1 = FirstPicture(m.GetBitmap());
    t.picture2 = FirstPicture(m.GetBackgroundBitmap());
    for (bool more = exec->MoveFirst(); more; more = exec->MoveNext())
        t.execPoints.push_back({exec->GetParam1(), exec->GetParam2(), exec->GetParam3(), exec->GetParam4(),
                                exec->GetParam5(), exec->GetParam6(), exec->GetParam7(), exec->GetParam8(),
                                exec->GetParam9()});
    for (bool more = layout->MoveFirst(); more; more = layout->MoveNext()) {
        LayoutRecord rec;
        rec.third = layout->GetParam3();
        rec.fourth = layout->GetParam4();
        rec.fifth = layout->GetParam5() != 0;
        // A layout without an LED list is still added below, with no LEDs, so the layouts keep
        // their number and order.
        if (ILEDDataRecordset* leds = layout->GetLEDList()) {
            for (bool led = leds->MoveFirst(); led; led = leds->MoveNext()) {
                LedRecord r;
                r.values = {leds->GetParam1(), leds->GetParam2(), leds->GetParam3(), leds->GetParam4(),
                            leds->GetParam5(), leds->GetParam6(), leds->GetParam7(), leds->GetParam8(),
                            leds->GetParam9(), leds->GetParam10(), leds->GetParam11()};
                r.flag1 = leds->GetParam12() != 0;
                r.flag3 = leds->GetParam14() != 0;
                r.last = leds->GetParam15();
                rec.leds.push_back(r);
            }
        }
        t.layouts.push_back(std::move(rec));
    }
    out = std::move(result);
    return Done;
}

int ModuleImport::Load(IPluginHost* host, const std::wstring& path, ImportedModule& out, std::wstring* message)
{
    // The object is released when this function returns; by then the other overload has copied
    // what it needs into `out`.
    std::unique_ptr<IModuleLedLayoutInterface, ReleaseInterface> module(
        QueryPluginInterface<IModuleLedLayoutInterface>(design_ids::kUlvenorClsid, design_ids::IID_MODULE_LED_LAYOUT,
                                                        host));
    if (!module) {
        if (message)
            *message = GetModuleLanguageTextOr(L"Caltrin", L"IDS_BOX_MODULE_NOPLUGIN", L"模块数据插件未加载.");
        return NoPlugin;
    }
    return Load(*module, path, out, message);
}

int ModuleImport::Load(IModuleLedLayoutInterface& module, const std::wstring& path, ImportedModule& out,
                       std::wstring* message)
{
    auto say = [message](const std::wstring& text) {
        if (message)
            *message = text;
    };
    const int loaded = module.Load(path.c_str());
    // Tested ahead of the general non-zero check so that the user hears about the missing walk and
    // not about an unreadable file.
    if (loaded == ulvenor_ids::kModuleNoWalk) {
        say(Message(L"IDS_BOX_MODULE_NOWALK", L"模块没有走点数据, 请在模块设计中完成走点:", path));
        return NoWalk;
    }
    if (loaded != 0) {
        say(Message(L"IDS_BOX_MODULE_UNREADABLE", L"模块文件无法读取:", path));
        return NotLoaded;
    }
    const uint8_t* pins = module.GetSocketCodes();
    const uint16_t count = module.GetSocketPinCount();
    // all_of is true for an empty range, so a pin count of 0 is refused as well as codes that are
    // all 0xFF. One other code is enough to pass: FF FF 03 is accepted.
    if (!pins || std::all_of(pins, pins + count, [](uint8_t code) { return code == 0xFF; })) {
        say(Message(L"IDS_BOX_MODULE_NOSOCKET", L"模块没有插座设计, 请在模块设计中设计插座:", path));
        return NoSocket;
    }
    const int result = FromModule(module, out);
    // NoLayout is the sole failure FromModule returns, so one message covers it.
    if (result != Done)
        say(Message(L"IDS_BOX_MODULE_NOLAYOUT", L"模块文件没有布局数据:", path));
    return result;
}

}  // namespace caltrin
