// The module data plug-in: module driver files and socket files laid out by the test
// builder from the module designer's section tables.

#include "DesignTestSupport.h"

#include "Ulvenor/CModuleDesignImpl.h"
#include "Ulvenor/CSocketData.h"
#include "Ulvenor/CUlvenorImpl.h"
#include "support/DesignFiles/MdrBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace designfiles;

namespace {

// gtest builds a new fixture for each test, so no test sees a module or a file from another one.
// Inside a test the same module is often loaded several times, and then the order of the loads
// matters.
class ModuleReaderTest : public ::testing::Test {
protected:
    // The file name is fixed, so a second call replaces the bytes on disk as well as the loaded
    // module. A test that needs two files side by side writes the other one under its own name.
    // The result is the status of Load, unchanged.
    int LoadBytes(const std::string& bytes) { return module->Load(dir.Write("module.MDR", bytes).c_str()); }

    Released<ulvenor::CModuleDesignImpl> module{new ulvenor::CModuleDesignImpl()};
    TempDir dir;
};

// The nine values of one execution point, kept by value so that they outlive the recordset's
// cursor and a later Load. The field order has to follow the getters' numbers, because both places
// that fill it use positional braces. Only p4 is 32 bits wide. The defaulted comparison lets whole
// vectors be compared in one step.
struct ServedPoint {
    int16_t p1, p2, p3;
    int32_t p4;
    int16_t p5, p6, p7, p8, p9;
    bool operator==(const ServedPoint&) const = default;
};

// Walks the recordset from its first row, wherever the cursor stood before, and copies each row.
// An empty recordset gives an empty vector, because MoveFirst then returns false. Afterwards the
// cursor has run off the end, so a caller must move it again before it reads a getter. The pointer
// must not be null.
std::vector<ServedPoint> ServedPoints(IExecPointDataRecordset* points)
{
    std::vector<ServedPoint> served;
    for (bool on = points->MoveFirst(); on; on = points->MoveNext())
        served.push_back({points->GetParam1(), points->GetParam2(), points->GetParam3(), points->GetParam4(),
                          points->GetParam5(), points->GetParam6(), points->GetParam7(), points->GetParam8(),
                          points->GetParam9()});
    return served;
}

TEST_F(ModuleReaderTest, GoldenFileIsReadToTheExpectedModule)
{
    ASSERT_EQ(LoadBytes(BuildMdr(SampleMdr()).bytes), 0);
    EXPECT_STREQ(module->GetSpecification(), L"P10R");
    EXPECT_EQ(module->GetWidthPoints(), 2);
    EXPECT_EQ(module->GetHeightPoints(), 1);
    EXPECT_EQ(module->GetColorType(), 8);
    EXPECT_EQ(module->GetSocketPinCount(), 2);
    // The length is given because this is a byte block and not a text. GetSocketCodes is read
    // without a holder, whereas the group values below go into an ArrayHolder.
    EXPECT_EQ(BytesOf(module->GetSocketCodes(), 2), std::string("\x05\x07", 2));
    EXPECT_EQ(module->GetSocketChecksum(), 15u) << "2 + (0 + 5) + (1 + 7)";
    EXPECT_EQ(module->GetDriverChipType(), 1u);
    EXPECT_EQ(module->GetDriverChipPolarity(), 0x0Eu);
    EXPECT_STREQ(module->GetDriverChipName(), L"MBI5124");
    EXPECT_EQ(module->GetScanChipType(), 0u);
    EXPECT_EQ(module->GetScanChipPolarity(), 0x30u);
    EXPECT_STREQ(module->GetScanChipName(), L"74HC138");
    EXPECT_EQ(module->GetPixelDecompose1(), 1);
    EXPECT_EQ(module->GetPixelDecompose3(), 3);
    EXPECT_EQ(module->GetBackgroundX1(), 4);
    EXPECT_EQ(module->GetBackgroundY1(), 32);
    EXPECT_EQ(module->GetBackgroundX2(), 124);
    EXPECT_EQ(module->GetBackgroundY2(), 32);
    EXPECT_EQ(TextOf(module->GetTrailer(), 64), "{11111111-2222-3333-4444-555555555555}");

    EXPECT_EQ(module->GetExecPointGroupCount(), 2);
    // This array is handed over to the caller, and the holder frees it at the end of the test. The
    // count has to be asked for separately, as the pointer carries no length.
    ArrayHolder<uint16_t> groups(module->GetExecPointGroupValues());
    ASSERT_NE(groups.data, nullptr);
    EXPECT_EQ(groups.data[0], 10);
    EXPECT_EQ(groups.data[1], 11);

    // A plain pointer on purpose: the module keeps this recordset and the one from GetLayoutData,
    // while the bitmap recordsets further down belong to the caller and are wrapped in Released.
    IExecPointDataRecordset* points = module->GetExecPointData();
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->GetGroupCount(), 2);
    const std::vector<ServedPoint> served = ServedPoints(points);
    ASSERT_EQ(served.size(), 6u) << "two groups of one chain of three points";
    // The first value counts through the whole file while the others start again in each group.
    // For i = 4 the row position is 1 and the group is 1, so the expected point is {4, 0, 1,
    // 0x10001, 21, 0, 1, 2, 1}. The fourth value starts at 0x10000 so that a reader taking only 16
    // bits would serve 1 instead of 0x10001.
    for (int16_t i = 0; i < 6; ++i) {
        const int16_t inRow = i % 3;
        const ServedPoint expected{i, 0, inRow, 0x10000 + inRow, static_cast<int16_t>(20 + inRow), 0,
                                   static_cast<int16_t>(i / 3), static_cast<int16_t>(i / 3 + 1), inRow};
        EXPECT_EQ(served[i], expected) << "point " << i;
    }

