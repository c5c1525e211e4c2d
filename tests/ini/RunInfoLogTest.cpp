/*
 * Checks the run log's line layout, length limit, restart by size, encoding and behaviour under
 * several threads. A global environment points the program and user folders at a temporary folder
 * before the first test runs. The fixture then deletes the log and sets a constant clock for each
 * test, so whole files can be compared byte for byte. The tests write through the wide and the
 * narrow function, which share one log file, and read it back in binary.
 */
#include "common/RunInfoLog.h"

#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "platform/UserFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The log's file name is fixed on the first call of the module, so the whole test
// program shares one program folder and one user cache.
class ProgramFolderEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // mkdtemp fills in the X characters in place, so the string holds the real folder name
        // afterwards.
        std::string pattern = (fs::temp_directory_path() / "runinfolog_test_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        s_folder = pattern;
        fs::create_directory(s_folder / "program");
        // Both overrides must be in place before the first log call, since the file name is not
        // worked out again later.
        platform::SetProgramFolderOverride((s_folder / "program").string());
        platform::SetUserFolderOverride((s_folder / "user").string());
        fs::create_directories(s_folder / "user/cache");
    }
    void TearDown() override
    {
        // The overrides are cleared before the folder they point to is deleted.
        platform::SetProgramFolderOverride({});
        platform::SetUserFolderOverride({});
        fs::remove_all(s_folder);
    }
    static fs::path s_folder;
};
fs::path ProgramFolderEnvironment::s_folder;
// Runs while the program's static objects are set up, so the environment is registered before the
// tests start. GoogleTest takes ownership of the object and deletes it; the pointer exists only to
// make the call happen.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new ProgramFolderEnvironment);

// Must match the clock set in SetUp: tm counts years from 1900 and months from 0, so 113 and 11
// print as 13 and 12.
constexpr const char* kPrefix = "12/25/13 14:05:09 : ";

class RunInfoLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::remove(LogPath());
        runinfolog::SetClock([] {
            std::tm t{};
            t.tm_year = 113;  // 2013
            t.tm_mon = 11;    // December
            t.tm_mday = 25;
            t.tm_hour = 14;
            t.tm_min = 5;
            t.tm_sec = 9;
            return t;
        });
    }
    void TearDown() override
    {
        // Taken back after each test so that the constant time does not outlive the fixture.
        runinfolog::SetClock({});
        fs::remove(LogPath());
    }

    // The user's cache, never the program folder.
    static fs::path LogPath() { return ProgramFolderEnvironment::s_folder / "user/cache/RunInfo.log"; }
    // A log that does not exist reads as an empty string, which is how the tests see that a
    // message was dropped.
    static std::string Log()
    {
        std::ifstream in(LogPath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void PutLog(const std::string& bytes)
    {
        std::ofstream out(LogPath(), std::ios::binary | std::ios::trunc);
        out << bytes;
    }
};

TEST_F(RunInfoLogTest, LineLayout)
{
    const TraceLocation none{nullptr, -1};
    const TraceLocation both{"Notify.cpp", 42};
    const TraceLocation fileOnly{"Notify.cpp", -1};
    const TraceLocation lineOnly{nullptr, 0};
    const struct {
        const char* name;
        const TraceLocation* location;
        bool wide;
        std::string expected;
    } cases[] = {
        {"no location", nullptr, true, std::string(kPrefix) + "worker left: 7\r\n"},
        {"null file and -1", &none, true, std::string(kPrefix) + "worker left: 7\r\n"},
        {"file and line", &both, true, std::string(kPrefix) + "__FILE__ [Notify.cpp] __LINE__ [42] worker left: 7\r\n"},
        {"file only", &fileOnly, true, std::string(kPrefix) + "__FILE__ [Notify.cpp] worker left: 7\r\n"},
        {"line only (0 is a line)", &lineOnly, true, std::string(kPrefix) + "__LINE__ [0] worker left: 7\r\n"},
        {"narrow, null file and -1", &none, false, std::string(kPrefix) + "worker left: 7\r\n"},
        {"narrow, file and line", &both, false,
         std::string(kPrefix) + "__FILE__ [Notify.cpp] __LINE__ [42] worker left: 7\r\n"},
    };
    for (const auto& c : cases) {
        fs::remove(LogPath());
        if (c.wide)
            WriteRunInfoLog(c.location, L"%s left: %d", L"worker", 7);
        else
            WriteRunInfoLogA(c.location, "%s left: %d", "worker", 7);
        EXPECT_EQ(Log(), c.expected) << c.name;
    }
    // Checked after the writes above: the log must go to the user's cache and leave nothing beside
    // the program.
    EXPECT_TRUE(fs::is_empty(ProgramFolderEnvironment::s_folder / "program")) << "the program folder may be read-only";
}

// Both functions add to the same file, in the order of the calls.
TEST_F(RunInfoLogTest, LinesAreAppended)
{
    WriteRunInfoLogA(nullptr, "one");
    WriteRunInfoLog(nullptr, L"two");
    EXPECT_EQ(Log(), std::string(kPrefix) + "one\r\n" + kPrefix + "two\r\n");
}

// The limit applies to the formatted message alone; the time prefix and the line end are not
// counted, so the longest line in the file is longer than 2046 characters.
TEST_F(RunInfoLogTest, MessagesOf2047CharactersOrMoreAreDropped)
{
    const struct {
        const char* name;
        size_t length;
        bool written;
    } cases[] = {
        {"2046 characters", 2046, true},
        {"2047 characters", 2047, false},
        {"2048 characters", 2048, false},
        {"5000 characters", 5000, false},
    };
    for (const auto& c : cases) {
        for (const bool wide : {true, false}) {
            fs::remove(LogPath());
            if (wide)
                WriteRunInfoLog(nullptr, L"%s", std::wstring(c.length, L'w').c_str());
            else
                WriteRunInfoLogA(nullptr, "%s", std::string(c.length, 'n').c_str());
            // A message that is too long leaves no trace: it is neither cut nor written as a bare
            // prefix.
            const std::string expected =
                c.written ? std::string(kPrefix) + std::string(c.length, wide ? 'w' : 'n') + "\r\n" : std::string();
            EXPECT_EQ(Log(), expected) << c.name << (wide ? " (wide)" : " (narrow)");
        }
    }
}

// The size is looked at before the line is added. A file of 204,799 bytes still takes the 25-byte
// line and ends at 204,824, so the limit is no hard cap on the size.
TEST_F(RunInfoLogTest, FileIsBegunAnewAt204800Bytes)
{
    const std::string line = std::string(kPrefix) + "new\r\n";
    const struct {
        const char* name;
        size_t size;
        bool restarted;
    } cases[] = {
        {"204,799 bytes: appended", 204799, false},
        {"204,800 bytes: restarted", 204800, true},
        {"300,000 bytes: restarted", 300000, true},
    };
    for (const auto& c : cases) {
        const std::string old(c.size, 'o');
        PutLog(old);
        WriteRunInfoLogA(nullptr, "new");
        const std::string log = Log();
        if (c.restarted) {
            // After a restart the new line is the whole file; none of the old bytes are kept.
            EXPECT_EQ(log, line) << c.name;
        } else {
            EXPECT_EQ(log.size(), c.size + line.size()) << c.name;
            EXPECT_TRUE(log.compare(0, c.size, old) == 0 && log.compare(c.size, line.size(), line) == 0) << c.name;
        }
    }
}

TEST_F(RunInfoLogTest, WideTextIsWrittenInTheAnsiCodePage)
{
    ASSERT_EQ(platform::AnsiCodePage(), platform::CP_GBK);
    // U+0E01 (Thai) and U+1F600 have no GBK form.
    WriteRunInfoLog(nullptr, L"%s", L"\u4e2d\u6587 \u0e01\U0001F600.");
    EXPECT_EQ(Log(), std::string(kPrefix) + "\xD6\xD0\xCE\xC4 ??.\r\n");
}

// The link stands where the log belongs, so following it would append the line to a file
// elsewhere. The test looks only at the target, which must keep its content.
TEST_F(RunInfoLogTest, SymbolicLinkIsNotFollowed)
{
    const fs::path target = ProgramFolderEnvironment::s_folder / "elsewhere.txt";
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before the log call.
    std::ofstream(target, std::ios::binary) << "keep";
    fs::create_symlink(target, LogPath());
    WriteRunInfoLogA(nullptr, "redirected?");
    std::ifstream in(target, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "keep");
    // The target lies outside the cache and TearDown removes just the log path, which here is the
    // link itself.
    fs::remove(target);
}

// The 320 lines have at most 28 bytes each, under 9,000 in total, so the restart by size can't
// remove any of them.
TEST_F(RunInfoLogTest, ConcurrentWritersLoseNoLine)
{
    constexpr int kThreads = 8;
    constexpr int kLines = 40;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i)
                WriteRunInfoLogA(nullptr, "t%d i%d", t, i);
        });
    }
    for (auto& th : threads)
        th.join();
    const std::string log = Log();
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kLines; ++i) {
            // The line end belongs to the search text: without it "t1 i1" would also be found in
            // "t1 i10" and hide a loss.
            const std::string line = std::string(kPrefix) + "t" + std::to_string(t) + " i" + std::to_string(i) + "\r\n";
            EXPECT_NE(log.find(line), std::string::npos) << "lost " << line;
        }
    }
    // The search above proves that each line is there whole; the count adds that nothing was
    // written twice or left as a fragment with its own line end.
    size_t lines = 0;
    for (size_t at = log.find("\r\n"); at != std::string::npos; at = log.find("\r\n", at + 2))
        ++lines;
    EXPECT_EQ(lines, static_cast<size_t>(kThreads * kLines)) << "torn or extra lines";
}

}  // namespace
