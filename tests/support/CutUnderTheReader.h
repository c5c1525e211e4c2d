#pragma once
// A file cut short in place while it is read, as another program may do it: between
// the archive's size check of a part and a reader's reads of that part.

#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>

namespace support {

// `path` streamed from its mapping with its first part handed out (the archive back
// at the start), and the file then cut to `cutTo` bytes.
inline std::optional<platform::CArchive> StreamedThenCut(const std::filesystem::path& path, uint64_t cutTo)
{
    std::string error;
    std::optional<platform::CArchive> ar = platform::CArchive::StreamFile(path, &error,
                                                                         platform::CArchive::StreamRead::Mapped);
    EXPECT_TRUE(ar) << path << ": " << error;
    if (!ar)
        return std::nullopt;
    EXPECT_TRUE(ar->ReadsMapped()) << path;
    (void)ar->ReadView(1);
    ar->Seek(0);
    std::filesystem::resize_file(path, cutTo);
    return ar;
}

// The bytes to add to a file of `size` bytes so that its last page holds `tail` bytes
// (1 to 4096): a cut `tail` bytes before its end then lies on a page start.
inline size_t PaddingForLastPage(size_t size, size_t tail)
{
    constexpr size_t kPage = 4096;
    return (kPage + tail - size % kPage) % kPage;
}

}  // namespace support
