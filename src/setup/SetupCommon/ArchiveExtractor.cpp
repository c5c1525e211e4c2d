/*
 * Installs a zip payload into a folder, either completely or with an error after undoing what it
 * created. The payload is walked twice: the first walk judges each name, reads the data and adds
 * up the sizes, and the second writes the files the first has planned. Both walks have to skip the
 * same entries, as the second matches them to the plan by order alone. Rollback collects new paths
 * during the second walk, and the manifest written at the end joins them with those of an earlier
 * installation in the same folder.
 */
#include "ArchiveExtractor.h"

#include "MemoryZip.h"
#include "PathRules.h"
#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <set>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace setup {
namespace {

// One accepted entry of the first walk, kept in archive order for the second.
struct Planned {
    std::string relative;  // without a trailing '/'
    bool folder = false;
    unsigned mode = 0;
};

// Remembers the files and folders this run has created. Paths that existed before are not
// recorded, so Undo() does not delete them.
class Rollback {
public:
    explicit Rollback(fs::path root) : m_root(std::move(root)) {}
    void CreatedFolder(const fs::path& p) { m_folders.push_back(p); }
    void CreatedFile(const fs::path& p) { m_files.push_back(p); }
    void Undo()
    {
        std::error_code ec;
        // Files go first and folders last, each newest first: "a/b" has to be gone before "a" is
        // empty and can be removed.
        for (auto it = m_files.rbegin(); it != m_files.rend(); ++it)
            fs::remove(*it, ec);
        for (auto it = m_folders.rbegin(); it != m_folders.rend(); ++it)
            fs::remove(*it, ec);  // only empty folders go
    }

private:
    fs::path m_root;
    std::vector<fs::path> m_folders;
    std::vector<fs::path> m_files;
};

std::string Errno() { return std::strerror(errno); }

// Creates the missing folders of `relative` below `root`, recording the new ones.
bool MakeFolders(const fs::path& root, const std::string& relative, Rollback& undo, std::set<std::string>& created,
                 SetupMessage& error)
{
    fs::path at = root;
    std::string rel;
    for (const auto& part : fs::path(relative)) {
        at /= part;
        rel += (rel.empty() ? "" : "/") + part.string();
        struct stat st {};
        // lstat looks at the entry itself, so a symbolic link counts as being in the way even when
        // it points to a folder.
        if (::lstat(at.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) {
                error = SetupMessage::Key("IDS_SETUP_IN_THE_WAY", at.string());
                return false;
            }
            continue;
        }
        if (::mkdir(at.c_str(), 0755) != 0) {
            error = SetupMessage::Key("IDS_SETUP_CANNOT_CREATE_FOLDER", at.string(), Errno());
            return false;
        }
        undo.CreatedFolder(at);
        // Only new folders are noted: for "a/b/c" with "a" present, these are "a/b" and "a/b/c".
        created.insert(rel);
    }
    return true;
}

uint64_t FreeBytes(fs::path folder)
{
    std::error_code ec;
    // The target may not exist yet, so the nearest existing parent stands for its file system.
    while (!folder.empty() && !fs::exists(folder, ec))
        folder = folder.parent_path();
    struct statvfs vfs {};
    // When the space cannot be found out, the largest value lets the check pass, and a full disk
    // then shows up as a write error.
    if (::statvfs(folder.c_str(), &vfs) != 0)
        return UINT64_MAX;
    // f_bavail counts the blocks open to ordinary users, without those reserved for root.
    return static_cast<uint64_t>(vfs.f_bavail) * vfs.f_frsize;
}

}  // namespace

SetupMessage ArchiveExtractor::RejectReason(const std::string& name)
{
    // One trailing '/' is allowed, as it marks a folder: "icons/" is judged as "icons", while "/"
    // alone becomes empty.
    std::string n = name;
    if (!n.empty() && n.back() == '/')
        n.pop_back();
    if (n.empty())
        return SetupMessage::Key("IDS_SETUP_REJECT_EMPTY");
    if (n.front() == '/')
        return SetupMessage::Key("IDS_SETUP_REJECT_ABSOLUTE");
    // Catches names such as "C:/x", which would pass as relative on Linux.
    if (n.size() >= 2 && n[1] == ':')
        return SetupMessage::Key("IDS_SETUP_REJECT_DRIVE");
    if (n.find('\\') != std::string::npos)
        return SetupMessage::Key("IDS_SETUP_REJECT_BACKSLASH");
    // Comes last, so that the cases above get their more exact reasons first.
    if (!IsSafeRelativePath(n))
        return SetupMessage::Key("IDS_SETUP_REJECT_LEAVES");
    return {};
}

