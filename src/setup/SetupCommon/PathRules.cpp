#include "PathRules.h"

#include <cstdlib>
#include <pwd.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace setup {
namespace {

std::vector<std::string> Components(const std::string& path, bool& clean)
{
    std::vector<std::string> parts;
    clean = true;
    size_t start = 1;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        std::string part = path.substr(start, end - start);
        const bool last = end == path.size();
        if (part.empty() && !last)
            clean = false;  // "//"
        else if (part == "." || part == "..")
            clean = false;
        else if (!part.empty())
            parts.push_back(part);
        start = end + 1;
    }
    return parts;
}

std::string HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return std::filesystem::path(home).lexically_normal().string();
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return {};
}

// Why `parts` (an absolute path's components) is no place for a program of its own,
// or empty when it may be one. The system's trees are refused at any depth, but for
// the folders meant for programs of the machine's own: below /opt and /usr/local
// (not the standard folders right in /usr/local). The top folders of mounts and
// scratch space, and /home and a home folder itself, are refused; what lies below
// them is fine.
SetupMessage SystemFolderRefusal(const std::vector<std::string>& parts, const std::string& folder)
{
    static const std::set<std::string> trees = {"bin",  "boot", "dev", "etc", "lib",  "lib32", "lib64",
                                                "libx32", "proc", "run", "sbin", "sys", "usr", "var",
                                                "snap", "lost+found"};
    static const std::set<std::string> tops = {"opt", "tmp", "mnt", "media", "srv", "home", "root"};
    static const std::set<std::string> local = {"bin",   "etc", "games", "include", "lib", "lib64",
                                                "libexec", "man", "sbin",  "share",   "src"};
    const SetupMessage refused = SetupMessage::Key("IDS_SETUP_PATH_SYSTEM", folder);
    const bool inLocal = parts.size() >= 2 && parts[0] == "usr" && parts[1] == "local";
    if (inLocal) {
        if (parts.size() == 2 || (parts.size() == 3 && local.count(parts[2])))
            return refused;
        return {};
    }
    if (trees.count(parts[0]))
        return parts.size() == 1 ? refused : SetupMessage::Key("IDS_SETUP_PATH_IN_SYSTEM", folder, "/" + parts[0]);
    if (parts.size() == 1 && tops.count(parts[0]))
        return refused;
    if (parts.size() == 2 && parts[0] == "home")
        return SetupMessage::Key("IDS_SETUP_PATH_HOME", folder);
    return {};
}

PathVerdict Check(const std::string& folder, bool mustExist)
{
    if (folder.empty())
        return {false, SetupMessage::Key("IDS_SETUP_PATH_NONE")};
    if (folder.front() != '/')
        return {false, SetupMessage::Key("IDS_SETUP_PATH_RELATIVE")};
    bool clean = true;
    const std::vector<std::string> parts = Components(folder, clean);
    if (!clean)
        return {false, SetupMessage::Key("IDS_SETUP_PATH_UNCLEAN")};
    if (parts.empty())
        return {false, SetupMessage::Key("IDS_SETUP_PATH_ROOT")};

    std::string normal = "/";
    for (size_t i = 0; i < parts.size(); ++i)
        normal += (i ? "/" : "") + parts[i];
    if (const std::string home = HomeFolder(); !home.empty() && normal == home)
        return {false, SetupMessage::Key("IDS_SETUP_PATH_OWN_HOME", folder)};

    if (SetupMessage refusal = SystemFolderRefusal(parts, folder); !refusal.empty())
        return {false, refusal};

    std::filesystem::path probe = normal;
    std::error_code ec;
    if (mustExist) {
        struct stat st {};
        if (::lstat(probe.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            return {false, SetupMessage::Key("IDS_SETUP_PATH_NOT_EXISTING", folder)};
    }
    while (!std::filesystem::exists(probe, ec))
        probe = probe.parent_path();
    if (!std::filesystem::is_directory(probe, ec))
        return {false, SetupMessage::Key("IDS_SETUP_PATH_NOT_FOLDER", probe.string())};
    if (::access(probe.c_str(), W_OK | X_OK) != 0)
        return {false, SetupMessage::Key("IDS_SETUP_PATH_NOT_WRITABLE", probe.string())};
    return {true, {}};
}

}  // namespace

PathVerdict ValidateInstallPath(const std::string& folder) { return Check(folder, false); }

PathVerdict ValidateRemovalPath(const std::string& folder) { return Check(folder, true); }

bool IsBelowWithoutLinks(const std::filesystem::path& root, const std::string& relative)
{
    std::filesystem::path at = root;
    const std::filesystem::path rel(relative);
    auto it = rel.begin();
    auto end = rel.end();
    if (it == end)
        return false;
    for (auto next = std::next(it); next != end; it = next, ++next) {
        if (*it == ".." || *it == "." || it->empty())
            return false;
        at /= *it;
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0)
            return true;  // nothing further exists: no link on the way
        if (!S_ISDIR(st.st_mode))
            return false;  // a link or a file where a folder should be
    }
    return *it != ".." && *it != ".";
}

}  // namespace setup
