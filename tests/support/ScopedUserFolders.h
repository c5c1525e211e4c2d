#pragma once
// Points the running program's user folders (platform/UserFolders.h) at a folder of
// the test for one scope: its data, config and cache areas become "<root>/data/",
// "<root>/config/" and "<root>/cache/" (another program's one level deeper, named
// after its folder). The end of the scope restores the XDG places and removes the
// folder.

#include "platform/UserFolders.h"

#include <filesystem>
#include <string>

namespace testsupport {

class ScopedUserFolders {
public:
    explicit ScopedUserFolders(std::filesystem::path root) : m_root(std::move(root))
    {
        platform::SetUserFolderOverride(m_root.string());
    }
    ~ScopedUserFolders()
    {
        platform::SetUserFolderOverride("");
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    ScopedUserFolders(const ScopedUserFolders&) = delete;
    ScopedUserFolders& operator=(const ScopedUserFolders&) = delete;

    const std::filesystem::path& Root() const { return m_root; }
    std::filesystem::path Data() const { return m_root / "data"; }
    std::filesystem::path Config() const { return m_root / "config"; }
    std::filesystem::path Cache() const { return m_root / "cache"; }
    // The data and config areas of another program than the running one: its
    // folder's name below the area.
    std::filesystem::path DataOf(const std::filesystem::path& programFolder) const
    {
        return Data() / NameOf(programFolder);
    }
    std::filesystem::path ConfigOf(const std::filesystem::path& programFolder) const
    {
        return Config() / NameOf(programFolder);
    }

private:
    static std::filesystem::path NameOf(const std::filesystem::path& programFolder)
    {
        return (programFolder.filename().empty() ? programFolder.parent_path() : programFolder).filename();
    }

    std::filesystem::path m_root;
};

}  // namespace testsupport
