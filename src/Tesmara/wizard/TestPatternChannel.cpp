/*
 * Carries an encoded command to a local endpoint and reduces the reply to yes or no. The name
 * fixed in the constructor serves the probe, the sending and Endpoint() alike.
 */
#include "Tesmara/wizard/TestPatternChannel.h"

#include "common/HalvernDeviceRequest.h"
#include "common/LocalMessageCodes.h"
#include "platform/LocalIpc.h"

namespace tesmara {

ControllerManagerChannel::ControllerManagerChannel(std::string endpoint, std::chrono::milliseconds timeout)
    : m_endpoint(endpoint.empty() ? std::string(platform::kControllerManagerEndpoint) : std::move(endpoint)),
      m_timeout(timeout)
{
}

bool ControllerManagerChannel::Found() const { return platform::IsLocalEndpointServed(m_endpoint); }

bool ControllerManagerChannel::Send(const TestPatternCommand& command)
{
    const std::array<uint8_t, 12> bytes = command.Encode();
    const std::optional<uint32_t> answer = platform::RequestLocalAnswer(
        m_endpoint, {localmessage::kWalkPoint, std::vector<uint8_t>(bytes.begin(), bytes.end())}, m_timeout);
    // A missing answer and an answer other than kDone both give false, so callers cannot tell them
    // apart.
    return answer && *answer == static_cast<uint32_t>(halvernrequest::kDone);
}

}  // namespace tesmara
