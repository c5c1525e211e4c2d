#pragma once
// Starting other programs and watching them.
//
// A program is started from its executable path and an argument list, never through
// a shell, so arguments reach it byte for byte whatever characters they hold. The
// child gets the caller's environment, default signal handling, and no descriptors
// other than standard input, output and error.

#include <string>
#include <sys/types.h>
#include <vector>

namespace platform {

struct ProcessStart {
    pid_t pid = -1;      // the started process, -1 on failure
    std::string error;   // why it could not be started

    bool ok() const { return pid > 0; }
};

// Starts `executable` (a path, not looked up in PATH) with `arguments` (without the
// program name, which is the executable path). With a non-empty `workingFolder` the
// child runs there. A missing or non-executable program or a bad working folder is
// reported as a failure with its reason.
ProcessStart StartProcess(const std::string& executable, const std::vector<std::string>& arguments,
                          const std::string& workingFolder = {});

// As StartProcess, with the child leading a process group of its own (its group id
// is its pid), so that it and every process it starts can be ended together.
ProcessStart StartProcessGroup(const std::string& executable, const std::vector<std::string>& arguments,
                               const std::string& workingFolder = {});

// Whether `pid` names a live process (an ended child that nobody waited for is not).
bool IsProcessRunning(pid_t pid);

enum class WaitResult { Ended, TimedOut, Failed };

// Waits at most `timeoutMs` milliseconds (0: just look) for `pid` to end. For a child
// of this process the ended child is collected and `exitCode` (when given) receives
// its exit status, or 128 + the signal number when a signal ended it; for another
// process it stays -1.
WaitResult WaitForProcess(pid_t pid, int timeoutMs, int* exitCode = nullptr);

// Collects the child `pid` once it ends (this module's `ChildCollector`), so that a
// program started and not waited for leaves no zombie behind. Its exit status is
// not kept; WaitForProcess then answers Ended once it has gone.
void CollectWhenEnded(pid_t pid);

// Asks `pid` to end (SIGTERM). Whether that is allowed is the caller's decision.
bool StopProcess(pid_t pid, std::string* error = nullptr);

// The processes of process group `group` that still run (ended ones that nobody has
// collected yet are not counted).
std::vector<pid_t> ProcessGroupMembers(pid_t group);

// Ends the process group that child `leader` leads (StartProcessGroup): SIGTERM to
// the whole group, and SIGKILL to what of it still runs after `graceMs`; the leader
// is collected. Returns once no process of the group runs (or, should a killed
// process not go, after a few seconds more).
void EndProcessGroup(pid_t leader, int graceMs);

// The processes other than the calling one that run the program at `executable`
// (compared after resolving links, so "/bin/x" finds "/usr/bin/x") and belong to the
// calling user.
std::vector<pid_t> FindProcessesByExecutable(const std::string& executable);

}  // namespace platform
