#pragma once
// Calls handed from any thread to the thread this object lives in, and run there in
// the order they were posted. A worker hands its results to the window so.
//
// The calls wait in a queue under a std::mutex, and only a bare wake-up goes through
// Qt's event queue. So what a call carries (a result, a text, a list) passes from the
// worker to the window under a lock that the thread sanitizer sees as well: Qt's own
// locks are hidden from it in an uninstrumented Qt, and a call sent inside Qt's
// event is reported as a race there.
//
// Calls still waiting when the object is destroyed are dropped. Post may be called
// until then; a poster that can outlive the object must be stopped first.

#include <QObject>

#include <functional>
#include <mutex>
#include <vector>

namespace platform {

class CallQueue final : public QObject {
public:
    explicit CallQueue(QObject* parent = nullptr);

    // From any thread. The call runs later on this object's thread, never inside Post.
    void Post(std::function<void()> call);

private:
    void RunWaiting();

    std::mutex m_mutex;
    std::vector<std::function<void()>> m_waiting;
    bool m_wakeUpSent = false;
};

}  // namespace platform
