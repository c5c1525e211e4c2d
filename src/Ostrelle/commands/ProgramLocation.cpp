#include "Ostrelle/commands/ProgramLocation.h"

#include <filesystem>

namespace ostrelle {
namespace {

struct Staged {
    const char* own;
    const char* beside;
};
// The programs of the suite that the build stages in a folder of their own.
constexpr Staged kStaged[] = {{"Dravenholt/OrvaneTool/Pellick", "../design/Pellick"}};

}  // namespace

std::string ProgramLocation(const std::string& programFolder, const std::string& relativePath)
{
    const std::string own = programFolder + relativePath;
    std::error_code error;
    if (std::filesystem::exists(own, error))
        return own;
    for (const Staged& staged : kStaged) {
        if (relativePath != staged.own)
            continue;
        const std::filesystem::path beside = std::filesystem::path(programFolder + staged.beside).lexically_normal();
        if (std::filesystem::exists(beside, error))
            return beside.string();
    }
    return own;
}

}  // namespace ostrelle
