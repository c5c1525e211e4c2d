#include "common/ModuleRegistry.h"
#include "host/PluginHostImpl.h"
#include "tests/host/TestInterfaces.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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
        m_log = (m_folder / "service.log").string();
        ::setenv("TEST_SERVICE_LOG", m_log.c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("TEST_SERVICE_LOG");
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

}  // namespace
