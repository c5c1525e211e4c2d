// The large-screen file: what it stores is what the large-screen data plug-in
// (Tiberlin) reads, its bytes for a minimal screen, a failed save keeps the previous
// file, and a damaged file changes nothing.
#include "ScreenSamples.h"

#include "Tiberlin/LargeScreenFileReader.h"
#include "support/DesignFiles/LdtBuilder.h"
#include "Vesperon/model/LargeScreenFile.h"
#include "platform/AtomicFile.h"
#include "support/FixtureHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

using namespace vesperon;
using vesperontest::SampleDesign;
using vesperontest::SampleInfo;

namespace {

std::string DesignBytes(const design::BoxDesignRecord& d)
{
    auto out = platform::CArchive::ForStoring();
    LargeScreenFile::WriteDesignRecord(out, d);
    return out.Bytes();
}

LargeScreenFile::Trailer FixedTrailer()
{
    LargeScreenFile::Trailer t{};
    t[0] = 'T';
    return t;
}

// Five boxes of two designs, a line from connector 1 of box 3 to connector 2 of box
// 5 and one from connector 1 of box 1 to connector 2 of box 2.
LargeScreenModel SampleScreen()
{
    LargeScreenModel m;
    const auto a = SampleDesign(64, 32, {2, 16}, {62, 16}, 1);
    const auto b = SampleDesign(128, 64, {120, 8}, {4, 8}, 2);
    m.AddBox(a, 0, 0);
    m.AddBox(a, 64, 0);
    m.AddBox(b, 0, 32);
    m.AddBox(a, 128, 0);
    m.AddBox(b, 128, 32);
    EXPECT_TRUE(m.AddLine(2, 1, 4, 2, {{120.5, 40.25}, {200.0, 40.0}, {132.75, 40.125}}));
    EXPECT_TRUE(m.AddLine(0, 1, 1, 2, {{2, 16}, {126, 16}}));
    m.screenWidth = 256;
    m.screenHeight = 96;
    return m;
}

std::string FileBytes(const LargeScreenInfo& info, const LargeScreenModel& model)
{
    auto out = platform::CArchive::ForStoring();
    LargeScreenFile::Write(out, info, model, {2, 5, 19}, FixedTrailer());
    return out.Bytes();
}

std::wstring Name(const design::NameBuffer& b) { return std::wstring(b.data()); }

}  // namespace

