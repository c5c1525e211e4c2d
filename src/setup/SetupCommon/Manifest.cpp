/*
 * Turns the list of installed folders and files into text and back, and keeps it in the install
 * folder. Write stores what Serialise gives and Read hands the bytes to Parse, which puts each
 * path through IsSafeRelativePath before it enters the list.
 */
#include "Manifest.h"

#include "platform/AtomicFile.h"

#include <sstream>

namespace setup {

bool IsSafeRelativePath(const std::string& path)
{
    if (path.empty() || path.front() == '/')
        return false;
    for (unsigned char c : path)
        if (c < 0x20 || c == 0x7f || c == '\\')
            return false;
    size_t start = 0;
    // The "<=" gives a trailing slash its empty last component: for "a/" the second round starts
    // at 2, the size, and refuses the path. With "<" it would pass.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

std::string Manifest::Serialise() const
{
    std::string out = "# install manifest 1\n";
    if (createdRoot)
        out += "root\n";
    for (const auto& d : folders)
        out += "d " + d + "\n";
    for (const auto& f : files)
        out += "f " + f + "\n";
    return out;
}

// Starts from an empty manifest, so nothing of an earlier one remains. On false the entries before
// the bad line are still in the object, so its contents must not be used then.
bool Manifest::Parse(const std::string& text)
{
    *this = Manifest{};
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != "# install manifest 1")
        return false;
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        if (line == "root") {
            createdRoot = true;
            continue;
        }
        // The shortest entry has three characters: the kind, a space and a path of one.
        if (line.size() < 3 || line[1] != ' ' || (line[0] != 'd' && line[0] != 'f'))
            return false;
        // Everything after the first space belongs to the path, so "f a b.txt" names "a b.txt".
        std::string path = line.substr(2);
        if (!IsSafeRelativePath(path))
            return false;
        (line[0] == 'd' ? folders : files).push_back(std::move(path));
    }
    return true;
}

bool Manifest::Write(const std::filesystem::path& installFolder, std::string* error) const
{
    return platform::WriteFileAtomically(installFolder / kManifestName, Serialise(), error);
}

bool Manifest::Read(const std::filesystem::path& installFolder, std::string* error)
{
    std::string bytes;
    if (!platform::ReadWholeFile(installFolder / kManifestName, bytes, error))
        return false;
    if (!Parse(bytes)) {
        if (error)
            *error = "the install manifest is damaged";
        return false;
    }
    return true;
}

}  // namespace setup
