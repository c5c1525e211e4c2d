#include "Ostrelle/DroppedFileClassifier.h"

#include "Ostrelle/OstrelleIds.h"
#include "common/SupportHelpers.h"

#include <cwctype>

namespace ostrelle {

namespace {

std::wstring Lower(std::wstring text)
{
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return text;
}

}  // namespace

DroppedFileClassifier::Filters DroppedFileClassifier::LanguageFilters()
{
    return {GetModuleLanguageText(kModuleName, L"IDS_OSTREL_FILTER_TXT"),
            GetModuleLanguageText(kModuleName, L"IDS_OSTREL_FILTER_MEDIA"),
            GetModuleLanguageText(kModuleName, L"IDS_OSTREL_FILTER_FLASH"),
            GetModuleLanguageText(kModuleName, L"IDS_OSTREL_FILTER_OFFICE"),
            GetModuleLanguageText(kModuleName, L"IDS_OSTREL_FILTER_PICTURE")};
}

DroppedFileKind DroppedFileClassifier::Classify(const std::wstring& path) const
{
    if (path.size() <= 4)
        return DroppedFileKind::Other;
    const std::wstring ending = Lower(path.substr(path.size() - 4));
    if (ending == L".slw")
        return DroppedFileKind::Solution;
    if (ending == L".pdt")
        return DroppedFileKind::DriverFile;
    for (const std::wstring& filter : m_filters) {
        if (filter.find(ending) != std::wstring::npos)
            return DroppedFileKind::Content;
    }
    return DroppedFileKind::Other;
}

}  // namespace ostrelle
