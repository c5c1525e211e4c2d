#pragma once
// What the player's frame starts outside itself: the Restart program after a
// language change, the suite's tools of the Tools menu, and a file handed to the
// desktop's program for it (the user guide). Each can be replaced (tests, the staged
// roads) by a function of the same answer.

#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace ostrelle {

class CFrameLaunchers {
public:
    using ProgramStarter = std::function<bool(const std::string& program, const std::vector<std::string>& arguments)>;

    // Starts "Restart" of the program folder with the host program's file name
    // (three attempts); true when it started.
    bool StartRestartProgram();
    // Starts a program of the suite as a process of its own, collected as it ends;
    // false when it did not start.
    bool StartProgramFile(const std::string& program, const std::vector<std::string>& arguments);
    // Hands a file to the desktop (QDesktopServices, as a file URL); false when
    // nothing took it.
    bool OpenFileWithDesktop(const QString& path);

    void SetRestartLauncher(std::function<bool()> launcher) { m_restartLauncher = std::move(launcher); }
    void SetProgramStarter(ProgramStarter starter) { m_programStarter = std::move(starter); }
    void SetFileOpener(std::function<bool(const QString&)> opener) { m_fileOpener = std::move(opener); }

private:
    std::function<bool()> m_restartLauncher;
    ProgramStarter m_programStarter;
    std::function<bool(const QString&)> m_fileOpener;
};

}  // namespace ostrelle
