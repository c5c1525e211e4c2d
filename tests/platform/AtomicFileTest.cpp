#include "TempFolder.h"

#include "platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {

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
    EXPECT_EQ(::umask(027), 027u) << "the umask is left as it was";

    ::chmod(file.c_str(), 0600);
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
    for (size_t k = 0; big.size() < 300000; ++k)
        big += static_cast<char>(k * 31 % 256);  // zero bytes included
    std::string bytes = "old";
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
    bytes = "kept";
    EXPECT_FALSE(platform::ReadWholeFile(temp.path(), bytes, &error));
    EXPECT_NE(error.find("Is a directory"), std::string::npos) << error;
    EXPECT_FALSE(platform::ReadWholeFile(temp / "none", bytes, &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
    EXPECT_EQ(bytes, "kept");
}

}  // namespace
