#pragma once
// The editor's control interface as the screen players ask it: its play state,
// mute flag and background play, set by the test; a settings service holding a
// user and a system file in memory; and a notification bus that records what is
// sent through it. Each is served through the test's host while it exists.

#include "support/InProcessHost.h"
#include "support/ServicePlugin.h"
#include "support/SilentConfigService.h"
#include "support/SilentLayoutControl.h"
#include "support/SilentNotifyService.h"

#include <cwchar>
#include <map>
#include <string>
#include <tuple>
#include <vector>

class FakeEditorControl final : public SilentLayoutControl {
public:
    explicit FakeEditorControl(InProcessHost& host) : m_host(host) { m_host.Register(&m_plugin); }
    ~FakeEditorControl() { m_host.Unregister(CLSID_LAYOUT_CONTROL); }
    FakeEditorControl(const FakeEditorControl&) = delete;
    FakeEditorControl& operator=(const FakeEditorControl&) = delete;

    bool canPlay = false, playing = false, paused = false, mute = false;
    bool backgroundPlay = false;
    RECT secondary{};

    bool CanPlay() override { return canPlay; }
    bool IsPlaying() override { return playing; }
    bool IsPaused() override { return paused; }
    bool GetMute() override { return mute; }
    bool GetBackgroundPlay() override { return backgroundPlay; }
    bool GetSecondaryMonitorRect(RECT* out) override
    {
        if (!out)
            return false;
        *out = secondary;
        return true;
    }

private:
    InProcessHost& m_host;
    ServicePlugin m_plugin{CLSID_LAYOUT_CONTROL, IID_LAYOUT_CONTROL, static_cast<ILayoutControlInterface*>(this),
                           PLUGIN_KIND_UI};
};

class MemorySettings final : public SilentConfigService {
public:
    explicit MemorySettings(InProcessHost& host) : m_host(host) { m_host.Register(&m_plugin); }
    ~MemorySettings() { m_host.Unregister(CLSID_CONFIG_FILE); }
    MemorySettings(const MemorySettings&) = delete;
    MemorySettings& operator=(const MemorySettings&) = delete;

    // "section/key" -> text, one map per file.
    std::map<std::wstring, std::wstring> user, system;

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

private:
    InProcessHost& m_host;
    ServicePlugin m_plugin{CLSID_CONFIG_FILE, IID_CONFIG_FILE, static_cast<IConfigFilebase*>(this)};
};

class RecordingBus final : public SilentNotifyService {
public:
    explicit RecordingBus(InProcessHost& host) : m_host(host) { m_host.Register(&m_plugin); }
    ~RecordingBus() { m_host.Unregister(CLSID_NOTIFY_SERVICE); }
    RecordingBus(const RecordingBus&) = delete;
    RecordingBus& operator=(const RecordingBus&) = delete;

    using Record = std::tuple<std::string, int, WPARAM, LPARAM>;  // target, number, parameters
    std::vector<Record> sent;

    int Send(const char* target, int msg, WPARAM wparam, LPARAM lparam) override
    {
        sent.emplace_back(target ? target : "", msg, wparam, lparam);
        return 0;
    }

private:
    InProcessHost& m_host;
    ServicePlugin m_plugin{CLSID_NOTIFY_SERVICE, IID_NOTIFY_SERVICE, static_cast<INotifyService*>(this)};
};
