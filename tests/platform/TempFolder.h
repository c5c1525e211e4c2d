/*
 * Makes a uniquely named folder with mkdtemp and keeps its resolved path; if that fails the path
 * stays empty, which the destructor checks before it removes anything.
 */
#pragma once
// A fresh folder for one test, removed with everything in it when the test ends.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::path(testing::TempDir()) / "platform-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_path = std::filesystem::canonical(pattern);
    }
    ~TempFolder()
    {
        // With an error code a failed removal is not thrown, as an exception leaving a destructor
        // would end the program.
        std::error_code ec;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};
