// The uninstaller: UnInstall [/install] -d FOLDER. Exit code 200 when the wizard
// ended with Complete, 100 when it was cancelled or refused to run, 0 when it cannot
// start or another uninstaller runs.

#include "UninstallWizard.h"

#include "SetupCommon/RunInfoLanguage.h"
#include "SetupCommon/RunningPrograms.h"
#include "SetupCommon/SetupLock.h"
#include "SetupCommon/UninstallCommandLine.h"

#include <QApplication>
#include <QMessageBox>

using namespace setup;

namespace {
std::vector<std::string> Folders(const SetupInfo& info)
{
    std::vector<std::string> folders;
    for (const QString& f : info.folders)
        folders.push_back(f.toStdString());
    return folders;
}
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SetupTexts texts(":/uninstall");
    if (!texts.Read())
        return 0;
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto command = UninstallCommandLine::Parse(arguments);
    if (!command.folder.empty())
        texts.LoadLanguage(QString::fromStdString(ReadActiveLanguage(command.folder)));
    const SetupInfo& info = texts.Info();
    const SetupPlaces places = SetupPlaces::Default();
    auto refuse = [&](int code) {
        QMessageBox::information(nullptr, texts.Text("IDS_UNINSTALL_PROMPT"),
                                 info.start_menu_program_name + texts.Text("IDS_UNINSTALL_PROMPTTEXT1"));
        return code;
    };
    std::unique_ptr<SetupLock> lock;
    if (!command.installMode) {
        lock = SetupLock::Acquire(places.lockFolder, info.uninstall_mutex.toStdString());
        if (!lock)
            return refuse(0);
        if (SetupLock::IsHeld(places.lockFolder, info.program_mutex.toStdString()) ||
            SetupLock::IsHeld(places.lockFolder, info.install_mutex.toStdString()))
            return refuse(100);
    }
    // A program of the installation that still runs would lose its files under it.
    if (!command.folder.empty() && !ProgramsRunningFrom(command.folder).empty())
        return refuse(100);

    UninstallPlan plan;
    std::string error;
    if (!UninstallPlan::Make(command.folder, Folders(info), plan, error)) {
        QMessageBox::warning(nullptr, texts.Text("IDS_UNINSTALL_TITLE"), QString::fromStdString(error));
        return 100;
    }
    UninstallWizard wizard(texts, places, std::move(plan));
    return wizard.exec() == QDialog::Accepted ? 200 : 100;
}
