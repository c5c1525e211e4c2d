/*
 * Turns an LdtFile structure into the bytes of a large-screen file and supplies one filled sample.
 * BuildLdt pushes the fields through a single ByteWriter strictly in file order, because a field
 * is known only by its position. It writes the boxes itself and leaves the controller model, the
 * box designs and the closing lines to the shared writers.
 */
#include "support/DesignFiles/LdtBuilder.h"

namespace designfiles {

BuiltFile BuildLdt(const LdtFile& file)
{
    ByteWriter out;
    out.Lead(file.magic, file.versions);
    out.Section("header.marker", "01DE2DEA-D55D-4233-A2E2-4C917BBA2490");
    out.Text(file.modelName);
    WriteModel(out, file.mcb);
    out.Section("box.marker", "58AB0167-EBD5-4cdc-B700-EE4ECD2A4F16");
    out.I32(file.screenWidth);
    out.I32(file.screenHeight);
    out.I32(file.nextBoxNumber);
    out.I32(file.nextLineNumber);
    out.MarkedList("boxes.count", "box.", file.boxes, [&out](const LdtBox& box) {
        out.Text(box.name);
        out.I32(box.boxNumber);
        out.I32(box.connector1LineNumber);
        out.I32(box.connector2LineNumber);
        out.U16s(std::array<uint16_t, 8>{box.x, box.y, box.width, box.height, box.c1x, box.c1y, box.c2x, box.c2y});
        out.Fixed(box.designKey, 64);
        out.List(box.modules, [&out](const LdtModuleRect& m) {
            out.I32(m.number);
            out.U16s(std::array<uint16_t, 4>{m.x, m.y, m.width, m.height});
        });
    });
    out.MarkedList("designs.count", "design.", file.designs,
                   [&out](const ScreenBoxDesign& d) { WriteBoxDesign(out, d, ScreenFileType::Ldt); });
    return FinishScreenFile(out, file.lines, file.trailer);
}

LdtFile SampleLdt()
{
    LdtFile file;
    file.versions = {1, 4, 2};
    file.modelName = "Hall screen";
    file.mcb = ControllerModel{"RCV-L", 1024, 512, 524288, 24, {{"Port-A", 115200}, {"Port-B", 9600}}};
    file.screenWidth = 256;
    file.screenHeight = 128;
    file.nextBoxNumber = 3;
    file.nextLineNumber = 2;
    file.boxes.push_back(LdtBox{"Box1", 1, 0, 1, 0, 0, 128, 128, 0, 64, 128, 64, "{BOX-IDENTITY-1}",
                                {{1, 0, 0, 16, 8}, {2, 16, 0, 16, 8}}});
    file.boxes.push_back(LdtBox{"Box2", 2, 1, 0, 128, 0, 128, 128, 0, 64, 128, 64, "{BOX-IDENTITY-1}", {}});
    file.designs = {SampleBoxDesign(1)};
    file.lines.push_back(ScreenLine{{{128, 64}, {128.5, 64.25}}, 1, 1, 2, 2, 1});
    file.trailer = "{0D1E2F3A-4B5C-6D7E-8F90-A1B2C3D4E5F6}";
    return file;
}

}  // namespace designfiles
