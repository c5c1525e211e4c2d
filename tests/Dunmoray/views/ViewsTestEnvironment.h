#pragma once
// What the editor's view tests run in: a temporary program folder, an in-process host
// with a settings service that keeps the user settings and INI values in memory and
// a language service answering from a table, the GBK code page, and room for the
// test's own plug-ins. Everything is undone when the environment ends.

#include "support/SilentConfigService.h"
#include "common/IMultilingualInterface.h"
#include "common/PluginBase.h"
#include "support/InProcessHost.h"
#include "support/ServicePlugin.h"

#include "support/ScopedUserFolders.h"
#include "support/LanguageServiceStub.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class MemoryConfigService final : public SilentConfigService {
public:
    using Key = std::pair<std::wstring, std::wstring>;
    std::map<Key, std::wstring> user;
    std::map<Key, std::wstring> ini;  // every INI file alike
    std::vector<Key> writes;          // user settings written, in order

    bool GetString(const wchar_t* section, const wchar_t* key, wchar_t* buffer, unsigned size, int scope,
                   const wchar_t* path) override;
    bool SetString(const wchar_t* section, const wchar_t* key, const wchar_t* value, int scope,
                   const wchar_t* path) override;
    bool ReadIni(const wchar_t* section, const wchar_t* key, wchar_t* buffer, int size, const wchar_t* file) override;
};

class TableLanguageService final : public testsupport::LanguageServiceStub {
public:
    std::map<std::pair<std::wstring, std::wstring>, std::wstring> texts;  // (module, key) -> text

    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    int GetString(const wchar_t* module, const wchar_t* key, wchar_t* buffer, int size) override;
};

class ViewsTestEnvironment {
public:
    ViewsTestEnvironment();
    ~ViewsTestEnvironment();
    ViewsTestEnvironment(const ViewsTestEnvironment&) = delete;
    ViewsTestEnvironment& operator=(const ViewsTestEnvironment&) = delete;

    void SetText(const std::wstring& module, const std::wstring& key, const std::wstring& text)
    {
        m_language.texts[{module, key}] = text;
    }
    // Serves `service` under clsid and iid (the environment keeps the plug-in).
    void Serve(const std::string& clsid, int iid, IBaseInterface* service, int kind = PLUGIN_KIND_SERVICE);
    void RemoveSettingsService();

    // The program folder, and the user's folders beside it.
    const std::filesystem::path& Folder() const { return m_folder; }
    const testsupport::ScopedUserFolders& User() const { return m_user; }
    MemoryConfigService& Config() { return m_config; }
    InProcessHost& Host() { return m_host; }

private:
    std::filesystem::path m_folder;
    testsupport::ScopedUserFolders m_user{m_folder.string() + "-user"};
    MemoryConfigService m_config;
    TableLanguageService m_language;
    std::vector<std::unique_ptr<ServicePlugin>> m_plugins;
    InProcessHost m_host;
};
