/*
 * The constructor prepares the folder, the socket folder override and the environment; Start then
 * spawns a launcher that inherits that environment through `environ`. Stop finds processes by the
 * endpoints they serve as well as by the stored process id, and the destructor runs it before
 * undoing the setup.
 */
#include "support/StagedControllerRun.h"
#include "support/StagedProgramFolder.h"

#include "common/ControllerPipeClient.h"
#include "common/HalvernIds.h"
#include "platform/LocalBlockServer.h"
#include "platform/LocalIpc.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace testsupport {

StagedControllerRun::StagedControllerRun(const std::string& prefix)
{
    // mkdtemp replaces the six X in place, so the pattern has to be a writable string that ends in
    // them; afterwards it holds the real path.
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // On failure m_folder stays empty: Ready() is false, and the destructor has nothing to undo.
    if (!::mkdtemp(pattern.data()))
        return;
    m_folder = pattern;
    m_ipc = m_folder / "ledsuite" / "ipc";
    fs::create_directories(m_ipc);
    ::chmod((m_folder / "ledsuite").c_str(), 0700);
    ::chmod(m_ipc.c_str(), 0700);
    platform::SetLocalIpcFolderOverride(m_ipc.string() + "/");
    m_runtime.emplace("XDG_RUNTIME_DIR", m_folder.string());
    m_qpa.emplace("QT_QPA_PLATFORM", "offscreen");
    m_card.emplace("LEDSUITE_SENDING_CARD", "simulated");
}

StagedControllerRun::~StagedControllerRun()
{
    if (!Ready())
        return;
    // Must come first: the endpoints are looked up while the override still points at this folder.
    Stop();
    m_card.reset();
    m_qpa.reset();
    m_runtime.reset();
    platform::SetLocalIpcFolderOverride("");
    // With an error code, a failed removal is reported there instead of being thrown out of the
    // destructor.
    std::error_code error;
    fs::remove_all(m_folder, error);
}

fs::path StagedControllerRun::CopyProgramFolder() const
{
    const fs::path stage = fs::path(LEDSUITE_STAGE_DIR) / "controller";
    return staged_test::MakeProgramFolder(stage, m_folder / "controller",
                                          {"Dravenholt", "Container", "userdata", "Mouleconfig"});
}

pid_t StagedControllerRun::Spawn(const fs::path& launcher, const std::vector<std::string>& extra, const fs::path& log)
{
    std::vector<std::string> args = {launcher.string(), "--simulated-card"};
    args.insert(args.end(), extra.begin(), extra.end());
    // Points into the strings of `args`, which must therefore not grow or go away before
    // posix_spawn returns.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, launcher.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns an error number, 0 for success, and `pid` counts only then.
    return rc == 0 ? pid : -1;
}

bool StagedControllerRun::Start()
{
    m_process = Spawn(CopyProgramFolder() / "Dravenholt", {}, m_folder / "controller.log");
    return m_process > 0;
}

void StagedControllerRun::Stop()
{
    for (const char* endpoint : {HALVERN_COMMAND_PIPE, HALVERN_STATUS_PIPE, controllerpipes::kStatusPipeEndpoint,
                                 platform::kControllerManagerEndpoint}) {
        // The server may be another process than the launcher. The test's own process is passed
        // over, since it may serve an endpoint itself.
        const pid_t pid = platform::LocalEndpointServer(endpoint);
        if (pid > 0 && pid != ::getpid())
            ::kill(pid, SIGKILL);
    }
    if (m_process > 0) {
        ::kill(m_process, SIGKILL);
        ::waitpid(m_process, nullptr, 0);
        // After waitpid the id may be reused, so it is forgotten; the destructor's Stop after an
        // explicit one then kills no stranger.
        m_process = -1;
    }
}

}  // namespace testsupport
