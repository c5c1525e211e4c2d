// The connection chart file (.BCN): a chart with own boxes saved and opened again,
// its bytes as laid out, the versions with and without the box list, the list
// compacted on saving, damaged or hostile files that leave the chart as it was, and
// Chinese names of the file, its folders and its boxes.
#include "Vesperon/model/ConnectionChartFile.h"

#include "Vesperon/model/BoxDesignFile.h"

#include "support/DesignFiles/BdtBuilder.h"
#include "support/DesignFiles/ByteWriter.h"
#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/WidePath.h"
#include "support/FixtureHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace vesperon;
namespace fs = std::filesystem;

namespace {

// Builds a box design file in memory from the shared sample, changing only what these tests tell
// boxes apart by: the name that BoxName later reports, the picture size, and the key in the
// trailer, which the charts repeat as the key of their box list entry.
std::string BoxFile(const std::string& name, int32_t width, int32_t height, const std::string& key)
{
    designfiles::BdtFile file = designfiles::SampleBdt();
    file.header.boxName = name;
    file.socket.pictureWidth = width;
    file.socket.pictureHeight = height;
    file.trailer = key;
    return designfiles::BuildBdt(file).bytes;
}

// One place as the file stores it, in field order: seven 32-bit numbers and a 16-bit port, 30
// bytes in all. The defaults describe a card on P0 with the default box, so a test sets only the
// fields that it wants different.
struct Place {
    int32_t usesDefault = 1, number = 1, boxIndex = 0;
    uint16_t port = kPortP0;
    int32_t width = 128, height = 64, offsetX = 0, offsetY = 0;
};

// One box list entry. The index is a label that places refer to through boxIndex, not the position
// in the list: an entry labelled 4 may well be the only one.
struct Entry {
    int32_t index;
    std::string key;
    std::string bytes;
};

// A chart file laid out by hand.
std::string Bcn(int32_t major, int32_t minor, const std::string& defaultName, const std::string& defaultBytes,
                const std::vector<Entry>& entries, int32_t columns, int32_t rows, const std::vector<Place>& places)
{
    // The magic and three 32-bit numbers fill bytes 0 to 15, so the default box's name starts at
    // 16 with its 16-bit length. Tests that patch bytes by offset rely on this.
    designfiles::ByteWriter out;
    out.Raw(".BCN");
    out.I32(major);
    out.I32(minor);
    // The build number, at offset 12. The value is arbitrary, and a test that compares with a
    // saved file has to overwrite it with the build it saved under.
    out.I32(77);
    out.Text(defaultName);
    out.Blob(defaultBytes);
    // Only version 1.0 (and 0.0) goes without the list. In every other version the 16-bit count is
    // written even when there are no entries, because a reader would otherwise take the column
    // count for it.
    if (major > 1 || minor != 0) {
        out.U16(static_cast<uint16_t>(entries.size()));
        for (const Entry& e : entries) {
            out.I32(e.index);
            out.Text(e.key);
            out.Blob(e.bytes);
        }
    }
    // Columns come before rows, although the places that follow run row by row. The caller must
    // pass columns times rows places for a well-formed file; nothing here checks it, which lets
    // the damage tests announce more places than they supply.
    out.I32(columns);
    out.I32(rows);
    for (const Place& p : places) {
        out.I32(p.usesDefault);
        out.I32(p.number);
        out.I32(p.boxIndex);
        out.U16(p.port);
        out.I32(p.width);
        out.I32(p.height);
        out.I32(p.offsetX);
        out.I32(p.offsetY);
    }
    return designfiles::Finish(out).bytes;
}

// Each test gets a fresh temporary folder, because the member initialisers run for every fixture
// object. They run in declaration order, so folder has to stay first and the paths derived from it
// after it.
class ConnectionChartFileTest : public ::testing::Test {
protected:
    fs::path folder = fixture::MakeTemporaryFolder("vesperon-bcn");
    fs::path boxes = folder / "boxes";
    // SetUp does not create this folder. Open is expected to make it when it unpacks the boxes a
    // chart carries.
    fs::path temp = folder / "temp";
    std::string defaultBytes = BoxFile("Cabinet", 128, 64, "{DEFAULT-KEY}");
    std::string ownBytes = BoxFile("Narrow", 96, 64, "{OWN-KEY}");

