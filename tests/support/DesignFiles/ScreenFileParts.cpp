#include "support/DesignFiles/ScreenFileParts.h"

namespace designfiles {
namespace {

void WriteModule(ByteWriter& out, const ScreenModule& m)
{
    out.Text(m.name);
    for (uint16_t v : m.geometry)
        out.U16(v);
    out.I32(m.value36);
    out.U16(static_cast<uint16_t>(m.bytes.size()));
    out.Raw(m.bytes);
    out.I32(m.value72);
    out.I32(m.value76);
    for (uint16_t v : m.values80)
        out.U16(v);
    out.I32(m.value88);
    out.U16(m.value92);
    out.I32(m.value96);
    out.I32(m.value100);
    for (uint16_t v : m.values104)
        out.U16(v);
    out.Text(m.text116);
    out.U16(m.value144);
    out.Text(m.text148);
    out.U16(static_cast<uint16_t>(m.words.size()));
    for (uint16_t w : m.words)
        out.U16(w);
    for (uint16_t v : m.values208)
        out.U16(v);
    out.Fixed(m.text214, 64);
}

void WriteImage(ByteWriter& out, const Image& image)
{
    out.U16(image.first);
    out.U16(image.second);
    out.Blob(image.block);
    out.Text(image.name);
}

void WriteLayout(ByteWriter& out, const ScreenLayout& layout, ScreenFileType type)
{
    out.Fixed(layout.name, 64);
    out.U16(static_cast<uint16_t>(layout.placements.size()));
    for (const Placement& p : layout.placements) {
        for (int16_t v : p.head)
            out.I16(v);
        out.I32(p.value);
        for (int16_t v : p.tail)
            out.I16(v);
    }
    out.U16(static_cast<uint16_t>(layout.groups.size()));
    for (const Group& g : layout.groups) {
        out.I32(g.first);
        out.I32(g.second);
        out.U16(g.third);
        out.U16(g.fourth);
        out.Bool(g.flag1);
        if (type == ScreenFileType::Ldt)
            out.Bool(g.flag2);
        out.U16(static_cast<uint16_t>(g.entries.size()));
        for (const GroupEntry& e : g.entries) {
            for (uint16_t v : e.values)
                out.U16(v);
            for (bool f : e.flags)
                out.Bool(f);
            out.I32(e.last);
        }
    }
    out.U16(static_cast<uint16_t>(layout.images.size()));
    for (const Image& image : layout.images)
        WriteImage(out, image);
    WriteImage(out, layout.image1);
    WriteImage(out, layout.image2);
}

}  // namespace

void WriteModel(ByteWriter& out, const ControllerModel& model)
{
    out.Text(model.name);
    out.U16(model.maxWidth);
    out.U16(model.maxHeight);
    out.I32(model.maxPixelCounts);
    out.U16(model.pixelColorbits);
    out.U16(static_cast<uint16_t>(model.sockets.size()));
    for (const ModelSocket& s : model.sockets) {
        out.Text(s.type);
        out.I32(s.baudRate);
    }
}

void WriteBoxDesign(ByteWriter& out, const ScreenBoxDesign& d, ScreenFileType type)
{
    for (int32_t v : d.values0)
        out.I32(v);
    out.Blob(d.block244);
    out.U16(d.tableCount);
    for (int32_t v : d.table)
        out.I32(v);
    out.U16(static_cast<uint16_t>(d.pointVerify.size()));
    for (const PointVerify& pv : d.pointVerify) {
        out.I32(pv.value92);
        out.I32(pv.value96);
        out.I32(pv.value24);
        out.Fixed(pv.key, 24);
        out.Fixed(pv.text, 64);
    }
    out.F32(d.floatValue);
    out.Fixed(d.dataBlock8K, 8192);
    // D7-D9 (.PDT: BaudRate, then Type) / rows 8-12 (.LDT: type, then baudRate).
    out.Text(d.model.name);
    out.U16(d.model.maxWidth);
    out.U16(d.model.maxHeight);
    out.I32(d.model.maxPixelCounts);
    out.U16(d.model.pixelColorbits);
    out.U16(static_cast<uint16_t>(d.model.sockets.size()));
    for (const ModelSocket& s : d.model.sockets) {
        if (type == ScreenFileType::Pdt) {
            out.I32(s.baudRate);
            out.Text(s.type);
        } else {
            out.Text(s.type);
            out.I32(s.baudRate);
        }
    }
    for (uint16_t v : d.values80)
        out.U16(v);
    out.Text(d.boxText);
    out.U16(static_cast<uint16_t>(d.hubs.size()));
    for (const ScreenHub& hub : d.hubs) {
        out.U16(static_cast<uint16_t>(hub.pins.size()));
        for (const PinEntry& pin : hub.pins) {
            out.U8(pin.first);
            out.U8(pin.second);
            out.U16(pin.value);
        }
        out.U16(hub.value32);
        out.I32(hub.value36);
        out.I32(hub.value40);
        out.U16(static_cast<uint16_t>(hub.modules.size()));
        for (const ScreenModule& m : hub.modules)
            WriteModule(out, m);
    }
    out.U16(static_cast<uint16_t>(d.layouts.size()));
    for (const ScreenLayout& layout : d.layouts)
        WriteLayout(out, layout, type);
    out.Bool(d.hasValue);
    if (d.hasValue)
        out.I32(d.value200);
    else
        out.Blob(d.block204);
    for (int32_t v : d.values212)
        out.I32(v);
    out.Blob(d.block236);
    out.Fixed(d.identity, 64);
}

void WriteLine(ByteWriter& out, const ScreenLine& line)
{
    out.U16(static_cast<uint16_t>(line.points.size()));
    for (const auto& [x, y] : line.points) {
        out.F64(x);
        out.F64(y);
    }
    out.I32(line.lineId);
    out.I32(line.fromId);
    out.U16(line.fromPoint);
    out.I32(line.toId);
    out.U16(line.toPoint);
}

ScreenBoxDesign SampleBoxDesign(int seed, size_t templateBytes)
{
    const int base = seed * 1000;
    ScreenBoxDesign d;
    d.values0 = {base + 1, base + 2, base + 3};
    d.block244.assign(templateBytes, static_cast<char>(0x5A));
    d.tableCount = static_cast<uint16_t>(7 + seed);
    for (size_t i = 0; i < d.table.size(); ++i)
        d.table[i] = static_cast<int32_t>(base + static_cast<int>(i));
    d.pointVerify.push_back(PointVerify{base + 92, base + 96, base + 24, "key24", "text64"});
    d.floatValue = 1.5f + static_cast<float>(seed);
    d.dataBlock8K.assign(8192, static_cast<char>(0x11 + seed));
    d.model = ControllerModel{"MCB-" + std::to_string(seed), 512, 256, 131072, 24, {{"RJ45", 100 + seed}, {"HUB", 200}}};
    d.values80 = {41, 42, 43, 44, 45};
    d.boxText = "Box" + std::to_string(seed);
    ScreenModule module;
    module.name = "M16x8";
    module.geometry = {16, 8, 0, 8};
    module.value36 = 36;
    module.bytes = std::string("\x01\x02\x03", 3);
    module.value72 = 72;
    module.value76 = 76;
    module.values80 = {80, 81, 82, 83};
    module.value88 = 88;
    module.value92 = 92;
    module.value96 = 96;
    module.value100 = 100;
    module.values104 = {104, 105, 106, 107, 108};
    module.text116 = "T116";
    module.value144 = 144;
    module.text148 = "T148";
    module.words = {0x1111, 0x2222, 0xFFFF};
    module.values208 = {208, 209, 210};
    module.text214 = "{module-identity}";
    d.hubs.push_back(ScreenHub{{{0x12, 0x34, 0x0056}, {0xFF, 0x40, 7}}, 32, 36, 40, {module}});
    ScreenLayout layout;
    layout.name = "layout-name";
    layout.placements.push_back(Placement{{1, 2, 3}, 4, {5, 6, 7, 8, 9}});
    GroupEntry entry;
    for (size_t i = 0; i < entry.values.size(); ++i)
        entry.values[i] = static_cast<uint16_t>(i + 1);
    entry.flags = {true, false, true};
    entry.last = 15;
    layout.groups.push_back(Group{-1, -2, 3, 4, true, true, {entry}});
    layout.images.push_back(Image{1, 2, "IMG", "lamp.bmp"});
    layout.image1 = Image{3, 4, "A", "a.bmp"};
    layout.image2 = Image{5, 6, "", "b.bmp"};
    d.layouts.push_back(layout);
    d.hasValue = false;
    d.block204 = "standby";
    d.values212 = {212, 216, 220, 224, 228, 232};
    d.block236 = "socket-block";
    d.identity = "{BOX-IDENTITY-" + std::to_string(seed) + "}";
    return d;
}

}  // namespace designfiles
