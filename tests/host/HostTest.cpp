#include "common/ModuleRegistry.h"
#include "host/PluginHostImpl.h"
#include "common/INotifyService.h"
#include "common/SupportHelpers.h"
#include "tests/host/TestInterfaces.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A program folder in a temporary place with the test modules copied into it.
class HostFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("host-test-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "Mouleconfig");
        fs::copy_file(TEST_MAIN_MODULE, m_folder / "TestMain.so");
        fs::copy_file(TEST_SERVICE_MODULE, m_folder / "TestService.so");
        fs::copy_file(TEST_NO_EXPORT_MODULE, m_folder / "TestNoExport.so");
        fs::copy_file(TEST_SLOW_MODULE, m_folder / "TestSlow.so");
        fs::copy_file(TEST_CHATTY_A_MODULE, m_folder / "TestChattyA.so");
        fs::copy_file(TEST_CHATTY_B_MODULE, m_folder / "TestChattyB.so");
        fs::copy_file(BRENVIK_MODULE, m_folder / "Brenvik.so");
        m_log = (m_folder / "service.log").string();
        ::setenv("TEST_SERVICE_LOG", m_log.c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("TEST_SERVICE_LOG");
        ::unsetenv("TEST_SERVICE_INITIALIZE");
        fs::remove_all(m_folder);
    }

    std::string Folder() const { return m_folder.string() + "/"; }

    void WriteRegistry(const std::string& modules)
    {
        std::ofstream out(m_folder / "Mouleconfig" / "modules.xml", std::ios::binary);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<main>\r\n<MainPlugin>" << CLSID_TEST_MAIN
            << "</MainPlugin>\r\n"
            << modules << "</main>\r\n";
    }

    static std::string Module(const std::string& name, const std::string& clsid, const std::string& url,
                              int active, int type)
    {
        std::ostringstream s;
        s << "<Module>\r\n<Name>" << name << "</Name>\r\n<Clsid>" << clsid << "</Clsid>\r\n<Url>" << url
          << "</Url>\r\n<Active>" << active << "</Active>\r\n<Type>" << type << "</Type>\r\n</Module>\r\n";
        return s.str();
    }

    std::vector<std::string> ServiceLog() const
    {
        std::vector<std::string> lines;
        std::ifstream in(m_log);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    registry::ModuleRegistry ReadRegistry()
    {
        registry::ModuleRegistry registry;
        std::string error;
        EXPECT_TRUE(registry::ReadModuleRegistry(Folder() + "Mouleconfig/modules.xml", registry, error)) << error;
        return registry;
    }

    fs::path m_folder;
    std::string m_log;
};

TEST_F(HostFolder, RegistryIsReadWithEveryField)
{
    WriteRegistry(Module("TestMain", CLSID_TEST_MAIN, "TestMain.so", 1, 1) +
                  Module("TestService", CLSID_TEST_SERVICE, "TestService.so", 0, 0));
    const registry::ModuleRegistry registry = ReadRegistry();
    EXPECT_EQ(registry.mainPlugin, CLSID_TEST_MAIN);
    ASSERT_EQ(registry.modules.size(), 2u);
    EXPECT_EQ(registry.modules[0].name, "TestMain");
    EXPECT_EQ(registry.modules[0].clsid, CLSID_TEST_MAIN);
    EXPECT_EQ(registry.modules[0].url, "TestMain.so");
    EXPECT_TRUE(registry.modules[0].active);
    EXPECT_EQ(registry.modules[0].type, 1);
    EXPECT_FALSE(registry.modules[1].active);
    EXPECT_EQ(registry.modules[1].type, 0);
}

TEST_F(HostFolder, RegistryWithoutMainElementIsRefused)
{
    std::ofstream(m_folder / "Mouleconfig" / "modules.xml") << "<other/>";
    registry::ModuleRegistry registry;
    std::string error;
    EXPECT_FALSE(registry::ReadModuleRegistry(Folder() + "Mouleconfig/modules.xml", registry, error));
    EXPECT_NE(error.find("<main>"), std::string::npos) << error;
    EXPECT_FALSE(registry::ReadModuleRegistry(Folder() + "Mouleconfig/none.xml", registry, error));
}

TEST_F(HostFolder, LoadsModulesThatQueryEachOtherAndRunsTheMainPlugin)
{
    WriteRegistry(Module("TestMain", CLSID_TEST_MAIN, "TestMain.so", 1, 1) +
                  Module("TestService", CLSID_TEST_SERVICE, "TestService.so", 1, 0));
    host::PluginHostImpl pluginHost;
    std::vector<std::string> reports;
    EXPECT_EQ(pluginHost.LoadModules(ReadRegistry(), Folder(), [&](const std::string& r) { reports.push_back(r); }), 2);
    EXPECT_TRUE(reports.empty());
    pluginHost.StartPlugins();
    EXPECT_STREQ(pluginHost.GetMainPluginClsid(), CLSID_TEST_MAIN);

    std::string error;
    // Two plug-ins walked, and the service doubled 20.
    EXPECT_EQ(pluginHost.RunMainPlugin(error), 2040) << error;

    void* out = nullptr;
    EXPECT_FALSE(pluginHost.QueryPlugin(CLSID_TEST_SERVICE, 99, &out));
    EXPECT_EQ(out, nullptr);
    EXPECT_FALSE(pluginHost.QueryPlugin("CCCCCCCC-0000-4000-8000-000000000003", IID_TEST_ECHO, &out));
    EXPECT_FALSE(pluginHost.QueryPlugin(nullptr, 5, &out));

    pluginHost.ReleasePlugins();
    EXPECT_EQ(pluginHost.PluginCount(), 0u);
    // The service had its host before it was initialised, and was released once.
    EXPECT_EQ(ServiceLog(), (std::vector<std::string>{"initialize with host", "release"}));
}

TEST_F(HostFolder, TheTraceNamesEveryLoadedModule)
{
    fs::copy_file(LUNTHROP_MODULE, m_folder / "Lunthrop.so");
    // The trace plug-in listed after the others, and one module that is not loaded.
    WriteRegistry(Module("TestMain", CLSID_TEST_MAIN, "TestMain.so", 1, 1) +
                  Module("TestService", CLSID_TEST_SERVICE, "TestService.so", 1, 0) +
                  Module("TestSlow", "CCCCCCCC-0000-4000-8000-0000000000AA", "TestSlow.so", 0, 0) +
                  Module("Lunthrop", "846D0436-AE65-4aad-B5E6-78AD59D24842", "Lunthrop.so", 1, 0));
    ::setenv("LUNTHROP_TRACE", "1", 1);
    ResetSupportCachesForTest();  // the trace another test's host served is not this one's
    testing::internal::CaptureStderr();
    {
        host::PluginHostImpl pluginHost;
        EXPECT_EQ(pluginHost.LoadModules(ReadRegistry(), Folder(), [](const std::string&) {}), 3);
        pluginHost.StartPlugins();
        pluginHost.ReleasePlugins();
    }
    const std::string trace = testing::internal::GetCapturedStderr();
    ::unsetenv("LUNTHROP_TRACE");
    ResetSupportCachesForTest();  // its trace plug-in is gone with its host
    for (const char* name : {"TestMain", "TestService", "Lunthrop"})
        EXPECT_NE(trace.find(std::string("module ") + name + " loaded"), std::string::npos) << name << " in:\n" << trace;
    EXPECT_EQ(trace.find("module TestSlow loaded"), std::string::npos) << "an inactive module is not loaded";
    EXPECT_NE(trace.find(std::string("plug-in ") + CLSID_TEST_SERVICE + " from TestService.so"), std::string::npos)
        << trace;
}

TEST_F(HostFolder, InactiveMissingAndExportlessModulesAreSkippedByName)
{
    WriteRegistry(Module("TestMain", CLSID_TEST_MAIN, "TestMain.so", 1, 1) +
                  Module("TestService", CLSID_TEST_SERVICE, "TestService.so", 0, 0) +
                  Module("Ghost", "DDDDDDDD-0000-4000-8000-000000000004", "Ghost.so", 1, 0) +
                  Module("NoExport", "EEEEEEEE-0000-4000-8000-000000000005", "TestNoExport.so", 1, 0));
    host::PluginHostImpl pluginHost;
    std::vector<std::string> reports;
    EXPECT_EQ(pluginHost.LoadModules(ReadRegistry(), Folder(), [&](const std::string& r) { reports.push_back(r); }), 1);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].find("Ghost"), std::string::npos) << reports[0];
    EXPECT_NE(reports[1].find("NoExport"), std::string::npos) << reports[1];
    EXPECT_NE(reports[1].find("CreatePlugin"), std::string::npos) << reports[1];

    pluginHost.StartPlugins();
    std::string error;
    // Only the main plug-in is there: one walked, no echo (-1).
    EXPECT_EQ(pluginHost.RunMainPlugin(error), 999);
    EXPECT_TRUE(ServiceLog().empty());
}

