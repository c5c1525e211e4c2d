/*
 * Reads the language file once, on first use, and serves both the filling of a fake language
 * service and single lookups from that one map.
 */
#include "SilvaroTexts.h"

#include "support/LanguageFileTexts.h"

namespace {

const std::map<std::wstring, std::wstring>& Texts()
{
    static const std::map<std::wstring, std::wstring> texts = testsupport::ReadLanguageFileTexts(SILVARO_LANGUAGE_FILE);
    return texts;
}

}  // namespace

void LoadSilvaroTexts(FakeLanguageService& language)
{
    for (const auto& [key, text] : Texts())
        language.moduleTexts[{L"Silvaro", key}] = text;
}

std::wstring SilvaroText(const wchar_t* key)
{
    const auto found = Texts().find(key);
    // A key the file lacks gives an empty text.
    return found != Texts().end() ? found->second : std::wstring();
}
