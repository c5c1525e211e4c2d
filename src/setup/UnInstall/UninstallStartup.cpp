#include "UninstallStartup.h"

namespace setup {

UninstallStartup::Outcome UninstallStartup::Run(const SetupTexts& texts, const SetupPlaces& places,
                                                const UninstallCommandLine& command, const ProgramsRunning& running)
{
    Outcome out;
    const SetupInfo& info = texts.Info();
    const auto refuse = [&](int code) {
        out.exitCode = code;
        out.caption = texts.Text("IDS_UNINSTALL_PROMPT");
        out.message = info.start_menu_program_name + texts.Text("IDS_UNINSTALL_PROMPTTEXT1");
        return std::move(out);
    };
    if (!command.installMode) {
        out.lock = SetupLock::Acquire(places.lockFolder, info.uninstall_mutex.toStdString());
        if (!out.lock)
            return refuse(0);
        if (SetupLock::IsHeld(places.lockFolder, info.program_mutex.toStdString()) ||
            SetupLock::IsHeld(places.lockFolder, info.install_mutex.toStdString()))
            return refuse(100);
    }
    std::vector<std::string> folders;
    for (const QString& f : info.folders)
        folders.push_back(f.toStdString());
    const std::vector<std::string> last = {info.uninstall_name.toStdString(), "UnInstall"};
    SetupMessage error;
    if (!UninstallPlan::Make(command.folder, folders, out.plan, error, last)) {
        out.exitCode = 100;
        out.caption = texts.Text("IDS_UNINSTALL_TITLE");
        out.message = texts.Say(error);
        out.warning = true;
        return out;
    }
    // A program of the installation that still runs would lose its files under it.
    if (running(command.folder))
        return refuse(100);
    out.proceed = true;
    return out;
}

}  // namespace setup