// The host reads the registry once, at its start, and serves every module of it,
// inactive and unloaded ones too, to the plug-ins that ask: the file is not read again.
TEST_F(HostFolder, TheRegistryReadAtTheStartIsServedToThePlugIns)
{
    WriteRegistry(Module("TestMain", CLSID_TEST_MAIN, "TestMain.so", 1, 1) +
                  Module("TestService", CLSID_TEST_SERVICE, "TestService.so", 0, 0) +
                  Module("Ghost", "DDDDDDDD-0000-4000-8000-000000000004", "Ghost.so", 1, 0));
    host::PluginHostImpl pluginHost;
    pluginHost.LoadModules(ReadRegistry(), Folder(), [](const std::string&) {});
    fs::remove(m_folder / "Mouleconfig" / "modules.xml");

    const std::vector<registry::ModuleEntry> served = registry::ModulesOfHost(&pluginHost);
    ASSERT_EQ(served.size(), 3u);
    EXPECT_EQ(served[0].name, "TestMain");
    EXPECT_EQ(served[0].url, "TestMain.so");
    EXPECT_EQ(served[1].clsid, CLSID_TEST_SERVICE);
    EXPECT_FALSE(served[1].active);
    EXPECT_EQ(served[2].name, "Ghost") << "a module that did not load is listed as the file lists it";
    EXPECT_TRUE(registry::ModulesOfHost(nullptr).empty());
    void* out = nullptr;
    EXPECT_FALSE(pluginHost.QueryPlugin(nullptr, 12345, &out));
    pluginHost.ReleasePlugins();
}

