#pragma once
// Sets the controller's stopping (busy) flag for a scope, so that the detection
// cycle steps aside, and gives it back the value it had: a caller that already set
// it (a parameter task around a start-up write) keeps it set.

#include <atomic>

class StoppingScope {
public:
    explicit StoppingScope(std::atomic<bool>& flag) : m_flag(flag), m_previous(flag.exchange(true)) {}
    ~StoppingScope() { m_flag = m_previous; }
    StoppingScope(const StoppingScope&) = delete;
    StoppingScope& operator=(const StoppingScope&) = delete;

private:
    std::atomic<bool>& m_flag;
    bool m_previous;
};
