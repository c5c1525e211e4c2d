// The large screens the large-screen designer exports per port, read through the
// large-screen reader (Tiberlin) into the designer's records, wired to their line
// boards, and turned into a physical-screen driver file without a user.

#include "Morvessa/CParsePhysicsScreenData.h"
#include "support/ScriptedPrompts.h"
#include "Renquist/import/AutoCreation.h"
#include "Renquist/import/PortExport.h"
#include "Renquist/ui/AutoCreateDialog.h"
#include "Renquist/import/PortScreenImport.h"
#include "Renquist/model/ScreenFields.h"
#include "RenquistFixtures.h"
#include "Tiberlin/CParseLargeScreenData.h"
#include "support/DesignFiles/LdtBuilder.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>

#include <algorithm>
#include <cstring>
#include <memory>

using namespace renquist;
using namespace renquist_test;

namespace {

PortScreenImport::ReaderFactory TiberlinReaders()
{
    return [] { return static_cast<ILogicLargeScreenDataInterface*>(new tiberlin::CParseLargeScreenData()); };
}

std::string Text64(const std::array<uint8_t, 64>& bytes) { return reinterpret_cast<const char*>(bytes.data()); }

PhysicsScreenDocument TwoSocketDocument()
{
    PhysicsScreenDocument doc;
    doc.header.controller.lstSockets = {{L"GN", 0}, {L"GN", 1}};
    doc.RebuildLineBoards();
    return doc;
}

const char* kModelList =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<main>\r\n<MCB name=\"TQ-1\"><MaxWidth>1280</MaxWidth>"
    "<MaxHeight>2048</MaxHeight><MaxPixelCounts>1310720</MaxPixelCounts><PixelColorbits>24</PixelColorbits>"
    "<SocketCounts counts=\"2\"><SocketItem><Type>GN</Type><BaudRate>0</BaudRate></SocketItem>"
    "<SocketItem><Type>GN</Type><BaudRate>1</BaudRate></SocketItem></SocketCounts></MCB>\r\n</main>\r\n";

struct Releaser {
    void operator()(IBaseInterface* object) const { object->Release(); }
};

}  // namespace

