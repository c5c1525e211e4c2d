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
//
// While a LoadScope lives on a thread, every answer found there is kept for the rest
// of the scope: a file load builds thousands of objects that ask the same keys, and
// the settings do not change within one load.

#include <optional>
#include <string>

class IConfigFilebase;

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

    // Scopes may nest; the outermost one owns the kept answers.
    class LoadScope {
    public:
        LoadScope();
        ~LoadScope();
        LoadScope(const LoadScope&) = delete;
        LoadScope& operator=(const LoadScope&) = delete;
    };

private:
    // The key's text, kept in the thread's scope while one lives (valid until the
    // scope ends), else in `fresh`.
    const std::optional<std::wstring>& Find(const wchar_t* key, std::optional<std::wstring>& fresh) const;
    std::optional<std::wstring> Ask(IConfigFilebase* config, const wchar_t* key) const;

    std::wstring m_section;
    unsigned m_bufferChars;
};
