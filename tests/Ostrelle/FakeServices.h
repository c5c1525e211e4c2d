#pragma once
// Core services for the frame's tests: a settings service over two maps (user and
// system), a notification bus that records what is sent and broadcast, and a
// language service that answers every key with its own name (or a text set by the
// test) and counts ResetPendingLanguage.

#include "support/SilentConfigService.h"
#include "common/IMultilingualInterface.h"
#include "support/SilentNotifyService.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

class FakeConfigPlugin final : public IBasePlugins, public SilentConfigService {
public:
    using Key = std::pair<std::wstring, std::wstring>;
    std::map<Key, std::wstring> user, system;

    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    int GetKind() override { return PLUGIN_KIND_SERVICE; }
    int Initialize() override { return 0; }
    const char* GetClsid() override { return CLSID_CONFIG_FILE; }
    bool QueryInterface(int iid, void** out) override;
    void SetHost(IPluginHost*) override {}

    bool GetString(const wchar_t* section, const wchar_t* key, wchar_t* buffer, unsigned size, int scope,
                   const wchar_t* path) override;
    // Writes go to the map of their scope.
    bool SetString(const wchar_t* section, const wchar_t* key, const wchar_t* value, int scope, const wchar_t*) override
    {
        (scope == SETTING_SCOPE_USER ? user : system)[{section, key}] = value;
        return true;
    }
    // Private-profile reads through the INI module, as the real service does.
    bool ReadIni(const wchar_t* section, const wchar_t* key, wchar_t* buffer, int size, const wchar_t* file) override;
};

class FakeNotifyPlugin final : public IBasePlugins, public SilentNotifyService {
public:
    struct Record {
        std::string kind;  // "Send" or "BroadcastAll"
        std::string target;
        int msg = 0;
        int async = 0;
    };
    std::vector<Record> Records() const;
    // BroadcastAll throws an exception of no standard type after recording.
    bool throwInBroadcast = false;

    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    int GetKind() override { return PLUGIN_KIND_SERVICE; }
    int Initialize() override { return 0; }
    const char* GetClsid() override { return CLSID_NOTIFY_SERVICE; }
    bool QueryInterface(int iid, void** out) override;
    void SetHost(IPluginHost*) override {}

    int Send(const char* target, int msg, WPARAM, LPARAM) override;
    int BroadcastAll(int msg, int async, WPARAM, LPARAM) override;

private:
    mutable std::mutex m_mutex;
    std::vector<Record> m_records;
};

class FakeLanguagePlugin final : public IBaseUIPlugin, public IMultilingualInterface {
public:
    std::map<std::wstring, std::wstring> texts;  // by key; other keys answer their name
    int resets = 0;

    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    int GetKind() override { return PLUGIN_KIND_UI; }
    int Initialize() override { return 0; }
    const char* GetClsid() override { return CLSID_MULTILINGUAL; }
    bool QueryInterface(int iid, void** out) override;
    void SetHost(IPluginHost*) override {}
    int RunModal() override { return 0; }
    int Create(HWND, int, int, int, int) override { return 0; }
    void Move(int, int, int, int, bool) override {}
    int Hide() override { return 0; }
    void Destroy() override {}

    int GetString(const wchar_t* module, const wchar_t* key, wchar_t* buffer, int size) override;
    void SetNoCache(int) override {}
    int GetNoCache() override { return 0; }
    void Reload() override {}
    const wchar_t* GetPendingLanguage() override { return L"_en-us"; }
    void SetPendingLanguage(const wchar_t*) override {}
    void ResetPendingLanguage() override { ++resets; }
};
