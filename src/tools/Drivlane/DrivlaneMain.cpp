// The USB set-up program (built as Drivlane64 and Drivlane86, which behave the same):
// installs the sending card's udev rule. "--root DIR" installs below DIR instead of
// the system's root and leaves udev alone (for tests and image builds); "--help"
// prints the usage; the first other argument is only echoed in the final line.

#include "platform/Folders.h"
#include "tools/Drivlane/DrivlaneCommandLine.h"
#include "tools/Drivlane/UdevRuleInstaller.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    const std::string program = argc > 0 && argv[0] ? std::string(argv[0]) : std::string("Drivlane64");
    const std::string name = program.substr(program.rfind('/') + 1);
    const drivlane::DrivlaneCommandLine line = drivlane::DrivlaneCommandLine::Parse({argv + 1, argv + argc});
    switch (line.action) {
    case drivlane::DrivlaneCommandLine::Action::Help:
        std::fputs(drivlane::DrivlaneCommandLine::Usage(name).c_str(), stdout);
        return 0;
    case drivlane::DrivlaneCommandLine::Action::Refuse:
        std::printf("%s\n", line.error.c_str());
        if (line.exitCode == drivlane::kExitUsage)
            std::fputs(drivlane::DrivlaneCommandLine::Usage(name).c_str(), stdout);
        return line.exitCode;
    case drivlane::DrivlaneCommandLine::Action::Install:
        break;
    }
    drivlane::InstallOptions options;
    options.programFolder = platform::ProgramFolder();
    options.udev = drivlane::RunUdevadm;
    options.asRoot = ::geteuid() == 0;
    if (!line.root.empty()) {
        options.root = line.root;
        options.udev = nullptr;
    }
    const int code = drivlane::UdevRuleInstaller(options).Run(std::cout);
    std::cout.flush();
    if (code == drivlane::kExitInstalled)
        std::printf("Driver %s success.\n", line.echoed.c_str());
    else
        std::printf("%s driver failed with code %d", line.echoed.c_str(), code);
    std::fflush(stdout);
    return code;
}
