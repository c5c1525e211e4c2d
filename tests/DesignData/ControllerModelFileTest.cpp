// The sending-card models of CMBConfig.xml, which both screen designers read: the
// shipped file, the first model and the offered list, models and sockets with missing
// elements, and a damaged or missing file.
#include "common/design/lib/ControllerModelFile.h"

#include "platform/AtomicFile.h"
#include "support/FixtureHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace design;

namespace {

// LEDSUITE_SOURCE_DIR is a string literal joined with the path at compile time, so the test finds
// the file of the source tree whatever folder it is run from.
std::wstring Shipped()
{
    return std::filesystem::path(LEDSUITE_SOURCE_DIR "/data/design/Modules/Vesperon/CMBConfig.xml").wstring();
}

class ControllerModelFileTest : public ::testing::Test {
protected:
    std::filesystem::path folder = fixture::MakeTemporaryFolder("controller-models");
    void TearDown() override { std::filesystem::remove_all(folder); }
    // Returns the path as a wide string, the form the reader takes. The write is checked with
    // EXPECT because ASSERT returns without a value and so cannot stand in a function that returns
    // one.
    std::wstring Write(const std::string& name, const std::string& text)
    {
        EXPECT_TRUE(platform::WriteFileAtomically(folder / name, text));
        return (folder / name).wstring();
    }
};

// A printf format with three places: the name, the colour bits element and the second socket's
// baud rate element. The blank before 1280 has to be skipped by the reader, which is expected to
// give 1280.
const char* kModel = R"(<MCB name="%s"><MaxWidth> 1280</MaxWidth><MaxHeight>2048</MaxHeight>
<MaxPixelCounts>1310720</MaxPixelCounts>%s<SocketCounts counts="2">
<SocketItem><Type>GN</Type><BaudRate>1073741824</BaudRate></SocketItem>
<SocketItem><Type>FE</Type>%s</SocketItem></SocketCounts></MCB>)";

// False leaves the element out altogether instead of writing an empty one. With one-letter names
// the text stays under 400 characters; snprintf would cut a text longer than 1023.
std::string Model(const char* name, bool colourBits, bool secondRate)
{
    char buf[1024];
    std::snprintf(buf, sizeof buf, kModel, name, colourBits ? "<PixelColorbits>24</PixelColorbits>" : "",
                  secondRate ? "<BaudRate>100000000</BaudRate>" : "");
    return buf;
}

}  // namespace

TEST_F(ControllerModelFileTest, ShippedFileOffersTwoModels)
{
    const ControllerModelList list = ControllerModelFile::Read(Shipped());
    EXPECT_TRUE(list.error.empty());
    EXPECT_TRUE(list.opened);
    ASSERT_EQ(list.models.size(), 2u);
    EXPECT_EQ(list.wholeModels, 2u);
    EXPECT_NE(list.models[0].strName, list.models[1].strName);
    for (const auto& m : list.models) {
        EXPECT_EQ(static_cast<uint16_t>(m.sParam1), 1280);
        EXPECT_EQ(static_cast<uint16_t>(m.sParam2), 2048);
        // 1310720 is 1280 x 1024, half of width times height, so this limit is a number of its own
        // and cannot be worked out from the other two.
        EXPECT_EQ(m.lParam3, 1310720);
        EXPECT_EQ(m.sParam4, 24);
        EXPECT_EQ(m.usSocketCount, 2);
        EXPECT_EQ(m.lstSockets, (std::vector<MCBSocketRecord>{{L"GN", 1073741824u}, {L"GN", 1073741824u}}));
    }
    MCBRecord first;
    EXPECT_EQ(ControllerModelFile::ReadFirst(Shipped(), first), 0);
    EXPECT_EQ(first, list.models[0]);
}

TEST_F(ControllerModelFileTest, MissingElementsEndTheListOrTheSockets)
{
    const auto path = Write("a.xml", "<main>" + Model("A", true, false) + Model("B", false, true) +
                                         Model("C", true, true) + "</main>");
    const ControllerModelList list = ControllerModelFile::Read(path);
    // B lacks PixelColorbits: it and C are not offered; A's second socket lacks its
    // baud rate and ends A's sockets, A keeps its count.
    ASSERT_EQ(list.models.size(), 1u);
    EXPECT_EQ(list.models[0].strName, L"A");
    EXPECT_EQ(list.models[0].sParam1, 1280);
    EXPECT_EQ(list.models[0].usSocketCount, 2);
    EXPECT_EQ(list.models[0].lstSockets, (std::vector<MCBSocketRecord>{{L"GN", 1073741824u}}));
    EXPECT_NE(list.error.find(L"\"B\""), std::wstring::npos);
    MCBRecord first;
    // ReadFirst is stricter than the list: Read offers A, but its cut socket list makes ReadFirst
    // answer -1. The record is filled all the same, with the one socket that was whole.
    EXPECT_EQ(ControllerModelFile::ReadFirst(path, first), -1);
    EXPECT_EQ(first.lstSockets.size(), 1u);
}

TEST_F(ControllerModelFileTest, TheWholeModelsEndAtTheFirstCutSocketList)
{
    // B's second socket has no baud rate: B is offered with its first socket, but
    // the whole models (the box designer's catalogue) end before it.
    const auto path = Write("cut.xml", "<main>" + Model("A", true, true) + Model("B", true, false) +
                                           Model("C", true, true) + "</main>");
    const ControllerModelList list = ControllerModelFile::Read(path);
    EXPECT_TRUE(list.opened);
    // A cut socket list is not reported as an error, unlike a missing PixelColorbits.
    EXPECT_TRUE(list.error.empty());
    ASSERT_EQ(list.models.size(), 3u);
    EXPECT_EQ(list.models[1].lstSockets.size(), 1u);
    EXPECT_EQ(list.models[2].lstSockets.size(), 2u);
    // Counts the whole models at the front, not all whole ones: C is complete but lies behind B,
    // so the answer is 1. The first wholeModels entries of the list are therefore the whole ones.
    EXPECT_EQ(list.wholeModels, 1u);
    const ControllerModelList cutFirst =
        ControllerModelFile::Read(Write("cut-first.xml", "<main>" + Model("B", true, false) + "</main>"));
    EXPECT_EQ(cutFirst.models.size(), 1u);
    EXPECT_EQ(cutFirst.wholeModels, 0u);
}

