#include "support/DesignFiles/LdtBuilder.h"

namespace designfiles {

BuiltFile BuildLdt(const LdtFile& file)
{
    ByteWriter out;
    out.Raw(file.magic);
    for (int32_t v : file.versions)
        out.I32(v);
    out.Mark("header.marker");
    out.Raw("01DE2DEA-D55D-4233-A2E2-4C917BBA2490");
    out.Text(file.modelName);
    WriteModel(out, file.mcb);
    out.Mark("box.marker");
    out.Raw("58AB0167-EBD5-4cdc-B700-EE4ECD2A4F16");
    out.I32(file.screenWidth);
    out.I32(file.screenHeight);
    out.I32(file.nextBoxNumber);
    out.I32(file.nextLineNumber);
    out.Mark("boxes.count");
    out.U16(static_cast<uint16_t>(file.boxes.size()));
    for (size_t i = 0; i < file.boxes.size(); ++i) {
        const LdtBox& box = file.boxes[i];
        out.Mark("box." + std::to_string(i));
        out.Text(box.name);
        out.I32(box.boxNumber);
        out.I32(box.connector1LineNumber);
        out.I32(box.connector2LineNumber);
        out.U16(box.x);
        out.U16(box.y);
        out.U16(box.width);
        out.U16(box.height);
        out.U16(box.c1x);
        out.U16(box.c1y);
        out.U16(box.c2x);
        out.U16(box.c2y);
        out.Fixed(box.designKey, 64);
        out.U16(static_cast<uint16_t>(box.modules.size()));
        for (const LdtModuleRect& m : box.modules) {
            out.I32(m.number);
            out.U16(m.x);
            out.U16(m.y);
            out.U16(m.width);
            out.U16(m.height);
        }
    }
    out.Mark("designs.count");
    out.U16(static_cast<uint16_t>(file.designs.size()));
    for (size_t i = 0; i < file.designs.size(); ++i) {
        out.Mark("design." + std::to_string(i));
        WriteBoxDesign(out, file.designs[i], ScreenFileType::Ldt);
    }
    out.Mark("lines.count");
    out.U16(static_cast<uint16_t>(file.lines.size()));
    for (const ScreenLine& line : file.lines)
        WriteLine(out, line);
    out.Mark("trailer");
    out.Fixed(file.trailer, 64);
    return Finish(out);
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