TEST(LargeScreenFileTest, TiberlinReadsBackEveryStoredField)
{
    const LargeScreenInfo info = SampleInfo();
    const LargeScreenModel model = SampleScreen();
    auto in = platform::CArchive::ForLoading(FileBytes(info, model));
    const auto content = tiberlin::LargeScreenFileReader::Read(in);
    ASSERT_TRUE(content);

    EXPECT_EQ(content->versions[0], 2);
    EXPECT_EQ(content->versions[1], 5);
    EXPECT_EQ(content->versions[2], 19);
    EXPECT_EQ(content->trailer, FixedTrailer());
    EXPECT_EQ(content->screenWidth, 256);
    EXPECT_EQ(content->screenHeight, 96);
    EXPECT_EQ(Name(content->name), info.modelName);
    EXPECT_EQ(content->mcb.strName, info.mcb.strName);
    EXPECT_EQ(content->mcb.sParam1, info.mcb.sParam1);
    EXPECT_EQ(content->mcb.sParam2, info.mcb.sParam2);
    EXPECT_EQ(content->mcb.lParam3, info.mcb.lParam3);
    EXPECT_EQ(content->mcb.sParam4, info.mcb.sParam4);
    EXPECT_EQ(content->mcb.usSocketCount, info.mcb.usSocketCount);
    ASSERT_EQ(content->mcb.lstSockets.size(), info.mcb.lstSockets.size());
    for (size_t i = 0; i < info.mcb.lstSockets.size(); ++i) {
        EXPECT_EQ(content->mcb.lstSockets[i].strName, info.mcb.lstSockets[i].strName);
        EXPECT_EQ(content->mcb.lstSockets[i].ulValue, info.mcb.lstSockets[i].ulValue);
    }

    ASSERT_EQ(content->boxes->size(), model.boxItems.size());
    for (size_t i = 0; i < model.boxItems.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& want = model.boxItems[i];
        const auto& got = (*content->boxes)[i];
        EXPECT_EQ(got.strName, want.name);
        EXPECT_EQ(got.lParam1, want.boxNumber);
        EXPECT_EQ(got.lParam2, want.connector1LineNumber);
        EXPECT_EQ(got.lParam3, want.connector2LineNumber);
        EXPECT_EQ(static_cast<uint16_t>(got.sX), want.x);
        EXPECT_EQ(static_cast<uint16_t>(got.sY), want.y);
        EXPECT_EQ(static_cast<uint16_t>(got.sWidth), want.width);
        EXPECT_EQ(static_cast<uint16_t>(got.sHeight), want.height);
        EXPECT_EQ(static_cast<uint16_t>(got.sParam4), want.connector1.x);
        EXPECT_EQ(static_cast<uint16_t>(got.sParam5), want.connector1.y);
        EXPECT_EQ(static_cast<uint16_t>(got.sParam6), want.connector2.x);
        EXPECT_EQ(static_cast<uint16_t>(got.sParam7), want.connector2.y);
        EXPECT_EQ(got.byBlock, want.designKey);
        ASSERT_EQ(got.lstModulePos.size(), want.modules.size());
        ASSERT_EQ(want.modules.size(), 2u);  // the HUB without module rectangles adds none
        for (size_t k = 0; k < want.modules.size(); ++k) {
            EXPECT_EQ(got.lstModulePos[k].lParam5, want.modules[k].moduleNumber);
            EXPECT_EQ(static_cast<uint16_t>(got.lstModulePos[k].sParam1), want.modules[k].x);
            EXPECT_EQ(static_cast<uint16_t>(got.lstModulePos[k].sParam2), want.modules[k].y);
            EXPECT_EQ(static_cast<uint16_t>(got.lstModulePos[k].sParam3), want.modules[k].width);
            EXPECT_EQ(static_cast<uint16_t>(got.lstModulePos[k].sParam4), want.modules[k].height);
        }
    }

    // Two designs for five boxes; each read back stores exactly the bytes it was
    // written from, so no field of the design record is lost or moved.
    ASSERT_EQ(content->boxDesigns->size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const auto& got = (*content->boxDesigns)[i];
        EXPECT_EQ(DesignBytes(got), DesignBytes(model.boxDesigns[i]));
        EXPECT_EQ(got.byTrailer, model.boxDesigns[i].byTrailer);
        EXPECT_EQ(Name(got.wszName), DesignName(model.boxDesigns[i]));
        EXPECT_EQ(got.lstHUBs[0].lstModules[1].lstBytes, (std::vector<uint8_t>{7, 8, 9}));
        EXPECT_EQ(got.lstModuleLayouts[0].lstLayouts[0].lstLEDs[0].lParam15, -7);
        EXPECT_EQ(got.lstModuleLayouts[0].lstLayouts[0].byParam6, 1);
    }

    ASSERT_EQ(content->lines->size(), model.connectionLines.size());
    for (size_t i = 0; i < model.connectionLines.size(); ++i) {
        const auto& want = model.connectionLines[i];
        const auto& got = (*content->lines)[i];
        ASSERT_EQ(got.lstPoints.size(), want.unitPoints.size());
        for (size_t k = 0; k < want.unitPoints.size(); ++k) {
            EXPECT_EQ(got.lstPoints[k].dX, want.unitPoints[k].dX);
            EXPECT_EQ(got.lstPoints[k].dY, want.unitPoints[k].dY);
        }
        EXPECT_EQ(got.lParam1, want.lineNumber);
        EXPECT_EQ(got.lParam2, want.fromBoxNumber);
        EXPECT_EQ(got.sParam3, want.fromConnector);
        EXPECT_EQ(got.lParam4, want.toBoxNumber);
        EXPECT_EQ(got.sParam5, want.toConnector);
    }
}

