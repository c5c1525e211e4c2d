/*
 * Finds the folder for one area of one program and creates it. UserFolderOf joins a root (the
 * override if one is set, otherwise the XDG base) with the application name, and hands the result
 * to MakeFolders, so a path comes back only once it is a folder. The override root is the one
 * piece of changeable shared state; environment variables and launchers are looked up again on
 * each call that needs them.
 */
#include "platform/UserFolders.h"

#include "platform/Folders.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sys/stat.h>

namespace platform {
namespace {

// Guards g_overrideRoot. It is held just while that string is read or replaced, not during file
// system calls.
std::mutex g_mutex;
std::string g_overrideRoot;

std::string WithSlash(std::string folder)
{
    // Empty stays empty, since an empty override means "none"; a "/" would turn it into the file
    // system root.
    if (!folder.empty() && folder.back() != '/')
        folder.push_back('/');
    return folder;
}

// The XDG base folder of an area: the variable when it holds an absolute path (the
// base directory specification ignores relative ones), else its default below HOME.
std::string XdgBase(UserArea area)
{
    const char* variable = "XDG_DATA_HOME";
    const char* fallback = ".local/share";
    if (area == UserArea::Config) {
        variable = "XDG_CONFIG_HOME";
        fallback = ".config";
    } else if (area == UserArea::Cache) {
        variable = "XDG_CACHE_HOME";
        fallback = ".cache";
    }
    const char* value = std::getenv(variable);
    // The test for '/' also turns down a variable that is set but empty.
    if (value && value[0] == '/')
        return WithSlash(value);
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return WithSlash(home) + fallback + "/";
    // Empty tells UserFolderOf that there is no base, and it reports the error.
    return {};
}

const char* AreaName(UserArea area)
{
    switch (area) {
    case UserArea::Config: return "config";
    case UserArea::Cache: return "cache";
    case UserArea::Data: break;
    }
    return "data";
}

// Creates every missing level of `folder`; the levels made here get mode 0700.
bool MakeFolders(const std::string& folder, std::string* error)
{
    // The search starts at 1 to skip the root slash. `folder` must end with '/' for its last level
    // to be created: "/a/b/" tries "/a", then "/a/b".
    for (size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1)) {
        const std::string level = folder.substr(0, slash);
        // EEXIST does not say what exists. A plain file in the way shows up at the next mkdir or
        // in the final stat, which follows links, so a link to a folder is accepted.
        if (::mkdir(level.c_str(), 0700) != 0 && errno != EEXIST) {
            if (error)
                *error = "cannot create '" + level + "': " + std::strerror(errno);
            return false;
        }
    }
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        if (error)
            *error = "'" + folder + "' is not a folder";
        return false;
    }
    return true;
}

}  // namespace

std::string UserFolderAppName() { return UserFolderAppNameOf(ProgramFolder()); }

std::string UserFolderAppNameOf(const std::string& programFolder)
{
    std::string folder = programFolder;
    // "/opt/x/" becomes "/opt/x", so the last component is "x" and not empty; "/" becomes empty
    // and ends up as "program".
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    // An application's folder is known by its launcher, whatever the folder is called,
    // so that every installation of it (moved, renamed, another copy) shares the
    // user's state.
    static const struct {
        const char* launcher;
        const char* name;
    } kApplications[] = {{"Startup", "player"}, {"Dravenholt", "controller"}, {"Pellick", "design"}};
    // The table's order decides when a folder holds more than one launcher.
    for (const auto& application : kApplications) {
        struct stat st {};
        if (::stat((folder + "/" + application.launcher).c_str(), &st) == 0 && S_ISREG(st.st_mode))
            return application.name;
    }
    const size_t slash = folder.rfind('/');
    std::string name = slash == std::string::npos ? folder : folder.substr(slash + 1);
    return name.empty() ? std::string("program") : name;
}

std::string UserFolder(UserArea area, std::string* error) { return UserFolderOf(area, ProgramFolder(), error); }

std::string UserFolderOf(UserArea area, const std::string& programFolder, std::string* error)
{
    // Both names are worked out before the lock is taken because they look at the disk.
    const std::string app = UserFolderAppNameOf(programFolder);
    const std::string running = UserFolderAppName();
    std::string folder;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (!g_overrideRoot.empty()) {
            folder = g_overrideRoot + AreaName(area) + "/";
            // Under an override the running program sits directly in the area folder; the extra
            // level keeps another program's files apart from it.
            if (app != running)
                folder += app + "/";
        }
    }
    // Still empty means no override, as the branch above adds at least the area name.
    if (folder.empty()) {
        const std::string base = XdgBase(area);
        if (base.empty()) {
            if (error)
                *error = "no home folder is known (HOME is not set)";
            return {};
        }
        folder = base + "ledsuite/" + app + "/";
    }
    return MakeFolders(folder, error) ? folder : std::string();
}

void SetUserFolderOverride(const std::string& root)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_overrideRoot = WithSlash(root);
}

}  // namespace platform
