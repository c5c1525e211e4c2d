/*
 * Writes the records that both screen file types share and supplies a sample box design.
 * WriteBoxDesign is the centre: it goes down through hubs to modules and through layouts to groups
 * and images, passing the file type along where the two formats differ. These writers only append
 * to the caller's ByteWriter, so the order of the calls is the file format. FinishScreenFile
 * closes a file and hands back the result, which makes it the last call of a build.
 */
#include "support/DesignFiles/ScreenFileParts.h"

namespace designfiles {
namespace {

void WriteModule(ByteWriter& out, const ScreenModule& m)
{
    out.Text(m.name);
    out.U16s(m.geometry);
    out.I32(m.value36);
    // The count in front of these bytes has 16 bits, unlike that of Blob, which has 32.
    out.Count(m.bytes.size());
    out.Raw(m.bytes);
    out.I32(m.value72);
    out.I32(m.value76);
    out.U16s(m.values80);
    out.I32(m.value88);
    out.U16(m.value92);
    out.I32(m.value96);
    out.I32(m.value100);
    out.U16s(m.values104);
    out.Text(m.text116);
    out.U16(m.value144);
    out.Text(m.text148);
    out.Count(m.words.size());
    out.U16s(m.words);
    out.U16s(m.values208);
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
    out.List(layout.placements, [&out](const Placement& p) {
        out.I16s(p.head);
        out.I32(p.value);
        out.I16s(p.tail);
    });
    out.List(layout.groups, [&out, type](const Group& g) {
        out.I32(g.first);
        out.I32(g.second);
        out.U16(g.third);
        out.U16(g.fourth);
        out.Bool(g.flag1);
        // Only a large-screen file stores the second flag. A group is therefore one byte shorter
        // in a physical-screen file, where flag2 is dropped.
        if (type == ScreenFileType::Ldt)
            out.Bool(g.flag2);
        out.List(g.entries, [&out](const GroupEntry& e) {
            out.U16s(e.values);
            for (bool f : e.flags)
                out.Bool(f);
            out.I32(e.last);
        });
    });
    out.List(layout.images, [&out](const Image& image) { WriteImage(out, image); });
    // These two images are always present and are not part of the count of the list before them.
    WriteImage(out, layout.image1);
    WriteImage(out, layout.image2);
}

}  // namespace

// The order affects only the two fields within each socket; the name, the limits and the socket
// count are laid out the same either way.
void WriteModel(ByteWriter& out, const ControllerModel& model, SocketOrder order)
{
    out.Text(model.name);
    out.U16(model.maxWidth);
    out.U16(model.maxHeight);
    out.I32(model.maxPixelCounts);
    out.U16(model.pixelColorbits);
    out.List(model.sockets, [&out, order](const ModelSocket& s) {
        if (order == SocketOrder::BaudRateFirst) {
            out.I32(s.baudRate);
            out.Text(s.type);
        } else {
            out.Text(s.type);
            out.I32(s.baudRate);
        }
    });
}

void WriteBoxDesign(ByteWriter& out, const ScreenBoxDesign& d, ScreenFileType type)
{
    out.I32s(d.values0);
    out.Blob(d.block244);
    out.U16(d.tableCount);
    // All 1024 entries, 4096 bytes, are written whatever tableCount says; the sample with seed 1
    // stores a tableCount of 8 in front of the full table.
    out.I32s(d.table);
    out.List(d.pointVerify, [&out](const PointVerify& pv) {
        out.I32(pv.value92);
        out.I32(pv.value96);
        out.I32(pv.value24);
        out.Fixed(pv.key, 24);
        out.Fixed(pv.text, 64);
    });
    out.F32(d.floatValue);
    // The block takes 8192 bytes even if the string is shorter or longer, so its length cannot
    // shift the fields behind it.
    out.Fixed(d.dataBlock8K, 8192);
    // D7-D9 (.PDT: BaudRate, then Type) / rows 8-12 (.LDT: type, then baudRate).
    WriteModel(out, d.model, type == ScreenFileType::Pdt ? SocketOrder::BaudRateFirst : SocketOrder::TypeFirst);
    out.U16s(d.values80);
    out.Text(d.boxText);
    out.List(d.hubs, [&out](const ScreenHub& hub) {
        out.List(hub.pins, [&out](const PinEntry& pin) {
            out.U8(pin.first);
            out.U8(pin.second);
            out.U16(pin.value);
        });
        out.U16(hub.value32);
        out.I32(hub.value36);
        out.I32(hub.value40);
        out.List(hub.modules, [&out](const ScreenModule& m) { WriteModule(out, m); });
    });
    out.List(d.layouts, [&out, type](const ScreenLayout& layout) { WriteLayout(out, layout, type); });
    // The flag selects one of two alternatives of different size: a plain 4-byte value, or a block
    // with its own 32-bit byte count. The field not chosen leaves no trace in the file.
    out.Bool(d.hasValue);
    if (d.hasValue)
        out.I32(d.value200);
    else
        out.Blob(d.block204);
    out.I32s(d.values212);
    out.Blob(d.block236);
    out.Fixed(d.identity, 64);
}

// A line takes 2 bytes for the point count, 16 for each point and 16 for the ids and point
// numbers, so one with two points has 50 bytes.
void WriteLine(ByteWriter& out, const ScreenLine& line)
{
    out.List(line.points, [&out](const std::pair<double, double>& point) {
        out.F64(point.first);
        out.F64(point.second);
    });
    out.I32(line.lineId);
    out.I32(line.fromId);
    out.U16(line.fromPoint);
    out.I32(line.toId);
    out.U16(line.toPoint);
}

BuiltFile FinishScreenFile(ByteWriter& out, const std::vector<ScreenLine>& lines, const std::string& trailer)
{
    out.Mark("lines.count");
    out.List(lines, [&out](const ScreenLine& line) { WriteLine(out, line); });
    out.Mark("trailer");
    // The trailer fills the last 64 bytes of the file; a braced identifier of 38 characters is
    // followed by 26 zero bytes.
    out.Fixed(trailer, 64);
    return Finish(out);
}

// The seed shifts part of the values so that two designs in one file can be told apart: values0
// starts at 1001 for seed 1 and at 2001 for seed 2. The hub, module and layout contents are the
// same for each seed.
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
    // Small halves such as 2.5 for seed 1 are exact in a float, so a test can compare them for
    // equality.
    d.floatValue = 1.5f + static_cast<float>(seed);
    d.dataBlock8K.assign(8192, static_cast<char>(0x11 + seed));
    d.model = ControllerModel{"MCB-" + std::to_string(seed), 512, 256, 131072, 24, {{"RJ45", 100 + seed}, {"HUB", 200}}};
    d.values80 = {41, 42, 43, 44, 45};
    d.boxText = "Box" + std::to_string(seed);
    ScreenModule module;
    module.name = "M16x8";
    module.geometry = {16, 8, 0, 8};
    // Many numbers here repeat the number in their field's name, so a value read into the wrong
    // field shows where it came from.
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
    // Both flags are set, yet flag2 comes back only from a large-screen file. The negative ids
    // check that a reader keeps the sign.
    layout.groups.push_back(Group{-1, -2, 3, 4, true, true, {entry}});
    layout.images.push_back(Image{1, 2, "IMG", "lamp.bmp"});
    layout.image1 = Image{3, 4, "A", "a.bmp"};
    layout.image2 = Image{5, 6, "", "b.bmp"};
    d.layouts.push_back(layout);
    // With the flag off, block204 is what gets written; a test of value200 has to set hasValue
    // first.
    d.hasValue = false;
    d.block204 = "standby";
    d.values212 = {212, 216, 220, 224, 228, 232};
    d.block236 = "socket-block";
    // The boxes in the sample files carry this same text as their key, for example
    // {BOX-IDENTITY-1} for seed 1, so both sides have to change together.
    d.identity = "{BOX-IDENTITY-" + std::to_string(seed) + "}";
    return d;
}

}  // namespace designfiles
