#pragma once
// New physical-screen readers from the design data plug-in, asked from the host
// by its class and interface id (the plug-in itself is never linked).

#include "Halvern/models/ControlDialogSeams.h"

class IPluginHost;

class HostScreenDataSource final : public IScreenDataSource {
public:
    // Null: the module-wide host at the time of each query.
    explicit HostScreenDataSource(IPluginHost* host = nullptr) : m_host(host) {}
    IPhysicsScreenDataInterface* CreateScreenData() override;

private:
    IPluginHost* m_host;
};