    ILayoutDataRecordset* layout = module->GetLayoutData();
    ASSERT_NE(layout, nullptr);
    ASSERT_TRUE(layout->MoveFirst());
    EXPECT_EQ(layout->GetParam3(), 0);
    EXPECT_EQ(layout->GetParam5(), 1);
    ILEDDataRecordset* leds = layout->GetLEDList();
    ASSERT_NE(leds, nullptr);
    ASSERT_TRUE(leds->MoveFirst());
    EXPECT_EQ(leds->GetParam1(), 25);
    EXPECT_EQ(leds->GetParam2(), 12);
    EXPECT_EQ(leds->GetParam7(), 8);
    EXPECT_EQ(leds->GetParam12(), 1) << "a flag byte of 7 is served as 1";
    EXPECT_EQ(leds->GetParam15(), 3);
    ASSERT_TRUE(layout->MoveNext());
    EXPECT_EQ(layout->GetParam3(), 1);
    // The LED list belongs to the layout's current entry, so it is asked for again after MoveNext.
    // The seventh value shows the change of entry: 8 before, 40 now.
    ASSERT_TRUE(layout->GetLEDList()->MoveFirst());
    EXPECT_EQ(layout->GetLEDList()->GetParam7(), 40);
    EXPECT_FALSE(layout->MoveNext());

    Released<IBitmapDataRecordset> pictures(module->GetBitmapList());
    ASSERT_TRUE(pictures);
    // No MoveFirst is needed here, since the recordset already stands on its first row when it is
    // handed out.
    EXPECT_EQ(pictures->GetParam1(), 1);
    EXPECT_STREQ(pictures->GetName(), L"Quadrate_Red.bmp");
    ArrayHolder<uint8_t> lamp(pictures->GetData());
    EXPECT_EQ(BytesOf(lamp.data, pictures->GetDataLength()), "BM-red-lamp");
    Released<IBitmapDataRecordset> cell(module->GetBitmap());
    ASSERT_TRUE(cell);
    // The file's 16 bits 0xFFFF are served as a signed number, hence -1. The background picture
    // below has 255 in the same place, which stays positive.
    EXPECT_EQ(cell->GetParam2(), -1) << "lamp id 65535";
    EXPECT_STREQ(cell->GetName(), L"cell.bmp");
    Released<IBitmapDataRecordset> background(module->GetBackgroundBitmap());
    ASSERT_TRUE(background);
    EXPECT_STREQ(background->GetName(), L"bg.bmp");
    EXPECT_EQ(background->GetParam2(), 255);
    EXPECT_FALSE(background->MoveNext());
}

