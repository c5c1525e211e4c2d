#pragma once
// A staged program run as a child process for a soak benchmark: started with its
// output discarded (and, when asked, a private runtime folder of its own), watched
// for its resident memory and anonymous mappings while it runs, and stopped at the
// end (SIGTERM, then SIGKILL after 5 s). The soak benchmarks read the same figures
// at two points of a long run and print them side by side.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

class SoakChild {
public:
    SoakChild() = default;
    SoakChild(const SoakChild&) = delete;
    SoakChild& operator=(const SoakChild&) = delete;
    ~SoakChild();

    // Starts `program` with `args`; `environment` entries ("NAME=value") replace the
    // caller's variables of the same names. With `privateRuntime` the child gets an
    // XDG_RUNTIME_DIR of its own (mode 0700), removed again by Stop. False with the
    // reason on standard error when it cannot be started.
    bool Start(const std::string& program, const std::vector<std::string>& args,
               const std::vector<std::string>& environment, bool privateRuntime);

    // Waits until `since` after the start; false when the child ended meanwhile.
    bool WaitUntil(std::chrono::duration<double> since) const;

    // VmRSS in kilobytes; -1 when the child has gone.
    long ResidentKb() const;
    // Anonymous mappings (the allocator's arenas and large blocks); -1 when gone.
    int AnonymousMappings() const;

    void Stop();
    pid_t Pid() const { return m_pid; }
    // The child's private runtime folder (empty without one).
    const std::string& RuntimeFolder() const { return m_runtime; }

private:
    bool Alive() const;

    pid_t m_pid = -1;
    std::chrono::steady_clock::time_point m_start;
    std::string m_runtime;
};
