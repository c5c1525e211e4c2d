// The whole-screen correction data parser: .vu1 files laid out here byte by byte,
// cut into the module files of the boxes of both ports; the numbering of boxes and
// modules; refused data files; the answers to a serial-number file that cannot be
// written.
#include "Vesperon/model/CorrectionDataParser.h"

#include "common/XmlDocument.h"
#include "common/correction/ScreenBoxListFile.h"
#include "platform/AtomicFile.h"
#include "support/FixtureHelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <random>

using namespace vesperon;
namespace fs = std::filesystem;

namespace {

// SampleBox and Cell use the same 6 x 4 pixels, so a box at (0, 0) covers the data exactly, and an
// offset moves part of it outside. Changing the size here means changing those two and the
// expected places as well.
constexpr int kWidth = 6;
constexpr int kHeight = 4;

// The codes the test data carries at pixel (x, y), one per plane. Plane 2 holds 640
// at the last pixel, more than a word can carry.
int CodeAt(int plane, int x, int y)
{
    // Plane 0 gives each pixel its own code, from 0 to 35, so a swapped row or column shows up.
    // Plane 1 brings in the sign with -1 to -6.
    switch (plane) {
    case 0: return x + 10 * y;
    case 1: return -(x + 1);
    default: return x == kWidth - 1 && y == kHeight - 1 ? 640 : 2 * y;
    }
}

// The 9-bit field of a code: magnitude limited to 128, sign above it.
uint32_t Field(int code) { return (code < 0 ? 256u : 0u) + static_cast<uint32_t>(std::min(std::abs(code), 128)); }

uint32_t WordAt(int x, int y)
{
    // The three fields sit at bits 0, 9 and 18. Pixel (5, 3) has the codes 35, -6 and 640: the
    // fields are 35, 256 + 6 = 262 and 128 (limited), which make the word 0x02020C23.
    return Field(CodeAt(0, x, y)) | Field(CodeAt(1, x, y)) << 9 | Field(CodeAt(2, x, y)) << 18;
}

void PutU32(std::string& out, uint32_t v)
{
    // Writes the low byte first by shifting, so the byte order of the host plays no part: 6
    // becomes 06 00 00 00.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutFloat(std::string& out, float f)
{
    uint32_t v;
    // Copies the bit pattern of the float rather than its value, without reading it through a
    // pointer of another type, which the language does not allow.
    std::memcpy(&v, &f, 4);
    PutU32(out, v);
}

// A .vu1 of width x height: four bytes not read, W, H, twelve bytes not read, a
// block of floats not read (values that would give the largest codes if they were),
// the three planes of coefficients (0.75 + d / 512 gives the code d rounded half up,
// so negative codes take d = code - 0.5), and nine bytes per pixel not read.
std::string Vu1(uint32_t width, uint32_t height)
{
    // The four bytes here, the two sizes and the twelve filler bytes make a header of 24 bytes.
    // With 12 + 12 + 9 bytes per pixel after it the file has 33 N + 24 bytes, 816 for 6 x 4
    // pixels. The parser is expected to refuse other lengths, so each part must keep its size even
    // where its content is not read.
    std::string out = "VU1\x01";
    PutU32(out, width);
    PutU32(out, height);
    out.append(12, '\x55');
    const size_t n = size_t{width} * height;
    for (size_t i = 0; i < 3 * n; ++i)
        PutFloat(out, 99.0f);
    for (int plane = 0; plane < 3; ++plane)
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x) {
                const int code = CodeAt(plane, static_cast<int>(x), static_cast<int>(y));
                // Code -3 is written as d = -3.5, a tie that rounds half up to -3 but would give
                // -4 if ties went away from zero. The sum with 0.75 is a multiple of 1/1024, which
                // a float holds exactly, so the tie survives the conversion.
                const double d = code < 0 ? code - 0.5 : code;
                PutFloat(out, static_cast<float>(0.75 + d / 512.0));
            }
    out.append(9 * n, '\xEE');
    return out;
}

uint16_t U16(const std::string& b, size_t at)
{
    // Each char goes through uint8_t first: where char is signed, a byte such as 0xFE would
    // otherwise be extended with ones and overwrite the high byte.
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}
uint32_t U32(const std::string& b, size_t at) { return U16(b, at) | uint32_t{U16(b, at + 2)} << 16; }
uint32_t BigEndian32(const std::string& b, size_t at)
{
    // The pixel words of a module file have their most significant byte first, unlike its header
    // fields, which U16 and U32 read: 0x02020605 is stored as 02 02 06 05.
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v = v << 8 | static_cast<uint8_t>(b[at + i]);
    return v;
}

// CRC-16/XMODEM, bit by bit.
uint16_t Crc16(const std::string& bytes)
{
    // Starts from 0, takes the top bit of each byte first and inverts nothing at the end; the
    // standard check text "123456789" gives 0x31C3.
    uint16_t crc = 0;
    for (const char c : bytes) {
        crc ^= static_cast<uint16_t>(static_cast<uint8_t>(c) << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<uint16_t>(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}

// Names the four numbered fields by their use: size, then position. x and y count from the corner
// of the box; the offset of the card is added by the parser.
design::ModuleDataRecord Module(int16_t width, int16_t height, int16_t x, int16_t y)
{
    design::ModuleDataRecord m;
    m.sParam1 = width;
    m.sParam2 = height;
    m.sParam3 = x;
    m.sParam4 = y;
    return m;
}

// A box of 6 x 4 pixels: hub 7 with two modules of 3 x 2 side by side, hub 9
// without modules, hub 4 with one module of 6 x 2 below them.
std::shared_ptr<const design::BoxDesignRecord> SampleBox()
{
    // The modules tile the 24 pixels of the box without gap or overlap. Each box uses up three
    // module numbers, which the expected serials below depend on. Hub 4 stands after hub 7 so that
    // rows in list order can be told from rows sorted by hub number.
    auto box = std::make_shared<design::BoxDesignRecord>();
    box->lParam9 = 6;
    box->lParam10 = 4;
    design::HUBRecord hub7;
    hub7.sParam1 = 7;
    hub7.lstModules = {Module(3, 2, 0, 0), Module(3, 2, 3, 0)};
    design::HUBRecord hub9;
    hub9.sParam1 = 9;
    design::HUBRecord hub4;
    hub4.sParam1 = 4;
    hub4.lstModules = {Module(6, 2, 0, 2)};
    box->lstHUBs = {hub7, hub9, hub4};
    return box;
}

// With usesDefault false the cell carries neither the default box nor one of its own, which is the
// card the parser has to skip.
ReceivingCardCell Cell(int32_t offsetX, int32_t offsetY, bool usesDefault = true)
{
    ReceivingCardCell cell;
    cell.usesDefaultBox = usesDefault ? 1 : 0;
    cell.width = 6;
    cell.height = 4;
    cell.offsetX = offsetX;
    cell.offsetY = offsetY;
    return cell;
}

// Keeps what the parser reports and plays the user's part when a box file fails. The records grow
// over several runs, so a test that runs the parser in a loop clears the ones it checks before
// each run.
class RecordingListener : public ICorrectionParseListener {
public:
    std::vector<Stage> stages;
    std::vector<std::string> started;
    std::vector<CorrectionBoxRow> rows;
    std::vector<fs::path> boxFailures;
    std::vector<fs::path> moduleFailures;
    std::deque<Answer> answers;                    // to box file failures, in turn
    std::function<void(const fs::path&)> onFailure;  // what the user mends before answering

    void StageReached(Stage stage) override { stages.push_back(stage); }
    void BoxStarted(uint16_t, const std::string& serial) override { started.push_back(serial); }
    void BoxWritten(const CorrectionBoxRow& row) override { rows.push_back(row); }
    Answer BoxFileFailed(const fs::path& file) override
    {
        boxFailures.push_back(file);
        // The mending has to happen before the answer is returned, because TryAgain makes the
        // parser write the same file again at once.
        if (onFailure)
            onFailure(file);
        // With no answer left the reply is Continue, so a failure that a test did not plan for
        // ends instead of being tried again forever, and front() is not called on an empty queue.
        if (answers.empty())
            return Answer::Continue;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // There is no answer to give here: a module file that fails ends the run.
    void ModuleFileFailed(const fs::path& file) override { moduleFailures.push_back(file); }
};

// The hubs are a list of pairs rather than a map, so the order of the rows in the file and any
// repeated hub stay visible to the comparison.
struct ModuleRows {
    std::wstring name;
    std::vector<std::pair<std::wstring, std::vector<std::wstring>>> hubs;  // hub_id, serials
};

// The .MSN as the controller manager sees it: root name and each row with its serials.
ModuleRows ReadBoxFile(const fs::path& file)
{
    ModuleRows read;
    CXmlDocument document;
    // A file that does not load or has another root gives an empty name and no hubs, which the
    // comparisons in the tests then report.
    if (!document.Load(file.wstring()) || !document.FindNextElement(L"BoxSerialNumberInfo"))
        return read;
    read.name = document.GetAttribute(L"Name");
    EXPECT_EQ(document.GetAttribute(L"Version"), L"1.0");
    document.EnterElement();
    while (document.FindNextElement(L"ModuleRowInfo")) {
        // The reference holds only until the next emplace_back, which may move the elements; it is
        // used within this turn of the loop alone.
        auto& hub = read.hubs.emplace_back(document.GetAttribute(L"hub_id"), std::vector<std::wstring>{});
        document.EnterElement();
        while (document.FindNextElement(L"ModuleSerialNumber"))
            hub.second.push_back(document.GetElementText());
        // Steps back up to the row, so that the next search looks for its siblings and not among
        // the serials inside it.
        document.LeaveElement();
    }
    return read;
}

std::vector<std::wstring> ReadList(const fs::path& file)
{
    std::vector<std::wstring> numbers;
    correction::ScreenBoxListFile::Read(file, numbers);
    return numbers;
}

class CorrectionDataParserTest : public ::testing::Test {
protected:
    // The order of the members matters: out is built from folder, and parser is given listener, so
    // each must be declared after the one it needs.
    fs::path folder = fixture::MakeTemporaryFolder("vesperon-correction");
    fs::path out = folder / "out";
    RecordingListener listener;
    CorrectionDataParser parser{listener};

    void SetUp() override
    {
        fs::create_directories(out);
        // A fixed clock makes the time stamp in the module files predictable. The six values
        // differ from each other, so exchanged fields are noticed; ExpectModuleFile holds the same
        // six and has to change with them.
        parser.SetClock([] { return verifydata::WriteTime{2026, 12, 31, 23, 58, 7}; });
    }
    void TearDown() override
    {
        std::error_code error;
        // Deleting entries needs write and search rights on the folder holding them, so the owner
        // gets these back first. An error at this step is ignored.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(folder);
    }
    // Overwrites the same data file on each call, so a job must be run before the next one is
    // made. The data file lies beside the output folder, not in it, which keeps it out of
    // FilesWritten. Tests change single fields of the returned job afterwards.
    CorrectionParseJob Job(const std::string& data, std::vector<ReceivingCardCell> p0,
                           std::vector<ReceivingCardCell> p1, const std::wstring& base = L"100000000000")
    {
        EXPECT_TRUE(platform::WriteFileAtomically(folder / "screen.vu1", data));
        CorrectionParseJob job;
        job.dataFile = folder / "screen.vu1";
        job.baseNumber = base;
        job.folder = out;
        job.defaultBox = SampleBox();
        job.boxesP0 = std::move(p0);
        job.boxesP1 = std::move(p1);
        return job;
    }
    std::vector<std::string> FilesWritten() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(out))
            names.push_back(entry.path().filename().string());
        // The order of a directory listing is unspecified. Sorted by characters, the module files
        // come before the box files, since "100000000000" is less than "100000000001" in the first
        // twelve, and the lists starting with P come last.
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string Bytes(const std::string& name) const
    {
        std::string bytes;
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and so only fit
        // functions returning void.
        EXPECT_TRUE(platform::ReadWholeFile(out / name, bytes)) << name;
        return bytes;
    }
};

// Checks one module file against the data: header fields, checksum, the pixels of
// the rectangle at (x0, y0) (zero outside the data), block count and CRCs.
void ExpectModuleFile(const std::string& bytes, const std::string& serial, int w, int h, int x0, int y0)
{
    const size_t size = size_t(w) * h * 8;
    // A module of 3 x 2 has 48 data bytes and a file of 58 + 48 + 20 = 126 bytes. The length is
    // asserted first because the reads below use fixed positions; a failure leaves this function
    // only, and the calling test goes on.
    ASSERT_EQ(bytes.size(), 58 + size + 2 + 2 + 16) << serial;  // one block
    EXPECT_EQ(bytes.substr(0, 4), ".MVD");
    // The length is given because the text contains zero bytes, at which a plain C string would
    // end.
    EXPECT_EQ(bytes.substr(4, 4), std::string("\x01\x00\x00\x01", 4));
    EXPECT_EQ(bytes.substr(8, 6), "000000");
    EXPECT_EQ(bytes.substr(14, 16), serial);
    EXPECT_EQ(U16(bytes, 30), w);
    EXPECT_EQ(U16(bytes, 32), h);
    EXPECT_EQ(U32(bytes, 34), 58u);
    EXPECT_EQ(U32(bytes, 38), size);
    const uint16_t stamp[6] = {2026, 12, 31, 23, 58, 7};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(U16(bytes, 42 + 2 * i), stamp[i]);
    uint32_t sum = 0;
    // The sum covers the 54 bytes before it, each taken as unsigned, and not its own four bytes.
    for (size_t i = 0; i < 54; ++i)
        sum += static_cast<uint8_t>(bytes[i]);
    EXPECT_EQ(U32(bytes, 54), sum);
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            // Pixels run row by row with eight bytes each: the word, then four zero bytes. For a
            // width of 3, column 1 of row 1 starts at 58 + 4 * 8 = 90.
            const size_t at = 58 + (size_t(r) * w + c) * 8;
            const int x = x0 + c;
            const int y = y0 + r;
            // The module at (5, 2) with width 3 has only its column 0 inside the data; its columns
            // 1 and 2 would be x = 6 and 7 and must hold zero words.
            const bool inside = x >= 0 && y >= 0 && x < kWidth && y < kHeight;
            EXPECT_EQ(BigEndian32(bytes, at), inside ? WordAt(x, y) : 0u) << serial << " pixel " << x << "," << y;
            EXPECT_EQ(U32(bytes, at + 4), 0u);
        }
    EXPECT_EQ(U16(bytes, 58 + size), 1);
    // The CRC covers the pixel bytes alone, so it does not depend on the serial or the time stamp
    // in the header.
    EXPECT_EQ(U16(bytes, 60 + size), Crc16(bytes.substr(58, size)));
    EXPECT_EQ(bytes.substr(62 + size), std::string(16, '\0'));
}

}  // namespace

TEST_F(CorrectionDataParserTest, BothPortsAreCutIntoModuleFilesWithEveryValueInPlace)
{
    // Anchors of the word layout, worked by hand: codes 5, -3, 128 and 0, -127, 0.
    EXPECT_EQ(Field(5) | Field(-3) << 9 | Field(128) << 18, 0x02020605u);
    // Field(-127) is 256 + 127 = 383, or 0x17F, which moved up by nine bits is 0x2FE00.
    EXPECT_EQ(Field(0) | Field(-127) << 9 | Field(0) << 18, 0x0002FE00u);

    // P0: a box at the origin, then a card whose own box is missing (skipped); P1: a
    // box at (2, 2) whose modules reach past the right and bottom edges.
    const CorrectionParseJob job = Job(Vu1(kWidth, kHeight), {Cell(0, 0), Cell(0, 0, false)}, {Cell(2, 2)});
    ASSERT_EQ(parser.Run(job), CorrectionDataParser::Outcome::Completed);
    EXPECT_EQ(parser.DataWidth(), 6u);
    EXPECT_EQ(parser.DataHeight(), 4u);
    using Stage = ICorrectionParseListener::Stage;
    EXPECT_EQ(listener.stages, (std::vector<Stage>{Stage::Started, Stage::PortP0, Stage::PortP1, Stage::Completed}));

    // A module file is named by the base number and a four-digit count, a box file by the base
    // number plus the count of boxes, and a list by its port and the unchanged base number.
    EXPECT_EQ(FilesWritten(), (std::vector<std::string>{
                                  "1000000000000001.MVD", "1000000000000002.MVD", "1000000000000003.MVD",
                                  "1000000000000004.MVD", "1000000000000005.MVD", "1000000000000006.MVD",
                                  "100000000001.MSN", "100000000002.MSN", "P0100000000000.SNL", "P1100000000000.SNL"}));
    EXPECT_EQ(ReadList(out / "P0100000000000.SNL"), std::vector<std::wstring>{L"100000000001"});
    // The skipped card of P0 uses up no serial number: the box of P1 gets 2, not 3.
    EXPECT_EQ(ReadList(out / "P1100000000000.SNL"), std::vector<std::wstring>{L"100000000002"});

    const ModuleRows p0 = ReadBoxFile(out / "100000000001.MSN");
    EXPECT_EQ(p0.name, L"100000000001");
    ASSERT_EQ(p0.hubs.size(), 2u) << "hub 9 has no modules and no row";
    EXPECT_EQ(p0.hubs[0].first, L"7");
    EXPECT_EQ(p0.hubs[0].second, (std::vector<std::wstring>{L"1000000000000001", L"1000000000000002"}));
    EXPECT_EQ(p0.hubs[1].first, L"4");
    EXPECT_EQ(p0.hubs[1].second, std::vector<std::wstring>{L"1000000000000003"});
    EXPECT_EQ(ReadBoxFile(out / "100000000002.MSN").hubs[1].second, std::vector<std::wstring>{L"1000000000000006"});

    ExpectModuleFile(Bytes("1000000000000001.MVD"), "1000000000000001", 3, 2, 0, 0);
    ExpectModuleFile(Bytes("1000000000000002.MVD"), "1000000000000002", 3, 2, 3, 0);
    ExpectModuleFile(Bytes("1000000000000003.MVD"), "1000000000000003", 6, 2, 0, 2);
    // Module places are the offset (2, 2) plus the place in the box, so the second module at (3,
    // 0) lands on (5, 2). The third, at (0, 2), lands on (2, 4), just below the last data row, and
    // its file holds nothing but zero words.
    ExpectModuleFile(Bytes("1000000000000004.MVD"), "1000000000000004", 3, 2, 2, 2);
    ExpectModuleFile(Bytes("1000000000000005.MVD"), "1000000000000005", 3, 2, 5, 2);
    ExpectModuleFile(Bytes("1000000000000006.MVD"), "1000000000000006", 6, 2, 2, 4);

    // The rows of the two lists; the skipped card leaves its row empty.
    ASSERT_EQ(listener.rows.size(), 2u);
    EXPECT_EQ(listener.rows[0].port, kPortP0);
    EXPECT_EQ(listener.rows[0].row, 1);
    EXPECT_EQ(listener.rows[0].serial, "100000000001");
    EXPECT_EQ(listener.rows[0].moduleCount, 3);
    EXPECT_EQ(listener.rows[0].firstModuleSerial, "1000000000000001");
    EXPECT_EQ(listener.rows[0].lastModuleSerial, "1000000000000003");
    EXPECT_EQ(listener.rows[1].port, kPortP1);
    // Rows start again at 1 for the second port, while box and module serials run on.
    EXPECT_EQ(listener.rows[1].row, 1);
    EXPECT_EQ(listener.rows[1].firstModuleSerial, "1000000000000004");
    EXPECT_EQ(listener.rows[1].lastModuleSerial, "1000000000000006");
}

TEST_F(CorrectionDataParserTest, SerialNumbersCountFromTheBaseNumber)
{
    struct Case {
        const char* name;
        std::wstring base;
        int p0Boxes;
        int p1Boxes;
        std::vector<std::string> boxes;       // in the order written
        std::string firstModule, lastModule;  // of the whole run
    };
    // Three boxes of three modules end at module 9 in the first case. In the second, the number
    // 12345678901 must be padded back to twelve digits after counting, or the serials would be a
    // digit short.
    const Case cases[] = {
        {"P1 goes on after P0", L"100000000000", 2, 1, {"100000000001", "100000000002", "100000000003"},
         "1000000000000001", "1000000000000009"},
        {"a leading 0 is kept", L"012345678901", 1, 1, {"012345678902", "012345678903"}, "0123456789010001",
         "0123456789010006"},
        {"P1 alone starts at the base", L"555555555555", 0, 2, {"555555555556", "555555555557"},
         "5555555555550001", "5555555555550006"},
        {"no boxes at all", L"100000000000", 0, 0, {}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases share a base number, so files left from one case would satisfy the checks of the
        // next.
        fs::remove_all(out);
        fs::create_directories(out);
        listener.rows.clear();
        listener.started.clear();
        CorrectionParseJob job = Job(Vu1(kWidth, kHeight), std::vector<ReceivingCardCell>(c.p0Boxes, Cell(0, 0)),
                                     std::vector<ReceivingCardCell>(c.p1Boxes, Cell(0, 0)), c.base);
        ASSERT_EQ(parser.Run(job), CorrectionDataParser::Outcome::Completed);
        EXPECT_EQ(listener.started, c.boxes);
        // Leaves before front() and back() below, which must not be called on an empty list.
        if (c.boxes.empty()) {
            EXPECT_TRUE(FilesWritten().empty()) << "an empty port writes no list";
            continue;
        }
        EXPECT_EQ(listener.rows.front().firstModuleSerial, c.firstModule);
        EXPECT_EQ(listener.rows.back().lastModuleSerial, c.lastModule);
        EXPECT_TRUE(fs::exists(out / (c.lastModule + ".MVD")));
        EXPECT_EQ(fs::exists(out / (L"P0" + c.base + L".SNL")), c.p0Boxes > 0);
        EXPECT_EQ(fs::exists(out / (L"P1" + c.base + L".SNL")), c.p1Boxes > 0);
    }
}

TEST_F(CorrectionDataParserTest, BoxWithoutModulesIsListedWithAnEmptyRange)
{
    auto empty = std::make_shared<design::BoxDesignRecord>();
    design::HUBRecord hub;
    hub.sParam1 = 3;
    empty->lstHUBs = {hub};
    CorrectionParseJob job = Job(Vu1(kWidth, kHeight), {Cell(0, 0)}, {});
    job.defaultBox = empty;
    ASSERT_EQ(parser.Run(job), CorrectionDataParser::Outcome::Completed);
    EXPECT_TRUE(ReadBoxFile(out / "100000000001.MSN").hubs.empty());
    ASSERT_EQ(listener.rows.size(), 1u);
    EXPECT_EQ(listener.rows[0].moduleCount, 0);
    EXPECT_EQ(listener.rows[0].firstModuleSerial, "1000000000000001");
    // The last serial is the first plus the module count minus 1. With no modules that is 1 + 0 -
    // 1 = 0, so the range ends before it begins.
    EXPECT_EQ(listener.rows[0].lastModuleSerial, "1000000000000000");
}

TEST_F(CorrectionDataParserTest, RefusedDataFilesAndBaseNumbersWriteNothing)
{
    const std::string good = Vu1(kWidth, kHeight);
    std::string wraps = good.substr(0, 24);  // 65536 x 65536 pixels: 33 N + 24 wraps in 32 bits to 24
    // Bytes 4 to 7 are the width and 8 to 11 the height, low byte first. A 1 in the third byte of
    // each means 65536; the 6 and the 4 of the good file are cleared from the lowest bytes.
    wraps[4] = wraps[8] = 0;
    wraps[6] = wraps[10] = 1;
    wraps[5] = wraps[7] = wraps[9] = wraps[11] = 0;
    struct Case {
        const char* name;
        std::string data;
        std::wstring base;
    };
    const Case cases[] = {
        {"one byte more", good + "x", L"100000000000"},
        {"one byte less", good.substr(0, good.size() - 1), L"100000000000"},
        {"shorter than the header", good.substr(0, 23), L"100000000000"},
        {"sizes whose length wraps", wraps, L"100000000000"},
        {"base number of 11 characters", good, L"10000000000"},
        {"base number of 13 characters", good, L"1000000000000"},
        {"base number with a folder in it", good, L"../000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so that the last stage checked below belongs to this case and not to the one
        // before.
        listener.stages.clear();
        ASSERT_EQ(parser.Run(Job(c.data, {Cell(0, 0)}, {Cell(0, 0)}, c.base)), CorrectionDataParser::Outcome::Failed);
        EXPECT_EQ(listener.stages.back(), ICorrectionParseListener::Stage::Failed);
        EXPECT_TRUE(FilesWritten().empty());
        // No box was even announced, so the refusal comes before the work on the first box.
        EXPECT_TRUE(listener.started.empty());
    }
    // Random bytes of random lengths: none has the length its sizes ask for.
    std::mt19937 random(52);
    // The seed is fixed, so a failing turn can be repeated. Lengths from 0 to 2000 include files
    // too short for the header.
    for (int i = 0; i < 20; ++i) {
        std::string noise(std::uniform_int_distribution<size_t>(0, 2000)(random), '\0');
        for (char& c : noise)
            c = static_cast<char>(random());
        EXPECT_EQ(parser.Run(Job(noise, {Cell(0, 0)}, {})), CorrectionDataParser::Outcome::Failed) << i;
    }
    EXPECT_TRUE(FilesWritten().empty());
    // Job writes a valid data file; pointing the job at another name then makes the absent file
    // the only reason to fail.
    CorrectionParseJob missing = Job(good, {Cell(0, 0)}, {});
    missing.dataFile = folder / "none.vu1";
    EXPECT_EQ(parser.Run(missing), CorrectionDataParser::Outcome::Failed);
    EXPECT_TRUE(FilesWritten().empty());
}

TEST_F(CorrectionDataParserTest, EmptyDataIsAcceptedAndGivesZeroWords)
{
    // Width 0: a file of the bare 24 bytes.
    ASSERT_EQ(parser.Run(Job(Vu1(0, 5), {Cell(0, 0)}, {})), CorrectionDataParser::Outcome::Completed);
    EXPECT_EQ(parser.DataWidth(), 0u);
    const std::string bytes = Bytes("1000000000000003.MVD");
    // The files follow the box design, not the data: the third module has 6 x 2 = 12 pixels and so
    // 96 bytes, although every pixel lies outside the empty data.
    ASSERT_EQ(bytes.size(), 58u + 96 + 4 + 16);
    EXPECT_EQ(bytes.substr(58, 96), std::string(96, '\0'));
}

TEST_F(CorrectionDataParserTest, LettersInTheBaseNumberFailAtTheFirstModule)
{
    // "12345" counts on as 12346: a module serial of 5 digits cannot name a module file.
    ASSERT_EQ(parser.Run(Job(Vu1(kWidth, kHeight), {Cell(0, 0)}, {}, L"12345abcdefg")),
              CorrectionDataParser::Outcome::Failed);
    // The base number has twelve characters and passes the check on its length, so the failure is
    // reported for a module and not as a refused job.
    ASSERT_EQ(listener.moduleFailures.size(), 1u);
    EXPECT_EQ(listener.moduleFailures[0].filename(), "12346.MVD");
    // The box file is missing as well, because the modules of a box are written before the file
    // that lists them.
    EXPECT_TRUE(FilesWritten().empty());
    EXPECT_EQ(listener.stages.back(), ICorrectionParseListener::Stage::Failed);
}

TEST_F(CorrectionDataParserTest, BoxFileThatCannotBeWrittenIsAskedAbout)
{
    using Answer = ICorrectionParseListener::Answer;
    // A folder in the way of the first box's file.
    const fs::path blocked = out / "100000000001.MSN";
    struct Case {
        const char* name;
        std::vector<Answer> answers;
        bool mended;  // the user removes the folder before trying again
        CorrectionDataParser::Outcome outcome;
        // Each failed attempt asks once, so trying again without mending asks a second time.
        size_t asked;
    };
    const Case cases[] = {
        {"try again after mending", {Answer::TryAgain}, true, CorrectionDataParser::Outcome::Completed, 1},
        {"try again, then continue", {Answer::TryAgain, Answer::Continue}, false,
         CorrectionDataParser::Outcome::Failed, 2},
        {"cancel", {Answer::Cancel}, false, CorrectionDataParser::Outcome::Failed, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(out);
        // This also creates the output folder again, as the parent of the blocking one.
        fs::create_directories(blocked);
        listener.boxFailures.clear();
        listener.answers.assign(c.answers.begin(), c.answers.end());
        // Set anew in each turn, since the function refers to the case of that turn.
        listener.onFailure = [&](const fs::path&) {
            if (c.mended)
                fs::remove(blocked);
        };
        EXPECT_EQ(parser.Run(Job(Vu1(kWidth, kHeight), {Cell(0, 0)}, {Cell(0, 0)})), c.outcome);
        EXPECT_EQ(listener.boxFailures.size(), c.asked);
        if (c.outcome == CorrectionDataParser::Outcome::Completed) {
            EXPECT_EQ(ReadBoxFile(blocked).name, L"100000000001");
            EXPECT_EQ(ReadList(out / "P1100000000000.SNL"), std::vector<std::wstring>{L"100000000002"});
        } else {
            // Continue and Cancel both end as Failed here, and neither lets the list of P0 be
            // written, so no list names a box whose file is absent.
            EXPECT_TRUE(fs::is_directory(blocked)) << "only a file is removed";
            EXPECT_TRUE(fs::exists(out / "1000000000000001.MVD")) << "files written so far stay";
            EXPECT_FALSE(fs::exists(out / "P0100000000000.SNL"));
        }
    }
}

TEST_F(CorrectionDataParserTest, ReadOnlyFilesAreReplacedAndStayReadOnly)
{
    // The old content is not a valid box file, so the two hub rows read back below can only come
    // from a replaced file.
    ASSERT_TRUE(platform::WriteFileAtomically(out / "100000000001.MSN", "old"));
    ASSERT_TRUE(platform::WriteFileAtomically(out / "P0100000000000.SNL", "old"));
    for (const char* name : {"100000000001.MSN", "P0100000000000.SNL"})
        fs::permissions(out / name, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    ASSERT_EQ(parser.Run(Job(Vu1(kWidth, kHeight), {Cell(0, 0)}, {})), CorrectionDataParser::Outcome::Completed);
    EXPECT_EQ(ReadBoxFile(out / "100000000001.MSN").hubs.size(), 2u);
    EXPECT_EQ(ReadList(out / "P0100000000000.SNL"), std::vector<std::wstring>{L"100000000001"});
    // Replacing a file can easily give it fresh permissions; the missing write bit shows that the
    // old setting was carried over to the new content.
    for (const char* name : {"100000000001.MSN", "P0100000000000.SNL"})
        EXPECT_EQ(fs::status(out / name).permissions() & fs::perms::owner_write, fs::perms::none) << name;
}