TEST(PortScreenImportTest, TheLargeScreenLandsFieldByField)
{
    TempFolder folder;
    const auto path = folder / "P0Screen.LDT";
    WriteFile(path, designfiles::BuildLdt(designfiles::SampleLdt()).bytes);
    PhysicsScreenDocument doc = TwoSocketDocument();
    ASSERT_EQ(PortScreenImport::ImportPortScreen(doc, TiberlinReaders(), path.wstring(), 0, 1, true), 0);

    ASSERT_EQ(doc.screens.size(), 1u);
    const auto& s = doc.screens[0];
    EXPECT_EQ(ScreenId(s), 1);
    EXPECT_EQ(doc.nextLogicScreenId, 2);
    EXPECT_EQ(std::make_tuple(s.lX, s.lY, Width(s), Height(s)), std::make_tuple(0, 0, 256, 128));
    EXPECT_EQ(std::make_tuple(s.lParam23, s.lParam24, s.lParam25), std::make_tuple(1, 4, 2)) << "the file's numbers";
    EXPECT_EQ(s.strName, L"Hall screen");
    EXPECT_EQ(Text64(s.byBlock), "{0D1E2F3A-4B5C-6D7E-8F90-A1B2C3D4E5F6}");
    EXPECT_EQ(s.mcb.strName, L"RCV-L");
    EXPECT_EQ(std::make_tuple(s.mcb.sParam1, s.mcb.sParam2, s.mcb.lParam3, s.mcb.sParam4),
              std::make_tuple(int16_t{1024}, int16_t{512}, 524288, int16_t{24}));
    ASSERT_EQ(s.mcb.lstSockets.size(), 2u);
    EXPECT_EQ(s.mcb.lstSockets[1].strName, L"Port-B");
    EXPECT_EQ(s.mcb.lstSockets[1].ulValue, 9600u);

    ASSERT_EQ(s.lstBoxes.size(), 2u);
    const auto& box = s.lstBoxes[0];
    EXPECT_EQ(box.strName, L"Box1");
    EXPECT_EQ(std::make_tuple(BoxId(box), InLineId(box), OutLineId(box)), std::make_tuple(1, 0, 1));
    EXPECT_EQ(std::make_tuple(box.sX, box.sY, box.sWidth, box.sHeight),
              std::make_tuple(int16_t{0}, int16_t{0}, int16_t{128}, int16_t{128}));
    EXPECT_EQ(std::make_tuple(ConnectorX(box, 1), ConnectorY(box, 1), ConnectorX(box, 2), ConnectorY(box, 2)),
              std::make_tuple(0, 64, 128, 64));
    EXPECT_EQ(Text64(box.byBlock), "{BOX-IDENTITY-1}");
    ASSERT_EQ(box.lstModulePos.size(), 2u);
    EXPECT_EQ(box.lstModulePos[1].lParam5, 2);
    EXPECT_EQ(box.lstModulePos[1].sParam1, 16);
    // Point 1 from the first box (no line at its connector 1), point 2 from the last
    // box (no line at its connector 2): (128, 0) + (128, 64).
    EXPECT_EQ(std::make_tuple(PointX(s, 1), PointY(s, 1), PointX(s, 2), PointY(s, 2)), std::make_tuple(0, 64, 256, 64));
    ASSERT_EQ(s.lstLines.size(), 1u);
    EXPECT_EQ(s.lstLines[0].lstPoints.size(), 2u);
    EXPECT_EQ(s.lstLines[0].lstPoints[1].dY, 64.25);
    EXPECT_EQ(std::make_tuple(LineId(s.lstLines[0]), FromId(s.lstLines[0]), FromPoint(s.lstLines[0]),
                              ToId(s.lstLines[0]), ToPoint(s.lstLines[0])),
              std::make_tuple(1, 1, 2, 2, 1));

    ASSERT_EQ(doc.boxDesigns.size(), 1u);
    const design::BoxDesignRecord& d = doc.boxDesigns[0];
    const designfiles::ScreenBoxDesign expected = designfiles::SampleBoxDesign(1);
    EXPECT_EQ(std::make_tuple(d.lParam1, d.lParam2, d.lParam3), std::make_tuple(1001, 1002, 1003));
    ASSERT_TRUE(d.pSDRAMTemplateData);
    EXPECT_EQ(d.pSDRAMTemplateData->size(), expected.block244.size());
    EXPECT_EQ(d.usRegisterCount, 8);
    EXPECT_EQ(d.ulRegisterTable[1023], 1000u + 1023u) << "all 4096 bytes of the table";
    EXPECT_EQ(d.byParamBlock[8191], 0x12);
    EXPECT_EQ(d.fParamValue, 2.5f);
    ASSERT_EQ(d.lstPointVerify.size(), 1u);
    EXPECT_EQ(std::make_tuple(d.lstPointVerify[0].lParam2, d.lstPointVerify[0].lParam3, d.lstPointVerify[0].lParam1),
              std::make_tuple(1092, 1096, 1024));
    EXPECT_EQ(d.mcb.strName, L"MCB-1");
    ASSERT_EQ(d.mcb.lstSockets.size(), 2u);
    EXPECT_EQ(d.mcb.lstSockets[0].ulValue, 101u);
    EXPECT_EQ(std::make_tuple(d.sParam4, d.sParam8), std::make_tuple(int16_t{41}, int16_t{45}));
    EXPECT_STREQ(d.wszName.data(), L"Box1");
    ASSERT_EQ(d.lstHUBs.size(), 1u);
    ASSERT_EQ(d.lstHUBs[0].lstPlnn.size(), 2u);
    EXPECT_EQ(d.lstHUBs[0].lstPlnn[0].byParam2, 0x34);
    EXPECT_EQ(std::make_tuple(d.lstHUBs[0].sParam1, d.lstHUBs[0].lParam2, d.lstHUBs[0].lParam3),
              std::make_tuple(int16_t{32}, 36, 40));
    ASSERT_EQ(d.lstHUBs[0].lstModules.size(), 1u);
    const auto& module = d.lstHUBs[0].lstModules[0];
    EXPECT_EQ(module.strName, L"M16x8");
    EXPECT_EQ(module.lstBytes, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(module.lstWords, (std::vector<uint32_t>{0x1111, 0x2222, 0xFFFF}));
    EXPECT_EQ(module.strText2, L"T148");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(module.byExtra.data())), "{module-identity}");
    ASSERT_EQ(d.lstModuleLayouts.size(), 1u);
    const auto& layout = d.lstModuleLayouts[0];
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(layout.byHeader.data())), "layout-name");
    ASSERT_EQ(layout.lstExecPoints.size(), 1u);
    EXPECT_EQ(std::make_tuple(layout.lstExecPoints[0].sParam3, layout.lstExecPoints[0].lParam4, layout.lstExecPoints[0].sParam9),
              std::make_tuple(int16_t{3}, 4, int16_t{9}));
    ASSERT_EQ(layout.lstLayouts.size(), 1u);
    const auto& group = layout.lstLayouts[0];
    EXPECT_EQ(std::make_tuple(group.lParam1, group.lParam2, group.sParam3, group.sParam4, group.byParam5),
              std::make_tuple(0, 0, int16_t{3}, int16_t{4}, uint8_t{1}))
        << "the group's two 32-bit values are not served and stay 0";
    ASSERT_EQ(group.lstLEDs.size(), 1u);
    const auto& led = group.lstLEDs[0];
    EXPECT_EQ(std::make_tuple(led.sParam1, led.sParam5, led.sParam11, led.byParam12, led.byParam14, led.lParam15),
              std::make_tuple(int16_t{1}, int16_t{5}, int16_t{11}, uint8_t{1}, uint8_t{1}, 15));
    ASSERT_EQ(layout.lstBitmaps.size(), 1u);
    EXPECT_EQ(layout.lstBitmaps[0].strName, L"lamp.bmp");
    EXPECT_EQ(layout.bitmapA.sParam2, 4);
    EXPECT_EQ(layout.bitmapB.strName, L"b.bmp");
    EXPECT_FALSE(d.bIsValue);
    ASSERT_TRUE(d.pBlockData);
    EXPECT_EQ(std::string(d.pBlockData->begin(), d.pBlockData->end()), "standby");
    EXPECT_EQ(std::make_tuple(d.lParam9, d.lParam14), std::make_tuple(212, 232));
    ASSERT_TRUE(d.pExtraData);
    EXPECT_EQ(std::string(d.pExtraData->begin(), d.pExtraData->end()), "socket-block");
    EXPECT_EQ(Text64(d.byTrailer), "{BOX-IDENTITY-1}");
}

