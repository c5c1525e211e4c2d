/*
 * Holds the host pointer in an atomic, so threads may read it while SetHost stores.
 */
#include "common/PluginHost.h"

#include <atomic>

namespace {
std::atomic<IPluginHost*> g_host{nullptr};
}  // namespace

IPluginHost* GetPluginHost()
{
    return g_host.load(std::memory_order_acquire);
}

void SetPluginHost(IPluginHost* host)
{
    g_host.store(host, std::memory_order_release);
}
