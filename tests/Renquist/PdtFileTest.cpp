// The physical-screen driver file as the designer writes it: against bytes laid out
// by hand, against the independent layout of the test file builder, read back by
// the controller side's reader (Morvessa) and by the designer's own loader.

#include "Morvessa/CParsePhysicsScreenData.h"
#include "RecordsEqual.h"
#include "Renquist/file/PhysicsScreenFileLoader.h"
#include "Renquist/file/PhysicsScreenFileWriter.h"
#include "Renquist/import/RecordsetCopy.h"
#include "RenquistFixtures.h"
#include "platform/CodePage.h"
#include "support/DesignFiles/ByteWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <regex>

using namespace renquist;
using namespace renquist_test;

namespace {

// The array starts zeroed and the copy leaves out the terminator, so "{T}" gives 3 bytes of text
// and 61 zero bytes. The text must be no longer than 64 bytes, because the copy length comes from
// the text and not from the array.
std::array<uint8_t, 64> FixedTrailer(const char* text)
{
    std::array<uint8_t, 64> trailer{};
    std::memcpy(trailer.data(), text, std::strlen(text));
    return trailer;
}

// Deleter for std::unique_ptr: the reader's objects are given up through Release() and not through
// delete. A unique_ptr holding null never calls it, so a getter that returned null needs no extra
// care here.
struct Releaser {
    void operator()(IBaseInterface* object) const { object->Release(); }
};

}  // namespace

TEST(PdtFileTest, MinimalFileLaidOutByHand)
{
    PhysicsScreenDocument doc;
    doc.header.name = L"工程大屏";
    doc.header.controller.strName = L"M";
    doc.header.controller.sParam1 = 1280;
    doc.header.controller.sParam2 = 2048;
    doc.header.controller.lParam3 = 1310720;
    doc.header.controller.sParam4 = 24;
    doc.header.controller.lstSockets = {{L"GN", 0x40000000}};
    // Makes one line board for each socket in the list, so it has to follow the assignment of
    // lstSockets; the single socket above gives the single board expected below.
    doc.RebuildLineBoards();

    // The trailer is passed in rather than generated, which is what makes a comparison of the
    // whole file possible.
    const std::string bytes = PhysicsScreenFileWriter::Bytes(doc, FileVersion{1, 2, 3}, FixedTrailer("{T}"));

    std::string expected;
    // Takes int values because bytes such as 0xB9 do not fit a signed char and would be rejected
    // as narrowing in a braced list of char.
    const auto raw = [&expected](std::initializer_list<int> values) {
        for (int v : values)
            expected.push_back(static_cast<char>(v));
    };
    // Four magic bytes, then the version 1, 2, 3 as three 32-bit numbers, low byte first.
    raw({0x2E, 0x50, 0x44, 0x54, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0});
    expected += "0736F6D8-DD16-44ec-A581-D9D25BD20294";
    // The 16-bit length counts encoded bytes, not characters: four characters at two bytes each
    // give 8.
    raw({8, 0, 0xB9, 0xA4, 0xB3, 0xCC, 0xB4, 0xF3, 0xC6, 0xC1});  // the name in GBK
    // Numbers are stored low byte first: 1280 is 0x0500 and becomes 00 05, 2048 is 0x0800 and
    // becomes 00 08, and 1310720 is 0x00140000 and becomes 00 00 14 00. The closing 1, 0 is the
    // socket count.
    raw({1, 0, 'M', 0x00, 0x05, 0x00, 0x08, 0x00, 0x00, 0x14, 0x00, 24, 0, 1, 0});
    raw({2, 0, 'G', 'N', 0, 0, 0, 0x40});  // socket: type, then baud rate
    expected += "F4144338-2477-4639-BCE5-C537F8BA2747";
    raw({1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});  // next ids, extent
    raw({0, 0});  // no box designs
    raw({1, 0});                                           // one line board:
    raw({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});    // socket 0, no screen, auxiliary, origin 0, 0
    raw({0, 0, 0, 0, 0, 0});                               // no screens, valid pixels, entry points
    raw({0, 0});  // no lines
    // The zero bytes are added by count, since a string literal converted to std::string would end
    // at its first zero.
    expected += std::string("{T}") + std::string(61, '\0');
    EXPECT_EQ(bytes, expected);
    // Adds up the sections in file order, 228 bytes in all. If the comparison above fails, this
    // tells a wrong length from wrong content.
    ASSERT_EQ(bytes.size(), 4u + 12 + 36 + 10 + 15 + 8 + 36 + 16 + 2 + 17 + 6 + 2 + 64);
}

