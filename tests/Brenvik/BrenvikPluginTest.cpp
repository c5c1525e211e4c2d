// The bus's plug-in object: its identity, its interface map, when it makes the
// service, and one delivery with the real 10 ms pacing.

#include "Brenvik/BrenvikImpl.h"
#include "FakeNotifyPlugin.h"
#include "ManualPacer.h"
#include "SerializedHost.h"
#include "common/SupportHelpers.h"
#include "support/ServiceContract.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// The first two tests hand the plug-in a factory of manual pacers, so no real time passes and the
// number of factory calls shows how many services were made. The last builds it without a factory
// and sends one notification through an in-process host to a receiver on another thread.
constexpr const char* kReceiverGuid = "6B1D0C11-0A2B-4c3d-8E4F-000000000001";

// Releases the plug-in object at the end of the test.
struct PluginReleaser {
    void operator()(CBrenvikImpl* plugin) const { plugin->Release(); }
};
using PluginHandle = std::unique_ptr<CBrenvikImpl, PluginReleaser>;

TEST(BrenvikPluginTest, IdentityAndInterfaceMap)
{
    PluginHandle plugin(new CBrenvikImpl([] { return std::make_unique<ManualPacer>(); }));
    EXPECT_EQ(plugin->GetStatus(), 0);
    // Initialize is not called in this test, so the query alone has to yield the service.
    IBaseInterface* first = ExpectServiceContract(
        *plugin, {"9E00A4D5-3048-43e6-83AA-6F424EFE5265", IID_NOTIFY_SERVICE, {IID_NOTIFY_SINK, IID_CONFIG_FILE, 0, -1}});
    ASSERT_NE(first, nullptr);
    auto* service = static_cast<INotifyService*>(first);
    EXPECT_EQ(service->GetStatus(), 0);
    EXPECT_EQ(service->Release(), 0) << "Release of the service does nothing";
    void* third = nullptr;
    ASSERT_TRUE(plugin->QueryInterface(IID_NOTIFY_SERVICE, &third));
    EXPECT_EQ(third, first) << "the service outlived its Release";
}

TEST(BrenvikPluginTest, InitializeMakesTheServiceOnceAndStartsItsWorker)
{
    int pacersMade = 0;
    ManualPacer* pacer = nullptr;
    // The lambda writes to locals by reference, so they are declared before the handle and outlive
    // the plug-in.
    PluginHandle plugin(new CBrenvikImpl([&] {
        ++pacersMade;
        auto made = std::make_unique<ManualPacer>();
        // A borrowed pointer: ownership leaves with the return value, so it must not be used once
        // the plug-in is released.
        pacer = made.get();
        return made;
    }));
    EXPECT_EQ(pacersMade, 0) << "nothing is made before Initialize";
    EXPECT_EQ(plugin->Initialize(), 0);
    EXPECT_EQ(pacersMade, 1);
    ASSERT_NE(pacer, nullptr);
    EXPECT_TRUE(pacer->WaitUntilWaiting()) << "the worker was not started";

    void* out = nullptr;
    ASSERT_TRUE(plugin->QueryInterface(IID_NOTIFY_SERVICE, &out));
    // Neither the query above nor a repeated Initialize may call the factory again, so the count
    // stays at 1.
    EXPECT_EQ(plugin->Initialize(), 0);
    EXPECT_EQ(pacersMade, 1) << "a second service was made";
}

TEST(BrenvikPluginTest, QueuedNotificationArrivesWithTheRealPacing)
{
    InProcessHost inner;
    SerializedHost host(inner);
    FakeNotifyPlugin receiver(kReceiverGuid, PLUGIN_KIND_UI);
    PluginHandle plugin(new CBrenvikImpl());
    // Both plug-ins are registered with the inner host, while the bus and the getter reach them
    // through the serialized wrapper.
    inner.Register(&receiver);
    inner.Register(plugin.get());
    plugin->SetHost(&host);
    ASSERT_EQ(plugin->Initialize(), 0);

    INotifyService* bus = GetNotifyService(&host);
    ASSERT_NE(bus, nullptr) << "the support getter does not find the bus";
    // The pacing itself is checked on the injected clock; here the real worker
    // must deliver on its own thread.
    EXPECT_EQ(bus->Post(kReceiverGuid, 20486, 1, 2), 0);
    // Post returns before the delivery is certain; without this wait, front() below could read an
    // empty list.
    ASSERT_TRUE(receiver.WaitForDeliveries(1));
    const Delivery delivery = receiver.Deliveries().front();
    EXPECT_EQ(delivery.msg, 20486);
    EXPECT_NE(delivery.thread, std::this_thread::get_id());

    // The bus goes first, while the host and receiver it uses still exist; only then is the global
    // host pointer cleared, so no later test finds this stack object.
    plugin.reset();
    SetPluginHost(nullptr);
}

}  // namespace
