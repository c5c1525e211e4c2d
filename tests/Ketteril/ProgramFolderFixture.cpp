/*
 * Gives each test a program folder and a user area below one temporary folder, and points the
 * platform layer at both. SetUp has to run before a service is created, and TearDown takes the
 * redirection back and deletes the folder. The helpers keep the two areas apart, so a test can
 * tell a shipped file from the user's copy.
 */
#include "ProgramFolderFixture.h"

#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "platform/UserFolders.h"

#include <fstream>
#include <iterator>
#include <random>

void ProgramFolderFixture::SetUp()
{
    std::random_device random;
    // The random number keeps test processes running at the same time apart.
    m_scratch = std::filesystem::temp_directory_path() / ("ketteril-test-" + std::to_string(random()));
    m_root = m_scratch / "program";
    std::filesystem::create_directories(m_root);
    platform::SetProgramFolderOverride(m_root.string() + "/");
    platform::SetUserFolderOverride((m_scratch / "user").string());
}

void ProgramFolderFixture::TearDown()
{
    // The overrides live outside the fixture object and would otherwise reach into the next test.
    platform::SetProgramFolderOverride("");
    platform::SetUserFolderOverride("");
    std::error_code error;
    // With an error code a failed removal does not throw.
    std::filesystem::remove_all(m_scratch, error);
}

std::filesystem::path ProgramFolderFixture::UserFile(const std::string& relative) const
{
    // The test root's config area: the running program at its top, another program
    // (a sub-folder of this one) one level deeper, named after its folder.
    const std::filesystem::path path(relative);
    const std::filesystem::path config = m_scratch / "user/config";
    // Only the last folder name counts: Dravenholt/OrvaneTool/runinfo.ini becomes
    // user/config/OrvaneTool/runinfo.ini.
    return path.has_parent_path() ? config / path.parent_path().filename() / path.filename() : config / path;
}

void ProgramFolderFixture::WriteUserFile(const std::string& relative, const std::string& text) const
{
    const std::filesystem::path file = UserFile(relative);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

std::wstring ProgramFolderFixture::RootText() const { return platform::Utf8ToWide(m_root.string() + "/"); }

void ProgramFolderFixture::WriteFile(const std::string& relative, const std::string& text) const
{
    const std::filesystem::path file = m_root / relative;
    std::filesystem::create_directories(file.parent_path());
    // Binary, so "\r\n" is written unchanged on every platform.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string ProgramFolderFixture::ReadFile(const std::string& relative) const
{
    // A missing file reads as empty text; Exists tells the two apart.
    std::ifstream in(m_root / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool ProgramFolderFixture::Exists(const std::string& relative) const
{
    return std::filesystem::exists(m_root / relative);
}

void ProgramFolderFixture::WriteLangFile(const std::string& module, const std::string& suffix,
                                         const std::string& items) const
{
    // The items go in unescaped, so callers write &amp; themselves.
    WriteFile("Modules/" + module + "/" + module + suffix + ".lang",
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<doc type=\"resource\">\r\n<module name=\"" + module
                  + "\">\r\n" + items + "\r\n</module>\r\n</doc>\r\n");
}

void ProgramFolderFixture::CopyShippedKetterilFiles() const
{
    const std::filesystem::path shipped = std::filesystem::path(SHIPPED_DATA_DIR) / "player/Modules/Ketteril";
    std::filesystem::create_directories(m_root / "Modules/Ketteril");
    // Throws if a target already exists, so copy before writing files of the same names.
    for (const auto& entry : std::filesystem::directory_iterator(shipped))
        std::filesystem::copy_file(entry.path(), m_root / "Modules/Ketteril" / entry.path().filename());
}
