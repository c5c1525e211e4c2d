// The uninstall launcher: Brastel [/install].

#include "UninstallLauncher.h"

#include "platform/Folders.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QFile infoFile(":/setup/info.xml");
    setup::SetupInfo info;
    if (!infoFile.open(QIODevice::ReadOnly) || !setup::ReadSetupInfo(infoFile.readAll(), info))
        return 0;
    // Starting at argv + 1 leaves out the program name, so a lone "/install" arrives as the single
    // argument LaunchUninstaller tests for.
    const auto result = setup::LaunchUninstaller(info, setup::SetupPlaces::Default(), platform::ProgramFolder(),
                                                 std::vector<std::string>(argv + 1, argv + argc));
    if (!result.error.empty())
        std::fprintf(stderr, "Brastel: %s\n", result.error.c_str());
    // The exit code is 0 after a failure too; only stderr tells the reason.
    return 0;
}