    void SetUp() override
    {
        fs::create_directories(boxes);
        ASSERT_TRUE(platform::WriteFileAtomically(boxes / "Cabinet.BDT", defaultBytes));
        // The file name is lower case while the box inside is called "Narrow", so a test that
        // expects L"Narrow" shows the name was read from the design and not from the path.
        ASSERT_TRUE(platform::WriteFileAtomically(boxes / "narrow.BDT", ownBytes));
        ASSERT_TRUE(platform::WriteFileAtomically(boxes / "unused.BDT", BoxFile("Unused", 64, 64, "{UNUSED}")));
    }
    void TearDown() override { fs::remove_all(folder); }

    // A box that does not load is reported with its path and gives null, so the test goes on and
    // later checks may fail as a consequence; the first message is the one to read.
    std::shared_ptr<const design::BoxDesignRecord> Load(const fs::path& file)
    {
        std::wstring why;
        auto box = LoadBoxDesign(file, why);
        EXPECT_TRUE(box) << file;
        return box ? std::make_shared<const design::BoxDesignRecord>(*box) : nullptr;
    }

    // 3 x 2 on P0 and P1: (1,2) and (2,3) carry the own box, (2,1) is empty and 50
    // wide; the box list also holds a box no card uses, before the one in use.
    ConnectionChart SampleChart()
    {
        ConnectionChart chart;
        chart.SetDefaultBox((boxes / "Cabinet.BDT").wstring(), Load(boxes / "Cabinet.BDT"));
        chart.Resize(3, 2, kPortP0);
        const auto own = Load(boxes / "narrow.BDT");
        // Places are given as row, column. Both cards share one record, and their index 1 refers
        // to the second entry of the box list set below, not the first.
        for (const ChartPlace place : {ChartPlace{1, 2}, ChartPlace{2, 3}}) {
            chart.At(place)->usesDefaultBox = 0;
            chart.At(place)->box = own;
            chart.At(place)->width = 96;
            chart.At(place)->boxIndex = 1;
        }
        // The second row is split: (2,1) becomes empty and (2,2) and (2,3) go to P1, which leaves
        // P0 with the first row. The layout is then applied once for each port.
        chart.SetPort({{2, 2}, {2, 3}}, kPortP1);
        chart.SetPort({{2, 1}}, kPortEmpty);
        // An odd width on the empty place makes its effect visible: the cards to its right are
        // shifted by 50, not by a whole box.
        chart.SetWidth({{2, 1}}, 50);
        chart.ApplyConnectionLayout(kPortP0, 0);
        chart.ApplyConnectionLayout(kPortP1, 1);
        chart.BoxDrivers() = {{"{UNUSED}", 0, (boxes / "unused.BDT").wstring()},
                              {"{OWN-KEY}", 1, (boxes / "narrow.BDT").wstring()}};
        // Besides proving the sample sound, the check works out the offsets that a later save
        // writes, so changes to the sample belong before it.
        EXPECT_EQ(chart.Validate(true), ConnectionChart::kValid);
        return chart;
    }
};

// Compares every stored field, but of the box only whether there is one, since opening creates new
// records and the pointers differ. The sizes are asserted first because At is dereferenced for
// each place; a failed assertion leaves only this helper, not the calling test.
void ExpectSamePlaces(const ConnectionChart& a, const ConnectionChart& b)
{
    ASSERT_EQ(a.Columns(), b.Columns());
    ASSERT_EQ(a.Rows(), b.Rows());
    for (int r = 1; r <= a.Rows(); ++r)
        for (int c = 1; c <= a.Columns(); ++c) {
            const ReceivingCardCell& x = *a.At({r, c});
            const ReceivingCardCell& y = *b.At({r, c});
            SCOPED_TRACE(testing::Message() << "place " << r << "," << c);
            EXPECT_EQ(x.usesDefaultBox, y.usesDefaultBox);
            EXPECT_EQ(x.number, y.number);
            EXPECT_EQ(x.boxIndex, y.boxIndex);
            EXPECT_EQ(x.port, y.port);
            EXPECT_EQ(x.width, y.width);
            EXPECT_EQ(x.height, y.height);
            EXPECT_EQ(x.offsetX, y.offsetX);
            EXPECT_EQ(x.offsetY, y.offsetY);
            EXPECT_EQ(x.box != nullptr, y.box != nullptr);
        }
}

}  // namespace

