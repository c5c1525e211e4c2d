/*
 * Builds the surroundings of a hub test and takes them down again: a random temporary program
 * folder, user folders beside it and a host with the module data plug-in. The helpers write socket
 * files there, read files back and stand in for the new hub dialog. The folders are redirected
 * before the plug-in is loaded.
 */
#include "HubFixture.h"

#include "Ulvenor/CUlvenorImpl.h"
#include "Ulvenor/SocketFileFormat.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"

#include <fstream>
#include <iterator>
#include <random>

void HubFixture::SetUp()
{
    std::random_device random;
    m_root = std::filesystem::temp_directory_path() / ("garrowen-test-" + std::to_string(random()));
    std::filesystem::create_directories(m_root);
    platform::SetProgramFolderOverride(m_root.string() + "/");
    m_user.emplace(m_root.string() + "-user");
    m_host.Load(new ulvenor::CUlvenorImpl());
}

void HubFixture::TearDown()
{
    // The plug-ins go first, while the redirected folders still exist; the files are removed last.
    m_host.ReleaseAll();
    platform::SetProgramFolderOverride("");
    m_user.reset();
    // With an error code the removal cannot throw, so leftover files do not fail a test.
    std::error_code error;
    std::filesystem::remove_all(m_root, error);
}

std::wstring HubFixture::WriteSocket(const std::string& relative, const std::vector<uint8_t>& types) const
{
    const std::filesystem::path file = m_root / relative;
    std::filesystem::create_directories(file.parent_path());
    ulvenor::SocketFileFormat::Content content;
    content.codes = types;
    EXPECT_TRUE(ulvenor::SocketFileFormat::Write(file, content));
    return Wide(file);
}

std::wstring HubFixture::Wide(const std::filesystem::path& path) const { return platform::Utf8ToWide(path.string()); }

std::string HubFixture::ReadBytes(const std::filesystem::path& path) const
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::vector<garrowen::SocketChoice>> ScriptedHubPrompts::ChooseSockets(QWidget*, IPluginHost*)
{
    if (sockets.empty())
        return std::nullopt;
    // A copy, because pop_front destroys the element that front() refers to.
    auto next = sockets.front();
    sockets.pop_front();
    return next;
}

std::vector<garrowen::SocketChoice> Choices(const std::vector<uint8_t>& types, int count)
{
    std::vector<garrowen::SocketChoice> choices;
    // Keys run from 1 to count, so copies of one socket can still be told apart.
    for (int i = 0; i < count; ++i)
        choices.push_back(garrowen::SocketChoice{L"s.mjk", garrowen::SocketLibrary::PinsOf(types), i + 1});
    return choices;
}