TEST(LargeScreenFileTest, OwnReaderRestoresModelLinksAndZoomedPoints)
{
    const auto bytes = FileBytes(SampleInfo(), SampleScreen());
    LargeScreenInfo info;
    LargeScreenModel model;
    model.zoom = 6;
    auto in = platform::CArchive::ForLoading(bytes);
    std::string error;
    ASSERT_TRUE(LargeScreenFile::Read(in, info, model, &error)) << error;
    EXPECT_EQ(info, SampleInfo());
    EXPECT_EQ(model.nextBoxNumber, 6);
    EXPECT_EQ(model.nextLineNumber, 3);
    EXPECT_EQ(model.zoom, 6);
    // The line from connector 1 of box 3 to connector 2 of box 5 is attached again.
    const auto& line = model.connectionLines[0];
    EXPECT_EQ(line.fromBox, *model.FindBox(3));
    EXPECT_EQ(line.toBox, *model.FindBox(5));
    EXPECT_EQ(model.boxItems[*model.FindBox(3)].connector1Line, 0u);
    EXPECT_EQ(model.boxItems[*model.FindBox(5)].connector2Line, 0u);
    // 6 x (120.5, 40.25), (200, 40), (132.75, 40.125), truncated.
    EXPECT_EQ(line.screenPoints, (std::vector<CanvasPoint>{{723, 241}, {1200, 240}, {796, 240}}));
    // Two sizes: two image sets, counted by their boxes.
    ASSERT_EQ(model.imageSets.size(), 2u);
    EXPECT_EQ(model.imageSets[0].count, 3);
    EXPECT_EQ(model.imageSets[1].count, 2);
    // Read again and written, the file is the same bytes.
    EXPECT_EQ(FileBytes(info, model), bytes);
}

TEST(LargeScreenFileTest, MinimalScreenHasTheseBytes)
{
    LargeScreenInfo info;
    info.modelName = L"A1";
    info.mcb = {L"M", 1280, 2048, 1310720, 24, 1, {{L"GN", 1073741824}}};
    LargeScreenModel empty;
    auto out = platform::CArchive::ForStoring();
    LargeScreenFile::Write(out, info, empty, {1, 2, 3}, FixedTrailer());
    auto hex = [](const std::string& bytes) {
        std::string s;
        char buf[3];
        for (unsigned char c : bytes) {
            std::snprintf(buf, sizeof buf, "%02X", c);
            s += buf;
        }
        return s;
    };
    std::string ascii = std::string(".LDT");
    std::string expected = hex(ascii) + "010000000200000003000000" +
                           hex("01DE2DEA-D55D-4233-A2E2-4C917BBA2490") + "02004131" + "01004D" +
                           "0005" "0008" "00001400" "1800" "0100" "0200474E" "00000040" +
                           hex("58AB0167-EBD5-4cdc-B700-EE4ECD2A4F16") + "00000000" "00000000" "01000000" "01000000" +
                           "0000" "0000" "0000" + "54" + std::string(126, '0');
    EXPECT_EQ(hex(out.Bytes()), expected);
}

TEST(LargeScreenFileTest, FailedSaveKeepsThePreviousFile)
{
    const auto folder = fixture::MakeTemporaryFolder("vesperon-file");
    const auto path = folder / "Hall.LDT";
    ASSERT_TRUE(LargeScreenFile::Save(path, SampleInfo(), SampleScreen(), {1, 0, 0}));
    std::string before;
    ASSERT_TRUE(platform::ReadWholeFile(path, before));

    // A box name too long for its 16-bit count fails the write half-way.
    LargeScreenModel broken = SampleScreen();
    broken.boxItems[3].name = std::wstring(70000, L'x');
    std::string error;
    EXPECT_FALSE(LargeScreenFile::Save(path, SampleInfo(), broken, {1, 0, 0}, &error));
    EXPECT_FALSE(error.empty());
    std::string after;
    ASSERT_TRUE(platform::ReadWholeFile(path, after));
    EXPECT_EQ(after, before);

    // Two saves of one screen differ only in the trailer, which is a GUID text.
    ASSERT_TRUE(LargeScreenFile::Save(path, SampleInfo(), SampleScreen(), {1, 0, 0}));
    ASSERT_TRUE(platform::ReadWholeFile(path, after));
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.substr(0, after.size() - 64), before.substr(0, before.size() - 64));
    EXPECT_NE(after.substr(after.size() - 64), before.substr(before.size() - 64));
    EXPECT_EQ(after[after.size() - 64], '{');
    EXPECT_EQ(after[after.size() - 64 + 37], '}');
    EXPECT_EQ(after[after.size() - 64 + 38], '\0');
    std::filesystem::remove_all(folder);
}