TEST(PdtFileTest, WriterLaysOutEveryRecordAsTheFileTableSays)
{
    // A document of every record kind: box designs with hubs, modules, layouts,
    // pictures and point-verify items; large screens with boxes, module positions
    // and inner lines; line boards, valid pixels, entry points and lines.
    PhysicsScreenDocument doc = SampleDocument();
    // The document was itself loaded from these builder bytes, so loader and writer together must
    // reproduce them exactly. The version and trailer text handed to the writer have to equal
    // those in the builder's sample.
    const designfiles::BuiltFile expected = designfiles::BuildPdt(ConsistentSamplePdt());
    const std::string bytes = PhysicsScreenFileWriter::Bytes(doc, FileVersion{1, 4, 2},
                                                             FixedTrailer("{6F9619FF-8B86-D011-B42D-00C04FC964FF}"));
    ASSERT_EQ(bytes.size(), expected.bytes.size());
    // One wrong byte makes every mark behind it fail as well, so the failing mark with the
    // smallest offset shows where the layouts part.
    for (const auto& [mark, offset] : expected.marks)
        EXPECT_EQ(bytes.substr(0, offset), expected.bytes.substr(0, offset)) << "differs before " << mark;
    EXPECT_EQ(bytes, expected.bytes);
}

TEST(PdtFileTest, ControllerManagersReaderReadsBackEveryField)
{
    TempFolder folder;
    PhysicsScreenDocument doc = SampleDocument();
    // Mixes two-byte and single-byte characters, so the name must survive the conversion to the
    // file's code page and back.
    doc.header.name = L"大屏 one";
    const auto path = folder / "screen.PDT";
    // Unlike Bytes(), Save() is given no trailer and supplies its own, so further down only the
    // trailer's form can be checked.
    ASSERT_EQ(PhysicsScreenFileWriter::Save(doc, path, FileVersion{3, 7, 9}), PhysicsScreenFileWriter::Result::Done);

    std::unique_ptr<morvessa::CParsePhysicsScreenData, Releaser> reader(
        new morvessa::CParsePhysicsScreenData([](const std::string&) {}));
    ASSERT_EQ(reader->Load(path.wstring().c_str()), 0);
    EXPECT_EQ(reader->GetMajorVersion(), 3);
    EXPECT_EQ(reader->GetMinorVersion(), 7);
    EXPECT_EQ(reader->GetBuildVersion(), 9);
    EXPECT_STREQ(reader->GetName(), L"大屏 one");
    EXPECT_EQ(reader->GetParam1(), doc.totalWidth);
    EXPECT_EQ(reader->GetParam2(), doc.totalHeight);
    EXPECT_TRUE(std::regex_match(reader->GetTrailer(), std::regex(R"(\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\})")))
        << reader->GetTrailer();
    // The reader hands out the controller model value by value; gathering the values in a record
    // lets the shared operator== compare them. That operator leaves usSocketCount out and compares
    // the sockets themselves.
    design::MCBRecord model;
    model.strName = reader->GetMCBName();
    model.sParam1 = reader->GetMCBParam1();
    model.sParam2 = reader->GetMCBParam2();
    model.lParam3 = reader->GetMCBParam3();
    model.sParam4 = reader->GetMCBParam4();
    model.usSocketCount = reader->GetMCBSocketCount();
    model.lstSockets = RecordsetCopy::Sockets(reader->GetMCBSocketData());
    EXPECT_TRUE(model == doc.header.controller);
    // The reader's recordsets serve neither the layout groups' two 32-bit values nor
    // the LEDs' second flag: those are compared as 0.
    auto served = doc.boxDesigns;
    for (auto& design : served)
        for (auto& layout : design.lstModuleLayouts)
            for (auto& group : layout.lstLayouts) {
                group.lParam1 = group.lParam2 = 0;
                // A run is a view into a shared list, and the copied design may still share that
                // list with doc. The LEDs are therefore copied to a new list before the flag is
                // cleared, and the group gets a run over all of it.
                auto leds = std::make_shared<design::LEDList>(group.lstLEDs.Span().begin(), group.lstLEDs.Span().end());
                for (auto& led : *leds)
                    led.byParam13 = 0;
                group.lstLEDs = design::LEDRun(leds, 0, leds->size());
            }
    EXPECT_TRUE(RecordsetCopy::BoxDesigns(reader->GetBoxDesignDataList()) == served);

    std::unique_ptr<ILineboradDataInterface, Releaser> boards(reader->GetLineboardData());
    ASSERT_TRUE(boards);
    size_t index = 0;
    // The recordset is a cursor: MoveFirst() returns false when there are no rows, and index
    // advances together with MoveNext().
    for (bool more = boards->MoveFirst(); more; more = boards->MoveNext(), ++index) {
        SCOPED_TRACE(index);
        // Stops before lineBoards is indexed past its end if the reader serves too many boards;
        // the count after the loop catches too few.
        ASSERT_LT(index, doc.lineBoards.size());
        const LineBoard& board = doc.lineBoards[index];
        EXPECT_EQ(boards->GetParam1(), board.kind);
        EXPECT_EQ(boards->GetParam2(), board.socketIndex);
        EXPECT_EQ(boards->GetParam3(), board.screenId);
        EXPECT_EQ(boards->GetParam4(), board.originX);
        EXPECT_EQ(boards->GetParam5(), board.originY);
        // Has to be fatal, because the loop below reads as many words as the document has entry
        // points.
        ASSERT_EQ(boards->GetWordCount(), board.entryPoints.size());
        // The caller owns the returned array, which is freed with delete[].
        std::unique_ptr<uint16_t[]> words(boards->GetWords());
        for (size_t i = 0; i < board.entryPoints.size(); ++i)
            EXPECT_EQ(words[i], board.entryPoints[i]);
        std::vector<design::ValidPixelRecord> areas;
        // A null list is treated like an empty one: areas stays empty and matches a board without
        // valid pixels.
        std::unique_ptr<IPhysicsScreenValidPixelInterface, Releaser> pixels(boards->GetValidPixelList());
        for (bool p = pixels && pixels->MoveFirst(); p; p = pixels->MoveNext())
            areas.push_back({pixels->GetParam1(), pixels->GetParam2(), pixels->GetParam3(), pixels->GetParam4()});
        EXPECT_TRUE(areas == board.validPixels);
        std::unique_ptr<ILogicScreenDataInterface, Releaser> screens(boards->GetLogicScreenList());
        size_t n = 0;
        for (bool s = screens && screens->MoveFirst(); s; s = screens->MoveNext(), ++n) {
            ASSERT_LT(n, board.screens.size());
            // A board holds screen ids and not positions, so each one is looked up. The result is
            // dereferenced at once, which requires every id on a board to exist in the document.
            const auto& expected = *doc.FindScreen(board.screens[n]);
            EXPECT_EQ(screens->GetX(), expected.lX);
            EXPECT_EQ(screens->GetY(), expected.lY);
            EXPECT_EQ(screens->GetParam9(), ScreenId(expected));
            EXPECT_EQ(screens->GetParam10(), expected.sParam10);
            EXPECT_EQ(screens->GetParam13(), expected.lParam13);
            EXPECT_EQ(screens->GetParam21(), expected.sParam21);
            EXPECT_EQ(screens->GetParam25(), expected.lParam25);
            EXPECT_STREQ(screens->GetName(), expected.strName.c_str());
            EXPECT_EQ(std::memcmp(screens->GetBlock(), expected.byBlock.data(), 64), 0);
            EXPECT_TRUE(RecordsetCopy::Boxes(screens->GetBoxDataList()) == expected.lstBoxes);
            EXPECT_TRUE(RecordsetCopy::Lines(screens->GetLineList()) == expected.lstLines);
        }
        // The check inside the loop only catches surplus screens; this one catches missing ones.
        EXPECT_EQ(n, board.screens.size());
    }
    EXPECT_EQ(index, doc.lineBoards.size());
}

