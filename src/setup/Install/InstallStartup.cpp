/*
 * Decides whether the installer may go on, and hands its caller the install lock. The install
 * record is read first, because it gives both the language of the messages and the folder to
 * search for running programs. Other programs are ruled out before the lock is taken, and an
 * earlier installation is removed only while the lock is held. Each early return leaves proceed
 * false.
 */
#include "InstallStartup.h"

#include "SetupCommon/InstallRecord.h"
#include "SetupCommon/RunInfoLanguage.h"
#include "SetupCommon/RunningPrograms.h"

#include <cerrno>
#include <cstring>

namespace setup {

InstallStartup::Outcome InstallStartup::Run(SetupTexts& texts, const SetupPlaces& places, const Notify& notify,
                                            const Ask& ask, const RunAndWait& run)
{
    Outcome out;
    const SetupInfo& info = texts.Info();
    InstallRecord record;
    const bool recorded = record.Read(InstallRecord::File(places.recordFolder, info.tarn_folder.toStdString(),
                                                          info.program_folder.toStdString()));
    // The messages before the language dialog speak the installed language, or the
    // first one when none is installed.
    texts.LoadLanguageOrFirst(recorded && !record.installPath.empty()
                                  ? QString::fromStdString(ReadActiveLanguage(record.installPath))
                                  : QString());

    const QString names[] = {platform::kPlayerRunningLock, "{7C7D23EF-6DD8-4b75-9EB4-01B2726097BE}",
                             "{0FE0A964-C1D4-4f72-9664-C178E27D6074}", info.uninstall_mutex, info.program_mutex};
    // Without a recorded folder, only the locks below can reveal a running program.
    bool running = recorded && !record.installPath.empty() && !ProgramsRunningFrom(record.installPath).empty();
    // Empty names are skipped, and after the first hit no further lock is tested.
    for (const QString& name : names)
        running = running || (!name.isEmpty() && SetupLock::IsHeld(places.lockFolder, name.toStdString()));
    if (running) {
        notify(texts.Text("IDS_INSTALL_PROMP"), texts.Text("IDS_INSTALL_PROMPTTEXT1"));
        return out;
    }
    // An empty folder would put the lock into the current folder.
    if (!places.lockFolder.empty())
        out.installLock = SetupLock::Acquire(places.lockFolder, info.install_mutex.toStdString());
    if (!out.installLock) {
        const std::string lockFile = (places.lockFolder / (info.install_mutex.toStdString() + ".lock")).string();
        const std::string why = places.lockFolder.empty() ? places.lockFolderError
                                                          : "'" + lockFile + "': " + std::strerror(errno);
        // Two cases end here. If the lock is held, another installer was faster and the usual
        // message appears; otherwise the lock could not be made, and the message carries the
        // reason.
        if (!places.lockFolder.empty() && SetupLock::IsHeld(places.lockFolder, info.install_mutex.toStdString()))
            notify(texts.Text("IDS_INSTALL_PROMP"), texts.Text("IDS_INSTALL_PROMPTTEXT1"));
        else
            notify(texts.Text("IDS_INSTALL_PROMP"), texts.Say(SetupMessage::Key("IDS_SETUP_LOCK_UNUSABLE", why)));
        return out;
    }

    if (recorded && !record.uninstallPath.empty()) {
        if (!ask(texts.Text("IDS_INSTALL_PROMP"), info.desktop_lnk_name + texts.Text("IDS_INSTALL_PROMPTTEXT3")))
            return out;
        const QString installPath = QString::fromStdString(record.installPath);
        // With "/install" the launcher only makes the copy, and waiting for it ensures that the
        // copy is finished before it is run below. If the launcher cannot be run, the removal is
        // skipped and the installation goes on.
        if (run(QString::fromStdString(record.uninstallPath), {"/install"}) >= 0) {
            // This path must match the one LaunchUninstaller builds for its copy.
            const QString uninstaller =
                QString::fromStdString((places.lockFolder / info.tarn_folder.toStdString() / "UnInstall").string());
            const int code = run(uninstaller, {"/install", "-d", installPath});
            // Of the codes from 0 up, only 200 lets the installer continue: 0 or 1 stops it here,
            // while -1, an uninstaller that did not start or crashed, does not.
            if (code >= 0 && code != 200)
                return out;  // the user cancelled the uninstaller, or it refused
        }
    }
    out.proceed = true;
    return out;
}

}  // namespace setup
