/*
 * Gives each test a small chip library file in a folder of its own, and helpers to reach it as a
 * path, as raw bytes or as the wide string the loaders take. SetUp writes the file before the test
 * body runs and TearDown removes the folder with all it holds. The path helpers derive from the
 * one stored folder, so they are valid only after SetUp.
 */
#pragma once
// A chip library laid out as the installed one: byte-order mark, declaration,
// CR LF lines, two-space indentation; in a temporary folder of its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

class ChipFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device random;
        // The random suffix keeps tests that run at the same time out of each other's folders.
        m_folder = std::filesystem::temp_directory_path() / ("fennick-test-" + std::to_string(random()));
        std::filesystem::create_directories(m_folder);
        // Two named driver chips surround an item without a name, which readers must skip. There
        // is no scan library, so adding a scan chip has to create one.
        Write(
            "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n"
            "<main>\r\n"
            "  <chip name=\"Driver\">\r\n"
            "    <item>\r\n"
            "      <Specification lang_en-us=\"Generic\">MBI5024</Specification>\r\n"
            "      <Type>0</Type>\r\n"
            "      <Polarity>6</Polarity>\r\n"
            "    </item>\r\n"
            "    <item>\r\n"
            "      <Specification></Specification>\r\n"
            "      <Type>0</Type>\r\n"
            "      <Polarity>0</Polarity>\r\n"
            "    </item>\r\n"
            "    <item>\r\n"
            "      <Specification>A&amp;B</Specification>\r\n"
            "      <Type>1</Type>\r\n"
            "      <Polarity>8</Polarity>\r\n"
            "    </item>\r\n"
            "  </chip>\r\n"
            "</main>\r\n");
    }
    void TearDown() override
    {
        std::error_code error;
        // The overload with an error code does not throw on a failed removal, so cleanup cannot
        // fail a test.
        std::filesystem::remove_all(m_folder, error);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk when the
    // call returns. Binary mode keeps CR LF as written.
    void Write(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }
    std::string Read() const
    {
        std::ifstream in(File(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::filesystem::path File() const { return m_folder / "ChipLib.xml"; }
    std::wstring Path() const { return File().wstring(); }

    std::filesystem::path m_folder;
};

// Every line of the text ends with CR LF.
inline bool AllLinesEndCrLf(const std::string& text)
{
    // A line feed at index 0 has no character before it and counts as a bare one.
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            return false;
    // Empty text and a last line without an ending both fail.
    return !text.empty() && text.back() == '\n';
}
