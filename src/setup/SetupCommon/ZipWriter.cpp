#include "ZipWriter.h"

#include <minizip/zip.h>

#include <algorithm>
#include <fstream>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace setup {
namespace {

bool AddEntry(zipFile zf, const fs::path& file, const std::string& name, bool folder, int level,
              const ZipPackOptions& options, std::string& error)
{
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) {
        error = "cannot read '" + file.string() + "'";
        return false;
    }
    if (S_ISLNK(st.st_mode)) {
        error = "'" + file.string() + "' is a symbolic link";
        return false;
    }
    fs::path from;
    if (!folder && options.prepare && !options.prepare(file, from, error))
        return false;
    zip_fileinfo info{};
    info.external_fa = static_cast<uLong>(st.st_mode) << 16;
    const std::string entry = folder ? name + "/" : name;
    if (zipOpenNewFileInZip4_64(zf, entry.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, level ? Z_DEFLATED : 0,
                                level, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 3 << 8, 1 << 11,
                                1) != ZIP_OK) {
        error = "cannot add '" + entry + "'";
        return false;
    }
    bool ok = true;
    if (!folder) {
        std::ifstream in(from.empty() ? file : from, std::ios::binary);
        ok = in.is_open();
        std::vector<char> buffer(1 << 20);
        while (ok && in) {
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            const auto n = in.gcount();
            if (n > 0)
                ok = zipWriteInFileInZip(zf, buffer.data(), static_cast<unsigned>(n)) == ZIP_OK;
        }
        ok = ok && !in.bad();
    }
    ok = zipCloseFileInZip(zf) == ZIP_OK && ok;
    if (!ok)
        error = "cannot pack '" + file.string() + "'";
    return ok;
}

}  // namespace

bool WriteZipOfTrees(const fs::path& archive, const std::vector<std::pair<fs::path, std::string>>& trees, int level,
                     std::string* error, const ZipPackOptions& options)
{
    std::string why;
    zipFile zf = zipOpen64(archive.c_str(), APPEND_STATUS_CREATE);
    if (!zf) {
        if (error)
            *error = "cannot create '" + archive.string() + "'";
        return false;
    }
    bool ok = true;
    for (const auto& [source, name] : trees) {
        std::error_code ec;
        if (!fs::is_directory(fs::symlink_status(source, ec))) {
            ok = AddEntry(zf, source, name, false, level, options, why);
        } else {
            ok = AddEntry(zf, source, name, true, level, options, why);
            for (fs::recursive_directory_iterator it(source, ec), end; ok && !ec && it != end; it.increment(ec)) {
                const bool isFolder = it->is_directory() && !it->is_symlink();
                if (isFolder && std::find(options.leftOutFolders.begin(), options.leftOutFolders.end(),
                                          it->path().filename().string()) != options.leftOutFolders.end()) {
                    it.disable_recursion_pending();
                    continue;
                }
                const std::string rel = name + "/" + fs::relative(it->path(), source).string();
                ok = AddEntry(zf, it->path(), rel, isFolder, level, options, why);
            }
            if (ec) {
                ok = false;
                why = "cannot list '" + source.string() + "'";
            }
        }
        if (!ok)
            break;
    }
    zipClose(zf, nullptr);
    if (!ok) {
        std::error_code ec;
        fs::remove(archive, ec);
        if (error)
            *error = why;
    }
    return ok;
}

}  // namespace setup
