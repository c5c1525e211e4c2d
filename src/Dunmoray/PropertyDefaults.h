#pragma once
// Defaults of the solution objects from the settings files: every key is asked of
// the user settings file first and of the system settings file second; a key that
// neither holds (or whose text does not fit the reader's buffer) keeps the object's
// built-in value, and so does every key while no settings service is reachable.
//
// The user settings come from the settings service, which keeps that file parsed.
// The system settings file is read through CSystemSettingsCache, which keeps one
// parsed copy and reloads it when the file changes, so building an object does not
// parse the file once per key.

#include <optional>
#include <string>

class CPropertyDefaults {
public:
    // `bufferChars` is the reader's buffer including its terminator: a text of
    // bufferChars characters or more counts as missing.
    explicit CPropertyDefaults(std::wstring section, unsigned bufferChars = 259);

    std::optional<std::wstring> Text(const wchar_t* key) const;
    // The C library's decimal conversion: a text that is not a number gives 0.
    std::optional<int> Number(const wchar_t* key) const;
    // True only for the exact text "true".
    std::optional<bool> TrueOnly(const wchar_t* key) const;
    // False only for the exact text "false".
    std::optional<bool> UnlessFalse(const wchar_t* key) const;
    // The items' end mode: 1 when the text reads as the number 1, else 0.
    std::optional<int> EndMode(const wchar_t* key) const;

    static int ToNumber(const std::wstring& text);

private:
    std::wstring m_section;
    unsigned m_bufferChars;
};