// Each case damages one thing in an otherwise good file, so the status can be put down to that one
// change. Status 3 stands for contents that do not fit the format, 255 for an execution-point walk
// that is unfinished or has no points, and 1 for a path that gives no file.
TEST_F(ModuleReaderTest, FailureCodes)
{
    const BuiltFile built = BuildMdr(SampleMdr());
    MdrFile unfinished = SampleMdr();
    unfinished.exec.walkFinished = false;
    MdrFile noPoints = SampleMdr();
    noPoints.exec.groups.clear();
    MdrFile outside = SampleMdr();
    // Three ways for the stored background position to be wrong: far behind the end (1 << 30),
    // inside the file but where another section lies (16), and below zero (-1). A range check
    // alone would let the second one through; there the marker has to be compared too.
    outside.backgroundPositionOverride = 1 << 30;
    MdrFile wrongPlace = SampleMdr();
    wrongPlace.backgroundPositionOverride = 16;
    MdrFile negative = SampleMdr();
    negative.backgroundPositionOverride = -1;
    MdrFile hugePicture = SampleMdr();
    const BuiltFile hugeBuilt = BuildMdr(hugePicture);
    // The place of the picture's 32-bit byte count, 36 + 16 + 4 + 2 + 6 = 64 bytes behind the
    // start of the background marker. The sum fits the sample's background record, so a change to
    // the fields in front of the count can move it.
    const size_t bgBytes = hugeBuilt.At("background.marker") + 36 + 16 + 4 + 2 + 6;
    struct Case {
        const char* name;
        std::string bytes;
        int status;
    } cases[] = {
        {"magic differs in its last byte", built.WithByte(3, 'S'), 3},
        {"info marker", built.WithByte(built.At("info.marker") + 10, 'Z'), 3},
        {"socket marker", built.WithByte(built.At("socket.marker") + 35, 'Z'), 3},
        {"exec-point marker", built.WithByte(built.At("exec.marker"), 'Z'), 3},
        {"background marker", built.WithByte(built.At("background.marker") + 4, 'Z'), 3},
        {"walk never finished", BuildMdr(unfinished).bytes, 255},
        {"walk without points", BuildMdr(noPoints).bytes, 255},
        {"background position past the end", BuildMdr(outside).bytes, 3},
        {"background position at another section", BuildMdr(wrongPlace).bytes, 3},
        {"negative background position", BuildMdr(negative).bytes, 3},
        {"picture larger than the file", hugeBuilt.WithU32(bgBytes, 0xFFFFFF00u), 3},
        {"group count 0xFFFF", built.WithU16(built.At("exec.groups.count"), 0xFFFF), 3},
        {"picture count 0xFFFF", built.WithU16(built.At("pictures.count"), 0xFFFF), 3},
        {"cell count 0xFFFF", built.WithU16(built.At("cells.count"), 0xFFFF), 3},
        {"shorter than its trailer", built.CutAt(100), 3},
        {"cut inside the exec points", built.CutAt(built.At("exec.groups.count") + 40), 3},
    };
    const std::wstring good = dir.Write("good.MDR", built.bytes);
    for (const Case& c : cases) {
        // The good file is loaded again before every case. Without this the module would already
        // be empty after the first failure, and the null and zero checks below could not show that
        // a failed load drops what an earlier one had filled in.
        ASSERT_EQ(module->Load(good.c_str()), 0);
        EXPECT_EQ(LoadBytes(c.bytes), c.status) << c.name;
        EXPECT_EQ(module->GetStatus(), c.status) << c.name;
        EXPECT_EQ(module->GetSpecification(), nullptr) << c.name;
        EXPECT_EQ(module->GetWidthPoints(), 0) << c.name;
        EXPECT_EQ(module->GetExecPointData(), nullptr) << c.name;
        EXPECT_EQ(module->GetBitmapList(), nullptr) << c.name;
        EXPECT_EQ(module->GetTrailer(), nullptr) << c.name;
    }
    EXPECT_EQ(module->Load(dir.WidePath("missing.MDR").c_str()), 1);
    // A null path gets the same status as a file that does not exist.
    EXPECT_EQ(module->Load(nullptr), 1);
}

