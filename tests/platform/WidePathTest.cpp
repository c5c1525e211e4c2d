// Paths from wide text and back: Chinese and other non-ASCII names, which the
// standard library's own conversion refuses with an exception here, become the UTF-8
// names the file system holds and come back unchanged.

#include "platform/AtomicFile.h"
#include "platform/WidePath.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

TEST(WidePathTest, NamesBecomeTheirUtf8BytesAndComeBack)
{
    // The expected names are spelled as byte escapes, so they state the UTF-8 form independently
    // of the conversion under test. 大 takes three bytes (E5 A4 A7), the character above the basic
    // plane four.
    const struct {
        const char* name;
        std::wstring wide;
        std::string bytes;
    } cases[] = {
        {"ASCII", L"/boxes/P10.BDT", "/boxes/P10.BDT"},
        {"Chinese folder and file", L"/大屏/箱体.BCN", "/\xE5\xA4\xA7\xE5\xB1\x8F/\xE7\xAE\xB1\xE4\xBD\x93.BCN"},
        {"traditional characters", L"連接圖.BCN", "\xE9\x80\xA3\xE6\x8E\xA5\xE5\x9C\x96.BCN"},
        {"above the basic plane", L"\U0001F4A1.png", "\xF0\x9F\x92\xA1.png"},
        {"empty", L"", ""},
    };
    for (const auto& c : cases) {
        const std::filesystem::path path = platform::PathFromWide(c.wide);
        // On POSIX native() is the byte string handed to the system, so this checks the name on
        // disk and not a converted view of it.
        EXPECT_EQ(path.native(), c.bytes) << c.name;
        EXPECT_EQ(platform::WideFromPath(path), c.wide) << c.name;
    }
    EXPECT_THROW((void)std::filesystem::path(L"/大屏/箱体.BCN"), std::filesystem::filesystem_error)
        << "the library's own conversion, which these two stand in for";
}

TEST(WidePathTest, AFileNamedInChineseIsWrittenFoundAndNamedAgain)
{
    TempFolder folder;
    const std::filesystem::path file = folder.path() / platform::PathFromWide(L"大屏连接图.BCN");
    ASSERT_TRUE(platform::WriteFileAtomically(file, "chart"));
    std::vector<std::wstring> names;
    // The listing must hold this one name and nothing else, so a temporary file left behind by the
    // atomic write would fail the test too.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(platform::WideFromPath(entry.path().filename()));
    EXPECT_EQ(names, std::vector<std::wstring>{L"大屏连接图.BCN"});
    std::string bytes;
    // The whole path, the temporary folder's part included, goes to wide text and back before it
    // is opened; a single changed byte would name another file.
    ASSERT_TRUE(platform::ReadWholeFile(platform::PathFromWide(platform::WideFromPath(file)), bytes));
    EXPECT_EQ(bytes, "chart");
}

TEST(WidePathTest, ANameThatIsNoUtf8KeepsAMarkForEachByteItCannotRead)
{
    // FF and FE occur nowhere in valid UTF-8, so each gives its own mark and the readable text
    // around them stays. The result cannot be turned back into the original name.
    EXPECT_EQ(platform::WideFromPath(std::filesystem::path("box\xFF\xFE.BDT")), L"box??.BDT");
}

}  // namespace