TEST_F(ConnectionChartFileTest, ChartWithOwnBoxesRoundTrips)
{
    // Not const, because Save changes the chart it is given as well as writing it.
    ConnectionChart chart = SampleChart();
    const fs::path file = folder / "hall.BCN";
    ASSERT_EQ(ConnectionChartFile::Save(chart, file, {2, 0, 5}), ConnectionChartFile::SaveResult::Saved);
    // Saving dropped the unused box and renumbered the cards of the other.
    ASSERT_EQ(chart.BoxDrivers().size(), 1u);
    EXPECT_EQ(chart.BoxDrivers()[0].designKey, "{OWN-KEY}");
    EXPECT_EQ(chart.BoxDrivers()[0].index, 0);
    EXPECT_EQ(chart.At({1, 2})->boxIndex, 0);
    EXPECT_EQ(chart.At({2, 3})->boxIndex, 0);

    // The bytes as laid out: version, the default box's name and its whole file, the
    // one entry with its file, the sizes, six places.
    std::string bytes;
    ASSERT_TRUE(platform::ReadWholeFile(file, bytes));
    std::vector<Place> places;
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 3; ++c) {
            const ReceivingCardCell& cell = *chart.At({r, c});
            places.push_back({cell.usesDefaultBox, cell.number, cell.boxIndex, cell.port, cell.width, cell.height,
                              cell.offsetX, cell.offsetY});
        }
    // Built from the chart after saving, so the places already carry the renumbered index 0 that
    // matches the single entry.
    std::string expected = Bcn(2, 0, "Cabinet", defaultBytes, {{0, "{OWN-KEY}", ownBytes}}, 3, 2, places);
    // The length 4 is spelled out because the string contains zero bytes, and without it would end
    // after the \x05.
    expected.replace(12, 4, std::string("\x05\x00\x00\x00", 4));  // the build
    EXPECT_EQ(bytes, expected);
    // Place (2,3) lies right of the 50 wide empty place and the 128 wide default box at (2,2),
    // which gives 178.
    EXPECT_EQ(chart.At({2, 3})->offsetX, 50 + 128) << "the offsets of the last check are written";

    ConnectionChart opened;
    ASSERT_EQ(ConnectionChartFile::Open(file, temp, opened), ConnectionChartFile::OpenResult::Opened);
    ExpectSamePlaces(chart, opened);
    // The default box is unpacked under its stored name with the chart's extension, the own boxes
    // under their key with .BDT.
    EXPECT_EQ(opened.DefaultBox().path, (temp / "Cabinet.BCN").wstring());
    EXPECT_EQ(opened.DefaultBox().name, L"Cabinet");
    EXPECT_EQ(opened.DefaultBox().width, 128);
    ASSERT_EQ(opened.BoxDrivers().size(), 1u);
    EXPECT_EQ(opened.BoxDrivers()[0].path, (temp / "{OWN-KEY}.BDT").wstring());
    EXPECT_EQ(opened.BoxName(*opened.At({2, 3})), L"Narrow");
    EXPECT_EQ(opened.At({1, 2})->box, opened.At({2, 3})->box) << "one box for both cards";
    EXPECT_EQ(opened.At({2, 1})->number, 0);

    // Saved again from the opened chart: the same default box name, the same bytes.
    ASSERT_EQ(ConnectionChartFile::Save(opened, folder / "again.BCN", {2, 0, 5}), ConnectionChartFile::SaveResult::Saved);
    std::string again;
    ASSERT_TRUE(platform::ReadWholeFile(folder / "again.BCN", again));
    // Equal bytes also show that unpacking into another folder under other file names leaves no
    // trace in the chart.
    EXPECT_EQ(again, bytes);
}

