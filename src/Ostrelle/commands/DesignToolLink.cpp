/*
 * Asks the design tool for its advanced settings, at once when its endpoint is served, otherwise
 * after starting it and polling with a timer. The waiting callback sits in m_done and is taken out
 * before it is called, so it runs at most once and may itself open a new request.
 */
#include "Ostrelle/commands/DesignToolLink.h"

#include "common/LocalMessageCodes.h"
#include "platform/LocalIpc.h"

namespace ostrelle {

CDesignToolLink::CDesignToolLink(Starter start, QObject* parent) : QObject(parent), m_start(std::move(start))
{
    m_poll.setInterval(kPoll);
    connect(&m_poll, &QTimer::timeout, this, [this] {
        if (platform::IsLocalEndpointServed(platform::kDesignToolEndpoint)) {
            m_poll.stop();
            Ask();
        } else if (--m_pollsLeft <= 0) {
            m_poll.stop();
            if (m_done)
                std::exchange(m_done, nullptr)(Outcome::NoAnswer);
        }
    });
}

void CDesignToolLink::OpenAdvancedSettings(Done done)
{
    if (m_poll.isActive()) {
        m_done = std::move(done);  // the design tool is on its way already
        return;
    }
    m_done = std::move(done);
    if (platform::IsLocalEndpointServed(platform::kDesignToolEndpoint)) {
        Ask();
        return;
    }
    if (!m_start || !m_start()) {
        std::exchange(m_done, nullptr)(Outcome::NotStarted);
        return;
    }
    // 30000 ms / 200 ms gives 150 polls; if the 150th still finds no served endpoint, the wait
    // ends with NoAnswer.
    m_pollsLeft = static_cast<int>(kStartWait / kPoll);
    m_poll.start();
}

void CDesignToolLink::Ask()
{
    // Only the design tool of this user receives it (peer checked by the local IPC layer).
    const std::optional<uint32_t> answer = platform::RequestLocalAnswer(
        platform::kDesignToolEndpoint, {localmessage::kAdvancedSettings, {}}, kAnswerWait);
    constexpr uint32_t kShown = 200;
    if (m_done)
        std::exchange(m_done, nullptr)(answer == kShown ? Outcome::Shown : Outcome::NoAnswer);
}

}  // namespace ostrelle
