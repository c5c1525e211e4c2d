#pragma once
// The language service of the design tool for the module designer's tests: the texts
// of the module's shipped Chinese language file, so that a test compares what a user
// of that language reads.

#include "common/IMultilingualInterface.h"
#include "support/LanguageFileTexts.h"

#include <QString>

#include <cwchar>
#include <map>
#include <string>

namespace tesmaratest {

class ShippedTexts final : public IMultilingualInterface {
public:
    static constexpr const char* kClsid = "2D5BF83A-F6FE-42e8-8FCD-3FA4770B3C51";

    ShippedTexts()
        : m_texts(testsupport::ReadLanguageFileTexts(LEDSUITE_SOURCE_DIR "/data/design/Modules/Tesmara/Tesmara_zh-cn.lang"))
    {
    }
    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    int GetString(const wchar_t* module, const wchar_t* key, wchar_t* buffer, int size) override
    {
        const auto found = m_texts.find(key);
        if (std::wcscmp(module, L"Tesmara") != 0 || found == m_texts.end() || size <= 0)
            return 0;
        std::wcsncpy(buffer, found->second.c_str(), size_t(size) - 1);
        buffer[size - 1] = 0;
        return 1;
    }
    void SetNoCache(int) override {}
    int GetNoCache() override { return 0; }
    void Reload() override {}
    const wchar_t* GetPendingLanguage() override { return L""; }
    void SetPendingLanguage(const wchar_t*) override {}
    void ResetPendingLanguage() override {}
    QString Text(const wchar_t* key) const { return QString::fromStdWString(m_texts.at(key)); }

private:
    std::map<std::wstring, std::wstring> m_texts;
};

}  // namespace tesmaratest
