#pragma once
// Tools > Advanced settings, once its password was entered: the design tool shows its
// settings. A design tool of this user that serves its endpoint is asked at once
// (code 40) and answers that it shows them; when none runs, the design tool is
// started as Hardware settings starts it and asked as soon as it serves its endpoint
// (polled every kPoll, for at most kStartWait). The outcome comes on the caller's
// thread, from its event loop when the design tool had to be started.

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

namespace ostrelle {

class CDesignToolLink final : public QObject {
public:
    enum class Outcome { Shown, NotStarted, NoAnswer };
    using Starter = std::function<bool()>;
    using Done = std::function<void(Outcome)>;

    static constexpr std::chrono::milliseconds kPoll{200};
    static constexpr std::chrono::milliseconds kStartWait{30000};
    static constexpr std::chrono::milliseconds kAnswerWait{2000};

    explicit CDesignToolLink(Starter start, QObject* parent = nullptr);

    void OpenAdvancedSettings(Done done);
    bool Waiting() const { return m_poll.isActive(); }

private:
    void Ask();

    Starter m_start;
    Done m_done;
    QTimer m_poll;
    int m_pollsLeft = 0;
};

}  // namespace ostrelle
