// The sending-card models of CMBConfig.xml: the shipped file, models and sockets
// with missing elements, and a damaged file.
#include "Vesperon/model/McbConfigFile.h"

#include "platform/AtomicFile.h"
#include "support/FixtureHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace vesperon;

namespace {

// The path is joined at compile time, so LEDSUITE_SOURCE_DIR has to be a string literal; the test
// reads the file from the source tree, not a copy.
std::wstring Shipped()
{
    return std::filesystem::path(LEDSUITE_SOURCE_DIR "/data/design/Modules/Vesperon/CMBConfig.xml").wstring();
}

// GoogleTest makes a new fixture object for each test, so no test sees files another one wrote.
class McbConfigTest : public ::testing::Test {
protected:
    std::filesystem::path folder = fixture::MakeTemporaryFolder("vesperon-mcb");
    void TearDown() override { std::filesystem::remove_all(folder); }
    // A failed write is reported with EXPECT because the ASSERT macros work only in functions that
    // return void.
    std::wstring Write(const std::string& name, const std::string& text)
    {
        EXPECT_TRUE(platform::WriteFileAtomically(folder / name, text));
        return (folder / name).wstring();
    }
};

// The three %s are filled in this order: model name, whole PixelColorbits element, whole BaudRate
// element of the second socket. The blank before 1280 is deliberate, as the reader has to skip it.
const char* kModel = R"(<MCB name="%s"><MaxWidth> 1280</MaxWidth><MaxHeight>2048</MaxHeight>
<MaxPixelCounts>1310720</MaxPixelCounts>%s<SocketCounts counts="2">
<SocketItem><Type>GN</Type><BaudRate>1073741824</BaudRate></SocketItem>
<SocketItem><Type>FE</Type>%s</SocketItem></SocketCounts></MCB>)";

// A false flag drops the element altogether instead of leaving it empty: Model("B", false, true)
// has both baud rates but no PixelColorbits.
std::string Model(const char* name, bool colourBits, bool secondRate)
{
    char buf[1024];
    std::snprintf(buf, sizeof buf, kModel, name, colourBits ? "<PixelColorbits>24</PixelColorbits>" : "",
                  secondRate ? "<BaudRate>100000000</BaudRate>" : "");
    return buf;
}

}  // namespace

TEST_F(McbConfigTest, ShippedFileOffersTwoModels)
{
    const McbConfigList list = McbConfigFile::Read(Shipped());
    EXPECT_TRUE(list.error.empty());
    ASSERT_EQ(list.models.size(), 2u);
    EXPECT_NE(list.models[0].name, list.models[1].name);
    for (const auto& m : list.models) {
        EXPECT_EQ(m.maxWidth, 1280);
        EXPECT_EQ(m.maxHeight, 2048);
        // A limit of its own, not the product of the sides: 1280 x 2048 is 2621440, twice this
        // value.
        EXPECT_EQ(m.maxPixelCounts, 1310720);
        EXPECT_EQ(m.pixelColorBits, 24);
        EXPECT_EQ(m.socketCount, 2);
        EXPECT_EQ(m.sockets, (std::vector<MCBSocketItem>{{L"GN", 1073741824}, {L"GN", 1073741824}}));
    }
    LargeScreenInfo info;
    // Set beforehand to show that ReadDefault fills only the sending-card part of the record.
    info.modelName = L"kept";
    EXPECT_EQ(McbConfigFile::ReadDefault(Shipped(), info), 0);
    EXPECT_EQ(info.mcb, list.models[0]);
    EXPECT_EQ(info.modelName, L"kept");
}

TEST_F(McbConfigTest, MissingElementsEndTheListOrTheSockets)
{
    const auto path = Write("a.xml", "<main>" + Model("A", true, false) + Model("B", false, true) +
                                         Model("C", true, true) + "</main>");
    const McbConfigList list = McbConfigFile::Read(path);
    // B lacks PixelColorbits: it and C are not offered; A's second socket lacks its
    // baud rate and ends A's sockets, A keeps its count.
    ASSERT_EQ(list.models.size(), 1u);
    EXPECT_EQ(list.models[0].name, L"A");
    EXPECT_EQ(list.models[0].maxWidth, 1280);
    EXPECT_EQ(list.models[0].socketCount, 2);
    EXPECT_EQ(list.models[0].sockets, (std::vector<MCBSocketItem>{{L"GN", 1073741824}}));
    EXPECT_NE(list.error.find(L"\"B\""), std::wstring::npos);
    LargeScreenInfo info;
    // The result is -1 because the list ended in an error, yet the model read before it is still
    // handed over: the single socket is A's.
    EXPECT_EQ(McbConfigFile::ReadDefault(path, info), -1);
    EXPECT_EQ(info.mcb.sockets.size(), 1u);
}

TEST_F(McbConfigTest, DamagedOrMissingFileIsNamed)
{
    // The first file breaks off inside MaxWidth, the second is never created; both must end alike,
    // with no model and the path in the error.
    for (const std::wstring& path : {Write("bad.xml", "<main><MCB name=\"A\"><MaxWidth>1"),
                                     (folder / "none.xml").wstring()}) {
        const McbConfigList list = McbConfigFile::Read(path);
        EXPECT_TRUE(list.models.empty());
        EXPECT_NE(list.error.find(path), std::wstring::npos) << std::string(list.error.begin(), list.error.end());
        LargeScreenInfo info;
        // Unlike the list that ends early, a file without one usable model must leave the caller's
        // record as it was.
        info.mcb.name = L"unchanged";
        EXPECT_EQ(McbConfigFile::ReadDefault(path, info), -1);
        EXPECT_EQ(info.mcb.name, L"unchanged");
    }
    // Leading blanks are skipped and reading stops at the first character that is no digit. Text
    // without digits gives 0, so the result alone does not tell it from a real 0.
    EXPECT_EQ(McbConfigFile::ParseNumber(L"  -12x"), -12);
    EXPECT_EQ(McbConfigFile::ParseNumber(L"abc"), 0);
}
