/*
 * Turns a BdtFile description into the bytes of a box driver file and supplies a filled sample to
 * start from. BuildBdt sends every part through one ByteWriter in file order, notes the offset
 * where each section starts and writes those offsets in a table near the end. The helpers append
 * at the writer's current position, so the order of the calls is the file layout. Numbers that
 * link modules, lines and hub plugs are written as given, with no check that they agree.
 */
#include "support/DesignFiles/BdtBuilder.h"

namespace designfiles {
namespace {

// The name has a 16-bit length and the image bytes a 32-bit one, so an empty picture still takes
// up its two numbers and two zero lengths. The sample's "red.bmp" with "BM-red" comes to 2 + 2 + 2
// + 7 + 4 + 6 = 23 bytes.
void WritePicture(ByteWriter& out, const BdtPicture& p)
{
    out.I16(p.first);
    out.I16(p.second);
    out.Text(p.name);
    out.Blob(p.bytes);
}

// No field has a tag, so a reader finds each one only by the sizes of those before it; adding,
// dropping or moving one line shifts everything that follows.
void WritePlacedModule(ByteWriter& out, const BdtPlacedModule& m)
{
    out.Text(m.name);
    out.U16(m.width);
    out.U16(m.height);
    out.I16(m.x);
    out.I16(m.y);
    out.I32(m.socketChecksum);
    out.I32(m.valueG);
    out.I32(m.valueJ);
    out.I16(m.inX);
    out.I16(m.inY);
    out.I16(m.outX);
    out.I16(m.outY);
    out.I32(m.moduleNumber);
    out.I16(m.spare);
    out.I32(m.lineEnding);
    out.I32(m.lineStarting);
    out.I16(m.lineIn);
    out.I16(m.lineOut);
    out.I16(m.hubPlug);
    out.I16(m.valueB);
    out.I16(m.valueF);
    out.Text(m.text1);
    out.I16(m.valueI);
    out.Text(m.text2);
    out.Count(m.executionOrder.size());
    out.U16s(m.executionOrder);
    out.I16(m.mode1);
    out.I16(m.mode2);
    out.I16(m.mode3);
    // "{MODULE-ID}" has 11 characters, so 53 zero bytes fill the field; a longer identity is cut
    // at 64.
    out.Fixed(m.identity, 64);
    out.Count(m.pinBytes.size());
    out.Raw(m.pinBytes);
}

void WriteLayoutSection(ByteWriter& out, const BdtLayoutSection& s)
{
    out.Section("layout.marker", "342B29A5-CF57-49f7-86D1-8BF57EC64933");
    out.I32(s.nextLineNumber);
    out.I32(s.nextModuleNumber);
    out.Mark("hubs.count");
    out.List(s.hubs, [&out](const BdtHubPlug& hub) {
        out.I16(hub.entryValueA);
        out.I16(hub.plugNumber);
        out.I32(hub.plugValue);
        out.I32(hub.firstModule);
        out.List(hub.pins, [&out](const BdtPinItem& pin) {
            // With first 0x12 and second 0x34 the file holds 34 12, then the value.
            out.U8(pin.second);
            out.U8(pin.first);
            out.I16(pin.value);
        });
        out.List(hub.modules, [&out](const BdtPlacedModule& m) { WritePlacedModule(out, m); });
    });
    out.Mark("lines.count");
    out.List(s.lines, [&out](const BdtLine& line) {
        out.I32(line.lineNumber);
        out.I16(line.kind);
        out.I32(line.endModule);
        out.I32(line.startModule);
        out.List(line.points, [&out](const std::pair<double, double>& point) {
            out.F64(point.first);
            out.F64(point.second);
        });
    });
    out.Mark("moduleDesigns.count");
    out.List(s.moduleDesigns, [&out](const BdtModuleDesign& d) {
        out.Fixed(d.identity, 64);
        out.List(d.layouts, [&out](const BdtLayoutRecord& l) {
            out.I32(l.first);
            out.I32(l.second);
            out.I16(l.third);
            out.I16(l.fourth);
            out.Bool(l.fifth);
            out.Bool(l.sixth);
            out.List(l.leds, [&out](const BdtLed& led) {
                out.I16s(led.values);
                for (bool f : led.flags)
                    out.Bool(f);
                out.I32(led.last);
            });
        });
        out.List(d.execPoints, [&out](const BdtExecPoint& p) {
            out.I16s(p.head);
            out.I32(p.value);
            out.I16s(p.tail);
        });
        out.List(d.pictures, [&out](const BdtPicture& p) { WritePicture(out, p); });
        WritePicture(out, d.picture1);
        WritePicture(out, d.picture2);
    });
}

// The flag byte tells a reader which of two forms follows, and the member of the other form is not
// written. A colour takes 4 bytes after the flag; the sample's 15-byte standby picture takes 4 +
// 15 = 19.
void WriteShape(ByteWriter& out, const BdtShapeSection& s, const std::string& mark)
{
    out.Section(mark, "BB4AA044-EA09-44fb-8B48-AFC9FA448346");
    out.U8(s.colourMode ? 1 : 0);
    if (s.colourMode)
        out.U32(s.colour);
    else
        out.Blob(s.picture);
}

}  // namespace

// Each offset is taken just before its section's marker is written, so it points at the marker and
// not at the data behind it. A string written with Text that is longer than 65535 bytes ends the
// build with std::length_error.
BuiltFile BuildBdt(const BdtFile& file)
{
    ByteWriter out;
    out.Lead(file.lead, file.versions);

    const int64_t headerOffset = static_cast<int64_t>(out.Offset());
    const BdtHeader& h = file.header;
    out.Section("header.marker", "3E86586E-B6E4-49b6-AB8A-1B757FE86AB7");
    out.U16(h.boxLock);
    out.U16(h.frameRate);
    out.U16(h.outputGreyLevel);
    out.U16(h.refreshFrequency);
    out.U16(h.outputShift);
    out.Text(h.boxName);
    out.Text(h.boardName);
    out.U16(h.maxWidth);
    out.U16(h.maxHeight);
    out.I32(h.maxPixelCounts);
    out.U16(h.pixelColorbits);
    out.List(h.sockets, [&out](const BdtSocketItem& s) {
        out.I32(s.baudRate);
        out.Text(s.type);
    });

    const int64_t layoutOffset = static_cast<int64_t>(out.Offset());
    WriteLayoutSection(out, file.layout);
    const int64_t outlineOffset = static_cast<int64_t>(out.Offset());
    WriteShape(out, file.outline, "outline.marker");
    const int64_t standbyOffset = static_cast<int64_t>(out.Offset());
    WriteShape(out, file.standby, "standby.marker");

    const int64_t socketOffset = static_cast<int64_t>(out.Offset());
    out.Section("socket.marker", "94B779C3-E542-4b62-82A0-17E48513F121");
    const BdtSocketSection& sk = file.socket;
    out.I32(sk.pictureWidth);
    out.I32(sk.pictureHeight);
    out.I32(sk.ax);
    out.I32(sk.ay);
    out.I32(sk.bx);
    out.I32(sk.by);
    out.Blob(sk.picture);

    const int64_t sdramOffset = static_cast<int64_t>(out.Offset());
    // These starting values stand when there is no SDRAM section: the SDRAM and table offsets then
    // both equal the parameter offset, and the length and register count in the offset table are
    // 0.
    int64_t tableOffset = sdramOffset;
    uint32_t sdramResult = 0;
    uint16_t tableCount = 0;
    if (file.sdram.present) {
        out.Section("sdram.marker", "2495934F-D5EE-43a2-80FE-1F388B8D5C31");
        out.Mark("sdram.length");
        out.U32(static_cast<uint32_t>(file.sdram.body.size()));
        out.Raw(file.sdram.body);
        sdramResult = static_cast<uint32_t>(file.sdram.body.size());
        // Points at the register count behind the body: in the sample 36 marker characters + 4
        // length bytes + 256 body bytes = 296 past sdramOffset.
        tableOffset = static_cast<int64_t>(out.Offset());
        out.Mark("table.count");
        out.U16(file.sdram.registerCount);
        // All 1024 words go out whatever registerCount says, so the sample's count of 109 is still
        // followed by 4096 bytes before the entry list.
        for (uint32_t v : file.sdram.registerTable)
            out.U32(v);
        tableCount = file.sdram.registerCount;
        out.Mark("entries.count");
        out.List(file.sdram.entries, [&out](const BdtEntry& e) {
            out.I32(e.valueA);
            out.I32(e.valueB);
            out.I32(e.valueC);
            out.Fixed(e.text24, 24);
            out.Fixed(e.text64, 64);
        });
    }

    // Equals endOffset when the parameter section is absent.
    const int64_t parameterOffset = static_cast<int64_t>(out.Offset());
    if (file.parameter.present) {
        out.Section("parameter.marker", "9C536CEB-3467-48a9-AF1A-9CAB4A79C870");
        out.F32(file.parameter.efficiency);
        out.Fixed(file.parameter.block, 8192);
    }
    // Marks the end of the sections, not of the file: the offset table and the trailer still
    // follow.
    const int64_t endOffset = static_cast<int64_t>(out.Offset());

    // The slots differ in width, which matters when patching one: the SDRAM length lies 48 bytes
    // in, the table offset 52, the register count 60, the parameter offset 62 and the end offset
    // 70, 78 bytes in all.
    out.Mark("offsets");
    out.I64(headerOffset);
    out.I64(layoutOffset);
    out.I64(outlineOffset);
    out.I64(standbyOffset);
    out.I64(socketOffset);
    out.I64(sdramOffset);
    out.U32(sdramResult);
    out.I64(tableOffset);
    out.U16(tableCount);
    out.I64(parameterOffset);
    out.I64(endOffset);
    out.Mark("trailer");
    out.Fixed(file.trailer, 64);
    return Finish(out);
}

BdtFile SampleBdt()
{
    BdtFile file;
    file.versions = {1, 4, 2};
    file.header.boxLock = 1;
    file.header.boxName = "Cabinet 512";
    file.header.boardName = "RCV-5A";
    file.header.maxWidth = 512;
    file.header.maxHeight = 256;
    // 512 x 256, the product of the two maxima above.
    file.header.maxPixelCounts = 131072;
    file.header.pixelColorbits = 24;
    file.header.sockets = {{115200, "J1"}, {9600, "J2"}, {4800, "J3"}};

    BdtPlacedModule m1;
    m1.name = "P10-32x16";
    m1.width = 32;
    m1.height = 16;
    m1.x = 0;
    m1.y = 0;
    m1.socketChecksum = 15;
    m1.valueG = 7;
    m1.valueJ = 8;
    m1.inX = 1;
    m1.inY = 2;
    m1.outX = 3;
    m1.outY = 4;
    m1.moduleNumber = 1;
    m1.lineEnding = 0;
    m1.lineStarting = 1;
    m1.lineIn = 0;
    m1.lineOut = 1;
    m1.hubPlug = 1;
    m1.valueB = 20;
    m1.valueF = 21;
    m1.text1 = "T1";
    m1.valueI = 23;
    m1.text2 = "T2";
    m1.executionOrder = {3, 2, 1};
    m1.mode1 = 26;
    m1.mode2 = 27;
    m1.mode3 = 28;
    m1.identity = "{MODULE-ID}";
    m1.pinBytes = std::string("\x05\x07", 2);
    // The copy keeps the identity and hub plug of m1; the empty order and pin bytes below give
    // lists with a count of 0.
    BdtPlacedModule m2 = m1;
    m2.x = 32;
    m2.moduleNumber = 2;
    m2.lineEnding = 1;
    m2.lineStarting = 0;
    m2.executionOrder = {};
    m2.pinBytes = "";
    file.layout.nextLineNumber = 2;
    file.layout.nextModuleNumber = 3;
    file.layout.hubs.push_back(BdtHubPlug{5, 1, 77, 1, {{0x12, 0x34, -5}}, {m1, m2}});
    file.layout.lines.push_back(BdtLine{1, 4, 2, 1, {{16, 8}, {48, 8}}});
    BdtModuleDesign design;
    // The same text as in m1 and m2, so both placed modules match this one design.
    design.identity = "{MODULE-ID}";
    BdtLed led;
    // Gives 100 to 110, so two swapped values show up in a comparison.
    for (size_t i = 0; i < led.values.size(); ++i)
        led.values[i] = static_cast<int16_t>(100 + i);
    led.flags = {true, false, true};
    led.last = 1500;
    design.layouts.push_back(BdtLayoutRecord{0, 0, 3, 4, true, true, {led, led}});
    design.layouts.push_back(BdtLayoutRecord{0, 0, 5, 6, false, true, {}});
    design.execPoints.push_back(BdtExecPoint{{1, 2, 3}, 4, {5, 6, 7, 8, 9}});
    design.pictures.push_back(BdtPicture{1, 2, "red.bmp", "BM-red"});
    design.picture1 = BdtPicture{3, 4, "cell.bmp", "BM-cell"};
    design.picture2 = BdtPicture{5, 6, "", ""};
    file.layout.moduleDesigns.push_back(design);

    file.outline = BdtShapeSection{true, 0x00112233, ""};
    file.standby = BdtShapeSection{false, 0, "standby-picture"};
    file.socket = BdtSocketSection{552, 296, 10, 20, 30, 40, "socket-picture"};
    file.sdram.body.assign(256, static_cast<char>(0xA5));
    file.sdram.registerCount = 109;
    // Each word holds its own index in the low bits, so a read that is one word off gives a
    // different value.
    for (size_t i = 0; i < file.sdram.registerTable.size(); ++i)
        file.sdram.registerTable[i] = static_cast<uint32_t>(0x01000000u + i);
    file.sdram.entries.push_back(BdtEntry{11, 12, 13, "entry-24", "entry-64"});
    file.parameter.efficiency = 0.75f;
    file.parameter.block.assign(8192, static_cast<char>(0x3C));
    file.trailer = "{A1B2C3D4-E5F6-0718-293A-4B5C6D7E8F90}";
    return file;
}

}  // namespace designfiles
