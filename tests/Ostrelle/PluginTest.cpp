// The main plug-in object: what it serves and when the frame comes to exist.
#include "FrameFixture.h"
#include "Ostrelle/FrameCore.h"
#include "Ostrelle/OstrelleIds.h"
#include "Ostrelle/OstrelleImpl.h"
#include "Ostrelle/startup/StartupSplashDlg.h"
#include "Ostrelle/window/MainFrame.h"
#include "platform/Folders.h"
#include "platform/NamedLock.h"
#include "support/ScopedEnv.h"

#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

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

TEST(OstrelleIdsTest, SharedWireValues)
{
    // The values other deliverables and programs rely on, written out by hand.
    EXPECT_STREQ(kClsidOstrelle, "A6A9BD42-E555-4a95-BD0D-20A61812A875");
    EXPECT_STREQ(kMainWindowMark, "Orvane:{639C60BE-2B58-4944-9B5C-9C15025E7C93}");
    const struct {
        int id, wire;
    } numbers[] = {{NTF_APP_CLOSING, 5},         {NTF_PLAYER_RUN, 4107},        {NTF_PLAYER_PREVIEW, 4111},
                   {NTF_PREVIEW_OBJECT, 8215},   {NTF_BACK_STATE, 16384},       {NTF_SCREEN_CHANGED, 16392},
                   {NTF_SOLUTION_OPENED, 16401}, {NTF_AUTO_SWITCH_SCREEN, 16405}, {NTF_LANGUAGE_CHANGED, 20486},
                   {NTF_FIXED_BRIGHTNESS, 20487}, {NTF_TIMED_EXIT, 20493}};
    for (const auto& n : numbers)
        EXPECT_EQ(n.id, n.wire);
}

TEST_F(PluginTest, FixedValues)
{
    EXPECT_STREQ(plugin->GetClsid(), kClsidOstrelle);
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

// While the player runs it holds the lock by which the installer and the uninstaller
// see it (their INFO's program_mutex), in the user's private runtime folder; once it
// has ended, the lock is free again.
TEST_F(PluginTest, ThePlayerHoldsTheLockTheSetupProgramsCheckWhileItRuns)
{
    char runtime[] = "/tmp/ostrelle-runtime-XXXXXX";
    ASSERT_NE(::mkdtemp(runtime), nullptr);
    {
        const testsupport::ScopedEnv privateRuntime("XDG_RUNTIME_DIR", runtime);
        const std::string folder = platform::PrivateTempFolder();
        ASSERT_FALSE(folder.empty());
        EXPECT_FALSE(platform::NamedLock::IsHeld(folder, platform::kPlayerRunningLock));
        bool heldWhileRunning = false;
        plugin->SetBeforeModalLoop([&](CMainFrame& frame) {
            heldWhileRunning = platform::NamedLock::IsHeld(folder, platform::kPlayerRunningLock);
            frame.Splash()->OnTimerTick();
            frame.Splash()->OnTimerTick();
            QMetaObject::invokeMethod(&frame, [&frame] { frame.done(QDialog::Accepted); }, Qt::QueuedConnection);
        });
        plugin->RunModal();
        EXPECT_TRUE(heldWhileRunning);
        EXPECT_FALSE(platform::NamedLock::IsHeld(folder, platform::kPlayerRunningLock)) << "free once the player ended";
    }
    std::filesystem::remove_all(runtime);
}

// However the main loop ends, the controller manager hears once that the player
// ends: through the closing steps when the user closes the window, after the loop
// when the host ends it (a picture run ends every event loop without closing).
TEST_F(PluginTest, TheControllerManagerHearsOnceThatThePlayerEndsHoweverTheLoopEnds)
{
    const struct {
        const char* how;
        void (*end)(CMainFrame&);
    } rows[] = {
        {"the user closes the window", [](CMainFrame& frame) { frame.close(); }},
        {"the host ends every event loop", [](CMainFrame&) { QCoreApplication::exit(0); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.how);
        if (plugin)
            plugin->Release();
        manager = {};
        plugin = new COstrelleImpl();
        plugin->SetControllerManagerFactory([this] { return std::make_unique<FakeControllerManager>(manager); });
        plugin->SetHost(&host);
        prompts.answers = {PromptAnswer::Yes};  // the exit question
        plugin->SetBeforeModalLoop([this, &row](CMainFrame& frame) {
            frame.SetPrompts(&prompts);
            frame.Splash()->OnTimerTick();
            frame.Splash()->OnTimerTick();
            QMetaObject::invokeMethod(&frame, [&row, &frame] { row.end(frame); }, Qt::QueuedConnection);
        });
        plugin->RunModal();
        EXPECT_EQ(manager.closingMessages, 1);
    }
}

// The bus's worker may ask for the sink while the user-interface thread makes the
// frame: the second asker waits for the core the first one is making.
TEST_F(PluginTest, ConcurrentFirstQueriesMakeOneCore)
{
    std::mutex mutex;
    std::condition_variable changed;
    bool firstInside = false, secondDone = false;
    std::atomic<int> factoryCalls {0};
    plugin->SetControllerManagerFactory([&] {
        if (factoryCalls.fetch_add(1) == 0) {
            std::unique_lock<std::mutex> lock(mutex);
            firstInside = true;
            changed.notify_all();
            // The second query cannot end while this core is being made; the wait
            // ends by its time-out unless a second core is made meanwhile.
            changed.wait_for(lock, std::chrono::milliseconds(100), [&] { return secondDone; });
        }
        return std::make_unique<FakeControllerManager>(manager);
    });
    void* first = nullptr;
    void* second = nullptr;
    std::thread worker([&] { plugin->QueryInterface(IID_NOTIFY_SINK, &first); });
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return firstInside; });
    }
    plugin->QueryInterface(IID_NOTIFY_SINK, &second);
    {
        std::lock_guard<std::mutex> lock(mutex);
        secondDone = true;
        changed.notify_all();
    }
    worker.join();
    EXPECT_EQ(factoryCalls.load(), 1) << "one core";
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second) << "both askers hold the same sink";
    EXPECT_EQ(second, static_cast<void*>(static_cast<INotifySink*>(plugin->Core())));
}

TEST_F(PluginTest, OtherIdsAreNotServed)
{
    void* out = reinterpret_cast<void*>(0x1);
    EXPECT_FALSE(plugin->QueryInterface(0x8000, &out));
    EXPECT_EQ(out, nullptr) << "an unserved id nulls the out-pointer";
}

TEST_F(PluginTest, TheSettingsPageIsServedAndKept)
{
    void* first = nullptr;
    void* second = nullptr;
    ASSERT_TRUE(plugin->QueryInterface(IID_SETTING_BASE, &first));
    ASSERT_TRUE(plugin->QueryInterface(IID_SETTING_BASE, &second));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(static_cast<ISettingBase*>(static_cast<IBaseInterface*>(first))->Release(), 0);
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
