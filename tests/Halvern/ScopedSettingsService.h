#pragma once
// The settings-file service for the dialog tests: a user and a system file kept
// in memory ("section/key" -> text); writes to chosen sections can be made to fail.
// The plug-in that serves it lets a test hand it to the module through a host.

#include "support/SilentConfigService.h"

#include <cwchar>
#include <map>
#include <set>
#include <string>

class MemorySettingsService : public SilentConfigService {
public:
    bool GetString(const wchar_t* section, const wchar_t* key, wchar_t* buffer, unsigned size, int scope,
                   const wchar_t*) override
    {
        const auto& file = scope == SETTING_SCOPE_USER ? user : system;
        const auto found = file.find(std::wstring(section) + L"/" + key);
        if (found == file.end() || found->second.size() >= size)
            return false;
        std::wcscpy(buffer, found->second.c_str());
        return true;
    }
    bool SetString(const wchar_t* section, const wchar_t* key, const wchar_t* value, int scope,
                   const wchar_t*) override
    {
        if (failWrites.count(section))
            return false;
        (scope == SETTING_SCOPE_USER ? user : system)[std::wstring(section) + L"/" + key] = value;
        return true;
    }

    std::map<std::wstring, std::wstring> user, system;
    std::set<std::wstring> failWrites;
};

// The service as the settings plug-in serves it to the module's host.
class SettingsServicePlugin final : public IBasePlugins {
public:
    explicit SettingsServicePlugin(IConfigFilebase* service) : m_service(service) {}
    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    int GetKind() override { return PLUGIN_KIND_SERVICE; }
    int Initialize() override { return 0; }
    const char* GetClsid() override { return CLSID_CONFIG_FILE; }
    bool QueryInterface(int iid, void** out) override
    {
        if (iid != IID_CONFIG_FILE)
            return false;
        *out = m_service;
        return true;
    }
    void SetHost(IPluginHost*) override {}

private:
    IConfigFilebase* m_service;
};

