#pragma once
// Documents and files the designer's tests share.

#include "Renquist/file/PhysicsScreenFileLoader.h"
#include "Renquist/model/PhysicsScreenDocument.h"
#include "Renquist/model/ScreenFields.h"
#include "support/DesignFiles/PdtBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace renquist_test {

// A folder of its own per test, removed afterwards.
class TempFolder {
public:
    TempFolder()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_path = std::filesystem::temp_directory_path() /
                 ("renquist_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() { std::filesystem::remove_all(m_path); }
    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The builder's sample physical screen with its second large screen given an id of
// its own (2) and the line board's valid pixels as the designer computes them: the
// two boxes of the first large screen at (100, 50) side by side, 256 x 128.
inline designfiles::PdtFile ConsistentSamplePdt()
{
    designfiles::PdtFile file = designfiles::SamplePdt();
    file.lineBoards[1].screens[0].id = 2;
    file.lineBoards[0].validPixels = {{100, 50, 257, 129}};
    return file;
}

// The document of ConsistentSamplePdt(), with the chains its line boards carry.
inline renquist::PhysicsScreenDocument SampleDocument()
{
    renquist::PhysicsScreenDocument doc;
    const auto result = renquist::PhysicsScreenFileLoader::LoadBytes(designfiles::BuildPdt(ConsistentSamplePdt()).bytes, doc);
    EXPECT_EQ(result, renquist::PhysicsScreenFileLoader::Result::Done);
    if (doc.lineBoards.size() == 2) {
        doc.lineBoards[0].screens = {1};
        doc.lineBoards[0].entryPoints = {1, 2, 0xFFFF};
        doc.lineBoards[1].screens = {2};
    }
    return doc;
}

}  // namespace renquist_test
