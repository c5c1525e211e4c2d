#pragma once
// What a service plug-in promises its host, checked the same way for each of them:
// its class id and kind, false and a null object for every id it does not serve, and
// the one same service object for every query of the id it serves.

#include "common/PluginInterfaces.h"

#include <gtest/gtest.h>

#include <vector>

struct ServiceContract {
    const char* clsid;
    int serviceIid;
    std::vector<int> unservedIids;
    int kind = PLUGIN_KIND_SERVICE;
};

// The service object the plug-in hands out (null when it hands out none).
inline IBaseInterface* ExpectServiceContract(IBasePlugins& plugin, const ServiceContract& contract)
{
    EXPECT_STREQ(plugin.GetClsid(), contract.clsid);
    EXPECT_EQ(plugin.GetKind(), contract.kind);
    for (int iid : contract.unservedIids) {
        void* out = &out;  // anything but null
        EXPECT_FALSE(plugin.QueryInterface(iid, &out)) << "id " << iid;
        EXPECT_EQ(out, nullptr) << "id " << iid;
    }
    void* first = nullptr;
    void* second = nullptr;
    EXPECT_TRUE(plugin.QueryInterface(contract.serviceIid, &first));
    EXPECT_TRUE(plugin.QueryInterface(contract.serviceIid, &second));
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(first, second) << "one service for every caller";
    return static_cast<IBaseInterface*>(first);
}
