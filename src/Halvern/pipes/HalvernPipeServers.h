#pragma once
// The controller plug-in's two local pipes, each served by a server of its own: the
// status pipe (its requests one at a time: each only looks at the device list) and
// the command pipe, whose requests of different clients are taken side by side,
// each waiting for the turn on its card (PipeCommandDispatcher). Layouts in
// common/HalvernPipe.h. Both end when the object is destroyed or Stop is called.

#include "Halvern/pipes/PipeCommandDispatcher.h"
#include "platform/LocalBlockServer.h"

#include <string>
#include <thread>

class HalvernPipeServers {
public:
    HalvernPipeServers(IPipeDeviceList& devices, IPipePanelSettings& panel) : m_dispatcher(devices, panel) {}
    ~HalvernPipeServers() { Stop(); }
    HalvernPipeServers(const HalvernPipeServers&) = delete;
    HalvernPipeServers& operator=(const HalvernPipeServers&) = delete;

    // Tests present other peers and shorter time-outs.
    void SetPeerCheck(const platform::LocalBlockServer::PeerCheck& check);
    void SetTiming(const platform::LocalBlockServer::Timing& timing);
    PipeCommandDispatcher& Dispatcher() { return m_dispatcher; }

    // Opens both endpoints and starts their threads; false (with `error`) when
    // either cannot be opened.
    bool Start(std::string* error = nullptr);
    void Stop();
    bool Running() const { return m_command.joinable(); }
    int RefusedPeers() const { return m_commandServer.RefusedPeers() + m_statusServer.RefusedPeers(); }

private:
    PipeCommandDispatcher m_dispatcher;
    platform::LocalBlockServer m_commandServer;
    platform::LocalBlockServer m_statusServer;
    std::thread m_command;
    std::thread m_status;
};
