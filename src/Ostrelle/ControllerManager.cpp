#include "Ostrelle/ControllerManager.h"

#include "common/SupportHelpers.h"
#include "platform/LocalIpc.h"
#include "platform/Process.h"

#include <algorithm>
#include <vector>

namespace ostrelle {

CControllerManagerProcess::CControllerManagerProcess(std::string programFolder)
    : m_programFolder(std::move(programFolder))
{
}

std::string CControllerManagerProcess::ExecutablePath() const
{
    return m_programFolder + "Dravenholt/Dravenholt";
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
    if (platform::IsLocalEndpointServed(platform::kControllerManagerEndpoint))
        return true;
    return !platform::FindProcessesByExecutable(ExecutablePath()).empty();
}

bool CControllerManagerProcess::Start()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    CollectEnded();
    if (m_programFolder.empty())
        return false;
    const platform::ProcessStart started =
        platform::StartProcess(ExecutablePath(), {"bind", "-player"}, m_programFolder + "Dravenholt/");
    if (!started.ok()) {
        WriteTraceA(TracePosition {__FILE__, __LINE__, TRACE_LEVEL_FAILURE}, "cannot start the controller manager: %s",
                    started.error.c_str());
        return false;
    }
    m_started = started.pid;
    m_children.push_back(started.pid);
    return true;
}

bool CControllerManagerProcess::Terminate()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    CollectEnded();
    // Only a process known to be ours: the one started here, else one of this user
    // that runs this program folder's controller manager.
    const std::vector<pid_t> running = platform::FindProcessesByExecutable(ExecutablePath());
    pid_t target = -1;
    if (m_started > 0 && std::find(running.begin(), running.end(), m_started) != running.end())
        target = m_started;
    else if (!running.empty())
        target = running.front();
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
