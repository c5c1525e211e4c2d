#include "common/SendChainFolder.h"

#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/WidePath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sendchain {
namespace {

bool Fail(std::string* error, std::string reason)
{
    if (error)
        *error = std::move(reason);
    return false;
}

}  // namespace

std::filesystem::path Folder(std::string* error)
{
    const std::string base = platform::PrivateTempFolder(error);
    if (base.empty())
        return {};
    const std::string folder = base + "send";
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        Fail(error, "cannot create '" + folder + "': " + std::strerror(errno));
        return {};
    }
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & 077) != 0) {
        Fail(error, "'" + folder + "' is not a private folder of this user");
        return {};
    }
    return folder;
}

bool WriteNewFile(const std::filesystem::path& folder, const std::wstring& name, std::string_view bytes,
                  std::string* error)
{
    const std::filesystem::path file = platform::PathFromWide(name);
    if (name.empty() || file.filename() != file || name == L"." || name == L"..")
        return Fail(error, "not a plain file name");
    const std::filesystem::path target = folder / file;
    std::error_code ec;
    std::filesystem::remove(target, ec);
    if (ec)
        return Fail(error, "cannot remove '" + target.string() + "': " + ec.message());
    return platform::WriteFileAtomically(target, bytes, error);
}

void RemoveFiles(const std::filesystem::path& folder)
{
    if (folder.empty())
        return;
    std::error_code ec;
    for (const char* name : {kBoxFile, kPort0File, kPort1File, kScreenFile})
        std::filesystem::remove(folder / name, ec);
}

}  // namespace sendchain