TEST(PortScreenImportTest, WiringOfThePortByTheDecidingBox)
{
    TempFolder folder;
    const auto twoBoxes = folder / "two.LDT";
    WriteFile(twoBoxes, designfiles::BuildLdt(designfiles::SampleLdt()).bytes);
    designfiles::LdtFile single = designfiles::SampleLdt();
    single.boxes.resize(1);
    single.lines.clear();
    const auto oneBox = folder / "one.LDT";
    WriteFile(oneBox, designfiles::BuildLdt(single).bytes);

    struct Case {
        const char* what;
        std::filesystem::path file;
        uint16_t port;
        bool useFirstBox;
        bool boardBusy;
        int result;
        uint16_t point1, point2;
    };
    const Case cases[] = {
        // The first box has no line at its connector 1: the port feeds point 2.
        {"first box decides", twoBoxes, 0, true, false, 0, kNoSocket, 0},
        {"last box decides", twoBoxes, 1, false, false, 0, 1, kNoSocket},
        {"one box, last box asked", oneBox, 1, false, false, 0, 1, kNoSocket},
        {"line board already wired", twoBoxes, 0, true, true, -3, kNoSocket, kNoSocket},
        {"port beyond the controller's sockets", twoBoxes, 2, true, false, -3, kNoSocket, kNoSocket},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsScreenDocument doc = TwoSocketDocument();
        if (c.boardBusy)
            doc.lineBoards[c.port].screenId = 99;
        EXPECT_EQ(PortScreenImport::ImportPortScreen(doc, TiberlinReaders(), c.file.wstring(), c.port, 0, c.useFirstBox),
                  c.result);
        ASSERT_EQ(doc.screens.size(), 1u) << "the screen stays when its wiring fails";
        EXPECT_EQ(PointSocket(doc.screens[0], 1), c.point1);
        EXPECT_EQ(PointSocket(doc.screens[0], 2), c.point2);
        if (c.result == 0) {
            EXPECT_EQ(doc.FindLineBoard(c.port)->screenId, ScreenId(doc.screens[0]));
        }
    }
}

