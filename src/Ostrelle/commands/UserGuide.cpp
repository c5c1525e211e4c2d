#include "Ostrelle/commands/UserGuide.h"

#include "platform/CodePage.h"

#include <vector>

namespace ostrelle {

std::optional<std::filesystem::path> FindUserGuide(const std::filesystem::path& programFolder,
                                                   const std::wstring& languageSuffix)
{
    const std::filesystem::path folder = programFolder / "usermanual";
    // A suffix is a language code: anything else (a path, say) names no guide.
    std::string suffix = platform::WideToUtf8(languageSuffix);
    if (suffix.find_first_of("/\\") != std::string::npos || suffix.find("..") != std::string::npos)
        suffix.clear();
    std::vector<std::string> names = {"usermanual_zh-cn.pdf"};
    if (!suffix.empty())
        names.push_back("usermanual" + suffix + ".html");
    names.push_back("usermanual_zh-cn.html");
    for (const std::string& name : names) {
        std::error_code error;
        const std::filesystem::path candidate = folder / name;
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate;
    }
    return std::nullopt;
}

}  // namespace ostrelle
