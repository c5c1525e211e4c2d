/*
 * Looks up one key in a section and converts its text to the type an object's constructor needs.
 * The typed readers all go through Text, so an absent key reaches the caller as an empty optional,
 * distinct from a stored 0 or false.
 */
#include "Dunmoray/PropertyDefaults.h"

#include "Dunmoray/SystemSettingsCache.h"
#include "common/SupportHelpers.h"

#include <cwchar>
#include <utility>
#include <vector>

CPropertyDefaults::CPropertyDefaults(std::wstring section, unsigned bufferChars)
    : m_section(std::move(section)), m_bufferChars(bufferChars)
{
}

std::optional<std::wstring> CPropertyDefaults::Text(const wchar_t* key) const
{
    IConfigFilebase* config = GetConfigFileInterface();
    // A zero size must stop here, because buffer.back() below needs at least one element.
    if (!config || m_bufferChars == 0)
        return std::nullopt;
    std::vector<wchar_t> buffer(m_bufferChars, L'\0');
    if (config->GetString(m_section.c_str(), key, buffer.data(), m_bufferChars, SETTING_SCOPE_USER, nullptr)) {
        // Ends the text even when the whole buffer was filled, since the wstring is built up to
        // the first NUL.
        buffer.back() = L'\0';
        return std::wstring(buffer.data());
    }
    std::optional<std::wstring> system = CSystemSettingsCache::Module().Find(m_section, key);
    if (system && system->size() < m_bufferChars)
        return system;
    return std::nullopt;
}

std::optional<int> CPropertyDefaults::Number(const wchar_t* key) const
{
    if (std::optional<std::wstring> text = Text(key))
        return ToNumber(*text);
    return std::nullopt;
}

std::optional<bool> CPropertyDefaults::TrueOnly(const wchar_t* key) const
{
    if (std::optional<std::wstring> text = Text(key))
        return *text == L"true";
    return std::nullopt;
}

std::optional<bool> CPropertyDefaults::UnlessFalse(const wchar_t* key) const
{
    if (std::optional<std::wstring> text = Text(key))
        return *text != L"false";
    return std::nullopt;
}

std::optional<int> CPropertyDefaults::EndMode(const wchar_t* key) const
{
    if (std::optional<int> value = Number(key))
        return *value == 1 ? 1 : 0;
    return std::nullopt;
}

int CPropertyDefaults::ToNumber(const std::wstring& text)
{
    // Conversion stops at the first character that is no digit, so "12px" gives 12.
    return static_cast<int>(std::wcstoll(text.c_str(), nullptr, 10));
}
