/*
 * Turns a box driver file into a design in three steps: open, parse, check the size. The first
 * step that fails writes its message to error and ends the call; on success error is left
 * untouched, so callers should go by the returned optional.
 */
#include "Vesperon/model/BoxDesignFile.h"

#include "Vesperon/model/LargeScreenModel.h"
#include "common/design/lib/BoxFileReader.h"
#include "platform/Archive.h"
#include "common/SupportHelpers.h"
#include "platform/WidePath.h"

namespace vesperon {

std::optional<design::BoxDesignRecord> LoadBoxDesign(const std::filesystem::path& path, std::wstring& error)
{
    std::string why;
    auto archive = platform::CArchive::LoadFile(path, &why);
    if (!archive) {
        // The system's reason, in English, is for the trace; the user is told which file.
        WriteTraceA({__FILE__, __LINE__, TRACE_LEVEL_FAILURE}, "box driver file %s: %s", path.c_str(), why.c_str());
        error = GetModuleLanguageTextOr(L"Vesperon", L"IDS_LARGESCREEN_BOXFILE_OPENFAILED", L"箱体驱动文件无法打开: ") +
                platform::WideFromPath(path);
        return std::nullopt;
    }
    auto design = design::BoxFileReader::Read(*archive);
    if (!design) {
        error = L"箱体驱动文件解析失败: " + platform::WideFromPath(path);
        return std::nullopt;
    }
    // A parsed file may still describe a box without area. It is stopped here because later code
    // divides by the box size, as AddRoutedLine does for columns and rows.
    if (DesignWidth(*design) == 0 || DesignHeight(*design) == 0) {
        error = L"箱体驱动文件解析失败: " + platform::WideFromPath(path) + L" " +
                GetModuleLanguageTextOr(L"Vesperon", L"IDS_LARGESCREEN_BOXFILE_ZEROSIZE", L"(箱体尺寸为 0)");
        return std::nullopt;
    }
    return design;
}

}  // namespace vesperon
