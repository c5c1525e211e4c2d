#include "Caltrin/model/ModuleLibrary.h"

#include "platform/Folders.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace caltrin {
namespace {

bool IsModuleFile(const std::string& name)
{
    const size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || name.size() - dot != 4)
        return false;
    std::string ext = name.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::toupper(c); });
    return ext == ".MDR";
}

void ScanInto(const std::filesystem::path& folder, std::vector<std::filesystem::path>& out, int depth)
{
    std::error_code ec;
    if (depth > 64 || !std::filesystem::is_directory(folder, ec))
        return;
    std::vector<std::filesystem::directory_entry> entries;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(*it);
    // A stable order, whatever the file system returns.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.path() < b.path(); });
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name[0] == '.')
            continue;
        if (entry.is_directory(ec))
            ScanInto(entry.path(), out, depth + 1);
        else if (IsModuleFile(name))
            out.push_back(entry.path());
    }
}

}  // namespace

std::filesystem::path ModuleLibrary::Folder() { return std::filesystem::path(platform::ProgramFolder()) / "ModLib"; }

std::vector<std::filesystem::path> ModuleLibrary::Scan(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> out;
    ScanInto(folder, out, 0);
    return out;
}

}  // namespace caltrin
