/*
 * Maps a path below a program folder to its place in the user's folders and fills that place from
 * the program folder the first time. UserPathOf checks and splits the path, picks the area, gets
 * the base folder from UserFolderOf and then creates one level after another. A level that mkdir
 * has just made is filled by CopyTree; a missing file at the end of the path is fetched by
 * CopyNewFile. No state is held in memory: whether something already exists on disk decides
 * whether it is copied.
 */
#include "platform/UserFiles.h"

#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/UniqueFd.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

// Copied trees stop here: a program folder is never deeper, a loop of folders is.
constexpr int kDeepestCopy = 16;

bool SetError(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
    return false;
}

// The parts of a relative path; false for an absolute one or one with empty, "." or
// ".." parts (a single trailing '/' is allowed).
bool SplitRelative(std::string_view relative, std::vector<std::string>& parts)
{
    // A NUL is refused because the parts later reach system calls as C strings, which would end at
    // it.
    if (relative.empty() || relative.front() == '/' || relative.find('\0') != std::string_view::npos)
        return false;
    if (relative.back() == '/')
        relative.remove_suffix(1);
    size_t start = 0;
    // With `<=` the loop also sees an empty part after a last slash: "a//" is cut to "a/", the
    // second round starts at 2 == size and finds "", so the path is refused.
    while (start <= relative.size()) {
        const size_t end = std::min(relative.find('/', start), relative.size());
        const std::string_view part = relative.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        parts.emplace_back(part);
        start = end + 1;
    }
    return !parts.empty();
}

bool IsRealFolder(const std::string& path)
{
    // lstat does not follow links, so a link to a folder does not count as a folder here.
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Copies one regular file to `target` unless something is there already: the copy is
// made beside the target and linked into place, so two programs seeding at once never
// see half a file and never replace what the other one put there.
void CopyNewFile(const std::string& source, const std::string& target)
{
    // O_NOFOLLOW makes the open fail on a link and O_NONBLOCK keeps it from waiting on a pipe. The
    // type is then checked on the open descriptor, so it holds for the very file that is read.
    const UniqueFd in(::open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    struct stat st {};
    if (!in.valid() || ::fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return;
    const std::string folder = target.substr(0, target.rfind('/'));
    std::string temp;
    // The temporary file goes into the target's own folder because a hard link cannot cross file
    // systems.
    const UniqueFd out(CreateTempFileBeside(folder, target.substr(target.rfind('/') + 1), temp));
    if (!out.valid())
        return;
    // Keeps the read and write bits and drops execute and set-id bits: 0755 becomes 0644.
    bool written = ::fchmod(out.get(), st.st_mode & 0666) == 0;
    char buffer[64 * 1024];
    while (written) {
        const ssize_t got = ::read(in.get(), buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR)
            continue;
        // Zero is the end of the file and leaves `written` true; a read error clears it, so a
        // partial copy is not linked.
        if (got <= 0) {
            written = got == 0;
            break;
        }
        written = WriteAll(out.get(), std::string_view(buffer, static_cast<size_t>(got)));
    }
    // link fails on an existing name where rename would replace it. The temporary name goes in
    // either case; after a successful link the data lives on under the target name.
    if (written)
        ::link(temp.c_str(), target.c_str());  // EEXIST: the other one won
    ::unlink(temp.c_str());
}

// The files and folders of `source` that `target` lacks, links left out.
void CopyTree(const std::string& source, const std::string& target, int depth)
{
    if (depth > kDeepestCopy)
        return;
    DIR* listing = ::opendir(source.c_str());
    if (!listing)
        return;
    // The names are gathered and the listing closed before descending, so the recursion holds one
    // open directory at a time, however deep it goes.
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(listing);
    for (const std::string& name : names) {
        const std::string from = source + "/" + name;
        const std::string to = target + "/" + name;
        struct stat st {};
        if (::lstat(from.c_str(), &st) != 0)
            continue;
        // A folder that is already there is merged into, provided it is not a link. A failure
        // skips just this entry and the rest still gets copied.
        if (S_ISDIR(st.st_mode)) {
            if (::mkdir(to.c_str(), 0700) == 0 || IsRealFolder(to))
                CopyTree(from, to, depth + 1);
        } else if (S_ISREG(st.st_mode)) {
            CopyNewFile(from, to);
        }
    }
}

}  // namespace

UserArea AreaOfProgramPath(std::string_view relative)
{
    // Without a slash, find gives npos and `first` is the whole path, so "temp" and "temp/a.png"
    // are both cache. The ".log" ending wins over the folder: "userdata/a.log" is cache, while
    // "userdata/" is data.
    const std::string_view first = relative.substr(0, relative.find('/'));
    const bool log = relative.size() >= 4 && relative.substr(relative.size() - 4) == ".log";
    if (first == "temp" || first == "LOG" || log)
        return UserArea::Cache;
    const bool topFile = relative.find('/') == std::string_view::npos;
    return topFile ? UserArea::Config : UserArea::Data;
}

std::string UserPath(std::string_view relative, std::string* error)
{
    return UserPathOf(ProgramFolder(), relative, error);
}

std::string UserPathOf(const std::string& programFolder, std::string_view relative, std::string* error)
{
    std::vector<std::string> parts;
    if (!SplitRelative(relative, parts)) {
        SetError(error, "'" + std::string(relative) + "' is no path below a program folder");
        return {};
    }
    const UserArea area = AreaOfProgramPath(relative);
    const std::string base = UserFolderOf(area, programFolder, error);
    if (base.empty())
        return {};
    const bool folder = relative.back() == '/';
    // With an empty program folder the source paths would be relative to the working directory, so
    // nothing is copied then.
    const bool seeds = area != UserArea::Cache && !programFolder.empty();
    std::string shipped = programFolder;
    if (!shipped.empty() && shipped.back() != '/')
        shipped.push_back('/');

    std::string at = base;
    std::string from = shipped;
    // "userdata/a/b.xml" has three parts but two levels to create; "userdata/a/" has two parts and
    // two levels.
    const size_t levels = folder ? parts.size() : parts.size() - 1;
    for (size_t i = 0; i < levels; ++i) {
        at += parts[i];
        from += parts[i];
        // Success of mkdir is the sign that the folder is new. One that existed is not filled
        // again, so files the user deleted from it do not return with it.
        if (::mkdir(at.c_str(), 0700) == 0) {
            if (seeds && IsRealFolder(from))
                CopyTree(from, at, 0);
        } else if (errno != EEXIST || !IsRealFolder(at)) {
            SetError(error, "cannot create '" + at + "': " + (errno == EEXIST ? "not a folder" : std::strerror(errno)));
            return {};
        }
        at += "/";
        from += "/";
    }
    if (folder)
        return at;
    const std::string file = at + parts.back();
    struct stat st {};
    // lstat also sees a dangling link, which counts as present. The path is returned whether or
    // not there was a file to copy, so callers must expect that it may not exist.
    if (seeds && ::lstat(file.c_str(), &st) != 0 && errno == ENOENT)
        CopyNewFile(from + parts.back(), file);
    return file;
}

}  // namespace platform
