#pragma once
// Small helpers of the in-memory service fixtures: copying an answer into a
// caller's buffer the way the services do, and a fresh temporary folder per fixture.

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

// A new folder below the temporary folder, named by prefix and made by mkdtemp, so
// that it never is one a process of the same number left behind: process numbers
// come round again within one run of the suite.
inline std::filesystem::path MakeTemporaryFolder(const std::string& prefix)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        return {};
    return pattern;
}

}  // namespace fixture
