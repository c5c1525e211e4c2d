#pragma once
// Small helpers of the in-memory service fixtures: copying an answer into a
// caller's buffer the way the services do, and a fresh temporary folder per fixture.

#include <cerrno>
#include <cstdlib>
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

// A new, empty folder below the temporary folder, named by prefix: made fresh each
// time, so that a folder a run cut short left behind (its process's number long
// since taken by another) is never taken over with what it holds.
inline std::filesystem::path MakeTemporaryFolder(const std::string& prefix)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        throw std::filesystem::filesystem_error("cannot make a temporary folder", pattern,
                                                std::error_code(errno, std::generic_category()));
    return pattern;
}

}  // namespace fixture
