#pragma once
// The staged controller manager (build/stage/controller/Dravenholt) run by a test on
// the simulated card: a short private runtime folder with the local socket folder in
// it (socket paths must fit a socket address), the environment for it (runtime
// folder, offscreen, simulated card), and a copy of the staged program folder (its
// programs, user settings and module registry copied, the rest linked) so that what
// it keeps on closing stays out of the stage. The destructor stops whatever serves
// the folder's sockets and removes the folder.

#include "support/ScopedEnv.h"

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

class StagedControllerRun {
public:
    // `prefix`: a few letters naming the test's folder below the temporary folder.
    explicit StagedControllerRun(const std::string& prefix);
    ~StagedControllerRun();
    StagedControllerRun(const StagedControllerRun&) = delete;
    StagedControllerRun& operator=(const StagedControllerRun&) = delete;

    // False when the private folder could not be made.
    bool Ready() const { return !m_folder.empty(); }
    const std::filesystem::path& Folder() const { return m_folder; }
    const std::filesystem::path& SocketFolder() const { return m_ipc; }

    // The copy of the staged program folder below Folder() ("controller").
    std::filesystem::path CopyProgramFolder() const;
    // Starts `launcher` with --simulated-card and `extra`, its standard error into
    // `log`; the process id, or -1.
    static pid_t Spawn(const std::filesystem::path& launcher, const std::vector<std::string>& extra,
                       const std::filesystem::path& log);
    // A copy of the program folder, then its launcher, its standard error into
    // Folder()/controller.log; false when it could not be started.
    bool Start();
    // Ends whatever serves this folder's sockets and the started launcher.
    void Stop();

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_ipc;
    std::optional<ScopedEnv> m_runtime, m_qpa, m_card;
    pid_t m_process = -1;
};

}  // namespace testsupport