TEST(PdtFileTest, DesignerReadsItsFileBackWithEachScreenOnce)
{
    PhysicsScreenDocument doc = SampleDocument();
    // The file stores screens under their boards, so this chain makes the writer put screen 1 down
    // twice: three stored screens for two in the document.
    doc.lineBoards[1].screens = {2, 1};  // screen 1 on both boards
    const std::string bytes = PhysicsScreenFileWriter::Bytes(doc, FileVersion{}, PhysicsScreenFileWriter::NewTrailer());
    PhysicsScreenDocument back;
    ASSERT_EQ(PhysicsScreenFileLoader::LoadBytes(bytes, back), PhysicsScreenFileLoader::Result::Done);
    EXPECT_EQ(back.header.name, doc.header.name);
    EXPECT_TRUE(back.header.controller == doc.header.controller);
    EXPECT_EQ(back.nextLineId, doc.nextLineId);
    EXPECT_EQ(back.nextLogicScreenId, doc.nextLogicScreenId);
    EXPECT_TRUE(back.boxDesigns == doc.boxDesigns);
    EXPECT_TRUE(back.lines == doc.lines);
    ASSERT_EQ(back.screens.size(), 2u) << "a screen stored under two boards is loaded once";
    EXPECT_TRUE(back.screens == doc.screens);
    ASSERT_EQ(back.lineBoards.size(), 2u);
    EXPECT_EQ(back.lineBoards[0].screenId, 4);
    EXPECT_EQ(back.lineBoards[0].kind, 1);
    EXPECT_EQ(back.lineBoards[1].socketIndex, 1);
}

