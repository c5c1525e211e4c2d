#include "Ostrelle/controller_manager/ControllerManager.h"

#include "Ostrelle/controller_manager/ControllerPipes.h"
#include "common/HalvernIds.h"
#include "common/SupportHelpers.h"
#include "platform/LocalBlockServer.h"
#include "platform/LocalIpc.h"
#include "platform/Process.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <vector>

namespace ostrelle {

CControllerManagerProcess::CControllerManagerProcess(std::string programFolder)
    : m_programFolder(std::move(programFolder))
{
}

std::string CControllerManagerProcess::ExecutablePath() const
{
    const std::string own = m_programFolder + "Dravenholt/Dravenholt";
    const std::filesystem::path staged = std::filesystem::path(m_programFolder + "../controller/Dravenholt").lexically_normal();
    std::error_code error;
    if (!std::filesystem::exists(own, error) && std::filesystem::exists(staged, error))
        return staged.string();
    return own;
}

std::vector<pid_t> CControllerManagerProcess::RunningProcesses() const
{
    // The launcher replaces itself with the host of its folder, so the running
    // controller manager is known by the sockets it serves in this user's socket
    // folder; the one started here counts while it lives, also before it serves them.
    std::vector<pid_t> found;
    if (m_started > 0 && platform::IsProcessRunning(m_started))
        found.push_back(m_started);
    for (const char* endpoint : {HALVERN_COMMAND_PIPE, HALVERN_STATUS_PIPE, kStatusPipeEndpoint}) {
        const pid_t pid = platform::LocalEndpointServer(endpoint);
        if (pid > 0 && std::find(found.begin(), found.end(), pid) == found.end())
            found.push_back(pid);
    }
    // A controller manager asked to end closes its windows and takes its sockets
    // away before it ends; until it has ended and been collected it still counts
    // (one that has just ended is collected at the next look).
    for (const pid_t child : m_children) {
        const bool exists = ::kill(child, 0) == 0 || errno == EPERM;
        if (exists && std::find(found.begin(), found.end(), child) == found.end())
            found.push_back(child);
    }
    return found;
}

void CControllerManagerProcess::CollectEnded()
{
    std::erase_if(m_children, [this](pid_t child) {
        if (platform::WaitForProcess(child, 0) != platform::WaitResult::Ended)
            return false;
        if (child == m_started)
            m_started = -1;
        return true;
    });
}

bool CControllerManagerProcess::IsRunning()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    CollectEnded();
    if (m_programFolder.empty())
        return false;
    return !RunningProcesses().empty();
}

bool CControllerManagerProcess::Start()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    CollectEnded();
    if (m_programFolder.empty())
        return false;
    const std::string executable = ExecutablePath();
    const platform::ProcessStart started = platform::StartProcess(
        executable, {"bind", "-player"}, std::filesystem::path(executable).parent_path().string() + "/");
    if (!started.ok()) {
        WriteTraceA(TracePosition {__FILE__, __LINE__, TRACE_LEVEL_FAILURE}, "cannot start the controller manager: %s",
                    started.error.c_str());
        return false;
    }
    m_started = started.pid;
    m_children.push_back(started.pid);
    // Collected as soon as it ends, whether or not the player looks again.
    platform::CollectWhenEnded(started.pid);
    return true;
}

bool CControllerManagerProcess::Terminate()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    CollectEnded();
    // Only a process known to be the controller manager: the one started here while
    // it lives, else the one of this user that serves its sockets.
    const std::vector<pid_t> running = RunningProcesses();
    const pid_t target = running.empty() ? -1 : running.front();
    if (target <= 0)
        return false;
    std::string error;
    if (!platform::StopProcess(target, &error)) {
        WriteTraceA(TracePosition {__FILE__, __LINE__, TRACE_LEVEL_EXCEPTION},
                    "[Exception][MainFrame->TerminateCMProcess] %s", error.c_str());
        return false;
    }
    if (target == m_started)
        m_started = -1;  // collected once it has ended
    CollectEnded();
    return true;
}

bool CControllerManagerProcess::TellPlayerClosing()
{
    platform::LocalMessage message;
    message.code = kCopyDataPlayerClosing;
    return platform::SendLocalMessage(platform::kControllerManagerEndpoint, message);
}

}  // namespace ostrelle
