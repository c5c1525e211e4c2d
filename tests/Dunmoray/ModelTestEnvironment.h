#pragma once
// What the solution-model tests run in: a temporary program folder (with the system
// settings file the test writes), an in-process host serving a settings service whose
// user settings live in memory and a language service, a property listener that
// answers a chosen file version and records what reached it, a fixed screen dpi and
// no capture devices. Everything is undone when the environment ends.

#include "Dunmoray/model/SolutionFileVersion.h"
#include "common/IMultilingualInterface.h"
#include "common/PluginBase.h"
#include "common/property/IProperty.h"
#include "support/InProcessHost.h"
#include "support/ServicePlugin.h"
#include "support/SilentConfigService.h"

#include "support/ScopedUserFolders.h"
#include "support/LanguageServiceStub.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Settings service with the user settings in memory and the run-info version text.
class FakeConfigService final : public SilentConfigService {
public:
    std::map<std::pair<std::wstring, std::wstring>, std::wstring> user;
    std::wstring runInfoVersion;  // empty: the run-info file has no version
    int systemScopeReads = 0;
    int userScopeReads = 0;

    bool GetString(const wchar_t* section, const wchar_t* key, wchar_t* buffer, unsigned size, int scope,
                   const wchar_t* path) override;
    bool ReadIni(const wchar_t* section, const wchar_t* key, wchar_t* buffer, int size, const wchar_t* file) override;
};

class FakeLanguageService final : public testsupport::LanguageServiceStub {
public:
    std::map<std::wstring, std::wstring> texts;  // key -> text of module "Dunmoray"
    // (module, key) -> text of the other modules.
    std::map<std::pair<std::wstring, std::wstring>, std::wstring> moduleTexts;

    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    int GetString(const wchar_t* module, const wchar_t* key, wchar_t* buffer, int size) override;
};

// Listener that answers a chosen version and counts the calls that reached it.
class RecordingListener final : public IPropertyNotify {
public:
    SolutionFileVersion version{1, 6, 8};
    int answer = 0;
    std::vector<std::pair<std::string, IProperty*>> calls;
    PropertyChangeInfo* lastInfo = nullptr;

    int SelectObject(IProperty* object) override;
    int OnPropertyChanged(IProperty* object, PropertyChangeInfo* info) override;
    int OnLineTextChanged(IProperty* object) override;
    intptr_t GetPlayerWindow(IProperty* object) override;
    void GetFileVersion(int& major, int& minor, int& build) override;
};

class ModelTestEnvironment {
public:
    ModelTestEnvironment();
    ~ModelTestEnvironment();
    ModelTestEnvironment(const ModelTestEnvironment&) = delete;
    ModelTestEnvironment& operator=(const ModelTestEnvironment&) = delete;

    // Writes SysSetting.xml with these sections and keys (replacing the file).
    void WriteSystemSettings(const std::map<std::wstring, std::map<std::wstring, std::wstring>>& sections);
    // Puts the player's shipped SysSetting.xml in its place.
    void UseShippedSystemSettings();
    void SetUser(const std::wstring& section, const std::wstring& key, const std::wstring& value);
    // Takes the settings service away from the host (and gives it back).
    void RemoveSettingsService();

    // Installs the listener (it answers `version`), or none.
    RecordingListener& InstallListener(SolutionFileVersion version = {1, 6, 8});
    void RemoveListener();

    // The program folder, and the user's folders beside it.
    const std::filesystem::path& Folder() const { return m_folder; }
    const testsupport::ScopedUserFolders& User() const { return m_user; }
    FakeConfigService& Config() { return m_config; }
    FakeLanguageService& Language() { return m_language; }
    InProcessHost& Host() { return m_host; }

private:
    std::filesystem::path m_folder;
    testsupport::ScopedUserFolders m_user{m_folder.string() + "-user"};
    FakeConfigService m_config;
    FakeLanguageService m_language;
    std::unique_ptr<ServicePlugin> m_configPlugin;
    std::unique_ptr<ServicePlugin> m_languagePlugin;
    InProcessHost m_host;
    RecordingListener m_listener;
};
