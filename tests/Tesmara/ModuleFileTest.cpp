// The module driver file the module designer writes: read back by the module data
// plug-in's reader field for field, laid out byte for byte for a minimal module,
// kept whole when a save fails, and refused (nothing loaded) when damaged.

#include "ModuleSamples.h"

#include "Tesmara/document/ModuleDocument.h"
#include "Ulvenor/ModuleFileReader.h"
#include "common/IConfigFilebase.h"
#include "common/SupportHelpers.h"
#include "platform/AtomicFile.h"
#include "support/InProcessHost.h"
#include "support/ServicePlugin.h"
#include "support/SilentConfigService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <cwchar>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <random>
#include <set>
#include <tuple>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tesmara;
using tesmaratest::SampleModule;

namespace {

// Checks ModuleDriverFile in both directions. Tests turn a ModuleDocument into bytes, then hand
// them to the plug-in reader, to the designer's own Decode, or to a comparison with bytes built by
// hand. Most in-memory checks go through a helper that fixes the versions and the identity, so
// equal documents give equal bytes; tests of Save and Open work on real files in a scratch
// directory that removes itself. Offsets used for damaging a file follow the same layout that the
// minimal module spells out, so a change of format touches both places.
class ScratchDir {
public:
    ScratchDir()
    {
        // mkdtemp replaces the six X's in the buffer it is given, so the pattern has to be a
        // writable string. Each object gets a directory of its own, and tests running side by side
        // do not meet.
        std::string pattern = (std::filesystem::path(testing::TempDir()) / "tesmara-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    // Removes the whole tree, so a test need not delete the files or the FIFO it made, even when
    // an ASSERT leaves it early.
    ~ScratchDir() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

constexpr std::array<uint32_t, 3> kVersions = {1, 4, 2};

// The text is 38 characters with its braces; the remaining 26 bytes stay zero from the
// initialiser. Save makes a new identity each time, so byte comparisons need this constant one.
std::array<uint8_t, 64> FixedIdentity()
{
    std::array<uint8_t, 64> id{};
    const char* text = "{0123ABCD-4567-89EF-0011-223344556677}";
    std::memcpy(id.data(), text, 38);
    return id;
}

std::string Bytes(const ModuleDocument& doc) { return ModuleDriverFile::Encode(doc, kVersions, FixedIdentity()); }

// Copies the eight bytes instead of casting the pointer, because positions in the file need not be
// aligned. The value is read in the host's byte order, which matches the file's low-byte-first
// order on a little-endian machine. The caller makes sure that at + 8 lies within the bytes.
int64_t I64At(const std::string& bytes, size_t at)
{
    int64_t v = 0;
    std::memcpy(&v, bytes.data() + at, 8);
    return v;
}

// A null block gives an empty string, so a picture without data compares equal to empty bytes
// instead of being dereferenced.
std::string BlockText(const design::Block& block)
{
    return block ? std::string(block->begin(), block->end()) : std::string();
}

// The design tool's run-info file as the settings service reads it.
class RunInfoSettings final : public SilentConfigService {
public:
    // Keeps only the pointer, so the text must outlive the object; the test passes string
    // literals.
    explicit RunInfoSettings(const wchar_t* version) : m_version(version) {}
    // Answers with the same version text whatever section or key is asked for, and reports
    // success.
    bool ReadIni(const wchar_t*, const wchar_t*, wchar_t* buffer, int size, const wchar_t*) override
    {
        std::wcsncpy(buffer, m_version, static_cast<size_t>(size));
        return true;
    }

private:
    const wchar_t* m_version;
};

TEST(ModuleFile, ANewFileCarriesTheMajorVersionAsReadAndTheLowBytesOfTheOthers)
{
    // The second text shows the narrowing: 300 stays whole, while 260 & 0xFF is 4 and 513 & 0xFF
    // is 1. With a major version below 256 alone, cutting that one too would go unnoticed.
    for (const auto& [text, expected] : {std::pair{L"1.4.2", std::array<uint32_t, 3>{1, 4, 2}},
                                          std::pair{L"300.260.513", std::array<uint32_t, 3>{300, 4, 1}}}) {
        RunInfoSettings settings(text);
        ServicePlugin plugin(CLSID_CONFIG_FILE, IID_CONFIG_FILE, &settings);
        InProcessHost host;
        host.Register(&plugin);
        // The reset comes before the new host is set, so that the second version text is not
        // answered with what was kept from the first.
        ResetSupportCachesForTest();
        SetPluginHost(&host);
        EXPECT_EQ(ModuleDriverFile::RunningVersion(), expected) << std::wstring(text).size();
        // The plug-in, settings and host are locals of this pass, so the global host pointer goes
        // back to null before they are destroyed.
        SetPluginHost(nullptr);
        ResetSupportCachesForTest();
    }
}

// A FIFO chosen as a module file is refused at once, with a reason, instead of
// holding the design tool in its open until some program writes to it.
TEST(ModuleFile, AFifoChosenAsTheModuleIsRefusedAtOnce)
{
    ScratchDir dir;
    const std::filesystem::path fifo = dir.path / "pipe.MDR";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ModuleDocument document;
    QString error;
    // The open runs on a thread of its own because opening a FIFO for reading normally blocks
    // until a writer appears; called directly, a regression would hang the whole test run.
    std::future<int> opened =
        std::async(std::launch::async, [&] { return ModuleDriverFile::Open(fifo, document, &error); });
    if (opened.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // With a reader blocked in its open, this open succeeds and releases it. O_NONBLOCK makes
        // it fail at once, rather than block in turn, if no reader is there.
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);  // lets the open go
        if (writer >= 0)
            ::close(writer);
        // The task holds references to document and error, so it has to end before FAIL returns
        // and destroys them.
        opened.wait();
        FAIL() << "the open waited for a writer";
    }
    EXPECT_EQ(opened.get(), ModuleDriverFile::kCannotOpen);
    EXPECT_TRUE(error.contains(QStringLiteral("not a regular file"))) << error.toStdString();
}

TEST(ModuleFile, TheModuleReaderReadsEveryFieldTheDesignerWrote)
{
    const ModuleDocument doc = SampleModule(4, 3, 2);
    const std::string bytes = Bytes(doc);
    platform::CArchive archive = platform::CArchive::ForLoading(bytes);
    ulvenor::ModuleContent read;
    ASSERT_EQ(ulvenor::ModuleFileReader::Read(archive, read), ulvenor::ModuleFileReader::kLoaded);

    EXPECT_EQ(read.versions[0], 1u);
    EXPECT_EQ(read.versions[1], 4u);
    EXPECT_EQ(read.versions[2], 2u);
    EXPECT_EQ(std::memcmp(read.trailer.data(), FixedIdentity().data(), 64), 0);
    EXPECT_EQ(read.pinCount, 16);
    // The reader's field is called colourType, but the value in this position of the file is the
    // number of scan rows.
    EXPECT_EQ(read.colourType, 4) << "the scan rows";
    EXPECT_EQ(read.widthPoints, 4);
    EXPECT_EQ(read.heightPoints, 3);
    EXPECT_EQ(read.specification, L"P10RGB-outdoor");
    EXPECT_EQ(read.driverChip.name, L"MBI5124");
    EXPECT_EQ(read.driverChip.type, 1u);
    EXPECT_EQ(read.driverChip.kind, 0u);
    EXPECT_EQ(read.driverChip.polarity, 0x0Eu);
    EXPECT_EQ(read.scanChip.name, L"74HC138");
    EXPECT_EQ(read.scanChip.kind, 1u);
    EXPECT_EQ(read.scanChip.polarity, 0x30u);
    EXPECT_EQ(read.socketCodes, doc.socket.Codes());
    EXPECT_EQ(read.pixelDecompose, (std::array<uint8_t, 3>{1, 2, 3}));

    // The walk, point by point in file order.
    std::vector<ExecPoint> written;
    // Flattens the rows in order, which is the order in which the recordset is expected to return
    // the points. Only group 0 is taken; the group count of 1 checked below makes that the whole
    // walk.
    for (const ExecPointRow& row : doc.layout.groups[0].rows)
        written.insert(written.end(), row.points.begin(), row.points.end());
    IExecPointDataRecordset* points = read.execPoints.get();
    size_t i = 0;
    for (bool on = points->MoveFirst(); on; on = points->MoveNext(), ++i) {
        // Stops before indexing past the end if the reader returns too many points; the comparison
        // of i with the size after the loop catches too few.
        ASSERT_LT(i, written.size());
        const ExecPoint& p = written[i];
        EXPECT_EQ(points->GetParam1(), p.column) << i;
        EXPECT_EQ(points->GetParam2(), p.row) << i;
        EXPECT_EQ(points->GetParam3(), p.colour) << i;
        EXPECT_EQ(points->GetParam4(), static_cast<int32_t>(p.decomposition)) << i;
        EXPECT_EQ(points->GetParam5(), p.channel) << i;
        EXPECT_EQ(points->GetParam7(), p.group) << i;
        EXPECT_EQ(points->GetParam8(), p.rowValue) << i;
        EXPECT_EQ(points->GetParam9(), p.positionInRow) << i;
    }
    EXPECT_EQ(i, written.size());
    EXPECT_EQ(points->GetGroupCount(), 1);

    // Lamps, the cell picture and the background: names and bytes verbatim.
    ASSERT_EQ(read.pictures->size(), 2u);
    for (size_t l = 0; l < 2; ++l) {
        EXPECT_EQ((*read.pictures)[l].sParam1, 1);
        EXPECT_EQ((*read.pictures)[l].sParam2, static_cast<int16_t>(l));
        EXPECT_EQ((*read.pictures)[l].strName, doc.layout.lamps[l].name);
        EXPECT_EQ(BlockText((*read.pictures)[l].pData), doc.layout.lamps[l].bytes);
    }
    // The file holds the unsigned 16-bit value 65535, and the reader's signed 16-bit field shows
    // the same bits as -1.
    EXPECT_EQ(read.furtherPicture.sParam2, -1) << "no lamp: 65535";
    EXPECT_EQ(BlockText(read.furtherPicture.pData), doc.layout.cellPicture.bytes);
    EXPECT_EQ(read.backgroundX1, 8);
    EXPECT_EQ(read.backgroundY1, 12);
    // For this 4 x 3 module, 4 x 4 - 4 gives 12. The y below uses integer division: 3 / 2 is 1,
    // and 1 x 4 gives 4.
    EXPECT_EQ(read.backgroundX2, 12) << "4 x width - 4";
    EXPECT_EQ(read.backgroundY2, 4) << "height / 2 x 4";
    EXPECT_EQ(read.background.sParam1, 0);
    EXPECT_EQ(read.background.sParam2, 255);
    EXPECT_EQ(read.background.strName, L"module_bkground.png");
    EXPECT_EQ(BlockText(read.background.pData), doc.background.PictureBytes());

    // The cells, column by column, with their LEDs.
    ILayoutDataRecordset* layout = read.layout.get();
    size_t c = 0;
    for (bool on = layout->MoveFirst(); on; on = layout->MoveNext(), ++c) {
        ASSERT_LT(c, doc.layout.cells.size());
        // The running index works because the document also stores its cells column by column: the
        // cell at (column, row) has index column x height + row.
        const LayoutCell& cell = doc.layout.cells[c];
        EXPECT_EQ(layout->GetParam3(), cell.column) << c;
        EXPECT_EQ(layout->GetParam4(), cell.row) << c;
        EXPECT_EQ(layout->GetParam5(), cell.inWorkArea) << c;
        ILEDDataRecordset* leds = layout->GetLEDList();
        size_t n = 0;
        for (bool l = leds->MoveFirst(); l; l = leds->MoveNext(), ++n) {
            ASSERT_LT(n, cell.leds.size());
            EXPECT_EQ(leds->GetParam1(), cell.leds[n].lampWidth);
            EXPECT_EQ(leds->GetParam6(), cell.leds[n].colour);
            EXPECT_EQ(leds->GetParam7(), cell.leds[n].x);
            EXPECT_EQ(leds->GetParam8(), cell.leds[n].y);
            EXPECT_EQ(leds->GetParam11(), cell.leds[n].lampId);
            EXPECT_EQ(leds->GetParam15(), static_cast<int32_t>(cell.leds[n].decompositionTag));
        }
        EXPECT_EQ(n, cell.leds.size()) << c;
    }
    EXPECT_EQ(c, 12u);

    // And the designer's own reader gives the same design back.
    ModuleDocument again;
    QString error;
    ASSERT_EQ(ModuleDriverFile::Decode(bytes, again, &error), ModuleDriverFile::kOk) << error.toStdString();
    EXPECT_EQ(again.info.Name(), doc.info.Name());
    EXPECT_EQ(again.info.driverChip, doc.info.driverChip);
    EXPECT_EQ(again.socket.Codes(), doc.socket.Codes());
    EXPECT_TRUE(again.layout == doc.layout);
    EXPECT_EQ(again.background.marker1, doc.background.marker1);
    // Looks at a decoded pixel, so the picture must have been turned into an image again and not
    // merely carried along as bytes.
    EXPECT_EQ(again.background.Picture().pixelColor(5, 5), QColor(10, 200, 30));
    // Bytes puts in the fixed versions and identity again, so this compares the design data and
    // does not show that Decode kept those two.
    EXPECT_EQ(Bytes(again), bytes) << "a file read and written again is the same file";
}

// A range of a 6 x 4 module written as a module of its own, read back by the module
// data reader: the range's size, the range's own cells moved to the top-left, and the
// walk with the chosen cells' points moved by the origin and every other point virtual.
TEST(ModuleFile, ARangeIsWrittenAsAModuleOfItsOwn)
{
    ModuleDocument doc = SampleModule(6, 4, 2);
    // Each cell's first LED tells which cell of the module it is; the cell (2, 1) is
    // in the work area besides (0, 0).
    for (LayoutCell& cell : doc.layout.cells)
        cell.leds[0].x = static_cast<uint16_t>(100 + 10 * cell.column + cell.row);
    // Cells lie column by column, four to a column here, so (2, 1) is index 2 x 4 + 1 = 9.
    doc.layout.cells[2 * 4 + 1].inWorkArea = 1;
    // A full copy taken after the edits above, to show at the end that cutting ranges left the
    // source design alone.
    const ModuleDocument before = doc;
    using Point = std::array<int, 4>;  // column, row, colour, decomposition as written
    struct Case {
        const char* name;
        std::array<uint16_t, 4> box;  // left, top, width, height
        std::vector<std::pair<uint32_t, uint32_t>> chosen;  // (column, row) in the module
        // Only column and row move with the origin; colour and decomposition keep the module's
        // values. The expected decompositions are 7 x module column + module row: cell (4, 2) cut
        // from (2, 1) is written at (2, 1) with 7 x 4 + 2 = 30.
        std::set<Point> real;
    };
    const std::vector<Case> cases = {
        {"every cell of 3 x 2 from (2, 1)",
         {2, 1, 3, 2},
         {{2, 1}, {3, 1}, {4, 1}, {2, 2}, {3, 2}, {4, 2}},
         {{0, 0, 0, 15}, {1, 0, 1, 22}, {2, 0, 2, 29}, {0, 1, 1, 16}, {1, 1, 2, 23}, {2, 1, 0, 30}}},
        {"five cells of 4 x 3 from (1, 0), the others inside left out",
         {1, 0, 4, 3},
         {{1, 0}, {4, 0}, {2, 1}, {1, 2}, {4, 2}},
         {{0, 0, 1, 7}, {3, 0, 1, 28}, {1, 1, 0, 15}, {0, 2, 0, 9}, {3, 2, 0, 30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModuleCut cut;
        std::tie(cut.left, cut.top, cut.width, cut.height) = std::tie(c.box[0], c.box[1], c.box[2], c.box[3]);
        // A chosen cell is keyed by its place in the module, not in the range, with the row in the
        // upper 16 bits: (3, 1) becomes 1 << 16 | 3 = 65539.
        for (auto [column, row] : c.chosen)
            cut.chosen.insert(row << 16 | column);
        const std::string bytes = ModuleDriverFile::EncodeCut(doc, cut, kVersions, FixedIdentity());
        platform::CArchive archive = platform::CArchive::ForLoading(bytes);
        ulvenor::ModuleContent read;
        ASSERT_EQ(ulvenor::ModuleFileReader::Read(archive, read), ulvenor::ModuleFileReader::kLoaded);

        EXPECT_EQ(read.widthPoints, cut.width);
        EXPECT_EQ(read.heightPoints, cut.height);
        EXPECT_EQ(read.pinCount, 16);
        EXPECT_EQ(read.colourType, 4);
        EXPECT_EQ(read.specification, L"P10RGB-outdoor");
        EXPECT_EQ(read.driverChip.name, L"MBI5124");
        EXPECT_EQ(read.socketCodes, doc.socket.Codes());
        EXPECT_EQ(read.pixelDecompose, (std::array<uint8_t, 3>{1, 2, 3}));

        // Every point of the walk stays in its place in the walk.
        std::vector<ExecPoint> walk;
        for (const ExecPointRow& row : doc.layout.groups[0].rows)
            walk.insert(walk.end(), row.points.begin(), row.points.end());
        IExecPointDataRecordset* points = read.execPoints.get();
        std::set<Point> real;
        size_t i = 0;
        for (bool on = points->MoveFirst(); on; on = points->MoveNext(), ++i) {
            ASSERT_LT(i, walk.size());
            EXPECT_EQ(points->GetParam8(), walk[i].rowValue) << i;
            EXPECT_EQ(points->GetParam9(), walk[i].positionInRow) << i;
            // Colour 4 marks a virtual point. Its row value and position in the row were already
            // compared above, since a point that is left out still holds its place in the walk;
            // its other values must be zero.
            if (points->GetParam3() != 4) {
                real.insert({points->GetParam1(), points->GetParam2(), points->GetParam3(), points->GetParam4()});
                continue;
            }
            EXPECT_EQ((std::array{points->GetParam1(), points->GetParam2(), points->GetParam5(), points->GetParam6()}),
                      (std::array<int16_t, 4>{0, 0, 0, 0}))
                << "a virtual entry at " << i;
            EXPECT_EQ(points->GetParam4(), 0) << i;
        }
        EXPECT_EQ(i, walk.size());
        // Comparing sets ignores the order, which the loop has checked through the row values and
        // positions. A chosen cell that was lost or a cell that was not chosen but kept its point
        // shows up here.
        EXPECT_EQ(real, c.real) << "the chosen cells' points, moved by the origin";

        // The range's own cells, each where it lies in the range, with its LEDs.
        ILayoutDataRecordset* layout = read.layout.get();
        std::set<std::pair<int, int>> places;
        for (bool on = layout->MoveFirst(); on; on = layout->MoveNext()) {
            const int column = layout->GetParam3(), row = layout->GetParam4();
            places.emplace(column, row);
            const int moduleColumn = column + cut.left, moduleRow = row + cut.top;
            // Goes back to module coordinates to find the one marked cell: it is (0, 0) in the
            // first range and (1, 1) in the second. The other work area cell, (0, 0) of the
            // module, lies outside both ranges.
            EXPECT_EQ(layout->GetParam5(), moduleColumn == 2 && moduleRow == 1 ? 1 : 0) << column << "," << row;
            ILEDDataRecordset* leds = layout->GetLEDList();
            ASSERT_TRUE(leds->MoveFirst());
            // The x set at the start identifies the source cell: the first range's cell (0, 0)
            // comes from (2, 1) and must carry 100 + 20 + 1 = 121. A cell with the right place but
            // another cell's LEDs fails here.
            EXPECT_EQ(leds->GetParam7(), 100 + 10 * moduleColumn + moduleRow) << column << "," << row;
        }
        std::set<std::pair<int, int>> every;
        for (int x = 0; x < cut.width; ++x)
            for (int y = 0; y < cut.height; ++y)
                every.emplace(x, y);
        // All cells of the range are written, not just the chosen ones: the second range has 4 x 3
        // = 12 cells although five are chosen. Choosing affects the points of the walk only.
        EXPECT_EQ(places, every);
        EXPECT_EQ(read.backgroundX2, 4 * cut.width - 4) << "the background spans the range";
        EXPECT_EQ(BlockText(read.background.pData), doc.background.PictureBytes());

        // The designer opens it as a module of the range's size.
        ModuleDocument again;
        QString error;
        ASSERT_EQ(ModuleDriverFile::Decode(bytes, again, &error), ModuleDriverFile::kOk) << error.toStdString();
        EXPECT_EQ(std::tie(again.info.width, again.info.height), std::tie(cut.width, cut.height));
    }
    EXPECT_TRUE(doc.layout == before.layout) << "the design keeps its own walk and cells";
    EXPECT_EQ(std::tie(doc.info.width, doc.info.height), std::make_tuple(uint16_t(6), uint16_t(4)));
    EXPECT_EQ(doc.background.Width(), 6u);

    // A range the module cannot fill is not written.
    EXPECT_ANY_THROW(ModuleDriverFile::EncodeCut(doc, {4, 0, 3, 2, {}}, kVersions, FixedIdentity()));
    // A width of zero is refused, as is the range above, whose columns 4 to 6 run past the
    // module's last column, 5.
    EXPECT_ANY_THROW(ModuleDriverFile::EncodeCut(doc, {0, 0, 0, 2, {}}, kVersions, FixedIdentity()));
}

// A module of one point with nothing designed, laid out by hand from the format.
TEST(ModuleFile, AMinimalModuleHasTheseBytes)
{
    ModuleDocument doc;
    doc.info.pins = 1;
    doc.info.scans = 1;
    doc.info.width = 1;
    doc.info.height = 1;
    doc.info.SetName(L"M");
    // The initialiser's order is name, type, kind, polarity, while the file has kind, type,
    // polarity, name. That is why the 1 in third place for the scan chip below comes out as its
    // first 32-bit value.
    doc.info.driverChip = {L"D", 0, 0, 2};
    doc.info.scanChip = {L"", 0, 1, 0};
    doc.socket.Setup(1, 1);
    doc.layout.BuildCells(1, 1);
    doc.background.SetModuleSize(1, 1);

    std::string e;
    // Appends the low byte first. The wider helpers build on this one, low half first, so the
    // expected bytes do not depend on the machine's byte order.
    auto u16 = [&e](uint16_t v) { e += char(v & 0xFF), e += char(v >> 8); };
    auto u32 = [&u16](uint32_t v) { u16(uint16_t(v & 0xFFFF)), u16(uint16_t(v >> 16)); };
    auto u64 = [&u32](uint64_t v) { u32(uint32_t(v)), u32(uint32_t(v >> 32)); };
    e += ".MDR";
    u32(1), u32(4), u32(2);
    // Each position is noted before its section's marker is appended, because the table at the end
    // points at the marker and not at the data behind it. This first one is 4 + 3 x 4 = 16.
    const size_t info = e.size();
    e += "70ABEE71-F4AB-4c5c-87F8-3C064AB39FE7";
    u16(1), u16(1), u16(1), u16(1);
    // Names are a 16-bit character count followed by the characters, one byte each here and
    // without a terminator.
    u16(1), e += "M";
    u32(0), u32(0), u32(2), u16(1), e += "D";  // driver chip: kind, type, polarity, name
    u32(1), u32(0), u32(0), u16(0);            // scan chip
    const size_t socket = e.size();
    e += "094D7714-905C-4b37-AF57-DB3A8624D4AB";
    u16(1), u16(1), e += '\xFF';
    const size_t exec = e.size();
    e += "D4494FB0-8153-45de-9A42-02BE9D74F86B";
    // Here the decomposition modes follow this flag directly, with no group count between. In the
    // sample used for the damaged files, the group count comes right after the flag.
    e += '\0';                        // walk not finished
    // Built with a count because appending a literal of zero bytes would stop at the first one and
    // add nothing.
    e += std::string(3, '\0');        // decomposition modes
    u16(0);                           // no lamps
    u16(0), u16(65535), u16(0), u32(0);  // the cell picture: kind 0, no lamp, no name, no bytes
    u16(0), u16(0), u16(0), u16(0);   // four empty variant lists
    u16(1), u32(64), u32(64), u16(1), u16(0), u16(0), e += '\0', e += '\0';  // one cell
    const size_t background = e.size();
    e += "1AA84514-4D4D-4e2d-9E09-A7436B3E04C5";
    u32(4), u32(0), u32(0), u32(0);   // markers at (4, 0) and (0, 0)
    u16(0), u16(255), u16(0), u32(0); // source, 255, no name, no picture
    const size_t end = e.size();
    // Five 64-bit positions, the last being that of this table itself, then the 64-byte identity:
    // 104 bytes that a reader can find from the end of the file.
    u64(info), u64(socket), u64(exec), u64(background), u64(end);
    e += std::string(reinterpret_cast<const char*>(FixedIdentity().data()), 64);

    EXPECT_EQ(Bytes(doc), e);
    ModuleDocument read;
    // Also passes a null error pointer, so a caller that wants no message may leave it out.
    EXPECT_EQ(ModuleDriverFile::Decode(e, read, nullptr), ModuleDriverFile::kOk)
        << "a module without a background picture opens again";
}

TEST(ModuleFile, TrailerPositionsAndIdentityOfASavedFile)
{
    ScratchDir dir;
    const auto path = dir.path / "m.MDR";
    const ModuleDocument doc = SampleModule(3, 2, 1);
    QString error;
    ASSERT_TRUE(ModuleDriverFile::Save(path, doc, &error)) << error.toStdString();
    std::string first;
    ASSERT_TRUE(platform::ReadWholeFile(path, first));
    // The closing part has a fixed size, five positions of 8 bytes plus 64 of identity, so the
    // table starts 104 bytes before the end.
    const size_t p5 = first.size() - 104;
    EXPECT_EQ(I64At(first, p5), 16);
    // Strictly rising positions mean that the sections follow one another in the order of the
    // table and that none is empty.
    for (int i = 1; i < 5; ++i)
        EXPECT_GT(I64At(first, p5 + 8 * i), I64At(first, p5 + 8 * (i - 1))) << i;
    EXPECT_EQ(I64At(first, p5 + 32), static_cast<int64_t>(p5));
    EXPECT_EQ(first.substr(static_cast<size_t>(I64At(first, p5 + 24)), 36), "1AA84514-4D4D-4e2d-9E09-A7436B3E04C5");
    // The identity starts after the 40 bytes of positions. Its text takes 38 characters, from the
    // brace at 0 to the brace at 37, and a zero byte follows.
    EXPECT_EQ(first[p5 + 40], '{');
    EXPECT_EQ(first[p5 + 40 + 37], '}');
    EXPECT_EQ(first[p5 + 40 + 38], '\0');

    ASSERT_TRUE(ModuleDriverFile::Save(path, doc, &error));
    std::string second;
    ASSERT_TRUE(platform::ReadWholeFile(path, second));
    EXPECT_NE(first.substr(p5 + 40), second.substr(p5 + 40)) << "every save has its own identity";
    // Up to the identity two saves of the same document are equal, so nothing else in the file
    // varies from one save to the next.
    EXPECT_EQ(first.substr(0, p5 + 40), second.substr(0, p5 + 40));
}

// The disk refuses the write part-way (the file size limit stands in for a full disk).
TEST(ModuleFile, ASaveThatFailsPartWayLeavesThePreviousFile)
{
    ScratchDir dir;
    const auto path = dir.path / "m.MDR";
    QString error;
    ASSERT_TRUE(ModuleDriverFile::Save(path, SampleModule(2, 2, 0), &error));
    std::string before;
    ASSERT_TRUE(platform::ReadWholeFile(path, before));

    const ModuleDocument larger = SampleModule(32, 32, 4);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that Save can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Lowers the soft limit alone, since an unprivileged process could not raise the hard one
    // again. The 100 bytes beyond the old file let writing begin, so the larger module fails
    // part-way and not on its first byte.
    small.rlim_cur = before.size() + 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = ModuleDriverFile::Save(path, larger, &error);
    // The limit and the signal handler are restored before any check, so that no early return or
    // test output runs under the small limit.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_TRUE(error.contains(QString::fromStdString(path.string()))) << error.toStdString();
    std::string after;
    ASSERT_TRUE(platform::ReadWholeFile(path, after));
    EXPECT_EQ(after, before);
    int leftovers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path))
        leftovers += entry.path() != path;
    EXPECT_EQ(leftovers, 0) << "no temporary file stays beside it";

    // A design the format cannot hold is refused before anything is written.
    ModuleDocument bad = SampleModule(2, 2, 0);
    // Takes one point out of the walk, so its first row no longer has the number of points the
    // design calls for.
    bad.layout.groups[0].rows[0].points.pop_back();
    EXPECT_FALSE(ModuleDriverFile::Save(path, bad, &error));
    ASSERT_TRUE(platform::ReadWholeFile(path, after));
    EXPECT_EQ(after, before);
}

// Patches the 16-bit value at `at` of a valid file.
std::string WithU16(std::string bytes, size_t at, uint16_t value)
{
    // The bytes came in by value, so the caller's good file stays whole and calls can be nested to
    // patch two fields. 256 is stored as 0x00, 0x01; both at and at + 1 must lie inside the file.
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char(value >> 8);
    return bytes;
}

TEST(ModuleFile, DamagedFilesAreRefusedAndNothingIsLoaded)
{
    const std::string good = Bytes(SampleModule(4, 3, 2));
    // The header's 16 bytes and the section's 36-character marker come first, so this is the pin
    // count; scan rows, width and height follow at +2, +4 and +6.
    const size_t info = 16 + 36;
    const size_t socket = good.find("094D7714-905C-4b37-AF57-DB3A8624D4AB") + 36;
    const size_t exec = good.find("D4494FB0-8153-45de-9A42-02BE9D74F86B") + 36;
    const size_t background = good.find("1AA84514-4D4D-4e2d-9E09-A7436B3E04C5") + 36;
    std::string badPicture = good;
    // Steps over the markers (16), source and 255 (4), the name's length (2), the 19 characters of
    // module_bkground.png and the data length (4). The last 1 picks the second signature byte, so
    // the P becomes 0x05.
    badPicture[background + 16 + 4 + 2 + 19 + 4 + 1] ^= 0x55;  // inside the PNG signature

    std::string badLamp = good;
    // From the start of the name: 9 characters, 4 bytes of data length, then the third signature
    // byte, N. The lengths stay right, so only decoding the picture can reveal the damage.
    badLamp[good.find("lamp1.png") + 9 + 4 + 2] ^= 0x55;  // inside the second lamp's PNG signature

    // Each case changes the good file in one respect. The row count is reached over the flag (1),
    // the group count (2) and six more bytes of the group; socket - 5 falls inside the
    // 36-character marker that ends at socket.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a lamp picture Qt cannot decode", badLamp},
        {"41 pins", WithU16(good, info, 41)},
        {"17 scan rows", WithU16(good, info + 2, 17)},
        {"256 points wide", WithU16(good, info + 4, 256)},
        {"65 x 65 points", WithU16(WithU16(good, info + 4, 65), info + 6, 65)},
        {"socket pins unlike the module's", WithU16(good, socket, 15)},
        {"a huge group count", WithU16(good, exec + 1, 60000)},
        {"a huge row count", WithU16(good, exec + 1 + 2 + 6, 60000)},
        {"a damaged socket marker", [&] { std::string b = good; b[socket - 5] ^= 1; return b; }()},
        {"a background picture Qt cannot decode", badPicture},
        {"random bytes", [] {
             // The fixed seed gives the same 4000 bytes on every run, so a failure can be
             // repeated.
             std::mt19937 random(45);
             std::string b(4000, '\0');
             for (char& ch : b)
                 ch = static_cast<char>(random());
             return b;
         }()},
    };
    for (const Case& c : cases) {
        // The document starts as a 2 x 2 module while the damaged files come from a 4 x 3 one, so
        // a partly loaded file would show in the width or in the four cells checked below.
        ModuleDocument doc = SampleModule(2, 2, 0);
        QString error;
        EXPECT_EQ(ModuleDriverFile::Decode(c.bytes, doc, &error), ModuleDriverFile::kFormatError) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
        EXPECT_EQ(doc.info.width, 2) << c.what << ": the open document stays";
        EXPECT_EQ(doc.layout.cells.size(), 4u) << c.what;
    }
    {
        ModuleDocument doc;
        QString error;
        ModuleDriverFile::Decode(badLamp, doc, &error);
        EXPECT_TRUE(error.contains(QStringLiteral("lamp1.png"))) << error.toStdString();
    }
    // Every prefix of the file is refused.
    for (size_t cut = 0; cut < good.size(); cut += 97) {
        // The lengths tried are 0, 97, 194 and so on, all below the full size, so the complete
        // file is never among them. A new document each time keeps one attempt from affecting the
        // next.
        ModuleDocument doc;
        EXPECT_EQ(ModuleDriverFile::Decode(good.substr(0, cut), doc, nullptr), ModuleDriverFile::kFormatError) << cut;
    }
    // And the message of an open names the file.
    ScratchDir dir;
    const auto path = dir.path / "broken.MDR";
    // The damaged picture lies deep in the file, so the message has to name both the file, which
    // Open knows, and the picture found while decoding.
    ASSERT_TRUE(platform::WriteFileAtomically(path, badPicture));
    ModuleDocument doc;
    QString error;
    EXPECT_EQ(ModuleDriverFile::Open(path, doc, &error), ModuleDriverFile::kFormatError);
    EXPECT_TRUE(error.contains(QStringLiteral("broken.MDR"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("module_bkground.png"))) << error.toStdString();
}

}  // namespace

namespace {

// The fuzz seed laid out by hand is a module the designer reads, so the harness
// reaches its writer.
TEST(ModuleFile, TheHandLaidFuzzSeedIsAModule)
{
    std::string bytes;
    ASSERT_TRUE(platform::ReadWholeFile(LEDSUITE_SOURCE_DIR "/fuzz/corpus/mdr/designer-2x2.MDR", bytes));
    ModuleDocument doc;
    QString error;
    ASSERT_EQ(ModuleDriverFile::Decode(bytes, doc, &error), ModuleDriverFile::kOk) << error.toStdString();
    EXPECT_EQ(doc.info.Name(), L"SEED");
    // at() throws when the group is absent, which the test framework reports as a failure, where
    // plain indexing would read outside the vector.
    EXPECT_EQ(doc.layout.groups.at(0).rows.size(), 2u);
    EXPECT_EQ(doc.layout.lamps.at(0).name, L"lamp0.png");
}

}  // namespace
