#include "platform/ChildCollector.h"

#include <cerrno>
#include <mutex>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

struct Child {
    pid_t pid;
    int descriptor;
};

// Collects `pid` if it has ended, or lets it go if it is no child (any more): true
// when it needs no more watching.
bool CollectedOrGone(pid_t pid)
{
    pid_t rc;
    do {
        rc = ::waitpid(pid, nullptr, WNOHANG);
    } while (rc < 0 && errno == EINTR);
    return rc == pid || (rc < 0 && errno == ECHILD);
}

}  // namespace

struct ChildCollector::State {
    mutable std::mutex mutex;
    std::vector<Child> children;
    int wake = -1;
    bool stop = false;
    std::thread thread;

    void Wake() const
    {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(wake, &one, sizeof one);
    }

    void Run()
    {
        std::vector<pollfd> watched;
        for (;;) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (stop)
                    return;
                watched.assign(1, pollfd{wake, POLLIN, 0});
                for (const Child& child : children)
                    watched.push_back(pollfd{child.descriptor, POLLIN, 0});
            }
            if (::poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR)
                return;
            if (watched[0].revents & POLLIN) {
                uint64_t count = 0;
                [[maybe_unused]] const ssize_t read = ::read(wake, &count, sizeof count);
            }
            std::lock_guard<std::mutex> lock(mutex);
            for (size_t i = 1; i < watched.size(); ++i) {
                if (!watched[i].revents)
                    continue;
                for (auto it = children.begin(); it != children.end(); ++it) {
                    if (it->descriptor == watched[i].fd && CollectedOrGone(it->pid)) {
                        ::close(it->descriptor);
                        children.erase(it);
                        break;
                    }
                }
            }
        }
    }
};

ChildCollector::ChildCollector() : m_state(std::make_unique<State>())
{
    m_state->wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

ChildCollector::~ChildCollector()
{
    if (m_state->thread.joinable()) {
        {
            std::lock_guard<std::mutex> lock(m_state->mutex);
            m_state->stop = true;
        }
        m_state->Wake();
        m_state->thread.join();
    }
    for (const Child& child : m_state->children)
        ::close(child.descriptor);
    if (m_state->wake >= 0)
        ::close(m_state->wake);
}

void ChildCollector::Add(pid_t pid)
{
    if (pid <= 0 || m_state->wake < 0)
        return;
    const int descriptor = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (descriptor < 0)
        return;  // gone already, or a kernel without process descriptors: its starter collects it
    std::lock_guard<std::mutex> lock(m_state->mutex);
    if (!m_state->thread.joinable()) {
        try {
            m_state->thread = std::thread([state = m_state.get()] { state->Run(); });
        } catch (const std::system_error&) {
            ::close(descriptor);
            return;  // no thread to be had: the child is collected when its starter looks again
        }
    }
    m_state->children.push_back(Child{pid, descriptor});
    m_state->Wake();
}

size_t ChildCollector::Watched() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->children.size();
}

ChildCollector& ChildCollector::OfThisModule()
{
    // A function's static in the platform layer, which every module carries a copy of
    // with hidden visibility: each module ends its own collector as it is unloaded.
    static ChildCollector collector;
    return collector;
}

}  // namespace platform