ExtractResult ArchiveExtractor::Install(std::string_view payload, const fs::path& folder, const Progress& progress)
{
    ExtractResult result;
    const PathVerdict verdict = ValidateInstallPath(folder.string());
    if (!verdict.usable) {
        result.error = verdict.reason;
        return result;
    }
    MemoryZip zip(payload);
    const long long count = zip.EntryCount();
    if (!zip.IsOpen() || count < 0) {
        result.error = SetupMessage::Key("IDS_SETUP_PACKAGE_NOT_ZIP");
        return result;
    }
    result.entries = static_cast<size_t>(count);

    // First pass: check every entry and its data before writing anything.
    std::vector<Planned> plan;
    uint64_t needed = 0;
    std::string damaged;
    SetupMessage walkError;
    const bool walked = zip.ForEach(
        [&](const ZipEntry& entry, const MemoryZip::Reader& read) {
            SetupMessage reason = RejectReason(entry.name);
            if (reason.empty() && entry.link)
                reason = SetupMessage::Key("IDS_SETUP_REJECT_LINK");
            if (!reason.empty()) {
                // A rejected entry is left out and listed in the result; the walk goes on and the
                // installation can still succeed.
                result.rejected.push_back({entry.name, reason});
                return true;
            }
            Planned p{entry.name, entry.folder, entry.mode};
            if (p.folder)
                p.relative.pop_back();
            // Reads the data through and drops it, so that a damaged entry is found while the disk
            // is still untouched.
            if (!p.folder && !read([](const char*, size_t) { return true; })) {
                damaged = entry.name;
                return false;
            }
            needed += entry.size;
            plan.push_back(std::move(p));
            return true;
        },
        &walkError);
    // A damaged entry stops the walk by itself, so its name is preferred; otherwise the walk's own
    // error tells why.
    if (!walked || !damaged.empty()) {
        result.error = damaged.empty() ? SetupMessage::Key("IDS_SETUP_PACKAGE_DAMAGED", walkError)
                                       : SetupMessage::Key("IDS_SETUP_PACKAGE_ENTRY_DAMAGED", damaged);
        return result;
    }
    // The full unpacked size is asked for, even where files will be replaced, because each new
    // file exists beside the old one for a while.
    if (needed > FreeBytes(folder)) {
        result.error = SetupMessage::Key("IDS_SETUP_NO_SPACE", folder.string());
        return result;
    }

    // Second pass: write.
    Manifest old;
    // Read before anything is written, since the new manifest takes the place of the old one in
    // this folder.
    const bool hadManifest = old.Read(folder, nullptr);
    std::error_code ec;
    Rollback undo(folder);
    std::set<std::string> createdFolders;
    std::set<std::string> writtenFiles;
    bool createdRoot = false;
    SetupMessage error;
    if (!fs::exists(folder, ec)) {
        std::vector<fs::path> missing;
        // Collected from the target upwards and created in reverse: for "/opt/a/b" with only
        // "/opt" present, the list is "/opt/a/b", "/opt/a", and "/opt/a" is made first.
        for (fs::path p = folder; !fs::exists(p, ec); p = p.parent_path())
            missing.push_back(p);
        for (auto it = missing.rbegin(); it != missing.rend() && error.empty(); ++it) {
            if (::mkdir(it->c_str(), 0755) != 0)
                error = SetupMessage::Key("IDS_SETUP_CANNOT_CREATE_FOLDER", it->string(), Errno());
            else
                undo.CreatedFolder(*it);
        }
        createdRoot = error.empty();
    }

    size_t index = 0;
    auto next = plan.begin();
    if (error.empty()) {
        zip.ForEach(
            [&](const ZipEntry& entry, const MemoryZip::Reader& read) {
                // Rejected entries count too, so that the index fits result.entries as the total.
                ++index;
                // The same tests as in the first walk. If they differed, next would point to
                // another entry's plan and data would land under the wrong name.
                if (next == plan.end() || !RejectReason(entry.name).empty() || entry.link)
                    return true;  // a rejected entry: the plan skips it as well
                const Planned& p = *next++;
                // Tested for each entry just before its write, so that a link inside the folder
                // does not lead the write elsewhere.
                if (!IsBelowWithoutLinks(folder, p.relative)) {
                    error = SetupMessage::Key("IDS_SETUP_THROUGH_LINK", p.relative);
                    return false;
                }
                const fs::path target = folder / p.relative;
                if (p.folder) {
                    if (!MakeFolders(folder, p.relative, undo, createdFolders, error))
                        return false;
                } else {
                    const std::string parent = fs::path(p.relative).parent_path().string();
                    if (!parent.empty() && !MakeFolders(folder, parent, undo, createdFolders, error))
                        return false;
                    struct stat st {};
                    const bool existed = ::lstat(target.c_str(), &st) == 0;
                    if (existed && S_ISDIR(st.st_mode)) {
                        error = SetupMessage::Key("IDS_SETUP_FOLDER_FOR_FILE", target.string());
                        return false;
                    }
                    std::string temp;
                    // The temporary file lies in the target's own folder and thus on the same file
                    // system, which lets rename() swap it in as one step: the target is either the
                    // old file or the complete new one.
                    const int fd = platform::CreateTempFileBeside(target.parent_path(), target.filename().string(), temp);
                    if (fd < 0) {
                        error = SetupMessage::Key("IDS_SETUP_CANNOT_WRITE_INTO", target.parent_path().string(), Errno());
                        return false;
                    }
                    // The reader counts the bytes written and their CRC-32: an entry that
                    // differs from its record is refused before it takes the target's place.
                    bool writeFailed = false;
                    const bool intact = read([fd, &writeFailed](const char* data, size_t n) {
                        writeFailed = !platform::WriteAll(fd, std::string_view(data, n));
                        return !writeFailed;
                    });
                    // Saved at once, because close() may change errno before the message is made.
                    const int writeErrno = errno;
                    // Only the permission bits are taken, so 04755 becomes 0755; an entry without
                    // any gets 0644. fchmod sets them regardless of the umask.
                    const mode_t mode = (p.mode & 0777) ? (p.mode & 0777) : 0644;
                    bool ok = intact && ::fchmod(fd, mode) == 0;
                    // close() stands first, so the descriptor is closed even if ok is already
                    // false, and its own failure counts as a failed write.
                    ok = ::close(fd) == 0 && ok;
                    // Reading failed though each write worked, so the fault lies in the entry and
                    // not in the disk.
                    if (!intact && !writeFailed) {
                        error = SetupMessage::Key("IDS_SETUP_ENTRY_DAMAGED_WHILE_WRITING", entry.name);
                        ::unlink(temp.c_str());
                        return false;
                    }
                    if (!ok || ::rename(temp.c_str(), target.c_str()) != 0) {
                        if (writeFailed)
                            errno = writeErrno;
                        error = SetupMessage::Key("IDS_SETUP_CANNOT_WRITE", target.string(), Errno());
                        ::unlink(temp.c_str());
                        return false;
                    }
                    // A replaced file is not recorded, as Undo() would otherwise delete a path
                    // that was there before.
                    if (!existed)
                        undo.CreatedFile(target);
                    writtenFiles.insert(p.relative);
                }
                if (progress)
                    progress(index, result.entries, entry.name);
                return true;
            },
            &walkError);
        // An error set inside the walk is the more exact one and stays; walkError is used only
        // when the walk itself failed.
        if (error.empty() && !walkError.empty())
            error = walkError;
    }

    if (error.empty()) {
        Manifest& m = result.manifest;
        // Once the installer has created the folder, that stays on record when a later run finds
        // it already there.
        m.createdRoot = createdRoot || (hadManifest && old.createdRoot);
        std::set<std::string> folders = createdFolders;
        std::set<std::string> files = writtenFiles;
        // What an earlier installation recorded stays in the manifest as long as it still exists,
        // even if this payload no longer holds it. The sets drop duplicates and sort a folder
        // before its contents, "a" before "a/b".
        if (hadManifest) {
            for (const auto& d : old.folders)
                if (fs::is_directory(folder / d, ec))
                    folders.insert(d);
            for (const auto& f : old.files)
                if (fs::exists(fs::symlink_status(folder / f, ec)))
                    files.insert(f);
        }
        m.folders.assign(folders.begin(), folders.end());
        m.files.assign(files.begin(), files.end());
        std::string why;
        // The manifest is part of the installation: if it cannot be written, the new files are
        // removed again.
        if (m.Write(folder, &why)) {
            result.ok = true;
            return result;
        }
        error = SetupMessage::Key("IDS_SETUP_CANNOT_WRITE_MANIFEST", why);
    }
    undo.Undo();
    // The manifest was already filled in, so it is emptied to keep a failed result from listing
    // files.
    result.manifest = Manifest{};
    result.error = SetupMessage::Key("IDS_SETUP_INSTALL_FAILED", error);
    return result;
}

}  // namespace setup
