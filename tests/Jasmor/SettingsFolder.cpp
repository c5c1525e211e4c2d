#include "SettingsFolder.h"

#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "platform/UserFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

SettingsFolder::SettingsFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "jasmor-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        ADD_FAILURE() << "cannot create a temporary folder";
    m_root = pattern;
    std::filesystem::create_directory(m_root / "program");
    platform::SetProgramFolderOverride((m_root / "program").string() + "/");
    platform::SetUserFolderOverride((m_root / "user").string());
}

SettingsFolder::~SettingsFolder()
{
    platform::SetProgramFolderOverride("");
    platform::SetUserFolderOverride("");
    std::error_code ec;
    // A test may have left a file or folder read-only; removal needs write access.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_root, ec))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_root, ec);
}

std::wstring SettingsFolder::Wide(const std::filesystem::path& path) const
{
    return platform::Utf8ToWide(path.string());
}

void SettingsFolder::Put(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string SettingsFolder::Get(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string SettingsText(std::initializer_list<const char*> linesAfterDeclaration)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    for (const char* line : linesAfterDeclaration) {
        text += "\r\n";
        text += line;
    }
    return text;
}
