// The settings plug-in object, and the service reached the way plug-ins reach it:
// through the host and the support functions.

#include "Jasmor/JasmorImpl.h"
#include "SettingsFolder.h"
#include "common/SupportHelpers.h"
#include "support/InProcessHost.h"
#include "support/ServiceContract.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct PluginReleaser {
    void operator()(CJasmorImpl* plugin) const { plugin->Release(); }
};
using PluginHandle = std::unique_ptr<CJasmorImpl, PluginReleaser>;

TEST(JasmorPluginTest, IdentityAndInterfaceMap)
{
    PluginHandle plugin(new CJasmorImpl());
    EXPECT_EQ(plugin->GetStatus(), 0);
    EXPECT_EQ(plugin->Initialize(), 0);
    IBaseInterface* first = ExpectServiceContract(
        *plugin, {"F7A5CEAE-ED56-494c-8BEB-DB04B4CC0CD2", 0x1000,
                  {IID_NOTIFY_SERVICE, IID_NOTIFY_SINK, IID_MULTILINGUAL, 0x1001, 0}});
    ASSERT_NE(first, nullptr);
    auto* service = static_cast<IConfigFilebase*>(first);
    EXPECT_EQ(service->GetStatus(), -1);
    EXPECT_EQ(service->Release(), 0) << "the plug-in owns the service";
    void* third = nullptr;
    ASSERT_TRUE(plugin->QueryInterface(0x1000, &third));
    EXPECT_EQ(third, first);
}

TEST(JasmorPluginTest, SupportFunctionsReachTheServiceThroughTheHost)
{
    SettingsFolder folder;
    SettingsFolder::Put(folder.SystemFile(),
                        SettingsText({"<OrvaneDoc>", "<FixLum>", "<Red>128</Red>", "</FixLum>", "</OrvaneDoc>"}));
    SettingsFolder::Put(folder.Root() / "runinfo.ini", "[version]\r\nversion=1.6.8\r\n");

    InProcessHost host;
    host.Load(new CJasmorImpl());
    SetPluginHost(&host);

    ASSERT_NE(GetConfigFileInterface(&host), nullptr);
    wchar_t buffer[260] = L"";
    EXPECT_TRUE(ReadSystemSetting(L"FixLum", L"Red", buffer, 260));
    EXPECT_STREQ(buffer, L"128");
    EXPECT_FALSE(ReadUserSetting(L"FixLum", L"Red", buffer, 260)) << "the user file starts empty";
    EXPECT_TRUE(WriteUserSetting(L"StartupParameter", L"TimedExit", L"true"));
    EXPECT_TRUE(ReadUserSetting(L"StartupParameter", L"TimedExit", buffer, 260));
    EXPECT_STREQ(buffer, L"true");
    EXPECT_EQ(SettingsFolder::Get(folder.UserFile()),
              SettingsText({"<OrvaneDoc>", "<StartupParameter>", "<TimedExit>true</TimedExit>", "</StartupParameter>",
                            "</OrvaneDoc>"}));
    int major = 0, minor = 0, build = 0;
    EXPECT_EQ(ReadRunInfoVersion(&major, &minor, &build), 1);
    EXPECT_EQ(major * 10000 + minor * 100 + build, 10608);

    SetPluginHost(nullptr);
    host.ReleaseAll();
}

}  // namespace
