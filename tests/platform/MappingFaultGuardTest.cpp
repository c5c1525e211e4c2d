// The guard that keeps a file cut short under its mapping from ending the process: a
// fault inside a watched mapping reads as zeros and is recorded, on whichever thread
// touches it; every other SIGBUS still reaches the handler that was there before, or
// ends the process; a full table of watched ranges makes the archive read another way.

#include "platform/Archive.h"
#include "platform/AtomicFile.h"
#include "platform/FileMapping.h"
#include "platform/UniqueFd.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <csignal>
#include <thread>
#include <vector>

using platform::CArchive;
using platform::FileMapping;

namespace {

constexpr size_t kPage = 4096;

class MappingFaultGuardTest : public ::testing::Test {
protected:
    // A file of `pages` pages, each filled with its number plus one.
    std::filesystem::path WritePages(const std::string& name, size_t pages)
    {
        std::string bytes(pages * kPage, '\0');
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(1 + i / kPage);
        const auto path = m_temp / name;
        EXPECT_TRUE(platform::WriteFileAtomically(path, bytes)) << path;
        return path;
    }

    std::optional<FileMapping> MapWhole(const std::filesystem::path& path, size_t bytes)
    {
        platform::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        if (!fd.valid())
            return std::nullopt;
        return FileMapping::Map(fd.get(), bytes);
    }

    TempFolder m_temp;
};

// Touches every page of `bytes` bytes at `data` and sums them (so no read is left out).
unsigned TouchEveryPage(const char* data, size_t bytes)
{
    unsigned sum = 0;
    for (size_t at = 0; at < bytes; at += kPage)
        sum += static_cast<unsigned char>(*static_cast<const volatile char*>(data + at));
    return sum;
}

// A mapping of `path` that nobody watches, its file then cut to nothing, touched.
void TouchAnUnwatchedMappingOfACutFile(const std::filesystem::path& path)
{
    platform::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    void* data = ::mmap(nullptr, 4 * kPage, PROT_READ, MAP_PRIVATE, fd.get(), 0);
    if (data == MAP_FAILED)
        _exit(3);
    std::filesystem::resize_file(path, 0);
    TouchEveryPage(static_cast<const char*>(data), 4 * kPage);
}

}  // namespace

TEST_F(MappingFaultGuardTest, AFaultInAWatchedMappingReadsZerosFromTheFirstMissingPageOnAnyThread)
{
    const auto path = WritePages("watched.bin", 8);
    std::optional<FileMapping> mapping = MapWhole(path, 8 * kPage);
    ASSERT_TRUE(mapping);
    EXPECT_EQ(TouchEveryPage(mapping->data(), mapping->size()), 1u + 2 + 3 + 4 + 5 + 6 + 7 + 8);
    EXPECT_FALSE(mapping->MissingFrom());

    std::filesystem::resize_file(path, 3 * kPage + 10);
    unsigned sum = 0;
    std::thread other([&] { sum = TouchEveryPage(mapping->data(), mapping->size()); });
    other.join();
    EXPECT_EQ(sum, 1u + 2 + 3 + 4) << "the pages before the cut as they were, the rest zeros";
    EXPECT_EQ(mapping->MissingFrom(), std::optional<size_t>(4 * kPage));

    // A fault further down the same mapping keeps the first missing page.
    std::filesystem::resize_file(path, kPage);
    EXPECT_EQ(TouchEveryPage(mapping->data(), mapping->size()), 1u);
    EXPECT_EQ(mapping->MissingFrom(), std::optional<size_t>(kPage));
    EXPECT_EQ(static_cast<unsigned char>(mapping->data()[kPage - 1]), 1u) << "the last byte before the cut";
}

// Each case runs in a fresh process: there the guard is installed (by a watched
// mapping) over what the process had, and a fault it does not own goes on to that.
TEST_F(MappingFaultGuardTest, EveryOtherBusErrorGoesOnToWhatWasThereBefore)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto watchedPath = WritePages("kept.bin", 2);
    const auto cutPath = WritePages("cut.bin", 4);
    const auto watchSomething = [&] {
        static std::optional<FileMapping> watched;
        watched = MapWhole(watchedPath, 2 * kPage);
        if (!watched)
            _exit(4);
    };

    EXPECT_DEATH(
        {
            watchSomething();
            TouchAnUnwatchedMappingOfACutFile(cutPath);
        },
        "")
        << "a fault in a mapping nobody watches ends the process";
    EXPECT_DEATH(
        {
            watchSomething();
            ::raise(SIGBUS);
        },
        "")
        << "a bus error sent by a program ends the process";
    EXPECT_EXIT(
        {
            struct sigaction earlier {};
            earlier.sa_handler = [](int) { _exit(42); };
            sigemptyset(&earlier.sa_mask);
            ::sigaction(SIGBUS, &earlier, nullptr);
            watchSomething();
            TouchAnUnwatchedMappingOfACutFile(cutPath);
        },
        testing::ExitedWithCode(42), "")
        << "the handler that was there before gets the fault";
}

// More files streamed at once than the guard has room for: the ones it cannot watch
// are read through the window, every one reads right, and once they are closed a
// file is mapped again.
TEST_F(MappingFaultGuardTest, FilesTheGuardHasNoRoomForAreReadThroughTheWindow)
{
    const auto path = WritePages("many.bin", 3);
    std::vector<CArchive> open;
    size_t mapped = 0;
    for (int i = 0; i < 300; ++i) {
        std::string error;
        std::optional<CArchive> ar = CArchive::StreamFile(path, &error, CArchive::StreamRead::Mapped);
        ASSERT_TRUE(ar) << error;
        std::string bytes(3 * kPage, '\0');
        ar->ReadBytes(bytes.data(), bytes.size());
        ASSERT_EQ(TouchEveryPage(bytes.data(), bytes.size()), 1u + 2 + 3) << "archive " << i;
        ASSERT_NO_THROW(ar->RequireIntact()) << "archive " << i;
        mapped += ar->ReadsMapped() ? 1 : 0;
        open.push_back(std::move(*ar));
    }
    EXPECT_GT(mapped, 0u);
    EXPECT_LT(mapped, open.size()) << "the guard's table is bounded";
    open.clear();
    std::optional<CArchive> again = CArchive::StreamFile(path, nullptr, CArchive::StreamRead::Mapped);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->ReadsMapped()) << "closed archives give their room back";
}
