/*
 * Uninstalling in two stages. Make checks the folder, reads its manifest and sorts the paths into
 * groups without changing anything on disk; CarryOut then removes group by group. The order
 * matters: contents go before their folders, and the uninstaller's own files and the manifest go
 * last, because Make needs the manifest to plan a second run. Paths in the plan are relative to
 * the install folder, and each is checked for links again just before its removal.
 */
#include "UninstallPlan.h"

#include "PathRules.h"
#include "platform/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace setup {
namespace {

// Strictly below: the slash test keeps "userdata2/a" out of "userdata", and the folder itself does
// not count.
bool Below(const std::string& path, const std::string& folder)
{
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

size_t Depth(const std::string& p) { return static_cast<size_t>(std::count(p.begin(), p.end(), '/')); }

// rmdir takes only empty folders, so "a/b/c" (depth 2) has to come before "a/b" (depth 1).
void DeepestFirst(std::vector<std::string>& v)
{
    std::stable_sort(v.begin(), v.end(), [](const std::string& a, const std::string& b) {
        return Depth(a) > Depth(b);
    });
}

// Everything below a keep folder, without following links (a link is removed itself).
void Walk(const fs::path& root, const std::string& relative, std::vector<std::string>& files,
          std::vector<std::string>& folders)
{
    std::error_code ec;
    for (fs::directory_iterator it(root / relative, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string rel = relative + "/" + it->path().filename().string();
        // Looks at the entry itself, so a link to a folder is listed as a file and what it points
        // to is left alone.
        const fs::file_status st = it->symlink_status(ec);
        if (fs::is_directory(st)) {
            // The contents are listed before the folder that holds them.
            Walk(root, rel, files, folders);
            folders.push_back(rel);
        } else {
            files.push_back(rel);
        }
    }
}

}  // namespace

bool UninstallPlan::Make(const fs::path& installFolder, const std::vector<std::string>& listedFolders,
                         UninstallPlan& plan, SetupMessage& error, const std::vector<std::string>& lastFiles)
{
    plan = UninstallPlan{};
    // Comes before any reading: a path the rules refuse is turned down whatever it contains.
    const PathVerdict verdict = ValidateRemovalPath(installFolder.string());
    if (!verdict.usable) {
        error = verdict.reason;
        return false;
    }
    Manifest manifest;
    std::string bytes;
    std::string why;
    const fs::path manifestFile = installFolder / kManifestName;
    struct stat manifestStat {};
    // lstat tells a folder without a manifest from one whose manifest cannot be read, which get
    // different messages.
    if (::lstat(manifestFile.c_str(), &manifestStat) != 0) {
        error = SetupMessage::Key("IDS_SETUP_NO_INSTALLATION", installFolder.string());
        return false;
    }
    if (!platform::ReadWholeFile(manifestFile, bytes, &why)) {
        error = SetupMessage::Key("IDS_SETUP_MANIFEST_UNREADABLE", installFolder.string(), why);
        return false;
    }
    if (!manifest.Parse(bytes)) {
        error = SetupMessage::Key("IDS_SETUP_MANIFEST_DAMAGED", installFolder.string());
        return false;
    }
    plan.installFolder = installFolder;
    plan.createdRoot = manifest.createdRoot;
    // Listed names that are not safe relative paths are dropped, so a keep folder cannot point
    // outside the install folder.
    for (const auto& item : listedFolders)
        if (IsSafeRelativePath(item))
            plan.keepFolders.push_back(item + "/userdata");
    plan.keepFolders.push_back("userdata");
    plan.keepFolders.push_back("TempResource");

    auto kept = [&](const std::string& p) {
        return std::any_of(plan.keepFolders.begin(), plan.keepFolders.end(),
                           [&](const std::string& k) { return Below(p, k) || p == k; });
    };
    const std::set<std::string> last(lastFiles.begin(), lastFiles.end());
    for (const auto& f : manifest.files) {
        // Manifest files inside a keep folder are left out here and come back through Walk as user
        // files, so they follow the user's choice about the data.
        if (kept(f))
            continue;
        (last.count(f) ? plan.lastFiles : plan.deleteFiles).push_back(f);
    }
    std::error_code ec;
    for (const auto& k : plan.keepFolders) {
        struct stat st {};
        const fs::path at = installFolder / k;
        // A keep folder that is missing, is no real directory or is reached through a link adds
        // nothing to the plan.
        if (!IsBelowWithoutLinks(installFolder, k) || ::lstat(at.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            continue;
        Walk(installFolder, k, plan.userFiles, plan.userFolders);
        plan.userFolders.push_back(k);
    }
    DeepestFirst(plan.userFolders);
    // The set removes duplicate folder names before they are sorted by depth.
    std::set<std::string> folderSet(manifest.folders.begin(), manifest.folders.end());
    plan.folders.assign(folderSet.begin(), folderSet.end());
    DeepestFirst(plan.folders);
    return true;
}

UninstallOutcome CarryOut(const UninstallPlan& plan, bool keepUserData,
                          const std::function<void(size_t, const std::string&, bool)>& step)
{
    UninstallOutcome out;
    const fs::path& root = plan.installFolder;
    // Removes one path. A path behind a link is recorded as failed, one already gone is passed
    // over uncounted, and `step` hears only of successful removals.
    auto removeOne = [&](const std::string& rel, bool folder, bool userData, bool report) {
        const fs::path p = root / rel;
        struct stat st {};
        if (!IsBelowWithoutLinks(root, rel)) {
            out.failed.push_back(SetupMessage::Key("IDS_SETUP_REMOVE_BEHIND_LINK", p.string()));
            return;
        }
        if (::lstat(p.c_str(), &st) != 0)
            return;  // already gone: nothing to do, go on with the next
        const int rc = folder ? (S_ISDIR(st.st_mode) ? ::rmdir(p.c_str()) : -1) : ::unlink(p.c_str());
        if (rc == 0) {
            ++out.removed;
            if (step)
                step(out.removed, p.string(), userData);
        } else if (report && !(folder && errno == ENOTEMPTY)) {
            // A folder that still has something in it is not a failure; other errors are recorded
            // when `report` is set.
            out.failed.push_back(SetupMessage::Key("IDS_SETUP_REMOVE_FAILED", p.string(), std::strerror(errno)));
        }
    };
    for (const auto& f : plan.deleteFiles)
        removeOne(f, false, false, true);
    if (!keepUserData) {
        // Files first, then the folders deepest first, so each folder is empty when its turn
        // comes.
        for (const auto& f : plan.userFiles)
            removeOne(f, false, true, true);
        for (const auto& d : plan.userFolders)
            removeOne(d, true, true, true);
    }
    // A pass that left something of the installation keeps the uninstaller, its
    // launcher and the manifest, so that running the uninstaller again finishes the
    // work.
    if (out.failed.empty()) {
        for (const auto& f : plan.lastFiles)
            removeOne(f, false, false, true);
    }
    // Folders the installer made go when nothing is left in them.
    for (const auto& d : plan.folders)
        removeOne(d, true, false, false);
    // After a failure the manifest stays, since Make refuses a folder without one.
    if (!out.failed.empty())
        return out;
    std::error_code ec;
    // The manifest has to go before the install folder, which could not be empty otherwise. If the
    // user's own files remain, rmdir fails and the folder stays with them.
    fs::remove(root / kManifestName, ec);
    if (plan.createdRoot)
        ::rmdir(root.c_str());
    return out;
}

}  // namespace setup
