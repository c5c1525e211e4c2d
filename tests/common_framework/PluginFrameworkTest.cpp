// The plug-in object rules and the in-process host.
#include "FakePlugins.h"

#include "common/PluginBase.h"
#include "common/PluginHost.h"
#include "support/InProcessHost.h"

#include <gtest/gtest.h>

namespace {

// A served object whose lifetime the tests watch.
class CountedService final : public INotifySink {
public:
    // The counter belongs to the test and must outlive this object, because the destructor writes
    // through the same pointer.
    explicit CountedService(int* alive) : m_alive(alive) { ++*m_alive; }
    ~CountedService() { --*m_alive; }
    int GetStatus() override { return 0; }
    int Release() override { return 0; }  // owned by its plug-in
    // Message 7 answers 70 and any other answers 0, so a test can tell that the number really
    // reached this object.
    int OnNotify(int msg, WPARAM, LPARAM) override { return msg == 7 ? 70 : 0; }

private:
    int* m_alive;
};

// A plug-in written on PluginBase, serving its sink lazily.
class LazyPlugin final : public PluginBase<IBaseUIPlugin> {
public:
    // Nothing is served yet: the counter is only stored, and stays at 0 until the first query for
    // the sink.
    explicit LazyPlugin(int* alive) : m_alive(alive) {}
    int Release() override
    {
        // The plug-in must come from new and must not be touched after this call. Its m_sink goes
        // with it, which brings the counter back down.
        delete this;
        return 0;
    }
    int GetKind() override { return PLUGIN_KIND_UI; }
    int Initialize() override { return 0; }
    const char* GetClsid() override { return "A6A9BD42-E555-4a95-BD0D-20A61812A875"; }
    bool QueryInterface(int iid, void** out) override
    {
        // The lambda runs only when iid matches. EnsureObject then fills m_sink on the first query
        // and returns the same object on later ones.
        return AnswerQuery(iid, out,
                           ServeInterface<INotifySink>(IID_NOTIFY_SINK, [this] { return EnsureObject(m_sink, m_alive); }));
    }
    int RunModal() override { return 0; }
    int Create(HWND, int x, int y, int cx, int cy) override
    {
        ++creates;
        // Going through Move keeps lastRect current for both calls: Create with 1, 2, 30, 40
        // leaves {1, 2, 31, 42}.
        Move(x, y, cx, cy, true);
        return 1;
    }
    // Position and size come in, but edges are stored, so the right edge is x + cx and the bottom
    // edge is y + cy.
    void Move(int x, int y, int cx, int cy, bool) override { lastRect = {x, y, x + cx, y + cy}; }
    int Hide() override { return 1; }
    void Destroy() override {}

    int creates = 0;
    RECT lastRect;

private:
    int* m_alive;
    // Sole owner of the sink. Clients hold plain pointers, and their Release deletes nothing.
    std::unique_ptr<CountedService> m_sink;
};

class PluginFrameworkTest : public ::testing::Test {
protected:
    // The host is a fixture member and dies after TearDown, so the module-wide pointer must be
    // cleared first or it would dangle into the next test.
    void TearDown() override { SetPluginHost(nullptr); }
    InProcessHost host;
};

TEST_F(PluginFrameworkTest, FrameworkIdsAreNegativeSignedIntegers)
{
    // Ids travel as int: the values with the top bit set must compare as the
    // negative numbers a 32-bit int carries.
    const uint32_t wire[] = {0xff800001u, 0xff800003u, 0xff800000u};
    // The order must match wire, since the loop compares the two arrays index by index.
    const int32_t ids[] = {IID_NOTIFY_SINK, IID_QUERY_PLUGINS_RECORDSET, IID_NOTIFY_SERVICE};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_LT(ids[i], 0) << "id " << std::hex << wire[i];
        // As a 32-bit int, 0xff800001 is -8388607.
        EXPECT_EQ(static_cast<int>(wire[i]), ids[i]) << "id " << std::hex << wire[i];
    }
}

TEST_F(PluginFrameworkTest, UnservedIdAnswersFalseAndLeavesNull)
{
    int alive = 0;
    auto* plugin = new LazyPlugin(&alive);
    host.Load(plugin);
    void* out = nullptr;
    // Here the plug-in is found but its table has no such row; the second query below fails
    // earlier, because no plug-in has that GUID.
    EXPECT_FALSE(host.QueryPlugin(plugin->GetClsid(), IID_SETTING_BASE, &out));
    EXPECT_EQ(out, nullptr);
    EXPECT_FALSE(host.QueryPlugin("00000000-0000-0000-0000-000000000000", IID_NOTIFY_SINK, &out));
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(alive, 0) << "an unserved id created an object";
    host.ReleaseAll();
}

