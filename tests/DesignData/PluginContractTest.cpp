// The plug-in objects of the design data readers and libraries, one table: each has
// its fixed class id and kind, makes a new object for every query of an id it serves
// (the object's status before anything is loaded tells which one it is), and answers
// every other id with false and a null object.

#include "Morvessa/CMorvessaImpl.h"
#include "Nimrelle/CNimrelleImpl.h"
#include "Praxon/CPraxonImpl.h"
#include "Tiberlin/CTiberlinImpl.h"
#include "Ulvenor/CUlvenorImpl.h"
#include "Wovent/CWoventImpl.h"
#include "common/IPhysicsScreenDataInterface.h"
#include "common/design/IBoxDesignDataInterface.h"
#include "common/design/ILogicLargeScreenDataInterface.h"
#include "common/design/IModuleLedLayoutInterface.h"
#include "common/design/ISocketDesign.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

namespace {

using UsePlugin = std::function<void(IBasePlugins&)>;

// Gives every plug-in class the same function signature, so one table can hold a pointer to each
// instantiation. The plug-in lives on the stack only while the callback runs, so a test does all
// its work inside the callback and keeps no reference to the plug-in.
template <class Plugin>
void WithPlugin(const UsePlugin& use)
{
    Plugin plugin;
    use(plugin);
}

// The downcast is unchecked: the interface named in a table row must be the one the plug-in really
// makes for that id, or the call goes through the wrong type.
template <class Interface>
int StatusOf(IBaseInterface* object)
{
    return static_cast<Interface*>(object)->GetStatus();
}

struct ServedId {
    int iid;
    int statusBeforeLoading;
    // Points to the StatusOf instantiation for this id's interface, so the tests can read the
    // status without knowing the type.
    int (*status)(IBaseInterface*);
};

struct PluginContract {
    const char* name;
    void (*withPlugin)(const UsePlugin&);
    const char* clsid;
    // May be empty, as for Wovent and Nimrelle; the loop over served ids then has nothing to
    // check, and only the identity and the refused id are tested.
    std::vector<ServedId> served;
    // Often an id that another row serves, such as Praxon's 0x80000D, which is Tiberlin's own.
    int unservedIid;
};

// gtest finds this by argument-dependent lookup and prints the plug-in's name for a failing
// parameter instead of the raw bytes of the struct.
void PrintTo(const PluginContract& contract, std::ostream* out) { *out << contract.name; }

// Ids with the top bit set, such as 0xFF800007, don't fit a positive int, and list initialization
// rejects the narrowing, hence the casts.
const PluginContract kContracts[] = {
    {"Morvessa", &WithPlugin<morvessa::CMorvessaImpl>, "3B4C1060-4071-433e-BD51-58DF169EB555",
     {{0x8000fd, -1, &StatusOf<IPhysicsScreenDataInterface>}}, 0x8000fe},
    {"Tiberlin", &WithPlugin<tiberlin::CTiberlinImpl>, "EB751573-A86A-4b9b-9A38-1E42331BD652",
     {{0x80000D, -1, &StatusOf<ILogicLargeScreenDataInterface>}}, 0x8000fd},
    {"Praxon", &WithPlugin<praxon::CPraxonImpl>, "9195667A-3F41-4515-BD29-6D8AC78C790E",
     {{0x80000C, -1, &StatusOf<IBoxDesignDataInterface>}}, 0x80000D},
    {"Ulvenor", &WithPlugin<ulvenor::CUlvenorImpl>, "AE50FC14-8847-4952-B607-8FAF1B6967F1",
     {{0x0080000A, 2, &StatusOf<IModuleLedLayoutInterface>},
      {static_cast<int>(0xFF800007u), 0, &StatusOf<ISocketDesign>}},
     static_cast<int>(0xFF80000Au)},
    {"Wovent", &WithPlugin<wovent::CWoventImpl>, "A1DFACC4-844C-4a89-97BE-59E89B87B811", {},
     static_cast<int>(0xFF80000Bu)},
    {"Nimrelle", &WithPlugin<nimrelle::CNimrelleImpl>, "8929C4C1-3EB5-4554-8283-ED1B79E7A138", {},
     static_cast<int>(0xFF80000Au)},
};

class DesignPluginContractTest : public ::testing::TestWithParam<PluginContract> {};

TEST_P(DesignPluginContractTest, FixedIdentity)
{
    const PluginContract& c = GetParam();
    c.withPlugin([&](IBasePlugins& plugin) {
        EXPECT_STREQ(plugin.GetClsid(), c.clsid);
        EXPECT_EQ(plugin.GetKind(), 1);
        EXPECT_EQ(plugin.Initialize(), 0);
    });
}

TEST_P(DesignPluginContractTest, EveryQueryOfAServedIdMakesANewObject)
{
    const PluginContract& c = GetParam();
    c.withPlugin([&](IBasePlugins& plugin) {
        for (const ServedId& served : c.served) {
            SCOPED_TRACE(served.iid);
            void* first = nullptr;
            void* second = nullptr;
            ASSERT_TRUE(plugin.QueryInterface(served.iid, &first));
            // Both objects are alive at once, so their addresses must differ; had the first been
            // released before this query, the allocator could reuse its address and the comparison
            // would mean nothing.
            ASSERT_TRUE(plugin.QueryInterface(served.iid, &second));
            ASSERT_NE(first, nullptr);
            EXPECT_NE(first, second);
            auto* object = static_cast<IBaseInterface*>(first);
            EXPECT_EQ(served.status(object), served.statusBeforeLoading);
            // A result of 0 shows that the query handed over the only reference, which the caller
            // has to release.
            EXPECT_EQ(object->Release(), 0);
            EXPECT_EQ(static_cast<IBaseInterface*>(second)->Release(), 0);
        }
    });
}

TEST_P(DesignPluginContractTest, OtherIdsGiveNothing)
{
    const PluginContract& c = GetParam();
    c.withPlugin([&](IBasePlugins& plugin) {
        // Starts as a non-null pointer, so the null check below proves that the refused query
        // cleared it.
        void* out = &plugin;
        EXPECT_FALSE(plugin.QueryInterface(c.unservedIid, &out));
        EXPECT_EQ(out, nullptr);
    });
}

// The returned name becomes part of the test name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Plugins, DesignPluginContractTest, ::testing::ValuesIn(kContracts),
                         [](const ::testing::TestParamInfo<PluginContract>& info) { return info.param.name; });

}  // namespace
