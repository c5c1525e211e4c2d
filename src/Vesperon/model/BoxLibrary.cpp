#include "Vesperon/model/BoxLibrary.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace vesperon {
namespace {

namespace fs = std::filesystem;

bool IsBoxFile(const std::string& name)
{
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || name.size() - dot != 4)
        return false;
    std::string extension = name.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return extension == ".BDT";
}

void Scan(const fs::path& folder, std::vector<fs::path>& found)
{
    std::error_code error;
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.push_back(*it);
    std::sort(entries.begin(), entries.end(),
              [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path().filename() < b.path().filename(); });
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name[0] == '.')
            continue;
        if (entry.is_symlink(error)) {
            if (!entry.is_directory(error) && IsBoxFile(name))
                found.push_back(entry.path());
            continue;
        }
        if (entry.is_directory(error))
            Scan(entry.path(), found);
        else if (IsBoxFile(name))
            found.push_back(entry.path());
    }
}

}  // namespace

std::vector<fs::path> ScanBoxLibrary(const fs::path& folder)
{
    std::vector<fs::path> found;
    std::error_code error;
    if (fs::is_directory(folder, error))
        Scan(folder, found);
    return found;
}

}  // namespace vesperon
