#pragma once
// The host around the device manager in the tests: the in-process host with the
// Sorrent plug-in on the simulated bus, and one service plug-in that delivers
// notifications synchronously to the target plug-in's sink, answers user settings
// from a map and keeps the trace lines.

#include "Sorrent/CMultiDeviceUIPluginImpl.h"
#include "Sorrent/IMultiDeviceMgrInterface.h"
#include "Sorrent/SorrentIds.h"
#include "common/QueryInterfaceTable.h"
#include "common/SupportHelpers.h"
#include "support/InProcessHost.h"
#include "common/usb/sim/SimulatedUsbBus.h"
#include "support/SilentConfigService.h"
#include "support/SilentNotifyService.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// One object plays all three services. What it records is guarded by a mutex, since calls may come
// from threads other than the test's.
class TestServices final : public SilentNotifyService, public SilentConfigService, public IQuibTraceInterface {
public:
    explicit TestServices(IPluginHost* host) : m_host(host) {}

    int GetStatus() override { return 0; }
    // Does not delete anything: the fixture's unique_ptr owns the object.
    int Release() override { return 0; }

    // INotifyService: Send goes straight to the target's sink.
    int Send(const char* target, int msg, WPARAM wparam, LPARAM lparam) override
    {
        {
            // The lock ends before the sink is called. The sink may trace or send through this
            // same object, and a std::mutex locked twice by one thread would hang.
            std::lock_guard<std::mutex> lock(m_mutex);
            // Recorded before the target is looked up, so a send that finds no sink and returns -1
            // is still listed. A null target is kept as an empty string.
            sends.push_back({target ? target : "", msg, lparam});
        }
        void* out = nullptr;
        if (!m_host->QueryPlugin(target, IID_NOTIFY_SINK, &out) || !out)
            return -1;
        return static_cast<INotifySink*>(static_cast<IBaseInterface*>(out))->OnNotify(msg, wparam, lparam);
    }

    // IConfigFilebase: user settings "section/key".
    bool GetString(const wchar_t* section, const wchar_t* key, wchar_t* buffer, unsigned size, int, const wchar_t*) override
    {
        // Read without the mutex, so tests should fill the map before another thread can ask for a
        // setting.
        const auto found = settings.find(std::wstring(section) + L"/" + key);
        // The size counts the terminator: a value of 8 characters needs a buffer of 9. A missing
        // or too long value gives false and leaves the buffer untouched; the caller's default is
        // not copied.
        if (found == settings.end() || found->second.size() >= size)
            return false;
        std::wcscpy(buffer, found->second.c_str());
        return true;
    }

    // IQuibTraceInterface
    void TraceReserved3() override {}
    void TraceA(const char*, int, int, const char* format, va_list args) override
    {
        // Lines longer than 511 characters are cut, and Traced compares the stored text.
        char text[512];
        std::vsnprintf(text, sizeof text, format, args);
        std::lock_guard<std::mutex> lock(m_mutex);
        traces.push_back(text);
    }
    void TraceW(const char*, int, int, const wchar_t*, va_list) override {}

    struct SendRecord {
        std::string target;
        int msg;
        LPARAM lparam;
    };
    // Returns a copy, so a test can go through it while other threads keep sending.
    std::vector<SendRecord> Sends()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return sends;
    }
    // Matches whole formatted lines; part of a line is not found.
    bool Traced(const std::string& text)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const std::string& line : traces) {
            if (line == text)
                return true;
        }
        return false;
    }

    std::map<std::wstring, std::wstring> settings;

private:
    IPluginHost* m_host;
    std::mutex m_mutex;
    std::vector<SendRecord> sends;
    std::vector<std::string> traces;
};

// Serves TestServices under the three service GUIDs.
class TestServicePlugin final : public IBasePlugins {
public:
    // Keeps a plain pointer, so the service object must outlive this wrapper. The fixture ensures
    // that by declaring the services first.
    TestServicePlugin(std::string clsid, int iid, IBaseInterface* object) : m_clsid(std::move(clsid)), m_iid(iid), m_object(object) {}
    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    int GetKind() override { return PLUGIN_KIND_SERVICE; }
    int Initialize() override { return 0; }
    const char* GetClsid() override { return m_clsid.c_str(); }
    bool QueryInterface(int iid, void** out) override
    {
        return AnswerQuery(iid, out, ServeInterface<IBaseInterface>(m_iid, [this] { return m_object; }));
    }
    // The host is not needed here: TestServices got it through its constructor.
    void SetHost(IPluginHost*) override {}

private:
    std::string m_clsid;
    int m_iid;
    IBaseInterface* m_object;
};

