#pragma once
// A program folder and user folders of their own for each test: below a fresh
// temporary folder, the folder the platform layer reports as the program folder and
// the root of the user's folders, removed again afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class ProgramFolderFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path& Root() const { return m_root; }
    // The program folder as the services see it, ending with '/'.
    std::wstring RootText() const;

    // The user's copy of a settings file the program folder holds at `relative`
    // ("runinfo.ini", "Dravenholt/runinfo.ini": that program's own), and writing it.
    std::filesystem::path UserFile(const std::string& relative) const;
    void WriteUserFile(const std::string& relative, const std::string& text) const;

    // Writes `text` (UTF-8) to `relative` below the program folder, creating folders.
    void WriteFile(const std::string& relative, const std::string& text) const;
    std::string ReadFile(const std::string& relative) const;
    bool Exists(const std::string& relative) const;

    // A language file of the format the service reads, holding `items` as they stand
    // (for example R"(<item name="IDS_A">a</item>)").
    void WriteLangFile(const std::string& module, const std::string& suffix, const std::string& items) const;
    // Copies the shipped language files of the language module (player folder).
    void CopyShippedKetterilFiles() const;

private:
    std::filesystem::path m_scratch;
    std::filesystem::path m_root;
};