// Status 2 means that no load has been tried yet. Getters for arrays answer null in this state,
// and the export passes the status on as its result without creating a file, which the last check
// confirms on disk.
TEST_F(ModuleReaderTest, NothingLoadedYet)
{
    EXPECT_EQ(module->GetStatus(), 2);
    EXPECT_EQ(module->GetSocketCodes(), nullptr);
    EXPECT_EQ(module->GetExecPointGroupValues(), nullptr);
    EXPECT_EQ(module->SaveBackgroundPicture(dir.WidePath("bg").c_str()), nullptr);
    EXPECT_EQ(module->ExportSocketFile(dir.WidePath("s.mjk").c_str()), 2);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "s.mjk"));
}

TEST_F(ModuleReaderTest, WhatTheFileCarriesButNoGetterServesChangesNothing)
{
    MdrFile plain = SampleMdr();
    MdrFile changed = SampleMdr();
    for (auto& group : changed.exec.groups)
        for (auto& row : group.rows)
            for (auto& point : row.points) {
                // The copy has to come before the overwrite. The other way round positionAgain
                // would take the 77 too, and the test would no longer change just the value that
                // no getter serves.
                point.positionAgain = point.positionInRow;
                point.positionInRow = 77;  // the eighth value of a point
            }
    // These bytes push the background section further back. The load still succeeds because the
    // section is looked up by its stored position and not expected right behind the layout.
    changed.gap = "bytes between the layout and the background";
    ASSERT_EQ(LoadBytes(BuildMdr(plain).bytes), 0);
    const auto before = ServedPoints(module->GetExecPointData());
    const uint16_t x2 = static_cast<uint16_t>(module->GetBackgroundX2());
    ASSERT_EQ(LoadBytes(BuildMdr(changed).bytes), 0);
    EXPECT_EQ(ServedPoints(module->GetExecPointData()), before);
    EXPECT_EQ(module->GetBackgroundX2(), x2);
}

// Two kinds of ownership meet here. Execution points and layout stay with the module, so releasing
// them does not end them. Bitmap recordsets belong to the caller and stay usable after the module
// is gone.
TEST_F(ModuleReaderTest, ModuleRecordsetsOwnership)
{
    MdrFile file = SampleMdr();
    file.exec.lamps.clear();
    file.exec.cells[1].leds.clear();
    ASSERT_EQ(LoadBytes(BuildMdr(file).bytes), 0);

    Released<IBitmapDataRecordset> pictures(module->GetBitmapList());
    ASSERT_TRUE(pictures) << "a module without pictures still gives a recordset";
    EXPECT_FALSE(pictures->MoveFirst());

    ILayoutDataRecordset* layout = module->GetLayoutData();
    ASSERT_TRUE(layout->MoveFirst());
    ASSERT_TRUE(layout->MoveNext());
    // Here an entry without LEDs answers with an empty recordset. The physical-screen reader
    // answers with null in the same situation, so code that serves both has to handle both forms.
    ILEDDataRecordset* none = layout->GetLEDList();
    ASSERT_NE(none, nullptr) << "an entry without LEDs has its LED recordset";
    EXPECT_FALSE(none->MoveFirst());

    // The owned recordsets survive their Release; the caller's survive the module.
    IExecPointDataRecordset* points = module->GetExecPointData();
    // Release returns 0 and yet the object lives on, as the MoveFirst calls below show.
    EXPECT_EQ(points->Release(), 0);
    EXPECT_EQ(layout->Release(), 0);
    EXPECT_TRUE(points->MoveFirst());
    EXPECT_TRUE(layout->MoveFirst());

    // A plain pointer, so that the test can release the module itself while the background
    // recordset is still held.
    auto* own = new ulvenor::CModuleDesignImpl();
    ASSERT_EQ(own->Load(dir.Write("bg.MDR", BuildMdr(SampleMdr()).bytes).c_str()), 0);
    Released<IBitmapDataRecordset> background(own->GetBackgroundBitmap());
    own->Release();
    ArrayHolder<uint8_t> bytes(background->GetData());
    EXPECT_EQ(BytesOf(bytes.data, background->GetDataLength()), "BM-background-picture");
}