TEST_F(ControllerModelFileTest, AModelWithoutContentEndsTheListLikeOneMissingANumber)
{
    // An empty MCB element has none of the five elements: the list ends before it,
    // and the model after it is not mistaken for its content.
    const auto path = Write("empty.xml", "<main>" + Model("A", true, true) + "<MCB name=\"E\"/>" +
                                             Model("F", true, true) + "</main>");
    const ControllerModelList list = ControllerModelFile::Read(path);
    ASSERT_EQ(list.models.size(), 1u);
    EXPECT_EQ(list.models[0].strName, L"A");
    EXPECT_EQ(list.models[0].lstSockets.size(), 2u);
    EXPECT_NE(list.error.find(L"\"E\""), std::wstring::npos);
    MCBRecord first;
    const auto alone = Write("alone.xml", "<main><MCB name=\"E\"/>" + Model("F", true, true) + "</main>");
    // The file could be read, so the record is touched in spite of the -1: it has the model's
    // name, while the width stays 0.
    EXPECT_EQ(ControllerModelFile::ReadFirst(alone, first), -1);
    EXPECT_EQ(first.strName, L"E");
    EXPECT_EQ(first.sParam1, 0);
}

TEST_F(ControllerModelFileTest, DamagedOrMissingFileIsNamed)
{
    for (const std::wstring& path : {Write("bad.xml", "<main><MCB name=\"A\"><MaxWidth>1"),
                                     (folder / "none.xml").wstring()}) {
        const ControllerModelList list = ControllerModelFile::Read(path);
        EXPECT_TRUE(list.models.empty());
        EXPECT_FALSE(list.opened);
        EXPECT_NE(list.error.find(path), std::wstring::npos) << std::string(list.error.begin(), list.error.end());
        MCBRecord model;
        // A mark to show that the record stays untouched when the file cannot be read at all, in
        // contrast to the empty model above, whose name is filled in.
        model.strName = L"unchanged";
        EXPECT_EQ(ControllerModelFile::ReadFirst(path, model), -1);
        EXPECT_EQ(model.strName, L"unchanged");
    }
    // Leading blanks are skipped and the number ends at the first character that does not belong
    // to it. Text without a number gives 0, so the result alone does not tell it from a real zero.
    EXPECT_EQ(ControllerModelFile::ParseNumber(L"  -12x"), -12);
    EXPECT_EQ(ControllerModelFile::ParseNumber(L"abc"), 0);
    // 3000000000 is above 2147483647; as a signed 32-bit number the same bits are -1294967296, and
    // the cast to unsigned brings the rate back.
    EXPECT_EQ(static_cast<uint32_t>(ControllerModelFile::ParseNumber(L"3000000000")), 3000000000u)
        << "a baud rate past 2^31 keeps its 32 bits";
}

TEST_F(ControllerModelFileTest, FirstModelAndTheOfferedList)
{
    // The baud rates differ, 7 and 8, so that the order of the sockets can be checked.
    const std::string model =
        "<MCB name=\"%s\"><MaxWidth>1280</MaxWidth><MaxHeight>2048</MaxHeight><MaxPixelCounts>1310720</MaxPixelCounts>"
        "<PixelColorbits>24</PixelColorbits><SocketCounts counts=\"2\"><SocketItem><Type>GN</Type><BaudRate>7</BaudRate>"
        "</SocketItem><SocketItem><Type>GN</Type><BaudRate>8</BaudRate></SocketItem></SocketCounts></MCB>\r\n";
    const auto named = [&model](const std::string& name) {
        std::string text = model;
        text.replace(text.find("%s"), 2, name);
        return text;
    };
    std::string third = named("C");
    // Takes the whole MaxHeight element out of C. D behind it is complete, so two offered models
    // show that the list ends at C and does not just skip it.
    third.erase(third.find("<MaxHeight>"), std::string("<MaxHeight>2048</MaxHeight>").size());
    const auto path = Write("CMBConfig.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<main>\r\n" + named("A") +
                                                 named("B") + third + named("D") + "</main>\r\n");

    MCBRecord first;
    EXPECT_EQ(ControllerModelFile::ReadFirst(path, first), 0);
    EXPECT_EQ(first.strName, L"A");
    EXPECT_EQ(first.sParam1, 1280);
    EXPECT_EQ(static_cast<uint16_t>(first.sParam2), 2048);
    EXPECT_EQ(first.lParam3, 1310720);
    EXPECT_EQ(first.sParam4, 24);
    EXPECT_EQ(first.usSocketCount, 2);
    ASSERT_EQ(first.lstSockets.size(), 2u);
    EXPECT_EQ(first.lstSockets[1].ulValue, 8u);

    const auto offered = ControllerModelFile::Read(path).models;
    ASSERT_EQ(offered.size(), 2u) << "the model without MaxHeight ends the list";
    EXPECT_EQ(offered[1].strName, L"B");

    EXPECT_TRUE(ControllerModelFile::Read((folder / "missing.xml").wstring()).models.empty());
    MCBRecord none;
    EXPECT_EQ(ControllerModelFile::ReadFirst((folder / "missing.xml").wstring(), none), -1);
}