// A sleeper for the loss delay that the test holds closed until it opens it.
class SleepGate {
public:
    void Close()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = false;
    }
    void Open()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_open = true;
        }
        m_signal.notify_all();
    }
    // Takes no real time. The requested pause is noted before waiting, and with the gate open the
    // call returns at once; with it closed the caller stays here until Open.
    void Sleep(std::chrono::milliseconds pause)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        pauses.push_back(pause);
        m_signal.wait(lock, [this] { return m_open; });
    }
    // Filled under the mutex but read by tests without it, so look at it only when no thread can
    // be entering Sleep.
    std::vector<std::chrono::milliseconds> pauses;

private:
    std::mutex m_mutex;
    std::condition_variable m_signal;
    bool m_open = true;
};

// A listener that writes down every change.
class RecordingListener final : public IMultiDeviceMgrInterface {
public:
    // hasName tells a null name from an empty one, which look the same once stored as a string.
    struct Change {
        int event;
        DeviceIdBytes id;
        std::wstring name;
        bool hasName;
    };
    void OnDeviceChange(int event, const unsigned char* id, const wchar_t* name) override
    {
        Change change{event, {}, name ? name : L"", name != nullptr};
        // The id must point to kDeviceIdSize bytes. They are copied, so the record does not depend
        // on the caller's buffer after the call.
        std::copy(id, id + kDeviceIdSize, change.id.begin());
        changes.push_back(change);
    }
    std::vector<Change> changes;
};

class SorrentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name make the folder unique, so test processes running side by side
        // do not overwrite each other's file.
        m_folder = std::filesystem::temp_directory_path() /
                   ("sorrent-test-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder);
        services = std::make_unique<TestServices>(&host);
        // The cast picks one interface of the object before it becomes an IBaseInterface pointer,
        // so each wrapper hands out the base that belongs to its own service.
        notifyPlugin = std::make_unique<TestServicePlugin>(CLSID_NOTIFY_SERVICE, IID_NOTIFY_SERVICE,
                                                           static_cast<INotifyService*>(services.get()));
        configPlugin = std::make_unique<TestServicePlugin>(CLSID_CONFIG_FILE, IID_CONFIG_FILE,
                                                           static_cast<IConfigFilebase*>(services.get()));
        tracePlugin = std::make_unique<TestServicePlugin>(CLSID_TRACE, IID_TRACE, static_cast<IQuibTraceInterface*>(services.get()));
        host.Register(notifyPlugin.get());
        host.Register(configPlugin.get());
        host.Register(tracePlugin.get());
        bus = std::make_shared<sim::SimulatedUsbBus>();
        ResetSupportCachesForTest();
    }

    void TearDown() override
    {
        // Comes first because the plug-in may still use the host and services while it shuts down.
        // The global host pointer is cleared next, before the host it refers to is destroyed.
        if (plugin != nullptr)
            plugin->Release();
        plugin = nullptr;
        SetPluginHost(nullptr);
        // With an error code, a folder that cannot be removed does not throw and fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    // Writes SenderConf.xml with the given items and loads the plug-in on the bus.
    void StartPlugin(const std::string& items = std::string())
    {
        const std::filesystem::path conf = m_folder / "SenderConf.xml";
        FILE* file = std::fopen(conf.c_str(), "w");
        std::fprintf(file, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<doc>\n%s</doc>\n", items.c_str());
        // Closing flushes the text, so the file is complete before the plug-in gets its path.
        std::fclose(file);
        StartPluginWith(conf);
    }

    // Loads the plug-in on the bus with the given card-type file.
    void StartPluginWith(const std::filesystem::path& conf)
    {
        // The sleeper sends the plug-in's pauses to the gate. It captures the fixture, which is
        // valid because TearDown releases the plug-in first.
        plugin = new CMultiDeviceUIPluginImpl(bus, conf.wstring(), [this](std::chrono::milliseconds pause) { gate.Sleep(pause); });
        host.Load(plugin);
        manager = plugin->Manager();
        // Registered before the first Refresh, so the listener is in place when changes are
        // dispatched.
        manager->RegisterSink(&listener);
    }

    // One Init and one dispatch, as the controller's panel runs them.
    void Refresh()
    {
        manager->Init();
        manager->DispatchDeviceChanges();
    }

    // Declared first and so destroyed last, because TestServices keeps a pointer to it.
    InProcessHost host;
    std::unique_ptr<TestServices> services;
    std::unique_ptr<TestServicePlugin> notifyPlugin, configPlugin, tracePlugin;
    std::shared_ptr<sim::SimulatedUsbBus> bus;
    SleepGate gate;
    CMultiDeviceUIPluginImpl* plugin = nullptr;
    CMultiDeviceMgr* manager = nullptr;
    RecordingListener listener;
    std::filesystem::path m_folder;
};
