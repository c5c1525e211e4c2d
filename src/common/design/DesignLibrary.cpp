/*
 * Maps each design library to one relative path, which is joined to the program folder for the
 * shipped copy and to the user's data folder for the user's own. Lookups prefer a user file that
 * exists and otherwise fall back to the shipped path, while listings take in both places. SavePath
 * is the one function that creates folders, and it answers with the user's side only. No state is
 * kept between calls, so a newly saved user file is found by the next lookup.
 */
#include "common/design/DesignLibrary.h"

#include "common/design/SharedDesignFiles.h"
#include "platform/Folders.h"
#include "platform/UserFolders.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

namespace designlib {
namespace {

namespace fs = std::filesystem;

// Deeper folders than this are not searched: a library is a few levels deep, and
// a loop of links that escaped the link test must still end.
constexpr int kMaxDepth = 64;

// The flag tells SavePath which directory to create: the place itself for a folder library, its
// parent for a single file.
struct Place {
    std::string relative;
    bool folder;
};

// A library kept in its editor's module folder, as the registry of shared files
// declares it.
Place InOwnersFolder(designshare::SharedFile file)
{
    const designshare::Declaration& d = designshare::Declared(file);
    return {std::string("Modules/") + d.owner + "/" + d.relative, false};
}

// The final return serves LampPictures as well as values outside the enumerators. Without a
// default label, a compiler can warn when a new Library has no case here.
Place PlaceOf(Library library)
{
    switch (library) {
    case Library::Modules: return {"ModLib/", true};
    case Library::Boxes: return {"BoxLib/", true};
    case Library::Sockets: return {"PinLib/", true};
    case Library::Chips: return InOwnersFolder(designshare::SharedFile::ChipLibrary);
    case Library::Lamps: return InOwnersFolder(designshare::SharedFile::LampLibrary);
    case Library::LampPictures: break;
    }
    return {"Lightlibrary/", true};
}

bool HasExtension(const std::string& name, std::string_view extension)
{
    if (extension.empty())
        return true;
    // A name that consists of the extension alone does not match, and the subtraction below cannot
    // wrap: "a.mdr" passes for ".MDR", "mdr" does not.
    if (name.size() <= extension.size())
        return false;
    const std::string_view tail = std::string_view(name).substr(name.size() - extension.size());
    return std::equal(tail.begin(), tail.end(), extension.begin(), extension.end(), [](char a, char b) {
        // toupper is undefined for negative values other than EOF, so the bytes of non-ASCII UTF-8
        // names are made unsigned first.
        return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    });
}

void ScanInto(const fs::path& folder, std::string_view extension, std::vector<fs::path>& found, int depth)
{
    std::error_code error;
    std::vector<fs::directory_entry> entries;
    // An error ends the loop without an exception, and the entries gathered up to then are still
    // used.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.push_back(*it);
    // A stable order, whatever the file system returns.
    std::sort(entries.begin(), entries.end(), [](const fs::directory_entry& a, const fs::directory_entry& b) {
        // Names compare by their bytes, so "B.MDR" comes before "a.MDR".
        return a.path().filename().native() < b.path().filename().native();
    });
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().native();
        if (name.empty() || name[0] == '.')
            continue;
        // is_directory follows links, so the link itself needs its own test. A linked folder is
        // passed over, while a link to a regular file is still listed.
        const bool linked = entry.is_symlink(error);
        if (entry.is_directory(error)) {
            if (!linked && depth < kMaxDepth)
                ScanInto(entry.path(), extension, found, depth + 1);
        } else if (entry.is_regular_file(error) && HasExtension(name, extension)) {
            found.push_back(entry.path());
        }
    }
}

}  // namespace

fs::path ShippedPlace(Library library) { return fs::path(platform::ProgramFolder()) / PlaceOf(library).relative; }

fs::path UserPlace(Library library)
{
    const std::string data = platform::UserFolder(platform::UserArea::Data);
    return data.empty() ? fs::path() : fs::path(data) / PlaceOf(library).relative;
}

fs::path ReadPath(Library library)
{
    const fs::path user = UserPlace(library);
    std::error_code error;
    // The shipped path is returned without a check, so opening it can still fail.
    return !user.empty() && fs::is_regular_file(user, error) ? user : ShippedPlace(library);
}

fs::path SavePath(Library library, std::string* why)
{
    const fs::path user = UserPlace(library);
    if (user.empty()) {
        if (why)
            *why = "no user data folder";
        return {};
    }
    const fs::path folder = PlaceOf(library).folder ? user : user.parent_path();
    std::error_code error;
    fs::create_directories(folder, error);
    // The outcome is judged by whether the folder is there, because create_directories also
    // returns false when it already existed.
    if (!fs::is_directory(folder, error)) {
        if (why)
            *why = "cannot create '" + folder.string() + "'";
        return {};
    }
    return user;
}

std::vector<fs::path> Folders(Library library)
{
    std::vector<fs::path> folders;
    if (const fs::path user = UserPlace(library); !user.empty())
        folders.push_back(user);
    folders.push_back(ShippedPlace(library));
    return folders;
}

std::vector<fs::path> ListFiles(Library library, std::string_view extension)
{
    std::vector<fs::path> files;
    for (const fs::path& folder : Folders(library)) {
        std::vector<fs::path> more = ScanFolder(folder, extension);
        // Duplicates stay: a name present in both places appears twice, the user's file first.
        files.insert(files.end(), more.begin(), more.end());
    }
    return files;
}

fs::path FindFile(Library library, const fs::path& name)
{
    const fs::path user = UserPlace(library);
    std::error_code error;
    if (!user.empty() && fs::is_regular_file(user / name, error))
        return user / name;
    return ShippedPlace(library) / name;
}

std::vector<fs::path> ScanFolder(const fs::path& folder, std::string_view extension)
{
    std::vector<fs::path> found;
    std::error_code error;
    if (fs::is_directory(folder, error))
        ScanInto(folder, extension, found, 0);
    return found;
}

}  // namespace designlib
