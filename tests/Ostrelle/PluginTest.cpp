// The main plug-in object: what it serves and when the frame comes to exist.
#include "FrameFixture.h"
#include "Ostrelle/FrameCore.h"
#include "Ostrelle/MainFrame.h"
#include "Ostrelle/OstrelleIds.h"
#include "Ostrelle/OstrelleImpl.h"
#include "Ostrelle/StartupSplashDlg.h"

using namespace ostrelle;

namespace {

class PluginTest : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        WriteRunInfo("[StartupSplash]\r\nshow=false\r\n");
        plugin = new COstrelleImpl();
        plugin->SetControllerManagerFactory([this] { return std::make_unique<FakeControllerManager>(manager); });
        plugin->SetHost(&host);
    }
    void TearDown() override
    {
        if (plugin)
            plugin->Release();
        FrameFixture::TearDown();
    }
    FakeControllerManager::Counts manager;
    COstrelleImpl* plugin = nullptr;
};

TEST_F(PluginTest, FixedValues)
{
    EXPECT_STREQ(plugin->GetClsid(), "A6A9BD42-E555-4a95-BD0D-20A61812A875");
    EXPECT_EQ(plugin->GetKind(), 0);
    EXPECT_EQ(plugin->GetStatus(), 0);
    EXPECT_EQ(plugin->Initialize(), 0);
    EXPECT_EQ(plugin->Core(), nullptr) << "Initialize touches nothing";
    EXPECT_EQ(manager.isRunning, 0);
}

TEST_F(PluginTest, SinkQueryConstructsTheCoreOnceAndRunModalReusesIt)
{
    void* first = nullptr;
    ASSERT_TRUE(plugin->QueryInterface(IID_NOTIFY_SINK, &first));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(plugin->Frame(), nullptr) << "no window before RunModal";
    EXPECT_EQ(manager.isRunning, 1) << "the construction checks the controller manager";
    void* second = nullptr;
    ASSERT_TRUE(plugin->QueryInterface(IID_NOTIFY_SINK, &second));
    EXPECT_EQ(first, second);
    CFrameCore* core = plugin->Core();

    bool ran = false;
    plugin->SetBeforeModalLoop([&](CMainFrame& frame) {
        ran = true;
        frame.Splash()->OnTimerTick();
        frame.Splash()->OnTimerTick();
        QMetaObject::invokeMethod(&frame, [&frame] { frame.done(QDialog::Accepted); }, Qt::QueuedConnection);
    });
    EXPECT_EQ(plugin->RunModal(), QDialog::Accepted);
    EXPECT_TRUE(ran);
    EXPECT_EQ(plugin->Core(), core) << "RunModal reuses the core";
    EXPECT_EQ(manager.isRunning, 1);
}

TEST_F(PluginTest, OtherIdsAreNotServed)
{
    void* out = reinterpret_cast<void*>(0x1);
    EXPECT_FALSE(plugin->QueryInterface(0x8000, &out));
    EXPECT_EQ(out, reinterpret_cast<void*>(0x1)) << "an unserved id leaves the out-pointer alone";
    EXPECT_FALSE(plugin->QueryInterface(IID_SETTING_BASE, &out)) << "the settings page is not built yet";
}

TEST_F(PluginTest, WindowOperationsBeforeAnyWindow)
{
    EXPECT_EQ(plugin->Hide(), 1);
    plugin->Move(0, 0, 10, 10, true);
    plugin->Destroy();
    EXPECT_EQ(plugin->Frame(), nullptr);
}

TEST_F(PluginTest, ReleaseWithoutUseDeletesOnlyThePlugin)
{
    plugin->Release();
    plugin = nullptr;
    EXPECT_EQ(manager.isRunning, 0);
}

}  // namespace
