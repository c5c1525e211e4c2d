/*
 * Turns the filter texts into sets of lower-case extensions once, on the first query, and then
 * answers each query by looking the path's extension up in those sets. Patterns and Extension both
 * keep the leading dot and both use Lower, which is what makes their results comparable.
 */
#include "Dunmoray/editor/FileKindClassifier.h"

#include "common/property/IProperty.h"

#include <cwctype>

namespace {

std::wstring Lower(std::wstring text)
{
    for (auto& c : text)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return text;
}

}  // namespace

std::set<std::wstring> FileKindClassifier::Patterns(const std::wstring& filter)
{
    std::set<std::wstring> extensions;
    // With "*.BMP;*.jpg||" the first star is at 0 and the end at 5, giving ".BMP", stored as
    // ".bmp"; the second star at 6 gives ".jpg".
    for (size_t star = filter.find(L"*."); star != std::wstring::npos; star = filter.find(L"*.", star + 1)) {
        const size_t end = filter.find_first_of(L";)|", star);
        const std::wstring pattern = filter.substr(star + 1, end == std::wstring::npos ? end : end - star - 1);
        // Drops a bare "." and wildcards such as ".*" from "*.*", which would otherwise be stored
        // as extensions.
        if (pattern.size() > 1 && pattern.find_first_of(L"*? ") == std::wstring::npos)
            extensions.insert(Lower(pattern));
    }
    return extensions;
}

std::wstring FileKindClassifier::Extension(const std::wstring& path)
{
    // Cutting the folder off first keeps a dot in a folder name from counting: "a.b/readme" has no
    // extension.
    const size_t separator = path.find_last_of(L"/\\");
    const std::wstring name = separator == std::wstring::npos ? path : path.substr(separator + 1);
    const size_t dot = name.rfind(L'.');
    return dot == std::wstring::npos ? std::wstring() : Lower(name.substr(dot));
}

void FileKindClassifier::Load()
{
    if (m_loaded)
        return;
    // Set before reading, so texts that come back empty are not asked for again.
    m_loaded = true;
    const std::pair<int, const wchar_t*> filters[] = {
        {PROPERTY_PICTURE, L"IDS_LAYOUT_FILTYER_PIC"},     {PROPERTY_TEXT, L"IDS_LAYOUT_FILTYER_TXT"},
        {PROPERTY_MEDIA, L"IDS_LAYOUT_FILTYER_MEDIA"},     {PROPERTY_FLASH, L"IDS_LAYOUT_FILTYER_FLASH"},
        {PROPERTY_OFFICE, L"IDS_LAYOUT_FILTYER_OFFICE"},
    };
    for (const auto& [kind, key] : filters)
        m_filters.emplace_back(kind, Patterns(m_text ? m_text(key) : std::wstring()));
}

int FileKindClassifier::KindOf(const std::wstring& path)
{
    Load();
    const std::wstring extension = Extension(path);
    // Rejects both a name without a dot and one that ends in a dot.
    if (extension.size() < 2)
        return -1;
    for (const auto& [kind, extensions] : m_filters)
        if (extensions.contains(extension))
            return kind;
    return -1;
}