TEST_F(ConnectionChartFileTest, TheBoxListIsWrittenByVersionsOtherThanOneZero)
{
    struct Case {
        ProgramVersion version;
        bool hasList;
    };
    // The cases surround the rule: 1.0 has no list, a higher minor or major number brings it, and
    // 0.3 has it too, so a simple "newer than 1.0" test would not do.
    const Case cases[] = {{{1, 0, 9}, false}, {{1, 1, 0}, true}, {{2, 0, 0}, true}, {{0, 3, 0}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version.major << "." << c.version.minor);
        ConnectionChart chart;
        chart.SetDefaultBox((boxes / "Cabinet.BDT").wstring(), Load(boxes / "Cabinet.BDT"));
        chart.Resize(2, 1, kPortP0);
        const fs::path file = folder / "plain.BCN";
        ASSERT_EQ(ConnectionChartFile::Save(chart, file, c.version), ConnectionChartFile::SaveResult::Saved);
        std::string bytes;
        ASSERT_TRUE(platform::ReadWholeFile(file, bytes));
        // Header 16, name length 2, "Cabinet" 7, box length 4, the box itself, columns and rows 8,
        // then two places of 30 bytes. A chart without own boxes adds just the 2 bytes of an empty
        // list's count.
        const size_t plain = 16 + 2 + 7 + 4 + defaultBytes.size() + 8 + 2 * 30;
        EXPECT_EQ(bytes.size(), plain + (c.hasList ? 2 : 0));
        ConnectionChart opened;
        ASSERT_EQ(ConnectionChartFile::Open(file, temp, opened), ConnectionChartFile::OpenResult::Opened);
        ExpectSamePlaces(chart, opened);
    }
}

TEST_F(ConnectionChartFileTest, SavingRefusesAndKeepsThePreviousFile)
{
    const fs::path file = folder / "hall.BCN";
    ASSERT_TRUE(platform::WriteFileAtomically(file, "previous"));
    // Reads the file anew when called. The single call at the end covers all three refusals, since
    // a write by any of them would have replaced the text.
    const auto previous = [&] {
        std::string bytes;
        platform::ReadWholeFile(file, bytes);
        return bytes;
    };

    ConnectionChart noBox;
    noBox.Resize(1, 1, kPortP0);
    EXPECT_EQ(ConnectionChartFile::Save(noBox, file, {2, 0, 0}), ConnectionChartFile::SaveResult::NoDefaultBox);

    ConnectionChart unknown = SampleChart();
    // Removes the entry the cards refer to and leaves the unused one at index 0, so index 1 on the
    // cards matches nothing.
    unknown.BoxDrivers().erase(unknown.BoxDrivers().begin() + 1);
    EXPECT_EQ(ConnectionChartFile::Save(unknown, file, {2, 0, 0}), ConnectionChartFile::SaveResult::UnknownOwnBox);
    EXPECT_EQ(unknown.BoxDrivers().size(), 1u) << "the list is not replaced";
    EXPECT_EQ(unknown.At({1, 2})->boxIndex, 1);

    // The own box's file moved away after it was chosen.
    ConnectionChart moved = SampleChart();
    // The rename has to follow SampleChart, which loads this very file. The record in memory is
    // not enough for saving: the file's bytes go into the chart, so Save needs it at its path.
    fs::rename(boxes / "narrow.BDT", boxes / "elsewhere.BDT");
    EXPECT_EQ(ConnectionChartFile::Save(moved, file, {2, 0, 0}), ConnectionChartFile::SaveResult::Failed);
    EXPECT_EQ(previous(), "previous");
}

