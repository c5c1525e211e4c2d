/*
 * Runs the platform file helpers on a real file system and checks what they leave behind: content,
 * mode bits, symbolic links, error texts and leftover files. A test builds its starting state in
 * its own TempFolder, mostly with WriteFileAtomically, calls the helper in question, then looks at
 * the result through ReadWholeFile or straight through the file system. Where a folder's entries
 * are counted, a surplus entry would be a forgotten temporary file. The umask belongs to the whole
 * process, so the test that changes it puts the old one back at its end.
 */
#include "TempFolder.h"

#include "platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The mask 07777 drops the file type bits and keeps the permissions with setuid, setgid and
// sticky. stat follows links, so a link gives its target's mode. If stat fails, the zeroed struct
// yields 0 and the caller goes on.
mode_t ModeOf(const std::filesystem::path& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

TEST(AtomicFileTest, NewFilesTakeTheUmaskAndReplacedFilesKeepTheirMode)
{
    TempFolder temp;
    const mode_t oldMask = ::umask(027);
    const std::filesystem::path file = temp.path() / "new.txt";
    std::string error;
    ASSERT_TRUE(platform::WriteFileAtomically(file, "one", &error)) << error;
    EXPECT_EQ(ModeOf(file), 0640u) << "0666 less the umask, as an ordinary create";
    // umask can only be read by setting it, so the same value is set again and the returned one
    // compared.
    EXPECT_EQ(::umask(027), 027u) << "the umask is left as it was";

    ::chmod(file.c_str(), 0600);
    // 0600 differs from the 0640 a fresh create would get here, so a mode not carried over to the
    // replacement shows up.
    ASSERT_TRUE(platform::WriteFileAtomically(file, "two", &error)) << error;
    EXPECT_EQ(ModeOf(file), 0600u) << "a replaced file keeps its mode";
    ::umask(oldMask);

    std::string bytes;
    ASSERT_TRUE(platform::ReadWholeFile(file, bytes));
    EXPECT_EQ(bytes, "two");
    // Nothing but the file is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), std::filesystem::directory_iterator()), 1);
}

TEST(AtomicFileTest, WholeFilesAreReadByteExactWhateverTheSystemSaysOfTheirSize)
{
    TempFolder temp;
    std::string big;
    // 31 is odd, so k * 31 % 256 runs through all 256 byte values before repeating: 0, 31, 62 and
    // so on. The very first byte is zero, which would end a C string at once.
    for (size_t k = 0; big.size() < 300000; ++k)
        big += static_cast<char>(k * 31 % 256);  // zero bytes included
    std::string bytes = "old";
    // The order matters: bytes is reused, so the empty file read after 300000 bytes shows whether
    // old content is replaced, not appended to or kept.
    for (const std::string& content : {big, std::string(), std::string("x")}) {
        ASSERT_TRUE(platform::WriteFileAtomically(temp / "f.bin", content));
        ASSERT_TRUE(platform::ReadWholeFile(temp / "f.bin", bytes));
        EXPECT_EQ(bytes.size(), content.size());
        EXPECT_TRUE(bytes == content);
    }
    // The system gives no size for this file: it is read on to its end.
    ASSERT_TRUE(platform::ReadWholeFile("/proc/self/status", bytes));
    EXPECT_NE(bytes.find("Name:"), std::string::npos);
    EXPECT_EQ(bytes.back(), '\n');

    std::string error;
    // Both failing reads must leave the caller's string alone; it is compared once after the two.
    bytes = "kept";
    EXPECT_FALSE(platform::ReadWholeFile(temp.path(), bytes, &error));
    EXPECT_NE(error.find("Is a directory"), std::string::npos) << error;
    EXPECT_FALSE(platform::ReadWholeFile(temp / "none", bytes, &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
    EXPECT_EQ(bytes, "kept");
}

TEST(AtomicFileTest, WritingThroughSymbolicLinksReplacesTheFileTheyLeadToAndKeepsTheLinks)
{
    namespace fs = std::filesystem;
    TempFolder temp;
    fs::create_directories(temp / "solutions");
    fs::create_directories(temp / "shortcuts");
    const fs::path solution = temp / "solutions" / "Show.slw";
    ASSERT_TRUE(platform::WriteFileAtomically(solution, "old"));
    // A relative link in another folder, and a link to that link.
    fs::create_symlink("../solutions/Show.slw", temp / "shortcuts" / "Show.slw");
    // A relative target counts from the folder holding the link, so shortcuts/Show.slw leads to
    // shortcuts/../solutions/Show.slw, whatever the working folder is.
    fs::create_symlink(temp / "shortcuts" / "Show.slw", temp / "Current.slw");

    struct Case {
        fs::path written;
        const char* bytes;
    };
    for (const Case& c : {Case{temp / "shortcuts" / "Show.slw", "through one link"},
                          Case{temp / "Current.slw", "through two links"}}) {
        SCOPED_TRACE(c.written.string());
        std::string error;
        ASSERT_TRUE(platform::WriteFileAtomically(c.written, c.bytes, &error)) << error;
        // is_symlink looks at the link itself: a rename onto the written path would have turned it
        // into a regular file.
        EXPECT_TRUE(fs::is_symlink(temp / "shortcuts" / "Show.slw"));
        EXPECT_TRUE(fs::is_symlink(temp / "Current.slw"));
        std::string bytes;
        ASSERT_TRUE(platform::ReadWholeFile(solution, bytes));
        EXPECT_EQ(bytes, c.bytes);
    }
    // Only the file and its links are left: no temporary file in any folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(temp / "solutions"), fs::directory_iterator()), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(temp / "shortcuts"), fs::directory_iterator()), 1);

    // A link whose file does not exist yet creates it, as an ordinary write would.
    fs::create_symlink("solutions/New.slw", temp / "New.slw");
    ASSERT_TRUE(platform::WriteFileAtomically(temp / "New.slw", "new"));
    EXPECT_TRUE(fs::is_symlink(temp / "New.slw"));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(temp / "solutions" / "New.slw")));

    // Links that lead round in a circle are refused and left alone.
    fs::create_symlink("LoopB", temp / "LoopA");
    // LoopA may be created before LoopB because a link's target need not exist.
    fs::create_symlink("LoopA", temp / "LoopB");
    std::string error;
    EXPECT_FALSE(platform::WriteFileAtomically(temp / "LoopA", "x", &error));
    EXPECT_NE(error.find("LoopA"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_symlink(temp / "LoopA"));
}


TEST(AtomicFileTest, ASaveRemovesTheTemporaryFilesKilledWritersOfItsFileLeftAndNoOthers)
{
    TempFolder temp;
    ASSERT_TRUE(platform::WriteFileAtomically(temp / "Hall.slw", "solution"));
    const auto make = [&temp](const std::string& name) { ASSERT_TRUE(platform::WriteFileAtomically(temp / name, "x")); };
    // Left by writers of Hall.slw that were killed before their rename.
    make(".Hall.slw.0123456789ab");
    make(".Hall.slw.ffffffffffff");
    // Not temporary files of Hall.slw.
    const char* others[] = {".Hall.slw.bak", ".Hall.slw.0123456789abc", ".Hall.slw.0123456789ag", ".Other.slw.0123456789ab",
                            "Hall.slw.0123456789ab"};
    for (const char* name : others)
        make(name);
    // A writer of Hall.slw at work: its file stays, and its rename still works.
    std::string live;
    // The descriptor stays open until after the rename, so during the cleanup this file still has
    // a running writer. live receives the path that the rename needs.
    const int fd = platform::CreateTempFileBeside(temp.path(), "Hall.slw", live);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(platform::WriteAll(fd, "live"));
    // Through a link, the files beside the file it leads to are meant.
    std::filesystem::create_symlink("Hall.slw", temp / "Link.slw");

    // Cleaning by the link's own name would look for .Link.slw.* and leave both stale files in
    // place.
    platform::RemoveStaleTempFiles(temp / "Link.slw");

    EXPECT_FALSE(std::filesystem::exists(temp / ".Hall.slw.0123456789ab"));
    EXPECT_FALSE(std::filesystem::exists(temp / ".Hall.slw.ffffffffffff"));
    for (const char* name : others)
        EXPECT_TRUE(std::filesystem::exists(temp / name)) << name;
    EXPECT_TRUE(std::filesystem::exists(live)) << "a live writer's file stays";
    EXPECT_EQ(::rename(live.c_str(), (temp / "Hall.slw").c_str()), 0);
    ::close(fd);
    std::string bytes;
    ASSERT_TRUE(platform::ReadWholeFile(temp / "Hall.slw", bytes));
    EXPECT_EQ(bytes, "live");
}

// A rename needs write permission on the folder, not on the file it replaces, so a read-only file
// has to be asked about separately.
TEST(AtomicFileTest, AFileMadeReadOnlyIsNotForASaveToReplace)
{
    TempFolder temp;
    ASSERT_TRUE(platform::WriteFileAtomically(temp / "open.slw", "x"));
    ASSERT_TRUE(platform::WriteFileAtomically(temp / "kept.slw", "x"));
    ::chmod((temp / "kept.slw").c_str(), 0444);
    std::filesystem::create_symlink("kept.slw", temp / "link.slw");
    struct Case {
        const char* name;
        bool replaceable;
    };
    // new.slw does not exist and still counts as replaceable; link.slw is judged by kept.slw, the
    // file it leads to.
    const Case cases[] = {{"open.slw", true}, {"new.slw", true}, {"kept.slw", false}, {"link.slw", false}};
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(platform::MayReplaceFile(temp / c.name, &error), c.replaceable) << c.name;
        if (!c.replaceable) {
            EXPECT_NE(error.find("Permission denied"), std::string::npos) << c.name << ": " << error;
        }
    }
}

}  // namespace
