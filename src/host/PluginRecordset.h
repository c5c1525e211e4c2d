#pragma once
// The walk over the loaded plug-ins that the host hands out for a null GUID.
// It belongs to the caller: Release deletes it.

#include "common/PluginInterfaces.h"

#include <vector>

namespace host {

class PluginRecordset final : public IQueryPluginsRecordset {
public:
    explicit PluginRecordset(std::vector<IBasePlugins*> plugins) : m_plugins(std::move(plugins)) {}

    int GetStatus() override { return 0; }
    int Release() override
    {
        delete this;
        return 0;
    }
    IBasePlugins* First() override
    {
        m_next = 0;
        return Next();
    }
    IBasePlugins* Next() override { return m_next < m_plugins.size() ? m_plugins[m_next++] : nullptr; }

private:
    ~PluginRecordset() = default;

    std::vector<IBasePlugins*> m_plugins;
    size_t m_next = 0;
};

}  // namespace host