TEST_F(ConnectionChartFileTest, DamagedFilesLeaveTheChartAsItWas)
{
    const std::vector<Place> two = {Place{}, Place{}};
    const std::vector<Entry> own = {{4, "{OWN-KEY}", ownBytes}};
    Place ownPlace;
    ownPlace.usesDefault = 0;
    ownPlace.boxIndex = 4;
    // The intact file that the damaged ones are derived from. Its only entry is labelled 4, so a
    // lookup by position would not find the box.
    const std::string good = Bcn(2, 0, "Cabinet", defaultBytes, own, 2, 1, {ownPlace, Place{}});
    Place badPort;
    badPort.port = 3;
    Place badIndex = ownPlace;
    // 0 is the position of the only entry but not its label, so this place must be refused.
    badIndex.boxIndex = 0;
    std::string magic = good;
    magic.replace(0, 4, ".BDT");
    std::string hugeBlob = good;
    // Offset 25 holds the default box's length, after the header, the name's length and its 7
    // letters. The bytes make it 2147483647, the largest signed 32-bit value.
    hugeBlob.replace(16 + 2 + 7, 4, "\xFF\xFF\xFF\x7F");
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The 100000 by 2048 case announces 204800000 places, over 6 GB at 30 bytes each, against the
    // 60 bytes that follow. The counts have to be held against the remaining bytes before anything
    // is reserved for them.
    std::vector<Case> cases = {
        {"magic .BDT", magic},
        {"default box of more bytes than the file", hugeBlob},
        {"default box that is no box", Bcn(2, 0, "Cabinet", "not a box", {}, 2, 1, two)},
        {"port 3", Bcn(2, 0, "Cabinet", defaultBytes, {}, 2, 1, {Place{}, badPort})},
        {"box index of no entry", Bcn(2, 0, "Cabinet", defaultBytes, own, 2, 1, {badIndex, Place{}})},
        {"more places than bytes", Bcn(2, 0, "Cabinet", defaultBytes, {}, 100000, 2048, two)},
        {"negative count", Bcn(2, 0, "Cabinet", defaultBytes, {}, -1, 1, two)},
    };
    // The cuts fall in the magic (3), in the default box's name (20), in its bytes (40), ahead of
    // the 68 bytes of sizes and places (200 from the end), and in the last offset (one byte
    // short).
    for (const size_t cut : {size_t{3}, size_t{20}, size_t{40}, good.size() - 200, good.size() - 1})
        cases.push_back({"cut short", good.substr(0, cut)});

    // One chart serves all cases, so anything a failed Open changed would also show in the cases
    // after it.
    ConnectionChart chart = SampleChart();
    const fs::path file = folder / "damaged.BCN";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(platform::WriteFileAtomically(file, c.bytes));
        EXPECT_EQ(ConnectionChartFile::Open(file, temp, chart), ConnectionChartFile::OpenResult::FormatError);
        EXPECT_EQ(chart.Columns(), 3);
        EXPECT_EQ(chart.DefaultBox().path, (boxes / "Cabinet.BDT").wstring());
        EXPECT_EQ(chart.BoxDrivers().size(), 2u);
    }
    // A file that is not there has its own result, apart from one with bad contents.
    EXPECT_EQ(ConnectionChartFile::Open(folder / "missing.BCN", temp, chart), ConnectionChartFile::OpenResult::CannotOpen);

    // The whole file opens, its own box found by the index the file gives it.
    ASSERT_TRUE(platform::WriteFileAtomically(file, good));
    ASSERT_EQ(ConnectionChartFile::Open(file, temp, chart), ConnectionChartFile::OpenResult::Opened);
    EXPECT_EQ(chart.Columns(), 2);
    EXPECT_EQ(chart.BoxName(*chart.At({1, 1})), L"Narrow");
}

