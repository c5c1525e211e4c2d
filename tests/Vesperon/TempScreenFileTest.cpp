// The temporary large-screen file of one sending-card port (the send chain's
// notification 8): the boxes of the request at their offsets, joined in list order
// by straight lines, read back by the large-screen file's own reader; names that are
// not plain file names, box files that cannot be read and boxes that cover nothing
// are refused, and a refused request leaves no file of an earlier send behind.

#include "Vesperon/model/BoxDesignFile.h"
#include "Vesperon/model/LargeScreenFile.h"
#include "Vesperon/model/TempScreenFile.h"
#include "platform/AtomicFile.h"
#include "support/DesignFiles/BdtBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace vesperon;

namespace {

// Holds a single model, so the name TQ-7 in the written file can only have come from here.
const char* kModelList =
    "<main>\r\n<MCB name=\"TQ-7\"><MaxWidth>1280</MaxWidth><MaxHeight>1024</MaxHeight>"
    "<MaxPixelCounts>655360</MaxPixelCounts><PixelColorbits>24</PixelColorbits>"
    "<SocketCounts counts=\"1\"><SocketItem><Type>GN</Type><BaudRate>1</BaudRate></SocketItem>"
    "</SocketCounts></MCB>\r\n</main>\r\n";

// Sizes and connectors are read from the default box at set-up, so the expectations follow the
// sample box instead of repeating its numbers.
class TempScreenFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name together give each test a folder of its own, also when tests
        // run in parallel.
        folder = fs::temp_directory_path() /
                 ("tsf-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
        // Only the name and the trailer differ from the default box. Size and connectors stay the
        // same, which the expected screen size and line ends rely on.
        designfiles::BdtFile own = designfiles::SampleBdt();
        own.header.boxName = "Own box";
        own.trailer = "{11111111-2222-3333-4444-555555555555}";
        ASSERT_TRUE(platform::WriteFileAtomically(folder / "default.BDT", designfiles::BuildBdt(designfiles::SampleBdt()).bytes));
        ASSERT_TRUE(platform::WriteFileAtomically(folder / "own.BDT", designfiles::BuildBdt(own).bytes));
        std::ofstream(folder / "CMBConfig.xml") << kModelList;
        std::wstring error;
        const auto design = LoadBoxDesign(folder / "default.BDT", error);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with w and
        // h still 0.
        ASSERT_TRUE(design);
        w = DesignWidth(*design);
        h = DesignHeight(*design);
        c1 = DesignConnector1(*design);
        c2 = DesignConnector2(*design);
    }
    void TearDown() override { fs::remove_all(folder); }

    // A request that is valid apart from its cells; tests that need a bad name or box path
    // overwrite that field afterwards.
    PortScreenRequest Request(std::vector<PortScreenCell> cells)
    {
        PortScreenRequest r;
        r.cells = std::move(cells);
        r.name = L"P0Screen";
        r.defaultBoxPath = (folder / "default.BDT").wstring();
        return r;
    }
    // A card either uses the default box and has no path, or has the flag at 0 and names own.BDT.
    PortScreenCell At(int x, int y, bool own = false)
    {
        PortScreenCell c;
        c.usesDefaultBox = own ? 0 : 1;
        c.offsetX = x;
        c.offsetY = y;
        if (own)
            c.boxPath = (folder / "own.BDT").wstring();
        return c;
    }
    // The target is a subfolder, so that a name leading out of it would show up in `folder`. The
    // error text is dropped; the tests judge by the result code.
    int Write(const PortScreenRequest& r)
    {
        std::wstring error;
        return TempScreenFile::Write(r, folder / "send", (folder / "CMBConfig.xml").wstring(), error);
    }

    fs::path folder;
    // Sums such as 2 * w + 0x10000 are worked out as int, so the high bit reaches the request
    // uncut.
    uint16_t w = 0, h = 0;
    ConnectorPoint c1, c2;
};

}  // namespace

