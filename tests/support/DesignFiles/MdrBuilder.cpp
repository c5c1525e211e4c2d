/*
 * Serialises module driver files and the smaller socket files, and supplies a filled module file.
 * BuildMdr notes the writer's offset just before each section and stores these offsets in a table
 * near the end, so the table can only follow the sections. WriteExec produces the middle part,
 * whose shape depends on whether the walk is finished. The small record writers set no marks, so a
 * test reaches a chip, lamp or LED by counting from a section or count mark.
 */
#include "support/DesignFiles/MdrBuilder.h"

namespace designfiles {
namespace {

void WriteChip(ByteWriter& out, const MdrChip& chip)
{
    out.I32(chip.kind);
    out.I32(chip.type);
    out.I32(chip.polarity);
    out.Text(chip.name);
}

void WriteLamp(ByteWriter& out, const MdrLamp& lamp)
{
    out.U16(lamp.kind);
    out.U16(lamp.lampId);
    out.Text(lamp.name);
    out.Blob(lamp.bytes);
}

void WriteLed(ByteWriter& out, const MdrLed& led)
{
    out.U16s(led.values);
    out.U8(led.visible);
    out.U8(led.selected);
    out.U8(led.third);
    out.U32(led.decompositionTag);
}

void WriteExec(ByteWriter& out, const MdrExecSection& s)
{
    out.Section("exec.marker", "D4494FB0-8153-45de-9A42-02BE9D74F86B");
    // This flag decides the shape of the rest. When it is false, the groups and their mark are
    // left out, and so are the picture flag and LED list of every cell; looking up the groups mark
    // with At then throws.
    out.Bool(s.walkFinished);
    if (s.walkFinished) {
        out.Mark("exec.groups.count");
        out.List(s.groups, [&out](const MdrGroup& g) {
            out.U16(g.pointsPerRow);
            out.U16(g.groupIndex);
            out.U16(g.pointsPerGroup);
            // The row count comes before the flag byte and the rows after it, so List, which puts
            // the items right behind their count, does not fit here.
            out.Count(g.rows.size());
            out.U8(g.flag);
            for (const MdrRow& row : g.rows) {
                out.U16(row.value);
                // No point count is stored per row; a reader has to rely on pointsPerRow of the
                // group. Two points under a pointsPerRow of 3 would move everything after them 24
                // bytes forward.
                for (const MdrExecPoint& p : row.points) {
                    out.U16(p.column);
                    out.U16(p.row);
                    out.U16(p.colour);
                    out.U32(p.decomposition);
                    out.U16(p.channel);
                    out.U16(p.reserved);
                    out.U16(p.cellVariant);
                    out.U16(p.positionInRow);
                    out.U16(p.groupIndex);
                    out.U16(p.rowValue);
                    out.U16(p.positionAgain.value_or(p.positionInRow));
                }
            }
        });
    }
    for (uint8_t mode : s.decomposition)
        out.U8(mode);
    out.Mark("pictures.count");
    out.List(s.lamps, [&out](const MdrLamp& lamp) { WriteLamp(out, lamp); });
    // The cell picture follows the list without being counted: with one lamp the count is 1, yet
    // two pictures are stored.
    WriteLamp(out, s.cellPicture);
    const auto writeLed = [&out](const MdrLed& led) { WriteLed(out, led); };
    // Four lists in a row, each with its own count, so an empty variant still takes two bytes.
    for (const auto& variant : s.variants)
        out.List(variant, writeLed);
    out.Mark("cells.count");
    out.List(s.cells, [&out, &s, &writeLed](const MdrCell& cell) {
        out.U32(cell.width);
        out.U32(cell.height);
        out.U16(cell.variant);
        out.U16(cell.column);
        out.U16(cell.row);
        out.U8(cell.inWorkArea);
        out.U8(cell.selected);
        if (s.walkFinished) {
            out.U8(cell.ownPicture);
            out.List(cell.leds, writeLed);
        }
    });
}

}  // namespace

BuiltFile BuildMdr(const MdrFile& file)
{
    ByteWriter out;
    out.Lead(file.magic, file.versions);

    const int64_t p1 = static_cast<int64_t>(out.Offset());
    out.Section("info.marker", "70ABEE71-F4AB-4c5c-87F8-3C064AB39FE7");
    out.U16(file.info.pinCount);
    out.U16(file.info.scanCount);
    out.U16(file.info.widthPoints);
    out.U16(file.info.heightPoints);
    out.Text(file.info.moduleName);
    WriteChip(out, file.info.driver);
    WriteChip(out, file.info.scan);

    const int64_t p2 = static_cast<int64_t>(out.Offset());
    out.Section("socket.marker", "094D7714-905C-4b37-AF57-DB3A8624D4AB");
    out.U16(file.socket.pinCount);
    out.U16(file.socket.scanCount);
    out.Raw(file.socket.codes);

    const int64_t p3 = static_cast<int64_t>(out.Offset());
    WriteExec(out, file.exec);
    // The gap goes in before p4 is taken, so the stored background position already steps over it.
    out.Raw(file.gap);

    const int64_t p4 = static_cast<int64_t>(out.Offset());
    const MdrBackground& bg = file.background;
    out.Section("background.marker", "1AA84514-4D4D-4e2d-9E09-A7436B3E04C5");
    out.I32(bg.x1);
    out.I32(bg.y1);
    out.I32(bg.x2);
    out.I32(bg.y2);
    out.U16(bg.source);
    out.U16(bg.second);
    out.Text(bg.fileName);
    out.Blob(bg.bytes);

    const int64_t p5 = static_cast<int64_t>(out.Offset());
    out.Mark("positions");
    out.I64(p1);
    out.I64(p2);
    out.I64(p3);
    // An override changes only the stored number; the background section itself stays at p4.
    out.I64(file.backgroundPositionOverride.value_or(p4));
    // p5 is the offset of this table itself. Five 8-byte positions and the 64-byte identity make
    // up the last 104 bytes of the file.
    out.I64(p5);
    out.Mark("trailer");
    out.Fixed(file.identity, 64);
    return Finish(out);
}

MdrFile SampleMdr()
{
    MdrFile file;
    file.info = MdrInfo{2, 8, 2, 1, "P10R", {0, 1, 0x0E, "MBI5124"}, {1, 0, 0x30, "74HC138"}};
    file.socket = MdrSocket{2, 8, std::string("\x05\x07", 2)};
    MdrExecSection& s = file.exec;
    for (uint16_t g = 0; g < 2; ++g) {
        MdrGroup group{3, g, static_cast<uint16_t>(10 + g), 0, {}};
        MdrRow row{static_cast<uint16_t>(g + 1), {}};
        for (uint16_t i = 0; i < 3; ++i) {
            MdrExecPoint p;
            p.column = static_cast<uint16_t>(g * 3 + i);
            p.row = 0;
            p.colour = i;
            // These values need more than 16 bits: a reader that took only the low half would get
            // 0, 1 and 2.
            p.decomposition = 0x10000u + i;
            p.channel = static_cast<uint16_t>(20 + i);
            p.cellVariant = 1;
            p.positionInRow = i;
            p.groupIndex = g;
            p.rowValue = row.value;
            row.points.push_back(p);
        }
        group.rows.push_back(row);
        s.groups.push_back(group);
    }
    s.decomposition = {1, 2, 3};
    s.lamps.push_back(MdrLamp{1, 0, "Quadrate_Red.bmp", "BM-red-lamp"});
    MdrLed led;
    led.values = {25, 12, 32, 16, 0, 0, 8, 8, 0, 0, 0};
    led.visible = 7;  // any non-zero byte is a set flag
    led.decompositionTag = 3;
    s.variants[0] = {led};
    s.cells.push_back(MdrCell{64, 64, 1, 0, 0, 1, 0, 0, {led}});
    MdrLed second = led;
    // One value differs from the first cell's LED, 40 instead of 8, so a test can tell the two
    // cells' LEDs apart.
    second.values[6] = 40;
    s.cells.push_back(MdrCell{64, 64, 1, 1, 0, 1, 1, 0, {second}});
    file.background = MdrBackground{4, 32, 124, 32, 0, 255, "bg.bmp", "BM-background-picture"};
    return file;
}

// A socket file opens its body with the same marker as the socket section of a module file, but
// has colourType where that section has scanCount. The codes carry no length and run to the end of
// the file, so a test can make them disagree with pinCount.
BuiltFile BuildMjk(const MjkFile& file)
{
    ByteWriter out;
    out.Lead(file.magic, file.versions);
    out.Section("marker", "094D7714-905C-4b37-AF57-DB3A8624D4AB");
    out.U16(file.pinCount);
    out.U16(file.colourType);
    out.Mark("codes");
    out.Raw(file.codes);
    return Finish(out);
}

}  // namespace designfiles
