/*
 * Builds physical-screen files from a PdtFile structure and supplies one filled sample. The data
 * is nested: a file holds line boards, a board holds screens, and a screen holds boxes and its own
 * inner lines, each level written as a counted list inside the one above. WriteScreen handles one
 * screen, while BuildPdt writes what surrounds it and hands the outer lines to FinishScreenFile.
 * Item marks stop at the box designs and line boards, so a field inside a screen has to be located
 * from there.
 */
#include "support/DesignFiles/PdtBuilder.h"

namespace designfiles {
namespace {

void WriteScreen(ByteWriter& out, const PdtScreen& s)
{
    out.I32s(s.xywh);
    out.List(s.boxes, [&out](const PdtBox& box) {
        out.Text(box.name);
        out.I32(box.boxId);
        out.I32(box.inLineId);
        out.I32(box.outLineId);
        out.U16s(box.geometry);
        out.List(box.points, [&out](const PdtBoxPoint& p) {
            out.I32(p.value);
            out.U16s(p.values);
        });
        out.U16s(box.values104);
        out.Fixed(box.boxText, 64);
    });
    // Inner lines go straight through WriteLine, which sets no mark, so "lines.count" belongs to
    // the file's own lines.
    out.List(s.innerLines, [&out](const ScreenLine& line) { WriteLine(out, line); });
    out.I32(s.id);
    out.U16(s.point1Value);
    out.U16(s.point2Value);
    out.U16(s.reserved16);
    out.I32(s.point1LineId);
    out.I32(s.point2LineId);
    out.U16s(s.values124);
    out.U16s(s.points);
    out.I32s(s.largeScreenValues);
    out.Text(s.name);
    // The baud rate precedes the type here, while the header model in BuildPdt uses the default
    // order. The socket {"P1", 77} is stored as 77, then the text P1.
    WriteModel(out, s.model, SocketOrder::BaudRateFirst);
    out.Fixed(s.identity, 64);
}

}  // namespace

BuiltFile BuildPdt(const PdtFile& file)
{
    ByteWriter out;
    out.Lead(file.magic, file.versions);
    out.Section("header.marker", "0736F6D8-DD16-44ec-A581-D9D25BD20294");
    out.Text(file.screenName);
    WriteModel(out, file.model);
    out.Section("body.marker", "F4144338-2477-4639-BCE5-C537F8BA2747");
    out.I32(file.nextLineId);
    out.I32(file.nextLogicScreenId);
    out.I32(file.totalWidth);
    out.I32(file.totalHeight);
    out.MarkedList("boxDesigns.count", "boxDesign.", file.boxDesigns,
                   [&out](const ScreenBoxDesign& d) { WriteBoxDesign(out, d, ScreenFileType::Pdt); });
    out.MarkedList("lineBoards.count", "lineBoard.", file.lineBoards, [&out](const PdtLineBoard& board) {
        out.U16(board.socketIndex);
        out.I32(board.value4);
        out.U8(board.kind);
        out.I32(board.value92);
        out.I32(board.value96);
        out.List(board.screens, [&out](const PdtScreen& screen) { WriteScreen(out, screen); });
        out.List(board.validPixels, [&out](const std::array<int32_t, 4>& vp) {
            // The two middle values change places on the way out: {1, 2, 3, 4} in memory is stored
            // as 1, 3, 2, 4.
            out.I32(vp[0]);
            out.I32(vp[2]);
            out.I32(vp[1]);
            out.I32(vp[3]);
        });
        // U16s writes bare values, so the count has to be put in front of them separately.
        out.Count(board.plnn.size());
        out.U16s(board.plnn);
    });
    return FinishScreenFile(out, file.lines, file.trailer);
}

PdtFile SamplePdt()
{
    PdtFile file;
    file.versions = {1, 4, 2};
    file.screenName = "Stage left";
    file.model = ControllerModel{"TS802", 2048, 1152, 2359296, 24, {{"RJ45-1", 1000}, {"RJ45-2", 1001}}};
    file.nextLineId = 9;
    file.nextLogicScreenId = 3;
    file.totalWidth = 1024;
    file.totalHeight = 512;
    // The second design gets an empty template, stored as a zero byte count with nothing after it.
    file.boxDesigns = {SampleBoxDesign(1), SampleBoxDesign(2, 0)};

    PdtScreen first;
    // A width of 65537 does not fit 16 bits; a reader that cut it would see 1.
    first.xywh = {100, 50, 65537, 256};
    PdtBox a{"BoxA", 1, 0, 2, {0, 0, 128, 128}, {{7, {1, 2, 3, 4}}, {8, {5, 6, 7, 8}}}, {11, 12, 13, 14}, "{BOX-IDENTITY-1}"};
    PdtBox b{"BoxB", 2, 2, 0, {128, 0, 128, 128}, {}, {21, 22, 23, 24}, "{BOX-IDENTITY-1}"};
    first.boxes = {a, b};
    first.innerLines.push_back(ScreenLine{{{1.5, 2.5}, {3.25, -4.0}}, 2, 1, 1, 2, 2});
    first.id = 1;
    first.point1Value = 1;
    first.point2Value = 2;
    first.reserved16 = 3;
    first.point1LineId = 13;
    first.point2LineId = 14;
    first.values124 = {15, 16, 17, 18};
    first.points = {19, 20, 21, 22};
    first.largeScreenValues = {23, 24, 25};
    first.name = "Large 1";
    first.model = ControllerModel{"RCV-A", 256, 128, 32768, 16, {{"P1", 77}}};
    first.identity = "{LARGE-1}";

    // This screen keeps most defaults, which puts empty point and line lists and a model without
    // sockets into the file.
    PdtScreen second;
    second.xywh = {0, 600, 128, 128};
    second.boxes = {PdtBox{"BoxC", 3, 0, 0, {0, 0, 128, 128}, {}, {}, "{BOX-IDENTITY-2}"}};
    second.name = "Large 2";
    second.identity = "{LARGE-2}";

    PdtLineBoard board0;
    board0.socketIndex = 0;
    board0.value4 = 4;
    board0.kind = 1;
    board0.value92 = 92;
    board0.value96 = 96;
    board0.screens = {first};
    board0.validPixels = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    board0.plnn = {1, 2, 0xFFFF};

    PdtLineBoard board1;
    board1.socketIndex = 1;
    board1.screens = {second};

    file.lineBoards = {board0, board1};
    file.lines.push_back(ScreenLine{{{0, 0}}, 1, 1, 1, 3, 2});
    file.trailer = "{6F9619FF-8B86-D011-B42D-00C04FC964FF}";
    return file;
}

}  // namespace designfiles
