#pragma once
// Where the wizard's test-pattern commands go: the controller manager, which lights
// the module through the selected sending card. A command counts as taken only when
// the controller manager answered that the card took it.

#include "Tesmara/wizard/TestPatternCommand.h"

#include <chrono>
#include <string>

namespace tesmara {

class ITestPatternChannel {
public:
    virtual ~ITestPatternChannel() = default;
    // Whether a controller manager runs to take commands.
    virtual bool Found() const = 0;
    // The name the module designer's walk sends its points to.
    virtual std::string Endpoint() const = 0;
    virtual bool Send(const TestPatternCommand& command) = 0;
};

// The controller manager's local endpoint (message code localmessage::kWalkPoint,
// the 12 command bytes), waiting at most `timeout` for its answer.
class ControllerManagerChannel final : public ITestPatternChannel {
public:
    explicit ControllerManagerChannel(std::string endpoint = {},
                                      std::chrono::milliseconds timeout = std::chrono::milliseconds(2000));
    bool Found() const override;
    std::string Endpoint() const override { return m_endpoint; }
    bool Send(const TestPatternCommand& command) override;

private:
    std::string m_endpoint;
    std::chrono::milliseconds m_timeout;
};

}  // namespace tesmara