TEST_F(ModuleReaderTest, ExportSocketFileWritesTheSocketFormat)
{
    ASSERT_EQ(LoadBytes(BuildMdr(SampleMdr()).bytes), 0);
    // A null path counts as success when exporting, although Load answers 1 to it.
    EXPECT_EQ(module->ExportSocketFile(nullptr), 0);
    ASSERT_EQ(module->ExportSocketFile(dir.WidePath("out.mjk").c_str()), 0);
    // Without a run-info version the three version numbers are 0.
    EXPECT_EQ(TempDir::Read(dir.Path() / "out.mjk"),
              BuildMjk(MjkFile{".MJK", {0, 0, 0}, 2, 8, std::string("\x05\x07", 2)}).bytes);

    MdrFile morePins = SampleMdr();
    morePins.info.pinCount = 40;  // the socket section holds two codes only
    ASSERT_EQ(LoadBytes(BuildMdr(morePins).bytes), 0);
    ASSERT_EQ(module->ExportSocketFile(dir.WidePath("short.mjk").c_str()), 0);
    // 56 header bytes and the two codes that exist. The 40 pins claimed in the info section do not
    // make the export read or write beyond the stored codes.
    EXPECT_EQ(TempDir::Read(dir.Path() / "short.mjk").size(), 56u + 2u);

    EXPECT_EQ(module->ExportSocketFile(dir.WidePath("no/such/folder/x.mjk").c_str()), -1);
}

// Only the extension of the stored name is used, and it is looked for behind the last slash or
// backslash. "../../x.png" therefore gives "bg.png", while the dot in "dir.d/name" belongs to a
// folder and gives plain "bg". An empty extension or one of nine letters is dropped; the four
// letters of "JPEG" are kept with their case.
TEST_F(ModuleReaderTest, BackgroundPictureStaysInsideTheGivenFolder)
{
    struct Case {
        const char* stored;
        const char* written;  // file name below the folder, after the prefix "bg"
    } cases[] = {
        {"bg.bmp", "bg.bmp"},
        {"Picture.JPEG", "bg.JPEG"},
        {"noextension", "bg"},
        {"a./../../escape", "bg"},
        {"../../x.png", "bg.png"},
        {"dir.d/name", "bg"},
        {"evil.b/../../p", "bg"},
        {"trailing.", "bg"},
        {"long.abcdefghi", "bg"},
        {"C:\\pics\\back.bmp", "bg.bmp"},
    };
    for (const Case& c : cases) {
        MdrFile file = SampleMdr();
        file.background.fileName = c.stored;
        ASSERT_EQ(LoadBytes(BuildMdr(file).bytes), 0) << c.stored;
        const std::filesystem::path folder = dir.Path() / "pictures";
        // The folder is emptied between cases, because a picture left from the previous one would
        // spoil the count below. On the first round there is nothing to remove, which is not an
        // error.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directory(folder);
        const wchar_t* path = module->SaveBackgroundPicture(TempDir::ToWide(folder / "bg").c_str());
        ASSERT_NE(path, nullptr) << c.stored;
        EXPECT_EQ(std::wstring(path), TempDir::ToWide(folder / c.written)) << c.stored;
        EXPECT_EQ(TempDir::Read(folder / c.written), "BM-background-picture") << c.stored;
        size_t files = 0;
        // Files lying directly in the temporary folder are left out, since LoadBytes puts
        // module.MDR there. What remains has to be the one picture; a second file in any subfolder
        // would raise the count to 2.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path()))
            files += entry.is_regular_file() && entry.path().parent_path() != dir.Path() ? 1 : 0;
        EXPECT_EQ(files, 1u) << c.stored << ": exactly one file, in the folder";
    }
}

