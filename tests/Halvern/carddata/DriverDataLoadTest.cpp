// A physical-screen driver file built by the design-file builder, read by the
// physical-screen reader and loaded into the screen records of a link core.

#include "Halvern/carddata/DriverDataLoader.h"
#include "Halvern/link/MCBLinkCore.h"
#include "Halvern/ui/QtPictureDecoder.h"
#include "Morvessa/CParsePhysicsScreenData.h"
#include "SimLinkClock.h"
#include "support/DesignFiles/PdtBuilder.h"
#include "common/usb/sim/SimulatedClock.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

using namespace designfiles;

namespace {

// A reference CRC computed bit by bit, independent of the loader's own: polynomial 0x1021, start
// value 0, highest bit first, no final inversion. The cast drops the bit that the shift pushes
// past 16.
uint16_t BitwiseCrc(const uint8_t* data, size_t length)
{
    uint16_t crc = 0;
    for (size_t i = 0; i < length; ++i) {
        crc ^= static_cast<uint16_t>(data[i] << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}

// Each pixel encodes its position: red is x, green is y * 10, blue is 200. PNG is lossless, so the
// loader's table can be compared exactly. Green stays within a byte up to y = 25.
std::string PngOf(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x, y * 10, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// The reader is given back through its own Release(), so the unique_ptr needs this deleter in
// place of the default delete.
struct ScreenData {
    void operator()(morvessa::CParsePhysicsScreenData* reader) const { reader->Release(); }
};

}  // namespace

class DriverDataLoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name keep tests that run at the same time from sharing a folder,
        // which TearDown removes with all its contents.
        folder = std::filesystem::temp_directory_path() /
                 ("halvern_driver_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        // Tests may change this description further; it becomes a file on disk only when Read() is
        // called.
        file = SamplePdt();
        // Design 0: version 1.3 (no frame rate), a 100 x 20 picture with row selector 4.
        file.boxDesigns[0].values0 = {1, 3, 0};
        file.boxDesigns[0].block244.assign(96, '\0');
        file.boxDesigns[0].block244[87] = 4;
        file.boxDesigns[0].hasValue = false;
        file.boxDesigns[0].block204 = PngOf(100, 20);
        // Design 1: version 1.4 with 75 Hz, its image given by one value.
        file.boxDesigns[1].values0 = {1, 4, 0};
        // The second entry, 75, is the frame rate expected later.
        file.boxDesigns[1].values80 = {41, 75, 43, 44, 45};
        file.boxDesigns[1].hasValue = true;
        // Four different bytes make the byte order visible in the finished table.
        file.boxDesigns[1].value200 = 0x01020304;
        // The second line board: two boxes numbered from the last to the first.
        file.lineBoards[1].screens[0].boxes.push_back(
            PdtBox{"BoxD", 4, 0, 0, {128, 0, 128, 128}, {}, {}, "{NO-SUCH-DESIGN}"});
        file.lineBoards[1].plnn = {0};
    }

    void TearDown() override { std::filesystem::remove_all(folder); }

    std::unique_ptr<morvessa::CParsePhysicsScreenData, ScreenData> Read()
    {
        const std::filesystem::path path = folder / "screen.PDT";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the reader opens the same path.
        std::ofstream(path, std::ios::binary) << BuildPdt(file).bytes;
        std::unique_ptr<morvessa::CParsePhysicsScreenData, ScreenData> reader(
            new morvessa::CParsePhysicsScreenData([](const std::string&) {}));
        // A load result of 0 means success. EXPECT is used because the ASSERT macros cannot appear
        // in a function that returns a value.
        EXPECT_EQ(reader->Load(path.wstring().c_str()), 0);
        return reader;
    }

    // Writes, parses and loads the current description in one go. The core and the images are
    // members, so a second call in the same test starts from what the first one left. A display
    // rate of 0 stands for unknown.
    DriverLoadResult Load(bool dataLoaded, int displayRate = 0)
    {
        auto reader = Read();
        DriverDataLoader loader(DecodePictureWithQt, [displayRate] { return displayRate; });
        // The reader is released on return, so the tests see only what the loader has put into the
        // core and the images.
        return loader.Load(*reader, core, images, dataLoaded);
    }

    std::filesystem::path folder;
    PdtFile file;
    // The order of these three matters: the link clock is built on the simulated clock and the
    // core on the link clock, and members are constructed in the order they are declared.
    sim::SimulatedClock simClock;
    SimLinkClock clock{simClock};
    MCBLinkCore core{clock, LinkCoreSettings{}};
    BoxParameterImages images;
};

TEST_F(DriverDataLoadTest, BoxDesignsWithTheirMemoryImages)
{
    const DriverLoadResult result = Load(false);
    std::list<BoxDesignRecord>& designs = core.BoxDesignList();
    ASSERT_EQ(designs.size(), 2u);
    ASSERT_EQ(result.hasImage, (std::vector<bool>{true, true}));
    const BoxDesignRecord& picture = designs.front();
    EXPECT_EQ(picture.value1, 1u);
    EXPECT_EQ(picture.value2, 3u);
    EXPECT_EQ(picture.dataBuffer.size(), 96u);
    EXPECT_EQ(picture.value4, 250) << "the float 2.5 x 100";

    // The image as the sending card gets it: 512 KB, pixels (0, blue, green, red) in
    // rows of 128 entries, the check word at entry 130,816.
    const std::vector<uint8_t> bytes = picture.PictureTableBytes();
    ASSERT_EQ(bytes.size(), 512u * 1024u);
    // Table entry i as its four bytes, which start at byte 4 * i.
    const auto entry = [&](size_t i) { return std::array<uint8_t, 4>{bytes[i * 4], bytes[i * 4 + 1], bytes[i * 4 + 2], bytes[i * 4 + 3]}; };
    EXPECT_EQ(entry(0), (std::array<uint8_t, 4>{0, 200, 0, 0}));
    // The last pixel, x = 99 and y = 19, lies at entry 19 * 128 + 99 = 2531; its green is 19 * 10
    // = 190.
    EXPECT_EQ(entry(19 * 128 + 99), (std::array<uint8_t, 4>{0, 200, 190, 99}));
    // Column 100 of row 0 is the first one right of the picture; the padding up to 128 must be
    // zero.
    EXPECT_EQ(entry(100), (std::array<uint8_t, 4>{0, 0, 0, 0}));
    std::vector<uint8_t> words;
    // The CRCs of the first 511 blocks of 1024 bytes are strung together, high byte first, to 1022
    // bytes, and the check word is the CRC of those. The last block is left out because it begins
    // with the check word itself: 130,816 * 4 = 511 * 1024.
    for (size_t block = 0; block < 511; ++block) {
        const uint16_t crc = BitwiseCrc(&bytes[block * 1024], 1024);
        words.push_back(static_cast<uint8_t>(crc >> 8));
        words.push_back(static_cast<uint8_t>(crc));
    }
    const uint16_t check = BitwiseCrc(words.data(), words.size());
    EXPECT_EQ(result.checkWords[0], check);
    EXPECT_EQ(entry(130816), (std::array<uint8_t, 4>{static_cast<uint8_t>(check >> 8), static_cast<uint8_t>(check), 0, 0}));

    // A design given by one value repeats it in every entry checked, high byte first: 0x01020304
    // is stored as 1, 2, 3, 4. Entry 130,815 is the last before the check word.
    const std::vector<uint8_t> valueBytes = designs.back().PictureTableBytes();
    EXPECT_EQ(valueBytes[0], 1);
    EXPECT_EQ(valueBytes[3], 4);
    EXPECT_EQ(valueBytes[130815 * 4 + 3], 4);
    EXPECT_EQ(valueBytes[130816 * 4], result.checkWords[1] >> 8);

    // Only the version 1.4 design gives the frame rate.
    EXPECT_TRUE(result.frameRateFromFile);
    EXPECT_EQ(core.DialogState().frameRateHz, 75);
    // The period is 100,000 divided by the rate with the fraction dropped: 1666.67 becomes 1666
    // and 1333.33 becomes 1333.
    EXPECT_EQ(DriverDataLoader::FramePeriod(60), 1666);
    EXPECT_EQ(DriverDataLoader::FramePeriod(75), 1333);
    EXPECT_EQ(core.DialogState().screenName, L"Stage left");
}

TEST_F(DriverDataLoadTest, OldDesignsTakeTheDisplayRate)
{
    // Brings the second design below version 1.4 as well, so no design supplies a rate. The 9 in
    // third place does not lift 1.3 over that limit.
    file.boxDesigns[1].values0 = {1, 3, 9};
    const DriverLoadResult withDisplay = Load(false, 50);
    EXPECT_FALSE(withDisplay.frameRateFromFile);
    EXPECT_EQ(core.DialogState().frameRateHz, 50);
    // The first load left 50 here; setting 60 shows that the second load leaves the value as it
    // finds it.
    core.DialogState().frameRateHz = 60;
    Load(false, 0);
    EXPECT_EQ(core.DialogState().frameRateHz, 60) << "an unknown display rate keeps the rate";
}

TEST_F(DriverDataLoadTest, BoxesNumberedPerLineBoardAndLinked)
{
    Load(false);
    std::vector<LogicScreenGroup>& groups = core.LogicScreenGroups();
    ASSERT_EQ(groups.size(), 2u);
    ASSERT_EQ(groups[0].screens.size(), 1u);
    const LogicScreenRecord& first = *groups[0].screens[0];
    ASSERT_EQ(first.boxes.size(), 2u);
    EXPECT_EQ(first.boxOrder, 1) << "the line board's direction flag";
    EXPECT_EQ(first.boxes.front().name, L"BoxA");
    // In forward order the counter follows the list: BoxA is 0 and BoxB is 1.
    EXPECT_EQ(first.boxes.front().receiverIndex, 0);
    EXPECT_EQ(first.boxes.back().receiverIndex, 1);
    EXPECT_EQ(first.boxes.front().designLink, 0);
    EXPECT_EQ(first.lines.size(), 1u);
    EXPECT_EQ(groups[0].elements.size(), 2u) << "valid pixel areas";

    const LogicScreenRecord& second = *groups[1].screens[0];
    EXPECT_EQ(second.boxOrder, 0);
    ASSERT_EQ(second.boxes.size(), 2u);
    EXPECT_EQ(second.boxes.front().name, L"BoxC");
    EXPECT_EQ(second.boxes.front().receiverIndex, 1) << "reverse order: the counter starts again at the last box";
    EXPECT_EQ(second.boxes.back().receiverIndex, 0);
    EXPECT_EQ(second.boxes.front().designLink, 1);
    // An unmatched design text gives a link of -1 and the box is still loaded, so code that uses
    // designLink as an index has to check it first.
    EXPECT_EQ(second.boxes.back().designLink, -1) << "no design with that text";

    // One parameter image per box in numbering order, each box linked to its own.
    ASSERT_EQ(images.blocks.size(), 4u);
    ASSERT_EQ(images.links.size(), 4u);
    // Numbering order, not list order: BoxA and BoxB come first, then the second board counts from
    // its end, so index 2 is BoxD and index 3 is BoxC.
    const ReceiverParameterBlock& d = images.blocks[2];
    EXPECT_STREQ(d.name.data(), "{NO-SUCH-DESIGN}");
    EXPECT_EQ(d.pointCorrection, 1) << "line-board index";
    EXPECT_EQ(d.value6, 0) << "box index";
    EXPECT_EQ(d.value2, second.value2) << "screen key";
    // The stored place is the box's own offset, 128 across and 0 down, plus that of its screen,
    // cut to 16 bits.
    EXPECT_EQ(d.value3, static_cast<uint16_t>(128 + second.geometry[0]));
    EXPECT_EQ(d.value4, static_cast<uint16_t>(0 + second.geometry[1]));
    EXPECT_EQ(second.boxes.back().storedCardData.value6, 0);
    EXPECT_EQ(images.blocks[1].value6, 1);
    EXPECT_EQ(images.blocks[0].value1, first.boxes.front().geometry[0]);
}

TEST_F(DriverDataLoadTest, ReadDeviceDataStaysAndIsLinked)
{
    Load(false);
    // Keeps only the image of the first box and marks it with a gamma of its own, as if the device
    // data file had held nothing else.
    ReceiverParameterBlock stored = images.blocks[0];
    stored.gamma = {1, 2, 3};
    images.blocks = {stored};
    // With device data read, the loader only links what it finds: the three other boxes get
    // neither an image nor a link.
    Load(true);
    EXPECT_EQ(images.blocks.size(), 1u) << "no parameter image is added once the device data file was read";
    ASSERT_EQ(images.links.size(), 1u);
    EXPECT_EQ(core.LogicScreenGroups()[0].screens[0]->boxes.front().storedCardData.gamma,
              (std::array<uint8_t, 3>{1, 2, 3}));
}

// The device data file is found by the screen's name, which another screen may
// share: what it stored for the boxes of one screen is not taken for the boxes of
// another, and the boxes get the places and numbers of the screen now loaded.
TEST_F(DriverDataLoadTest, DeviceDataOfOtherBoxesIsNotTaken)
{
    struct Case {
        const char* what;
        // Applied to the screen file after the images were stored, so the stored data and the
        // loaded screen differ in just this one point.
        std::function<void(PdtFile&)> change;
        // Whether the boxes should still have the stored gamma after the change.
        bool kept;
    };
    const std::vector<Case> cases{
        {"the same screen", [](PdtFile&) {}, true},
        {"a box moved", [](PdtFile& f) { f.lineBoards[0].screens[0].boxes[1].geometry[0] = 64; }, false},
        {"a box lower", [](PdtFile& f) { f.lineBoards[0].screens[0].boxes[0].geometry[1] = 32; }, false},
        {"a box fewer", [](PdtFile& f) { f.lineBoards[1].screens[0].boxes.pop_back(); }, false},
        {"another box in its place", [](PdtFile& f) { f.lineBoards[0].screens[0].boxes[1].boxText = "{BOX-IDENTITY-9}"; }, false},
        {"the boxes in the other order", [](PdtFile& f) { f.lineBoards[1].plnn = {1}; }, false},
    };
    // Each case edits the shared description, so it is restored from this copy before the next
    // one.
    const PdtFile sample = file;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        file = sample;
        Load(false);
        // The gamma {1, 2, 3} marks these images as the user's, so it can be seen afterwards where
        // they were used.
        std::vector<ReceiverParameterBlock> stored = images.blocks;  // as the device data file keeps them
        for (ReceiverParameterBlock& block : stored)
            block.gamma = {1, 2, 3};
        c.change(file);
        // Loading the changed screen without device data gives the reference: the places, numbers
        // and names its boxes should have whatever was stored before.
        Load(false);
        const std::vector<ReceiverParameterBlock> fresh = images.blocks;
        // Puts the earlier images back, so the next load meets a changed screen together with data
        // from before the change.
        images.blocks = stored;
        Load(true);
        // The count follows the screen now loaded: with a box fewer, three images remain of the
        // four stored.
        ASSERT_EQ(images.blocks.size(), fresh.size());
        ASSERT_EQ(images.links.size(), fresh.size()) << "every box has its image";
        for (size_t i = 0; i < fresh.size(); ++i) {
            EXPECT_EQ(images.blocks[i].value3, fresh[i].value3) << i;
            EXPECT_EQ(images.blocks[i].value4, fresh[i].value4) << i;
            EXPECT_EQ(images.blocks[i].value6, fresh[i].value6) << i;
            EXPECT_EQ(images.blocks[i].name, fresh[i].name) << i;
        }
        // Each link pairs a box with the index of its image, and the box must carry the same data
        // as that image.
        for (const auto& [box, index] : images.links) {
            EXPECT_EQ(box->storedCardData.value3, images.blocks[index].value3);
            // 73 is the gamma of a newly made image. The decision covers the whole screen set:
            // moving one box resets the gamma of all of them, not just of the one that moved.
            EXPECT_EQ(box->storedCardData.gamma, c.kept ? (std::array<uint8_t, 3>{1, 2, 3}) : (std::array<uint8_t, 3>{73, 73, 73}))
                << "what the user set for the boxes stays with those boxes only";
        }
    }

    // A box whose point correction is on keeps that switch where the link looks for
    // its line board: the others keep what the user set all the same.
    file = sample;
    Load(false);
    std::vector<ReceiverParameterBlock> stored = images.blocks;
    for (ReceiverParameterBlock& block : stored)
        block.gamma = {1, 2, 3};
    // This field normally holds the line-board index, here 0 or 1. A 5 matches no board, so the
    // first image cannot be traced to its box.
    stored[0].pointCorrection = 5;
    images.blocks = stored;
    Load(true);
    ASSERT_EQ(images.blocks.size(), stored.size()) << "the stored images stay";
    // Four images stay but only three are linked. Unlike the changed screens above, this mismatch
    // does not cause the stored set to be replaced.
    EXPECT_EQ(images.links.size(), stored.size() - 1);
    for (const auto& [box, index] : images.links)
        EXPECT_EQ(box->storedCardData.gamma, (std::array<uint8_t, 3>{1, 2, 3}));
}

TEST_F(DriverDataLoadTest, SameScreenKeyAtBothEnds)
{
    // The comparison is between the first and the last line board's screen, and the answer belongs
    // to each load: the second call must return false again.
    file.lineBoards[1].screens[0].id = file.lineBoards[0].screens[0].id;
    EXPECT_TRUE(Load(false).sameEndScreenKey);
    file.lineBoards[1].screens[0].id = file.lineBoards[0].screens[0].id + 1;
    EXPECT_FALSE(Load(false).sameEndScreenKey);
}

TEST_F(DriverDataLoadTest, DesignPartsCopiedFromTheDriver)
{
    Load(false);
    const BoxDesignRecord& design = core.BoxDesignList().front();
    // Point-by-point correction entries.
    ASSERT_EQ(design.pointVerify.size(), 1u);
    const BoxDesignRecord::PointVerifyEntry& verify = design.pointVerify.front();
    EXPECT_EQ(std::string(verify.key.data()), "key24");
    EXPECT_EQ(std::string(verify.text.data()), "text64");
    // The entry's size is rounded up to whole units of 4096 and 0x6000 is added: a size of 1 would
    // give 4096 + 24,576 = 28,672.
    EXPECT_EQ(design.value6, (verify.value3 + 4095) / 4096 * 4096 + 0x6000) << "the memory size counts the entry's size";
    // The hub with its pin table; its module stays in the design's module list.
    ASSERT_EQ(design.hubs.size(), 1u);
    const BoxDesignRecord::HubRecord& hub = design.hubs.front();
    // Checked before the pins are indexed; a shorter table ends the test here instead of reading
    // past its end.
    ASSERT_EQ(hub.pins.size(), 2u);
    EXPECT_EQ(hub.value1, 2) << "the pin count";
    EXPECT_EQ(hub.pins[0].first, 0x12);
    EXPECT_EQ(hub.pins[0].second, 0x34);
    EXPECT_EQ(hub.pins[0].value, 0x56);
    EXPECT_EQ(hub.pins[1].first, 0xFF);
    EXPECT_EQ(hub.pins[1].value, 7);
    EXPECT_EQ(hub.value2, 32);
    EXPECT_EQ(hub.value3, 36u);
    EXPECT_EQ(hub.value4, 40u);
    EXPECT_EQ(hub.moduleCount, 1u);
    EXPECT_EQ(design.modules.size(), 1u);
    // The module layout, laid out by hand.
    ASSERT_EQ(design.layouts.size(), 1u);
    const ModuleLayoutRecord& layout = design.layouts.front();
    EXPECT_EQ(std::string(layout.name.data()), "layout-name");
    using Bytes = std::vector<uint8_t>;
    ASSERT_EQ(layout.placedModules.size(), 1u);
    // Ten 16-bit numbers, low byte first: 1 to 4, a zero, then 5 to 9.
    EXPECT_EQ(layout.placedModules.front(), (Bytes{1, 0, 2, 0, 3, 0, 4, 0, 0, 0, 5, 0, 6, 0, 7, 0, 8, 0, 9, 0}));
    ASSERT_EQ(layout.others.size(), 1u);
    // The expected record is 42 bytes: eight zeros, the 16-bit numbers 3, 4 and 1, the numbers 1
    // to 11 added by the loop, and six closing bytes.
    Bytes chain{0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 4, 0, 1, 0};
    for (uint8_t value = 1; value <= 11; ++value)
        chain.insert(chain.end(), {value, 0});
    chain.insert(chain.end(), {1, 1, 15, 0, 0, 0});
    EXPECT_EQ(layout.others.front(), chain);
    ASSERT_EQ(layout.named.size(), 1u);
    EXPECT_EQ(layout.named.front().value1, 1);
    EXPECT_EQ(layout.named.front().value2, 2);
    EXPECT_EQ(layout.named.front().data, (Bytes{'I', 'M', 'G'}));
    EXPECT_EQ(layout.named.front().name, L"lamp.bmp");
    EXPECT_EQ(layout.first.name, L"a.bmp");
    EXPECT_EQ(layout.first.value1, 3);
    EXPECT_EQ(layout.second.name, L"b.bmp");
    // An image may have a name and no data; the name is kept and the data stays empty.
    EXPECT_TRUE(layout.second.data.empty());

    // Clear() must also empty the nested lists, otherwise a record used again would still show the
    // hubs and correction entries of its former design.
    core.BoxDesignList().front().Clear();
    EXPECT_TRUE(core.BoxDesignList().front().hubs.empty());
    EXPECT_TRUE(core.BoxDesignList().front().pointVerify.empty());
}
