/*
 * Reads the language file once, on first use, and either copies all its texts into the fake
 * language service or returns one, empty for an unknown key.
 */
#include "EbbrelTexts.h"

#include "support/LanguageFileTexts.h"

namespace {

const std::map<std::wstring, std::wstring>& Texts()
{
    static const std::map<std::wstring, std::wstring> texts = testsupport::ReadLanguageFileTexts(EBBREL_LANGUAGE_FILE);
    return texts;
}

}  // namespace

void LoadEbbrelTexts(FakeLanguageService& language)
{
    for (const auto& [key, text] : Texts())
        language.moduleTexts[{L"Ebbrel", key}] = text;
}

std::wstring EbbrelEnglish(const wchar_t* key)
{
    const auto found = Texts().find(key);
    return found != Texts().end() ? found->second : std::wstring();
}