TEST_F(ConnectionChartFileTest, NamesFromTheFileStayInTheBoxFolder)
{
    Place ownPlace;
    ownPlace.usesDefault = 0;
    // Version 1.1 is enough to carry the box list. The three keys try a climbing path, a bare
    // parent folder, and two parent folders joined by a slash, which is what \x2f stands for.
    const std::string bytes = Bcn(1, 1, "../../outside", defaultBytes,
                                  {{0, "../../../escaped", ownBytes}, {1, "..", ownBytes}, {2, "..\x2f..", ownBytes}},
                                  1, 1, {ownPlace});
    const fs::path file = folder / "hostile.BCN";
    ASSERT_TRUE(platform::WriteFileAtomically(file, bytes));
    ConnectionChart chart;
    ASSERT_EQ(ConnectionChartFile::Open(file, temp, chart), ConnectionChartFile::OpenResult::Opened);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(temp))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // Slashes turn into underscores, so "../../outside" becomes ".._.._outside". The key ".." has
    // no slash to replace and gets the name "box" instead. Sorting is needed because a directory
    // is listed in no fixed order.
    EXPECT_EQ(names, (std::vector<std::string>{".._...BDT", ".._.._.._escaped.BDT", ".._.._outside.BCN", "box.BDT"}));
    EXPECT_FALSE(fs::exists(folder / "outside.BCN"));
    EXPECT_FALSE(fs::exists(fs::path(folder).parent_path() / "escaped.BDT"));
    for (const BoxDriverEntry& entry : chart.BoxDrivers())
        EXPECT_EQ(fs::path(entry.path).parent_path(), temp);
    // The card's entry was unpacked under a changed name, and its box is still found and loaded.
    EXPECT_EQ(chart.BoxName(*chart.At({1, 1})), L"Narrow");
}

TEST_F(ConnectionChartFileTest, ChineseNamesOfTheFileItsFolderAndItsBoxesRoundTrip)
{
    // A user's folders and boxes are named in Chinese; the file stores the box names
    // in the ANSI code page (GBK).
    const fs::path hall = folder / platform::PathFromWide(L"大屏");
    const fs::path boxFolder = folder / platform::PathFromWide(L"临时箱体");
    fs::create_directories(hall);
    const fs::path defaultBox = hall / platform::PathFromWide(L"默认箱体.BDT");
    const fs::path ownBox = hall / platform::PathFromWide(L"窄箱体.BDT");
    // Keys are kept as bytes in the ANSI code page, so the same converted text goes into the box's
    // trailer and into the list entry.
    const std::string chineseKey = platform::WideToAnsiString(L"{窄箱体}");
    ASSERT_TRUE(platform::WriteFileAtomically(defaultBox, defaultBytes));
    ASSERT_TRUE(platform::WriteFileAtomically(ownBox, BoxFile("Narrow", 96, 64, chineseKey)));
    ConnectionChart chart;
    chart.SetDefaultBox(platform::WideFromPath(defaultBox), Load(defaultBox));
    chart.Resize(2, 1, kPortP0);
    chart.At({1, 2})->usesDefaultBox = 0;
    chart.At({1, 2})->box = Load(ownBox);
    chart.At({1, 2})->width = 96;
    chart.BoxDrivers() = {{chineseKey, 0, platform::WideFromPath(ownBox)}};

    const fs::path file = hall / platform::PathFromWide(L"大屏连接图.BCN");
    ASSERT_EQ(ConnectionChartFile::Save(chart, file, {2, 0, 0}), ConnectionChartFile::SaveResult::Saved);
    std::string bytes;
    ASSERT_TRUE(platform::ReadWholeFile(file, bytes));
    const std::string name = platform::WideToAnsiString(L"默认箱体");
    ASSERT_EQ(name.size(), 8u) << "four characters of two bytes in GBK";
    // The length in front of the name counts bytes, not characters: 8 for four characters. The box
    // inside is called "Cabinet", so the stored name comes from the file's name.
    EXPECT_EQ(bytes.substr(16, 10), std::string("\x08\x00", 2) + name) << "the default box's name as the file holds it";

    ConnectionChart opened;
    ASSERT_EQ(ConnectionChartFile::Open(file, boxFolder, opened), ConnectionChartFile::OpenResult::Opened);
    ExpectSamePlaces(chart, opened);
    EXPECT_EQ(opened.DefaultBox().path, platform::WideFromPath(boxFolder / platform::PathFromWide(L"默认箱体.BCN")));
    ASSERT_EQ(opened.BoxDrivers().size(), 1u);
    // The key is converted back from the code page to wide text to name the unpacked file, and its
    // braces are kept.
    EXPECT_EQ(opened.BoxDrivers()[0].path, platform::WideFromPath(boxFolder / platform::PathFromWide(L"{窄箱体}.BDT")));
    EXPECT_EQ(opened.BoxName(*opened.At({1, 2})), L"Narrow");
}