TEST(PdtFileTest, DamagedFilesLeaveTheDocumentAsItWas)
{
    PhysicsScreenDocument doc = SampleDocument();
    const designfiles::BuiltFile file = designfiles::BuildPdt(ConsistentSamplePdt());
    // The builder's marks give the offsets, so the damage still hits the intended place if the
    // sample's sections change in size.
    const size_t header = file.At("header.marker");
    const size_t body = file.At("body.marker");
    struct Case {
        std::string what;
        std::string bytes;
    };
    std::vector<Case> cases;
    // The marker is 36 characters long and contains no '#', so each round really changes one byte
    // and shows that this byte is compared.
    for (size_t i = 0; i < 36; ++i) {
        cases.push_back({"header marker byte " + std::to_string(i), file.WithByte(header + i, '#')});
    }
    // Offset 35 is the last character of the marker, which a comparison that stopped short would
    // miss.
    cases.push_back({"body marker", file.WithByte(body + 35, 'x')});
    cases.push_back({"cut inside a box design", file.CutAt(file.At("boxDesign.1") + 100)});
    // 60000 still fits the 16-bit count, but the file runs out long before that many records are
    // read.
    cases.push_back({"box design count beyond the file", file.WithU16(file.At("boxDesigns.count"), 60000)});
    cases.push_back({"cut before the lines", file.CutAt(file.At("lines.count"))});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A filled document is the target, since an empty one could not show whether a failed load
        // had cleared or half replaced it.
        PhysicsScreenDocument target = doc;
        EXPECT_EQ(PhysicsScreenFileLoader::LoadBytes(c.bytes, target), PhysicsScreenFileLoader::Result::Damaged);
        EXPECT_EQ(target.screens.size(), doc.screens.size());
        EXPECT_TRUE(target.boxDesigns == doc.boxDesigns);
        EXPECT_EQ(target.lineBoards[0].screens, doc.lineBoards[0].screens);
    }
    // The magic is not compared: a file with other first bytes but sound sections loads.
    PhysicsScreenDocument other;
    std::string renamed = file.bytes;
    // Four bytes replace four, so all later offsets stay the same.
    renamed.replace(0, 4, "ABCD");
    EXPECT_EQ(PhysicsScreenFileLoader::LoadBytes(renamed, other), PhysicsScreenFileLoader::Result::Done);
    EXPECT_EQ(other.screens.size(), 2u);
}

TEST(PdtFileTest, EverySaveWritesAFreshTrailer)
{
    const auto first = PhysicsScreenFileWriter::NewTrailer();
    const auto second = PhysicsScreenFileWriter::NewTrailer();
    EXPECT_NE(first, second);
    // Reads up to the first zero byte, so it relies on the trailer having one behind its text.
    const std::string text(reinterpret_cast<const char*>(first.data()));
    EXPECT_TRUE(std::regex_match(text, std::regex(R"(\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\})"))) << text;
    // The text takes 38 bytes: 32 hex digits, 4 hyphens and 2 braces. The remaining 26 must be
    // zero.
    EXPECT_TRUE(std::all_of(first.begin() + 38, first.end(), [](uint8_t b) { return b == 0; }));
}

TEST(PdtFileTest, ModelsDeclaringMoreSocketsThanTheyHoldStillReadBack)
{
    PhysicsScreenDocument doc;
    doc.header.controller.strName = L"M";
    // The written count must follow the list and not this number: with a count of three, the
    // loader would take the bytes behind the second socket for a third one.
    doc.header.controller.usSocketCount = 3;  // the list declares three
    doc.header.controller.lstSockets = {{L"GN", 1}, {L"GN", 2}};
    doc.RebuildLineBoards();
    PhysicsScreenDocument back;
    ASSERT_EQ(PhysicsScreenFileLoader::LoadBytes(PhysicsScreenFileWriter::Bytes(doc, {}, {}), back),
              PhysicsScreenFileLoader::Result::Done);
    EXPECT_EQ(back.header.controller.lstSockets.size(), 2u);
    EXPECT_EQ(back.lineBoards.size(), 2u);
}
