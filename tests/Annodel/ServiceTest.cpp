// The plug-in object and the screen-player service.

#include "Annodel/AnnodelImpl.h"
#include "Annodel/PlayerMgrPanelDlg.h"
#include "Annodel/VelmoraScreenManImpl.h"
#include "Annodel/scheduling/PlayerMgrControl.h"
#include "Annodel/scheduling/VelmoraProgramImpl.h"
#include "Annodel/scheduling/VelmoraProgramWindowImpl.h"
#include "EngineFixture.h"
#include "common/AnnodelIds.h"
#include "common/player/IVelmoraScreenMan.h"
#include "common/property/IProgramProperty.h"

class ServiceTest : public EngineFixture {
protected:
    // A screen player whose only item logs when it is deleted.
    CPlayerMgrControl* MakePlayer(const std::string& name)
    {
        // The caller owns the result until a service takes it over; a test that gets it back has
        // to call Release itself.
        auto* player = new CPlayerMgrControl();
        player->SetProperty(MakeScreen(0, 0, 64, 32));
        auto* programme = player->CreateProgram(MakeProgram(PLAY_IN_ORDER, END_BY_LOOPS, 1));
        auto* window = static_cast<CVelmoraProgramWindowImpl*>(programme->CreateProgramWindow(MakeWindow(0, 0, 8, 8)));
        // FakeItem logs its name plus "deleted" in its destructor, so counting that text in m_log
        // shows whether the player has been taken down together with its contents.
        window->AddItemPlayer(new FakeItem(name, 1, &m_log));
        return player;
    }
};

TEST_F(ServiceTest, BothIdsServeOneService)
{
    auto* plugin = new CAnnodelImpl();
    void* notify = nullptr;
    ASSERT_TRUE(plugin->QueryInterface(IID_NOTIFY_SINK, &notify));
    void* service = nullptr;
    ASSERT_TRUE(plugin->QueryInterface(IID_VELMORA_SCREEN_MAN, &service));
    EXPECT_EQ(notify, service);
    // Starts as a non-null dummy, so the check below proves that a refused query clears the
    // pointer instead of leaving it alone.
    void* other = reinterpret_cast<void*>(1);
    EXPECT_FALSE(plugin->QueryInterface(0x1234, &other));
    EXPECT_EQ(other, nullptr);
    EXPECT_STREQ(plugin->GetClsid(), "000F868C-D99E-440c-8EB0-79F2584E3CEC");
    EXPECT_EQ(plugin->GetKind(), 0);
    // These window calls have to be harmless while there is no panel, and they must not make one.
    plugin->Hide();
    plugin->Move(0, 0, 10, 10, true);
    plugin->Destroy();
    EXPECT_EQ(plugin->Panel(), nullptr);  // nothing made before Create
    EXPECT_EQ(plugin->Create(nullptr, 1, 2, 30, 40), 1);
    ASSERT_NE(plugin->Panel(), nullptr);
    EXPECT_EQ(plugin->Panel()->geometry(), QRect(1, 2, 30, 40));
    plugin->Release();
}

TEST_F(ServiceTest, ScreenPlayersBelongToTheService)
{
    auto* plugin = new CAnnodelImpl();
    void* out = nullptr;
    ASSERT_TRUE(plugin->QueryInterface(IID_VELMORA_SCREEN_MAN, &out));
    // A static_cast from void* does not adjust the address, so the pointer is read as
    // IBaseInterface first and only then cast down to the service.
    auto* service = static_cast<IVelmoraScreenMan*>(static_cast<IBaseInterface*>(out));
    IVelmoraScreenMgr* player = service->CreateScreenPlayer(MakeScreen(0, 0, 64, 32));
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetScreenPlayer(), player);
    EXPECT_EQ(player->GetParent(), nullptr);
    EXPECT_TRUE(service->DestroyScreenPlayer(player));
    // The pointer is stale here, so the service has to answer false from the pointer value alone.
    EXPECT_FALSE(service->DestroyScreenPlayer(player));  // already gone
    CPlayerMgrControl* attached = MakePlayer("attached");
    service->AttachScreenPlayer(attached);
    EXPECT_TRUE(service->SetSelectedPlayer(attached));
    EXPECT_EQ(service->GetSelectedPlayer(), attached);
    EXPECT_TRUE(service->Reserved6());
    // Releasing the service interface must leave the attached player alive; the plug-in's own
    // Release deletes it, which takes the count from 0 to 1.
    EXPECT_EQ(service->Release(), 0);
    EXPECT_EQ(m_log.Count("attached deleted"), 0);
    plugin->Release();
    EXPECT_EQ(m_log.Count("attached deleted"), 1);
}

TEST_F(ServiceTest, ClearedPlayersSurviveThePlugin)
{
    auto* plugin = new CAnnodelImpl();
    void* out = nullptr;
    ASSERT_TRUE(plugin->QueryInterface(IID_NOTIFY_SINK, &out));
    auto* service = static_cast<CVelmoraScreenManImpl*>(static_cast<IVelmoraScreenMan*>(static_cast<IBaseInterface*>(out)));
    CPlayerMgrControl* player = MakePlayer("kept");
    service->AttachScreenPlayer(player);
    EXPECT_EQ(service->PlayerCount(), 1u);
    // Clearing forgets the player without deleting it. Ownership goes back to the test, so the
    // plug-in's Release must leave it alive and the player's own Release must end it.
    service->ClearScreenPlayers();
    EXPECT_EQ(service->PlayerCount(), 0u);
    plugin->Release();
    EXPECT_EQ(m_log.Count("kept deleted"), 0);  // the caller took it over
    player->Release();
    EXPECT_EQ(m_log.Count("kept deleted"), 1);
}
