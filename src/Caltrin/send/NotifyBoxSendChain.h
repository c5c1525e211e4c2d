#pragma once
// The box send's chain as the running design tool serves it: notification 8 through
// the notification service to the box designer (this plug-in's own panel writes the
// open box), to the large-screen designer (one port's screen) and to the
// physical-screen designer (the .PDT), each sent on the send worker's thread; the box
// file is read back by the box data plug-in. The services are obtained for each use
// and released after it; without them a step fails (-1, or false).

#include "Caltrin/send/BoxSendWorker.h"
#include "platform/Types.h"

class IPluginHost;

namespace caltrin {

class NotifyBoxSendChain final : public IBoxSendChain {
public:
    // `host`: the plug-in host the services come from (the module's own when null).
    explicit NotifyBoxSendChain(IPluginHost* host = nullptr) : m_host(host) {}

    int WriteBoxFile(uint16_t videoFrameRate, const std::filesystem::path& path) override;
    bool LoadBox(const std::filesystem::path& path, uint16_t& width, uint16_t& height) override;
    int WritePortScreen(const PortScreenRequest& request) override;
    int CombineScreens(unsigned portFlags, const std::filesystem::path& pdtPath) override;

private:
    IPluginHost* Host() const;
    int Send(const char* target, WPARAM wparam, LPARAM lparam) const;

    IPluginHost* m_host;
};

}  // namespace caltrin
