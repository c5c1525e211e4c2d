// The uninstaller: UnInstall [/install] -d FOLDER. Exit code 200 when the wizard
// ended with Complete, 100 when it was cancelled or refused to run, 0 when it cannot
// start or another uninstaller runs.

#include "UninstallStartup.h"
#include "UninstallWizard.h"

#include "SetupCommon/InstallRecord.h"
#include "SetupCommon/RunInfoLanguage.h"
#include "SetupCommon/RunningPrograms.h"

#include "common/identity/ProgramIcon.h"

#include <QApplication>
#include <QMessageBox>

using namespace setup;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The start-up's message boxes have no owner: they show the setup programs' icon too.
    QApplication::setWindowIcon(identity::ProgramIcon(identity::Program::Setup));
    SetupTexts texts(":/uninstall");
    if (!texts.Read())
        return 0;
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto command = UninstallCommandLine::Parse(arguments);
    const SetupPlaces places = SetupPlaces::Default();
    // The language kept with the install record: a pass that could not remove
    // everything may have removed the run-info files.
    const auto recordFile = InstallRecord::File(places.recordFolder, texts.Info().tarn_folder.toStdString(),
                                                texts.Info().program_folder.toStdString());
    texts.LoadLanguageOrFirst(command.folder.empty()
                                  ? QString()
                                  : QString::fromStdString(InstalledLanguage(recordFile, command.folder)));
    UninstallStartup::Outcome startup = UninstallStartup::Run(
        texts, places, command, [](const std::filesystem::path& folder) { return !ProgramsRunningFrom(folder).empty(); });
    if (!startup.proceed) {
        if (startup.warning)
            QMessageBox::warning(nullptr, startup.caption, startup.message);
        else
            QMessageBox::information(nullptr, startup.caption, startup.message);
        return startup.exitCode;
    }
    UninstallWizard wizard(texts, places, std::move(startup.plan));
    return wizard.exec() == QDialog::Accepted ? 200 : 100;
}