TEST(LargeScreenFileTest, DamagedFileChangesNothing)
{
    const std::string good = FileBytes(SampleInfo(), SampleScreen());
    const LargeScreenModel kept = SampleScreen();
    const std::string keptBytes = FileBytes(SampleInfo(), kept);

    std::string wrongHeader = good;
    wrongHeader[16] = 'X';
    std::string wrongBoxes = good;
    wrongBoxes[good.find("58AB0167")] = 'X';
    std::vector<std::string> damaged{wrongHeader, wrongBoxes};
    // Cut short anywhere after the magic (every 97th length and the last bytes of
    // the box section; the trailer is not needed by this reader).
    for (size_t n = 4; n < good.size() - 64; n += 97)
        damaged.push_back(good.substr(0, n));
    damaged.push_back(good.substr(0, good.size() - 65));
    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(i);
        LargeScreenInfo info = SampleInfo();
        info.modelName = L"kept";
        LargeScreenModel model = kept;
        auto in = platform::CArchive::ForLoading(damaged[i]);
        std::string error;
        EXPECT_FALSE(LargeScreenFile::Read(in, info, model, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(info.modelName, L"kept");
        info.modelName = SampleInfo().modelName;
        EXPECT_EQ(FileBytes(info, model), keptBytes);
    }
}

TEST(LargeScreenFileTest, CountFieldsFollowTheirLists)
{
    // A box file keeps a HUB's pin count apart from its pin list, and a model file's
    // socket count apart from its socket items; the reader takes as many items as
    // the count says, so a count that differs from its list must not reach the file.
    LargeScreenInfo info = SampleInfo();
    info.mcb.usSocketCount = 3;  // two socket items
    auto design = SampleDesign(64, 32, {2, 16}, {62, 16}, 8);
    design.lstHUBs[0].usPlnnCount = 7;  // two pins
    design.mcb.usSocketCount = 5;        // two sockets
    LargeScreenModel model;
    model.AddBox(design, 0, 0);
    auto in = platform::CArchive::ForLoading(FileBytes(info, model));
    const auto content = tiberlin::LargeScreenFileReader::Read(in);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->mcb.lstSockets.size(), 2u);
    EXPECT_EQ(content->mcb.usSocketCount, 2);
    const auto& got = (*content->boxDesigns)[0];
    EXPECT_EQ(got.lstHUBs[0].lstPlnn.size(), 2u);
    EXPECT_EQ(got.mcb.lstSockets.size(), 2u);
    EXPECT_EQ(got.byTrailer, design.byTrailer);
}

TEST(LargeScreenFileTest, FileLaidOutApartReadsAndWritesBackByteForByte)
{
    // The sample file of the test support, laid out field by field on its own: read
    // into the model and written again, it gives the same bytes.
    const designfiles::LdtFile sample = designfiles::SampleLdt();
    const auto built = designfiles::BuildLdt(sample);
    auto in = platform::CArchive::ForLoading(built.bytes);
    LargeScreenInfo info;
    LargeScreenModel model;
    std::string error;
    ASSERT_TRUE(LargeScreenFile::Read(in, info, model, &error)) << error;
    ASSERT_EQ(model.boxItems.size(), 2u);
    EXPECT_EQ(model.boxItems[0].name, L"Box1");
    EXPECT_EQ(model.boxItems[1].x, 128);
    ASSERT_EQ(model.connectionLines.size(), 1u);
    EXPECT_EQ(model.boxItems[0].connector2Line, 0u);
    EXPECT_EQ(model.boxItems[1].connector1Line, 0u);
    LargeScreenFile::Trailer trailer{};
    std::memcpy(trailer.data(), built.bytes.data() + built.bytes.size() - 64, 64);
    auto out = platform::CArchive::ForStoring();
    LargeScreenFile::Write(out, info, model, {sample.versions[0], sample.versions[1], sample.versions[2]}, trailer);
    const std::string& written = out.Bytes();
    const auto differ = std::mismatch(written.begin(), written.end(), built.bytes.begin(), built.bytes.end());
    EXPECT_EQ(written.size(), built.bytes.size());
    EXPECT_TRUE(differ.first == written.end()) << "first difference at byte " << (differ.first - written.begin());
}
