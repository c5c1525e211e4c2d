#pragma once
// Small helpers of the in-memory service fixtures: copying an answer into a
// caller's buffer the way the services do, and a fresh temporary folder per fixture.

#include <atomic>
#include <cwchar>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fixture {

// Copies text with its terminator when it fits in size characters.
inline bool CopyIfFits(const std::wstring& text, wchar_t* buffer, size_t size)
{
    if (text.size() + 1 > size)
        return false;
    std::wmemcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

// A new folder below the temporary folder, named by prefix, process and a counter.
inline std::filesystem::path MakeTemporaryFolder(const std::string& prefix)
{
    static std::atomic<int> counter{0};
    const auto folder = std::filesystem::temp_directory_path() /
                        (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace fixture
