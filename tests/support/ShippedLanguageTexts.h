#pragma once
// The design tool's language service for tests, with one shipped language active:
// each module's texts from its language file in the source tree
// (data/design/Modules/<module>/<module>_<language>.lang), read when the module is
// first asked for; a key the file lacks is not delivered. Given a module, it answers
// for that module only. The including target defines LEDSUITE_SOURCE_DIR.

#include "support/LanguageServiceStub.h"
#include "support/LanguageFileTexts.h"

#include <cwchar>
#include <map>
#include <string>

namespace testsupport {

class ShippedLanguageTexts : public LanguageServiceStub {
public:
    static constexpr const char* kClsid = "2D5BF83A-F6FE-42e8-8FCD-3FA4770B3C51";

    explicit ShippedLanguageTexts(std::string language, const wchar_t* onlyModule = nullptr)
        : m_language(std::move(language)), m_only(onlyModule ? onlyModule : L"")
    {
    }
    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    int GetString(const wchar_t* module, const wchar_t* key, wchar_t* buffer, int size) override
    {
        if (size <= 0 || (!m_only.empty() && m_only != module))
            return 0;
        const auto& texts = Texts(module);
        const auto found = texts.find(key);
        if (found == texts.end())
            return 0;
        std::wcsncpy(buffer, found->second.c_str(), size_t(size) - 1);
        buffer[size - 1] = 0;
        return 1;
    }

    // The module's texts of the language.
    const std::map<std::wstring, std::wstring>& Texts(const std::wstring& module)
    {
        auto found = m_files.find(module);
        if (found == m_files.end()) {
            const std::string name(module.begin(), module.end());
            found = m_files
                        .emplace(module, ReadLanguageFileTexts(std::string(LEDSUITE_SOURCE_DIR) + "/data/design/Modules/" +
                                                               name + "/" + name + "_" + m_language + ".lang"))
                        .first;
        }
        return found->second;
    }

private:
    std::string m_language;
    std::wstring m_only;
    std::map<std::wstring, std::map<std::wstring, std::wstring>> m_files;
};

}  // namespace testsupport
