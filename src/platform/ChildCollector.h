#pragma once

#include <sys/types.h>

#include <memory>

namespace platform {

// Collects the children a program starts and does not wait for, as each ends, so
// that none is left as a zombie. One thread watches them all through process
// descriptors, and it ends with this object: a plug-in's code is unmapped when the
// host unloads it, so a thread of the plug-in must never outlive it. Each module
// has its own collector (`OfThisModule`), ended as the module is unloaded.
class ChildCollector {
public:
    ChildCollector();
    ~ChildCollector();
    ChildCollector(const ChildCollector&) = delete;
    ChildCollector& operator=(const ChildCollector&) = delete;

    // Collects the child `pid` once it ends. A child that has already been
    // collected by someone else is let go.
    void Add(pid_t pid);

    // The children watched and not yet collected.
    size_t Watched() const;

    static ChildCollector& OfThisModule();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace platform
