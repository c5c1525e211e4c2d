#pragma once
// The send chain of the connection chart's own send: each port's screen is written
// here, by this plug-in, into the send folder the sender names (from the port's
// boxes and the sending-card models `modelList`); the physical-screen file is the
// physical-screen designer's, asked for with its notification 8 through the
// notification service.

#include "Vesperon/send/ScreenSendWorker.h"

#include <filesystem>
#include <functional>
#include <string>

namespace vesperon {

class ChartSendChain final : public IScreenSendChain {
public:
    ChartSendChain(std::function<std::filesystem::path()> sendFolder, std::wstring modelList);

    // 0 when the port's screen file is written into the send folder.
    int WritePortScreen(const PortScreenRequest& request) override;
    int CombineScreens(unsigned portFlags, const std::filesystem::path& pdtPath) override;

private:
    std::function<std::filesystem::path()> m_sendFolder;
    std::wstring m_modelList;
};

}  // namespace vesperon
