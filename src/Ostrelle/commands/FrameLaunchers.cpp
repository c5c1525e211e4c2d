/*
 * Starts programs and hands files to the desktop, each by the same steps: a replacement function,
 * when one is set, answers alone; otherwise the platform call is made. A failed process start is
 * traced, and the caller learns only true or false.
 */
#include "Ostrelle/commands/FrameLaunchers.h"

#include "common/SupportHelpers.h"
#include "platform/Folders.h"
#include "platform/Process.h"

#include <QDesktopServices>
#include <QUrl>

#include <filesystem>

namespace ostrelle {

namespace {

constexpr TracePosition kTrace {__FILE__, -1, TRACE_LEVEL_INFO};

// The file name of the running executable (the host program), without its folder.
std::string ExecutableFileName()
{
    std::error_code error;
    // The error_code form does not throw on an unreadable link; the name is then empty.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.filename().string();
}

}  // namespace

bool CFrameLaunchers::StartRestartProgram()
{
    if (m_restartLauncher)
        return m_restartLauncher();
    // The name is appended directly, so ProgramFolder() has to end with a separator.
    const std::string program = platform::ProgramFolder() + "Restart";
    const std::string name = ExecutableFileName();
    // The first start that succeeds ends the loop; the attempts follow one another without a
    // delay, and each failure is traced.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const platform::ProcessStart started = platform::StartProcess(program, {name}, platform::ProgramFolder());
        if (started.ok())
            return true;
        WriteTraceA(kTrace, "cannot start %s: %s", program.c_str(), started.error.c_str());
    }
    return false;
}

bool CFrameLaunchers::StartProgramFile(const std::string& program, const std::vector<std::string>& arguments)
{
    if (m_programStarter)
        return m_programStarter(program, arguments);
    const platform::ProcessStart started = platform::StartProcess(program, arguments);
    if (!started.ok())
        WriteTraceA(kTrace, "%s", started.error.c_str());
    // Nobody waits for the tool: it is collected as it ends.
    platform::CollectWhenEnded(started.pid);
    return started.ok();
}

bool CFrameLaunchers::OpenFileWithDesktop(const QString& path)
{
    if (m_fileOpener)
        return m_fileOpener(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace ostrelle