TEST_F(HostFolder, MissingMainPluginIsReported)
{
    WriteRegistry(Module("TestService", CLSID_TEST_SERVICE, "TestService.so", 1, 0));
    host::PluginHostImpl pluginHost;
    pluginHost.LoadModules(ReadRegistry(), Folder(), {});
    pluginHost.StartPlugins();
    std::string error;
    EXPECT_EQ(pluginHost.RunMainPlugin(error), -1);
    EXPECT_NE(error.find(CLSID_TEST_MAIN), std::string::npos) << error;
}

TEST_F(HostFolder, FailedInitialisationAndLoadAreReportedByNameAndSummarised)
{
    WriteRegistry(Module("TestMain", CLSID_TEST_MAIN, "TestMain.so", 1, 1) +
                  Module("TestService", CLSID_TEST_SERVICE, "TestService.so", 1, 0) +
                  Module("Ghost", "DDDDDDDD-0000-4000-8000-000000000004", "Ghost.so", 1, 0));
    ::setenv("TEST_SERVICE_INITIALIZE", "-3", 1);
    host::PluginHostImpl pluginHost;
    std::vector<std::string> reports;
    EXPECT_EQ(pluginHost.LoadModules(ReadRegistry(), Folder(), [&](const std::string& r) { reports.push_back(r); }), 2);
    pluginHost.StartPlugins();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[1].find("TestService"), std::string::npos) << reports[1];
    EXPECT_NE(reports[1].find("-3"), std::string::npos) << reports[1];

    ASSERT_EQ(pluginHost.Failures().size(), 2u);
    EXPECT_NE(pluginHost.Failures()[0].find("Ghost: not loaded"), std::string::npos) << pluginHost.Failures()[0];
    EXPECT_NE(pluginHost.Failures()[1].find("TestService: not initialised"), std::string::npos)
        << pluginHost.Failures()[1];
    const std::string summary = pluginHost.FailureSummary();
    EXPECT_NE(summary.find("2 module(s)"), std::string::npos) << summary;
    EXPECT_NE(summary.find("Ghost"), std::string::npos) << summary;
    EXPECT_NE(summary.find("TestService"), std::string::npos) << summary;
    std::string error;
    EXPECT_EQ(pluginHost.RunMainPlugin(error), 2040) << "a plug-in that failed to initialise stays loaded";
}

TEST_F(HostFolder, NothingToSummariseWhenEveryModuleStarts)
{
    WriteRegistry(Module("TestMain", CLSID_TEST_MAIN, "TestMain.so", 1, 1));
    host::PluginHostImpl pluginHost;
    pluginHost.LoadModules(ReadRegistry(), Folder(), {});
    pluginHost.StartPlugins();
    EXPECT_TRUE(pluginHost.Failures().empty());
    EXPECT_EQ(pluginHost.FailureSummary(), "");
}

// The test's side of the slow module: the query waits at the gate until opened.
class Gate final : public ITestGate {
public:
    void Entered() override { Set(m_entered); }
    void WaitToLeave() override { WaitFor(m_open); }
    void Released(bool queryInside) override
    {
        releasedWhileInside = queryInside;
        Set(m_released);
    }
    void Open() { Set(m_open); }
    bool WaitEntered() { return WaitFor(m_entered); }
    void Set(bool& flag)
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            flag = true;
        }
        m_changed.notify_all();
    }
    bool WaitFor(bool& flag)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return flag; });
    }
    // Waits until the plug-in was released or the host reported that it waits.
    bool WaitReleasedOr(bool& other)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_released || other; });
    }
    bool Released()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_released;
    }

    bool releasedWhileInside = false;
    bool hostWaits = false;  // guarded by m_lock

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_entered = false;
    bool m_open = false;
    bool m_released = false;
};