TEST_F(TempScreenFileTest, ThreeCardsInARowReadLikeASavedScreen)
{
    fs::create_directories(folder / "send");
    // With a width of 0 the cards would lie on top of each other and the position checks would
    // prove little.
    ASSERT_GT(w, 0);
    // The third card carries a box of its own; the offsets' high bits are not positions.
    const PortScreenRequest request = Request({At(0, 0), At(w, 0), At(2 * w + 0x10000, h, true)});
    ASSERT_EQ(Write(request), TempScreenFile::kWritten);

    std::string bytes;
    ASSERT_TRUE(platform::ReadWholeFile(folder / "send/P0Screen.LDT", bytes));
    ASSERT_GE(bytes.size(), 16u);
    // The zeros are built by count because a literal with embedded zeros would end at the first
    // one: 4 bytes of magic and 3 x 4 of versions make 16.
    EXPECT_EQ(bytes.substr(0, 16), std::string(".LDT") + std::string(12, '\0')) << "magic and three zero versions";

    LargeScreenInfo info;
    LargeScreenModel model;
    std::string error;
    ASSERT_TRUE(LargeScreenFile::Open(folder / "send/P0Screen.LDT", info, model, &error)) << error;
    EXPECT_EQ(info.modelName, L"P0Screen");
    EXPECT_EQ(info.mcb.strName, L"TQ-7") << "the first sending-card model of the configuration";
    ASSERT_EQ(model.boxItems.size(), 3u);
    EXPECT_EQ(model.boxDesigns.size(), 2u) << "the two default cards share one design record";
    // The third place is the requested offset without its high bits: with boxes 64 wide, 2 * 64 +
    // 0x10000 is 65664, and its low 16 bits are 128.
    const std::pair<int, int> places[] = {{0, 0}, {w, 0}, {2 * w, h}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(model.boxItems[i].x, places[i].first);
        EXPECT_EQ(model.boxItems[i].y, places[i].second);
        // Box numbers count from 1 in the order of the request, while the list index counts from
        // 0.
        EXPECT_EQ(model.boxItems[i].boxNumber, static_cast<int>(i + 1));
    }
    EXPECT_EQ(model.boxItems[2].name, L"Own box");
    // The screen reaches to the far edge of the last box: placed at (2w, h), it ends at 3w and 2h,
    // so 64 x 32 boxes give 192 x 64.
    EXPECT_EQ(model.screenWidth, 3 * w);
    EXPECT_EQ(model.screenHeight, 2 * h);

    // Lines 1 -> 2 and 2 -> 3, straight, connector 1 of the first to connector 2 of the second.
    ASSERT_EQ(model.connectionLines.size(), 2u);
    // Three boxes make two lines, each from a box to the next in the list; the last box starts
    // none.
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const LargeScreenLine& line = model.connectionLines[i];
        EXPECT_EQ(line.fromBoxNumber, static_cast<int>(i + 1));
        EXPECT_EQ(line.fromConnector, 1);
        EXPECT_EQ(line.toBoxNumber, static_cast<int>(i + 2));
        EXPECT_EQ(line.toConnector, 2);
        // Two points mean a line without bends. Each is the box's place plus the connector's
        // offset within the box, so the first line ends at (w + c2.x, c2.y).
        ASSERT_EQ(line.unitPoints.size(), 2u);
        EXPECT_EQ(line.unitPoints[0].dX, places[i].first + c1.x);
        EXPECT_EQ(line.unitPoints[0].dY, places[i].second + c1.y);
        EXPECT_EQ(line.unitPoints[1].dX, places[i + 1].first + c2.x);
        EXPECT_EQ(line.unitPoints[1].dY, places[i + 1].second + c2.y);
    }
}

TEST_F(TempScreenFileTest, RefusedRequestsLeaveNoFileOfAnEarlierSend)
{
    struct Case {
        const char* what;
        std::wstring name;
        std::vector<PortScreenCell> cells;
        bool missingBox;
        int result;
    };
    // Names are refused as kNotWritten, contents that give no screen as kNotBuilt. The 25 letters
    // are one byte over the limit of 24.
    const Case cases[] = {
        {"a name that leads out of the folder", L"../P0Screen", {At(0, 0)}, false, TempScreenFile::kNotWritten},
        {"a name longer than 24 bytes", std::wstring(25, L'P'), {At(0, 0)}, false, TempScreenFile::kNotWritten},
        {"no card at all", L"P0Screen", {}, false, TempScreenFile::kNotBuilt},
        {"a box file that cannot be read", L"P0Screen", {At(0, 0)}, true, TempScreenFile::kNotBuilt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directories(folder / "send");
        // Written anew for each case, since the cases with a valid name remove it.
        std::ofstream(folder / "send/P0Screen.LDT") << "an earlier send";
        PortScreenRequest request = Request(c.cells);
        request.name = c.name;
        if (c.missingBox)
            request.defaultBoxPath = (folder / "missing.BDT").wstring();
        EXPECT_EQ(Write(request), c.result);
        // Only a request for this very name clears the old file; one with a refused name must
        // leave it alone.
        if (c.name == L"P0Screen") {
            EXPECT_FALSE(fs::exists(folder / "send/P0Screen.LDT")) << "never the file of an earlier send";
        }
        // This is where "../P0Screen" would land if it were followed from the send folder.
        EXPECT_FALSE(fs::exists(folder / "P0Screen.LDT"));
        // Counting the entries also catches files under other names, such as a half-written one:
        // nothing may remain after a valid name, and only the earlier send's file after a refused
        // one.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder / "send"), fs::directory_iterator()),
                  c.name == L"P0Screen" ? 0 : 1);
    }
}