// The socket object gets a fixture of its own because its status numbers differ from the module's:
// here a null path gives 1 and a file that does not exist gives 2.
class SocketFileTest : public ::testing::Test {
protected:
    int LoadBytes(const std::string& bytes) { return socket->Load(dir.Write("in.mjk", bytes).c_str()); }

    Released<ulvenor::CSocketData> socket{new ulvenor::CSocketData()};
    TempDir dir;
};

TEST_F(SocketFileTest, LoadAndSave)
{
    // Two of the codes are above 0x7F, so a sign extension on the way in or out would show.
    const MjkFile file{".MJK", {3, 2, 1}, 3, 8, std::string("\x10\x8E\xFF", 3)};
    ASSERT_EQ(LoadBytes(BuildMjk(file).bytes), 0);
    EXPECT_EQ(socket->GetPinCount(), 3);
    EXPECT_EQ(socket->GetColorType(), 8);
    ArrayHolder<uint8_t> codes(socket->GetPinCodes());
    EXPECT_EQ(BytesOf(codes.data, 3), file.codes);

    ASSERT_EQ(socket->Save(dir.WidePath("out.mjk").c_str()), 0);
    MjkFile expected = file;
    expected.versions = {0, 0, 0};  // the running program's version, none here
    EXPECT_EQ(TempDir::Read(dir.Path() / "out.mjk"), BuildMjk(expected).bytes);

    // An object that never loaded anything can still be saved. It writes the bare 56-byte header,
    // equal to a default MjkFile, although its pin codes are null.
    Released<ulvenor::CSocketData> fresh(new ulvenor::CSocketData());
    EXPECT_EQ(fresh->GetPinCodes(), nullptr);
    ASSERT_EQ(fresh->Save(dir.WidePath("fresh.mjk").c_str()), 0);
    EXPECT_EQ(TempDir::Read(dir.Path() / "fresh.mjk"), BuildMjk(MjkFile{}).bytes);
    EXPECT_EQ(TempDir::Read(dir.Path() / "fresh.mjk").size(), 56u);
}

// After a refused file GetPinCount answers 3, the same number as the status, while the good file
// has two pins. A caller therefore has to look at the status before using the count.
TEST_F(SocketFileTest, LoadCases)
{
    const BuiltFile good = BuildMjk(MjkFile{".MJK", {1, 4, 2}, 2, 1, std::string("\x05\x07", 2)});
    struct Case {
        const char* name;
        std::string bytes;
        int status;
        int pinCount;
    } cases[] = {
        {"no pins", BuildMjk(MjkFile{}).bytes, 0, 0},
        {"extra bytes after the codes", good.bytes + "tail", 0, 2},
        {"comma instead of dot", good.WithByte(0, ','), 3, 3},
        {"marker", good.WithByte(good.At("marker") + 35, 'Z'), 3, 3},
        {"cut inside the codes", good.CutAt(good.At("codes") + 1), 3, 3},
        {"cut inside the header", good.CutAt(10), 3, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoadBytes(c.bytes), c.status) << c.name;
        EXPECT_EQ(socket->GetPinCount(), c.pinCount) << c.name;
        ArrayHolder<uint8_t> codes(socket->GetPinCodes());
        // The array is present after every successful load, even for the file with no pins. Null
        // thus means that the load failed, not that the list is empty.
        EXPECT_EQ(codes.data != nullptr, c.status == 0) << c.name;
        if (c.status != 0) {
            // Save repeats the status of the failed load. All cases use the same target name, so
            // the single check behind the loop covers them all.
            EXPECT_EQ(socket->Save(dir.WidePath("refused.mjk").c_str()), c.status) << c.name;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "refused.mjk"));
    EXPECT_EQ(socket->Load(nullptr), 1);
    EXPECT_EQ(socket->Load(dir.WidePath("missing.mjk").c_str()), 2);
}

}  // namespace