TEST(PortScreenImportTest, MissingOrDamagedLargeScreensAddNothing)
{
    TempFolder folder;
    const designfiles::BuiltFile file = designfiles::BuildLdt(designfiles::SampleLdt());
    WriteFile(folder / "cut.LDT", file.CutAt(file.At("design.0") + 40));
    WriteFile(folder / "marker.LDT", file.WithByte(file.At("header.marker") + 3, '?'));
    struct Case {
        const char* what;
        PortScreenImport::ReaderFactory readers;
        std::filesystem::path file;
        int result;
    };
    const Case cases[] = {
        {"no large-screen reader", [] { return nullptr; }, folder / "cut.LDT", PortScreenImport::kNoReader},
        {"missing file", TiberlinReaders(), folder / "missing.LDT", PortScreenImport::kCannotLoad},
        {"file cut inside a box design", TiberlinReaders(), folder / "cut.LDT", PortScreenImport::kCannotLoad},
        {"damaged marker", TiberlinReaders(), folder / "marker.LDT", PortScreenImport::kCannotLoad},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsScreenDocument doc = TwoSocketDocument();
        EXPECT_EQ(PortScreenImport::ImportPortScreen(doc, c.readers, c.file.wstring(), 0, 1, true), c.result);
        EXPECT_TRUE(doc.screens.empty());
        EXPECT_TRUE(doc.boxDesigns.empty());
        EXPECT_EQ(doc.nextLogicScreenId, 1);
        EXPECT_EQ(doc.lineBoards[0].screenId, 0);
    }
}

TEST(PortScreenImportTest, TheSameFileTwiceGivesTwoScreensAndOneBoxDesign)
{
    TempFolder folder;
    const auto path = folder / "screen.LDT";
    WriteFile(path, designfiles::BuildLdt(designfiles::SampleLdt()).bytes);
    PhysicsScreenDocument doc = TwoSocketDocument();
    int32_t first = 0, second = 0;
    ASSERT_EQ(PortScreenImport::ImportScreen(doc, TiberlinReaders(), path.wstring(), &first), 0);
    ASSERT_EQ(PortScreenImport::ImportScreen(doc, TiberlinReaders(), path.wstring(), &second), 0);
    EXPECT_EQ(std::make_pair(first, second), std::make_pair(1, 2));
    EXPECT_EQ(doc.screens[1].lX, 0);
    EXPECT_EQ(doc.boxDesigns.size(), 1u) << "a box design's identity is held once";
}

TEST(PortScreenImportTest, CombiningPortsOnOneAndOnTwoScreens)
{
    TempFolder folder;
    const auto path = folder / "screen.LDT";
    WriteFile(path, designfiles::BuildLdt(designfiles::SampleLdt()).bytes);

    PhysicsScreenDocument one = TwoSocketDocument();
    ASSERT_EQ(PortScreenImport::ImportPortScreen(one, TiberlinReaders(), path.wstring(), 0, 1, true), 0);
    PortScreenImport::CombinePorts(one);
    EXPECT_EQ(PointSocket(one.screens[0], 2), 0) << "port 0 where the import put it";
    EXPECT_EQ(PointSocket(one.screens[0], 1), 1) << "port 1 at the other point";
    EXPECT_EQ(one.lineBoards[1].screenId, 1);

    PhysicsScreenDocument two = TwoSocketDocument();
    ASSERT_EQ(PortScreenImport::ImportPortScreen(two, TiberlinReaders(), path.wstring(), 0, 1, true), 0);
    ASSERT_EQ(PortScreenImport::ImportPortScreen(two, TiberlinReaders(), path.wstring(), 1, 1, false), 0);
    PortScreenImport::CombinePorts(two);
    ASSERT_EQ(two.lines.size(), 1u);
    const auto& line = two.lines[0];
    EXPECT_EQ(std::make_tuple(FromId(line), FromPoint(line), ToId(line), ToPoint(line)), std::make_tuple(1, 1, 2, 2))
        << "from A's free point 1 to B's free point 2";
    EXPECT_EQ(PointLine(two.screens[0], 1), LineId(line));
    EXPECT_EQ(PointLine(two.screens[1], 2), LineId(line));
    EXPECT_EQ(two.nextLineId, 2);
}

class PortExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(folder / "temp");
        WriteFile(folder / "CMBConfig.xml", kModelList);
        inputs = {TiberlinReaders(), (folder / "temp/P0Screen.LDT").wstring(), (folder / "temp/P1Screen.LDT").wstring(),
                  (folder / "CMBConfig.xml").wstring()};
        target = folder / "temp/tempscreen.PDT";
    }
    void Export(int port) { WriteFile(folder / ("temp/P" + std::to_string(port) + "Screen.LDT"), designfiles::BuildLdt(designfiles::SampleLdt()).bytes); }

    TempFolder folder;
    PortExport::Inputs inputs;
    std::filesystem::path target;
};

TEST_F(PortExportTest, ResultsOfTheSendChain)
{
    struct Case {
        const char* what;
        unsigned flags;
        bool port0, port1;
        int result;
    };
    const Case cases[] = {
        {"both ports", 3, true, true, 0},
        {"port 0 alone", 1, true, false, 0},
        {"port 0 announced, not written", 1, false, false, -1},
        {"port 1 announced, not written", 3, true, false, -2},
        {"nothing imported", 0, true, true, -3},
        {"port 0 and combination", 5, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(folder / "temp/P0Screen.LDT");
        std::filesystem::remove(folder / "temp/P1Screen.LDT");
        std::filesystem::remove(target);
        if (c.port0)
            Export(0);
        if (c.port1)
            Export(1);
        EXPECT_EQ(PortExport::Run(c.flags, target, inputs), c.result);
        EXPECT_EQ(std::filesystem::exists(target), c.result == 0) << "a failure writes nothing";
    }
}

TEST_F(PortExportTest, TheFileCarriesZeroVersionsTheNameAndBothChains)
{
    Export(0);
    Export(1);
    ASSERT_EQ(PortExport::Run(3, target, inputs), 0);
    std::unique_ptr<morvessa::CParsePhysicsScreenData, Releaser> reader(
        new morvessa::CParsePhysicsScreenData([](const std::string&) {}));
    ASSERT_EQ(reader->Load(target.wstring().c_str()), 0);
    EXPECT_EQ(std::make_tuple(reader->GetMajorVersion(), reader->GetMinorVersion(), reader->GetBuildVersion()),
              std::make_tuple(0, 0, 0));
    EXPECT_STREQ(reader->GetName(), L"tempscreen");
    EXPECT_STREQ(reader->GetMCBName(), L"TQ-1") << "the first model of the list";
    EXPECT_EQ(reader->GetParam1(), 256);
    EXPECT_EQ(reader->GetParam2(), 128);
    std::unique_ptr<ILineboradDataInterface, Releaser> boards(reader->GetLineboardData());
    ASSERT_TRUE(boards && boards->MoveFirst());
    EXPECT_EQ(boards->GetParam3(), 1) << "port 0 feeds the first screen";
    EXPECT_EQ(boards->GetParam1(), 1) << "as master";
    std::unique_ptr<IPhysicsScreenValidPixelInterface, Releaser> pixels(boards->GetValidPixelList());
    ASSERT_TRUE(pixels && pixels->MoveFirst());
    EXPECT_EQ(std::make_tuple(pixels->GetParam1(), pixels->GetParam2(), pixels->GetParam3(), pixels->GetParam4()),
              std::make_tuple(0, 0, 257, 129));
    ASSERT_TRUE(boards->MoveNext());
    EXPECT_EQ(boards->GetParam3(), 2);

    // Auxiliary feeding (flag 8): the ports' line boards are no masters.
    ASSERT_EQ(PortExport::Run(1 | 8, target, inputs), 0);
    ASSERT_EQ(reader->Load(target.wstring().c_str()), 0);
    std::unique_ptr<ILineboradDataInterface, Releaser> auxiliary(reader->GetLineboardData());
    ASSERT_TRUE(auxiliary && auxiliary->MoveFirst());
    EXPECT_EQ(auxiliary->GetParam1(), 0);
}

TEST(AutoCreationTest, GridLimits)
{
    const std::tuple<int, int, bool> cases[] = {
        {16, 16, false}, {15, 17, true}, {255, 1, true}, {256, 1, false}, {-1, 3, false}, {0, 5, true},
    };
    for (const auto& [columns, rows, accepted] : cases)
        EXPECT_EQ(AutoCreation::Accepts(columns, rows), accepted) << columns << " x " << rows;
}

TEST(AutoCreationTest, SerpentineGridAndRowLines)
{
    TempFolder folder;
    const auto path = folder / "screen.LDT";
    WriteFile(path, designfiles::BuildLdt(designfiles::SampleLdt()).bytes);
    struct Case {
        int columns, rows;
        bool connect;
        std::vector<std::pair<int, int>> cells;  // (column, row) in creation order
        std::vector<std::tuple<int32_t, int, int32_t, int>> lines;
    };
    const Case cases[] = {
        {3, 2, true, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}},
         {{1, 2, 2, 1}, {2, 2, 3, 1}, {4, 1, 5, 2}, {5, 1, 6, 2}}},
        {1, 3, true, {{0, 0}, {0, 1}, {0, 2}}, {}},
        {2, 1, false, {{0, 0}, {1, 0}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
        PhysicsScreenDocument doc = TwoSocketDocument();
        doc.AddScreen();  // what was there before goes
        ASSERT_EQ(AutoCreation::Create(doc, TiberlinReaders(), path.wstring(), c.columns, c.rows, c.connect), 0);
        ASSERT_EQ(doc.screens.size(), c.cells.size());
        for (size_t i = 0; i < c.cells.size(); ++i) {
            EXPECT_EQ(ScreenId(doc.screens[i]), static_cast<int32_t>(i + 1));
            EXPECT_EQ(std::make_pair(doc.screens[i].lX / 256, doc.screens[i].lY / 128), c.cells[i]) << "screen " << i + 1;
        }
        ASSERT_EQ(doc.lines.size(), c.lines.size());
        for (size_t i = 0; i < c.lines.size(); ++i) {
            const auto& l = doc.lines[i];
            EXPECT_EQ(std::make_tuple(FromId(l), FromPoint(l), ToId(l), ToPoint(l)), c.lines[i]) << "line " << i;
        }
        EXPECT_EQ(doc.nextLineId, static_cast<int32_t>(c.lines.size() + 1));
        EXPECT_EQ(doc.boxDesigns.size(), 1u);
        EXPECT_TRUE(std::all_of(doc.screens.begin(), doc.screens.end(),
                                [](const auto& s) { return !HasSocket(s, 1) && !HasSocket(s, 2); }))
            << "no socket is wired";
    }
    PhysicsScreenDocument kept = TwoSocketDocument();
    kept.AddScreen();
    EXPECT_EQ(AutoCreation::Create(kept, TiberlinReaders(), (folder / "missing.LDT").wstring(), 2, 2, true), -2);
    EXPECT_EQ(kept.screens.size(), 1u) << "a file that cannot be read leaves the design";
}

TEST(AutoCreationTest, DialogRefusesWhatItCannotCreate)
{
    TempFolder folder;
    WriteFile(folder / "screen.LDT", "x");
    AutoCreateDialog dialog;
    testsupport::ScriptedPrompts prompts;
    dialog.SetPrompts(prompts);
    const QStringList& shown = prompts.told;
    dialog.ColumnsEdit()->setText("15");
    dialog.RowsEdit()->setText("17");
    EXPECT_FALSE(dialog.TryAccept()) << "no file chosen";
    dialog.FileEdit()->setText(QString::fromStdWString((folder / "screen.LDT").wstring()));
    dialog.ColumnsEdit()->setText("16");
    dialog.RowsEdit()->setText("16");
    EXPECT_FALSE(dialog.TryAccept());
    EXPECT_EQ(shown, (QStringList{"文件错误.", "文件错误."}));
    dialog.ColumnsEdit()->setText("15");
    dialog.RowsEdit()->setText("17");
    dialog.ConnectBox()->setChecked(true);
    ASSERT_TRUE(dialog.TryAccept());
    EXPECT_EQ(dialog.Request().columns, 15);
    EXPECT_TRUE(dialog.Request().connectRows);
}
