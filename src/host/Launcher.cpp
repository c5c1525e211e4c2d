/*
 * Turns the launcher process into the Container program of the same folder, unless the command
 * line asks for something the launcher does itself. Help is checked first, then the password
 * option, and only then is the process replaced, so neither of the first two starts the
 * application.
 */
#include "host/Launcher.h"

#include "host/StartReport.h"
#include "platform/Folders.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace host {

namespace {

std::string ProgramName(int argc, char** argv)
{
    if (argc < 1 || !argv[0])
        return "launcher";
    const std::string path = argv[0];
    // "/opt/app/Startup" gives "Startup"; a name without a slash is used whole.
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int RunContainerOfThisFolder(int argc, char** argv, std::span<const SettingsGate> gates, bool playsSolutions)
{
    const std::string program = ProgramName(argc, argv);
    if (AsksForHelp(argc, argv)) {
        std::fputs(StartOptionsHelp(program, playsSolutions, SetPasswordHelp(gates)).c_str(), stdout);
        return 0;
    }
    // A program without gates does not treat the option as its own and passes it on to the host
    // with the other arguments.
    if (const int option = FindSetPasswordOption(argc, argv); option >= 0 && !gates.empty()) {
        const std::string gate = option + 1 < argc ? argv[option + 1] : "";
        return SetGatePassword(gates, gate, platform::ProgramFolder(), program, STDIN_FILENO, STDERR_FILENO);
    }
    const std::string container = platform::ProgramFolder() + "Container";
    std::vector<char*> args;
    args.push_back(const_cast<char*>(container.c_str()));
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]);
    // execv finds the end of the list by this null pointer. It returns only on failure, so the
    // report below needs no check.
    args.push_back(nullptr);
    ::execv(container.c_str(), args.data());
    ReportStartError(program, "cannot start " + container + ": " + std::strerror(errno), DisplayPresent(),
                     ShowStartErrorBox);
    return 1;
}

}  // namespace host
