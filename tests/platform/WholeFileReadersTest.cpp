// The readers that take a file whole (ReadWholeFile, and the archives' loads) over
// every kind of file a user can name in their place: each gives the bytes of a
// regular file within its limit and refuses anything else at once, without
// waiting on a FIFO or reading a device without end.

#include "TempFolder.h"

#include "platform/Archive.h"
#include "platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <functional>
#include <future>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::CArchive;

struct FileKind {
    const char* name;
    std::function<fs::path(const TempFolder&)> make;
    uint64_t mostBytes;
    bool read;
    std::string bytes;   // when read
    std::string reason;  // when refused: a part of the reason given
};

fs::path Written(const TempFolder& temp, const std::string& name, const std::string& content)
{
    EXPECT_TRUE(platform::WriteFileAtomically(temp / name, content));
    return temp / name;
}

fs::path Fifo(const TempFolder& temp)
{
    EXPECT_EQ(::mkfifo((temp / "fifo").c_str(), 0600), 0);
    return temp / "fifo";
}

std::vector<FileKind> Kinds()
{
    const uint64_t all = platform::kMostWholeFileBytes;
    return {
        {"regular", [](const TempFolder& t) { return Written(t, "a.ini", std::string("[a]\0b=1\n", 8)); }, all,
         true, std::string("[a]\0b=1\n", 8), ""},
        {"regular at its limit", [](const TempFolder& t) { return Written(t, "a.bin", "abcd"); }, 4, true, "abcd",
         ""},
        {"over its limit", [](const TempFolder& t) { return Written(t, "a.bin", "abcde"); }, 4, false, "",
         "larger than 4 bytes"},
        {"empty", [](const TempFolder& t) { return Written(t, "empty", ""); }, all, true, "", ""},
        {"missing", [](const TempFolder& t) { return t / "none"; }, all, false, "", "No such file"},
        {"folder", [](const TempFolder& t) { return t.path(); }, all, false, "", "Is a directory"},
        {"FIFO without a writer", Fifo, all, false, "", "not a regular file"},
        {"link to a FIFO",
         [](const TempFolder& t) {
             fs::create_symlink(Fifo(t), t / "link");
             return t / "link";
         },
         all, false, "", "not a regular file"},
        {"/dev/zero", [](const TempFolder&) { return fs::path("/dev/zero"); }, all, false, "", "not a regular file"},
        {"unsized file past its limit", [](const TempFolder&) { return fs::path("/proc/self/maps"); }, 64, false, "",
         "larger than 64 bytes"},
    };
}

// Runs `read` with a bound: a reader that blocks on the FIFO is let go (a writer
// opens it) and the case fails instead of hanging the test.
template <class Read>
bool ReadsWithin(const fs::path& path, Read read)
{
    std::future<void> done = std::async(std::launch::async, read);
    if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready)
        return true;
    const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer >= 0)
        ::close(writer);
    done.wait();
    return false;
}

TEST(WholeFileReadersTest, EachKindOfFileIsReadOrRefusedAtOnce)
{
    for (const FileKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        TempFolder temp;
        const fs::path path = kind.make(temp);
        std::string bytes = "kept";
        std::string error;
        bool read = false;
        ASSERT_TRUE(ReadsWithin(path, [&] { read = platform::ReadWholeFile(path, bytes, &error, kind.mostBytes); }))
            << "the read waited";
        EXPECT_EQ(read, kind.read) << error;
        if (kind.read) {
            EXPECT_TRUE(bytes == kind.bytes);
        } else {
            EXPECT_EQ(bytes, "kept") << "a refused file leaves the caller's bytes as they were";
            EXPECT_NE(error.find(kind.reason), std::string::npos) << error;
            EXPECT_NE(error.find(path.string()), std::string::npos) << error;
        }
    }
}

TEST(WholeFileReadersTest, ArchivesAreLoadedFromRegularFilesOnly)
{
    for (const FileKind& kind : Kinds()) {
        if (kind.mostBytes != platform::kMostWholeFileBytes)
            continue;  // the archives' own limit is far above these
        SCOPED_TRACE(kind.name);
        TempFolder temp;
        const fs::path path = kind.make(temp);
        for (const bool streamed : {false, true}) {
            std::optional<CArchive> archive;
            std::string error;
            ASSERT_TRUE(ReadsWithin(path, [&] {
                archive = streamed ? CArchive::StreamFile(path, &error) : CArchive::LoadFile(path, &error);
            })) << "the load waited, streamed " << streamed;
            EXPECT_EQ(archive.has_value(), kind.read) << error;
            if (!kind.read) {
                EXPECT_NE(error.find(kind.reason), std::string::npos) << error;
            }
        }
    }
}

}  // namespace