TEST_F(PluginFrameworkTest, OwnedObjectIsSharedAndSurvivesRelease)
{
    int alive = 0;
    auto* plugin = new LazyPlugin(&alive);
    host.Load(plugin);
    // The test never sets the pointer itself, so it must have been filled while the plug-in was
    // loaded.
    EXPECT_EQ(GetPluginHost(), &host) << "SetHost must fill the module-wide host pointer";

    INotifySink* first = QueryPluginInterface<INotifySink>(plugin->GetClsid(), IID_NOTIFY_SINK, &host);
    ASSERT_NE(first, nullptr);
    // The pointer stays valid after this Release, which is why it can be compared with the second
    // answer.
    EXPECT_EQ(first->Release(), 0);
    INotifySink* second = QueryPluginInterface<INotifySink>(plugin->GetClsid(), IID_NOTIFY_SINK, &host);
    EXPECT_EQ(first, second);
    EXPECT_EQ(alive, 1) << "Release of an owned object must not destroy it";
    EXPECT_EQ(second->OnNotify(7, 0, 0), 70);
    EXPECT_EQ(second->OnNotify(8, 0, 0), 0);

    host.ReleaseAll();
    EXPECT_EQ(alive, 0) << "the plug-in's Release deletes what it served";
}

TEST_F(PluginFrameworkTest, RecordsetWalksEveryPluginAndIsDeletedByRelease)
{
    FakePlugin a("11111111-1111-1111-1111-111111111111");
    FakePlugin b("22222222-2222-2222-2222-222222222222", PLUGIN_KIND_UI);
    host.Register(&a);
    host.Register(&b);

    void* out = nullptr;
    EXPECT_FALSE(host.QueryPlugin(nullptr, IID_NOTIFY_SINK, &out)) << "a null GUID serves only the recordset";
    ASSERT_TRUE(host.QueryPlugin(nullptr, IID_QUERY_PLUGINS_RECORDSET, &out));
    // The void pointer carries an IBaseInterface, so it is cast back to that type first and only
    // then down to the recordset.
    auto* recordset = static_cast<IQueryPluginsRecordset*>(static_cast<IBaseInterface*>(out));
    EXPECT_EQ(InProcessHost::LiveRecordsets(), 1);
    std::vector<IBasePlugins*> seen;
    // Next answers null after the last plug-in, which ends the loop. The walk follows the order of
    // registration.
    for (IBasePlugins* p = recordset->First(); p; p = recordset->Next())
        seen.push_back(p);
    EXPECT_EQ(seen, (std::vector<IBasePlugins*> {&a, &b}));
    EXPECT_EQ(recordset->First(), &a) << "First starts the walk again";
    // The recordset is deleted here and must not be used afterwards, unlike the owned sink of the
    // previous test.
    EXPECT_EQ(recordset->Release(), 0);
    EXPECT_EQ(InProcessHost::LiveRecordsets(), 0) << "Release must delete a per-query recordset";
    EXPECT_EQ(host.QueryCount(""), 2);
}

TEST_F(PluginFrameworkTest, WindowCallsReachTheUserInterfacePlugin)
{
    int alive = 0;
    auto* plugin = new LazyPlugin(&alive);
    host.Load(plugin);
    host.SetMainPluginClsid(plugin->GetClsid());
    EXPECT_STREQ(host.GetMainPluginClsid(), plugin->GetClsid());

    EXPECT_EQ(host.CreatePluginWindow(plugin->GetClsid(), nullptr, 1, 2, 30, 40), 1);
    host.MovePluginWindow(plugin->GetClsid(), 5, 6, 70, 80, false);
    host.HidePluginWindow(plugin->GetClsid());
    // No plug-in is loaded under this GUID, yet the call is still recorded as calls[3].
    host.ShowPluginSettings("724CC796-340C-4f7a-9362-5D3A48F6B500");
    // An unknown GUID answers 0 and reaches no plug-in, so creates stays 1, but it is recorded as
    // the fifth call.
    EXPECT_EQ(host.CreatePluginWindow("00000000-0000-0000-0000-000000000000", nullptr, 0, 0, 0, 0), 0);

    EXPECT_EQ(plugin->creates, 1);
    // The rectangle is that of the Move, 5 + 70 = 75 and 6 + 80 = 86, which replaced the one left
    // by Create.
    EXPECT_EQ(plugin->lastRect, (RECT {5, 6, 75, 86}));
    using Kind = InProcessHost::WindowCall::Kind;
    const auto& calls = host.WindowCalls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].kind, Kind::Create);
    // The record keeps the height as passed, 40, not the bottom edge 42 that the plug-in computes.
    EXPECT_EQ(calls[0].cy, 40);
    EXPECT_EQ(calls[1].kind, Kind::Move);
    EXPECT_FALSE(calls[1].repaint);
    EXPECT_EQ(calls[2].kind, Kind::Hide);
    EXPECT_EQ(calls[3].kind, Kind::ShowSettings);
    EXPECT_EQ(calls[3].clsid, "724CC796-340C-4f7a-9362-5D3A48F6B500");
    // This has to come last, because it deletes the plug-in whose members are read above.
    host.ReleaseAll();
}

}  // namespace
