#include "Caltrin/file/ModuleLayoutSection.h"

#include "common/design/lib/DesignStream.h"
#include "common/design/lib/RecordReads.h"

#include <cstring>

namespace caltrin {
namespace {

using platform::CArchive;

// Smallest encoded sizes, against which counts read from a file are checked: the
// box file's own records and the design records it shares with the other files.
using design::boxfile::kMinHubBytes;
using design::boxfile::kMinLineBytes;
using design::boxfile::kPinBytes;
using design::boxfile::kPointBytes;
constexpr uint32_t kMinModuleBytes = design::kMinModuleBytes;
constexpr uint32_t kMinDesignBytes = design::boxfile::kMinModuleDesignBytes;
constexpr uint32_t kMinLayoutBytes = design::MinLayoutBytes(true);
constexpr uint32_t kLedBytes = design::kLEDBytes;
constexpr uint32_t kExecPointBytes = design::kExecPointBytes;
constexpr uint32_t kMinPictureBytes = design::kMinBitmapBytes;

void WriteCount(CArchive& a, size_t count)
{
    if (count > 0xFFFF)
        throw platform::CArchiveException(platform::CArchiveException::Cause::TooLong, "more than 65535 records");
    a << static_cast<uint16_t>(count);
}

void WritePicture(CArchive& a, const PictureRecord& p)
{
    a << p.first << p.second;
    a.WriteString(p.name);
    a << static_cast<int32_t>(p.data.size());
    a.WriteBytes(p.data.data(), p.data.size());
}

void WriteModule(CArchive& a, const PlacedModuleRecord& m)
{
    a.WriteString(m.name);
    a << m.width << m.height << m.x << m.y << m.socketChecksum << m.valueG << m.valueJ;
    a << m.inX << m.inY << m.outX << m.outY << m.number << m.spare << m.lineEnding << m.lineStarting;
    a << m.lineIn << m.lineOut << m.hubPlug << m.valueB << m.valueF;
    a.WriteString(m.text1);
    a << m.valueI;
    a.WriteString(m.text2);
    WriteCount(a, m.execOrder.size());
    for (uint16_t v : m.execOrder)
        a << v;
    a << m.mode1 << m.mode2 << m.mode3;
    a.WriteBytes(m.identity.data(), m.identity.size());
    WriteCount(a, m.socketPins.size());
    a.WriteBytes(m.socketPins.data(), m.socketPins.size());
}

PictureRecord ReadPicture(design::DesignStream& in)
{
    PictureRecord p;
    p.first = in.I16();
    p.second = in.I16();
    p.name = in.Text();
    const design::Block block = in.LengthAndBlock();
    if (block)
        p.data = *block;
    return p;
}

PlacedModuleRecord ReadModule(design::DesignStream& in)
{
    PlacedModuleRecord m;
    m.name = in.Text();
    m.width = in.U16();
    m.height = in.U16();
    m.x = in.I16();
    m.y = in.I16();
    m.socketChecksum = in.I32();
    m.valueG = in.I32();
    m.valueJ = in.I32();
    m.inX = in.I16();
    m.inY = in.I16();
    m.outX = in.I16();
    m.outY = in.I16();
    m.number = in.I32();
    m.spare = in.I16();
    m.lineEnding = in.I32();
    m.lineStarting = in.I32();
    m.lineIn = in.I16();
    m.lineOut = in.I16();
    m.hubPlug = in.I16();
    m.valueB = in.I16();
    m.valueF = in.I16();
    m.text1 = in.Text();
    m.valueI = in.I16();
    m.text2 = in.Text();
    const uint16_t orders = in.Count(2);
    for (uint16_t i = 0; i < orders; ++i)
        m.execOrder.push_back(in.U16());
    m.mode1 = in.I16();
    m.mode2 = in.I16();
    m.mode3 = in.I16();
    in.Bytes(m.identity);
    m.socketPins = in.ByteList();
    return m;
}

}  // namespace

void ModuleLayoutSection::Write(CArchive& a, const BoxLayout& layout)
{
    a.WriteBytes(kMarker, design::boxfile::kMarkerBytes);
    a << layout.NextLineNumber() << layout.NextModuleNumber();
    WriteCount(a, layout.HubPlugs().size());
    for (const HubPlugEntry& hub : layout.HubPlugs()) {
        a << hub.valueA << hub.plugNumber << hub.plugValue << hub.firstModule;
        WriteCount(a, hub.pins.size());
        for (const HubPin& pin : hub.pins)
            a << pin.second << pin.first << pin.value;
        WriteCount(a, hub.chain.size());
        for (int32_t number : hub.chain) {
            const PlacedModuleRecord* m = layout.FindModule(number);
            if (!m)
                throw platform::CArchiveException(platform::CArchiveException::Cause::WrongMode,
                                                  "a chain names a module that is not placed");
            WriteModule(a, *m);
        }
    }
    WriteCount(a, layout.Lines().size());
    for (const ConnectionLineRecord& line : layout.Lines()) {
        a << line.number << line.kind << line.endModule << line.startModule;
        WriteCount(a, line.points.size());
        for (const LinePoint& p : line.points)
            a << p.x << p.y;
    }
    WriteCount(a, layout.ModuleTypes().size());
    for (const ModuleTypeRecord& type : layout.ModuleTypes()) {
        a.WriteBytes(type.identity.data(), type.identity.size());
        WriteCount(a, type.layouts.size());
        for (const LayoutRecord& l : type.layouts) {
            a << l.first << l.second << l.third << l.fourth << l.fifth << l.sixth;
            WriteCount(a, l.leds.size());
            for (const LedRecord& led : l.leds) {
                for (int16_t v : led.values)
                    a << v;
                a << led.flag1 << led.flag2 << led.flag3 << led.last;
            }
        }
        WriteCount(a, type.execPoints.size());
        for (const ExecPointRecord& p : type.execPoints)
            a << p.a << p.b << p.c << p.d << p.e << p.f << p.g << p.h << p.i;
        WriteCount(a, type.pictures.size());
        for (const PictureRecord& p : type.pictures)
            WritePicture(a, p);
        WritePicture(a, type.picture1);
        WritePicture(a, type.picture2);
    }
}

bool ModuleLayoutSection::Read(CArchive& archive, BoxLayout& layout)
{
    design::DesignStream in(archive);
    if (!in.Marker(kMarker))
        return false;
    BoxLayout read;
    read.NextLineNumber() = in.I32();
    read.NextModuleNumber() = in.I32();
    const uint16_t hubs = in.Count(kMinHubBytes);
    for (uint16_t h = 0; h < hubs; ++h) {
        HubPlugEntry hub;
        hub.valueA = in.I16();
        hub.plugNumber = in.I16();
        hub.plugValue = in.I32();
        hub.firstModule = in.I32();
        const uint16_t pins = in.Count(kPinBytes);
        for (uint16_t p = 0; p < pins; ++p) {
            HubPin pin;
            pin.second = in.U8();
            pin.first = in.U8();
            pin.value = in.I16();
            hub.pins.push_back(pin);
        }
        const uint16_t modules = in.Count(kMinModuleBytes);
        for (uint16_t m = 0; m < modules; ++m) {
            read.Modules().push_back(ReadModule(in));
            // Modules are numbered from 1 (0 names none): a module numbered 0 could
            // be neither found in its chain nor written again, so the file is damaged.
            if (read.Modules().back().number == 0)
                return false;
            hub.chain.push_back(read.Modules().back().number);
        }
        read.HubPlugs().push_back(std::move(hub));
    }
    const uint16_t lines = in.Count(kMinLineBytes);
    for (uint16_t l = 0; l < lines; ++l) {
        ConnectionLineRecord line;
        line.number = in.I32();
        line.kind = in.I16();
        line.endModule = in.I32();
        line.startModule = in.I32();
        const uint16_t points = in.Count(kPointBytes);
        for (uint16_t p = 0; p < points; ++p) {
            LinePoint point;
            point.x = in.F64();
            point.y = in.F64();
            line.points.push_back(point);
        }
        read.Lines().push_back(std::move(line));
    }
    const uint16_t designs = in.Count(kMinDesignBytes);
    for (uint16_t d = 0; d < designs; ++d) {
        ModuleTypeRecord type;
        in.Bytes(type.identity);
        const uint16_t layouts = in.Count(kMinLayoutBytes);
        for (uint16_t l = 0; l < layouts; ++l) {
            LayoutRecord rec;
            rec.first = in.I32();
            rec.second = in.I32();
            rec.third = in.I16();
            rec.fourth = in.I16();
            rec.fifth = in.Flag();
            rec.sixth = in.Flag();
            const uint16_t leds = in.Count(kLedBytes);
            rec.leds.resize(leds);
            for (LedRecord& led : rec.leds) {
                for (int16_t& v : led.values)
                    v = in.I16();
                led.flag1 = in.Flag();
                led.flag2 = in.Flag();
                led.flag3 = in.Flag();
                led.last = in.I32();
            }
            type.layouts.push_back(std::move(rec));
        }
        const uint16_t points = in.Count(kExecPointBytes);
        type.execPoints.resize(points);
        for (ExecPointRecord& p : type.execPoints) {
            p.a = in.I16();
            p.b = in.I16();
            p.c = in.I16();
            p.d = in.I32();
            p.e = in.I16();
            p.f = in.I16();
            p.g = in.I16();
            p.h = in.I16();
            p.i = in.I16();
        }
        const uint16_t pictures = in.Count(kMinPictureBytes);
        for (uint16_t p = 0; p < pictures; ++p)
            type.pictures.push_back(ReadPicture(in));
        type.picture1 = ReadPicture(in);
        type.picture2 = ReadPicture(in);
        read.ModuleTypes().push_back(std::move(type));
    }
    // References by number: a line or plug whose module is missing keeps none.
    for (HubPlugEntry& hub : read.HubPlugs())
        if (!read.FindModule(hub.firstModule))
            hub.firstModule = 0;
    layout = std::move(read);
    return true;
}

}  // namespace caltrin