TEST_F(HostFolder, PlugInIsReleasedOnlyAfterACallIntoItOnAnotherThreadHasReturned)
{
    WriteRegistry(Module("TestSlow", CLSID_TEST_SLOW, "TestSlow.so", 1, 0));
    host::PluginHostImpl pluginHost;
    Gate gate;
    ASSERT_EQ(pluginHost.LoadModules(ReadRegistry(), Folder(),
                                     [&](const std::string& text) {
                                         if (text.find("waiting for 1 call(s) into module TestSlow") !=
                                             std::string::npos)
                                             gate.Set(gate.hostWaits);
                                     }),
              1);
    pluginHost.StartPlugins();
    void* out = nullptr;
    ASSERT_TRUE(pluginHost.QueryPlugin(CLSID_TEST_SLOW, IID_TEST_GATE, &out));
    static_cast<ITestGateSlot*>(static_cast<IBaseInterface*>(out))->SetGate(&gate);

    std::thread caller([&] {
        void* slow = nullptr;
        pluginHost.QueryPlugin(CLSID_TEST_SLOW, IID_TEST_SLOW, &slow);
    });
    ASSERT_TRUE(gate.WaitEntered());
    std::thread releaser([&] { pluginHost.ReleasePlugins(); });
    ASSERT_TRUE(gate.WaitReleasedOr(gate.hostWaits));
    EXPECT_FALSE(gate.Released()) << "the plug-in was released while a query was inside it";
    gate.Open();
    caller.join();
    releaser.join();
    EXPECT_TRUE(gate.Released());
    EXPECT_FALSE(gate.releasedWhileInside);
    out = reinterpret_cast<void*>(0x1);
    EXPECT_FALSE(pluginHost.QueryPlugin(CLSID_TEST_SLOW, IID_TEST_GATE, &out)) << "a released plug-in is gone";
}

// The test's side of the chatty modules: no delivery may reach a plug-in once its
// release has begun, and the bus is quiesced before the first release.
class Watch final : public ITestWatch {
public:
    void Delivered(const char* clsid) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        ++delivered[clsid];
        if (releasing.count(clsid))
            ++afterRelease;
    }
    void Releasing(const char* clsid) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        releasing[clsid] = true;
    }
    void Released(const char* clsid) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        released[clsid] = true;
    }

    std::mutex m_lock;
    std::map<std::string, int> delivered;
    std::map<std::string, bool> releasing, released;
    int afterRelease = 0;
};

TEST_F(HostFolder, PlugInsPostingAndBroadcastingWhileTheHostShutsDownReachNoReleasedPlugIn)
{
    WriteRegistry(Module("Brenvik", CLSID_NOTIFY_SERVICE, "Brenvik.so", 1, 0) +
                  Module("TestChattyA", CLSID_TEST_CHATTY_A, "TestChattyA.so", 1, 0) +
                  Module("TestChattyB", CLSID_TEST_CHATTY_B, "TestChattyB.so", 1, 0));
    for (int round = 0; round < 5; ++round) {
        Watch watch;
        {
            host::PluginHostImpl pluginHost;
            ASSERT_EQ(pluginHost.LoadModules(ReadRegistry(), Folder(), {}), 3);
            for (const char* clsid : {CLSID_TEST_CHATTY_A, CLSID_TEST_CHATTY_B}) {
                void* out = nullptr;
                ASSERT_TRUE(pluginHost.QueryPlugin(clsid, IID_TEST_WATCH, &out));
                static_cast<ITestWatchSlot*>(static_cast<IBaseInterface*>(out))->SetWatch(&watch);
            }
            pluginHost.StartPlugins();
            // Both chat until at least one delivery each has gone through the bus.
            for (;;) {
                {
                    std::lock_guard<std::mutex> lock(watch.m_lock);
                    if (watch.delivered[CLSID_TEST_CHATTY_A] > 0 && watch.delivered[CLSID_TEST_CHATTY_B] > 0)
                        break;
                }
                std::this_thread::yield();
            }
            pluginHost.ReleasePlugins();
            EXPECT_EQ(pluginHost.PluginCount(), 0u);
        }
        std::lock_guard<std::mutex> lock(watch.m_lock);
        EXPECT_EQ(watch.afterRelease, 0) << "round " << round << ": a delivery reached a plug-in being released";
        EXPECT_TRUE(watch.released[CLSID_TEST_CHATTY_A]);
        EXPECT_TRUE(watch.released[CLSID_TEST_CHATTY_B]);
    }
}

}  // namespace
