/*
 * Sorts a path by what follows the last dot of its last component: the two fixed extensions are
 * compared first, then each filter text is searched for a matching pattern. Both sides are lowered
 * before the comparison, so the case of a name or of a filter does not matter. The filter texts
 * are parsed anew on each call; no parsed set is kept.
 */
#include "Ostrelle/input/DroppedFileClassifier.h"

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
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
    // name. Cutting here first keeps a folder's dot out: "/a.b/readme" has no extension.
    const std::wstring name = path.substr(path.find_last_of(L'/') + 1);
    const size_t dot = name.find_last_of(L'.');
    if (dot == std::wstring::npos || dot + 1 == name.size())
        return DroppedFileKind::Other;
    const std::wstring extension = Lower(name.substr(dot + 1));
    if (extension == L"slw")
        return DroppedFileKind::Solution;
    if (extension == L"pdt")
        return DroppedFileKind::DriverFile;
    // The pictures' "jpg" also stands for its longer spelling.
    const std::wstring wanted = extension == L"jpeg" ? L"jpg" : extension;
    for (const std::wstring& filter : m_filters)
        if (FilterExtensions(filter).count(wanted))
            return DroppedFileKind::Content;
    return DroppedFileKind::Other;
}

std::set<std::wstring> DroppedFileClassifier::FilterExtensions(const std::wstring& filter)
{
    // Every "*.ext" of the filter, up to the next ';', ')' or '|'.
    std::set<std::wstring> extensions;
    for (size_t at = filter.find(L"*."); at != std::wstring::npos; at = filter.find(L"*.", at + 2)) {
        const size_t end = filter.find_first_of(L";)|", at + 2);
        // In "(*.txt)" the pattern is at 1 and the end at 6, so 6 - 1 - 2 = 3 characters, "txt",
        // are taken. With no end mark npos is passed on as the count, which takes the rest of the
        // text.
        const std::wstring extension = Lower(filter.substr(at + 2, end == std::wstring::npos ? end : end - at - 2));
        if (!extension.empty())
            extensions.insert(extension);
    }
    return extensions;
}

}  // namespace ostrelle
