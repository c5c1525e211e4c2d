#pragma once
// The user guide that Help opens, below the program folder: the installation's own
// manual "usermanual/usermanual_zh-cn.pdf" when it ships one, else the player's guide
// "usermanual/usermanual<language>.html" in the active language (the suffix of
// runinfo.ini's [language] active, such as "_en-us"), else that guide in simplified
// Chinese. None when no such file is there.

#include <filesystem>
#include <optional>
#include <string>

namespace ostrelle {

std::optional<std::filesystem::path> FindUserGuide(const std::filesystem::path& programFolder,
                                                   const std::wstring& languageSuffix);

}  // namespace ostrelle
