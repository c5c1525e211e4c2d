// The USB set-up program (built as Drivlane64 and Drivlane86, which behave the same):
// installs the sending card's udev rule. "--root DIR" installs below DIR instead of
// the system's root and leaves udev alone (for tests and image builds); the first
// other argument is only echoed in the final line.

#include "platform/Folders.h"
#include "tools/Drivlane/UdevRuleInstaller.h"

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    drivlane::InstallOptions options;
    options.programFolder = platform::ProgramFolder();
    options.udev = drivlane::RunUdevadm;
    std::string echoed = "Zentusb";
    bool echoSet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--root") {
            if (i + 1 >= argc || std::string(argv[i + 1]).empty()) {
                std::printf("--root needs a folder.\n");
                return drivlane::kExitFilesMissing;
            }
            options.root = argv[++i];
            options.udev = nullptr;
        } else if (!echoSet) {
            echoed = argument;
            echoSet = true;
        }
    }
    const int code = drivlane::UdevRuleInstaller(options).Run(std::cout);
    std::cout.flush();
    if (code == drivlane::kExitInstalled)
        std::printf("Driver %s success.\n", echoed.c_str());
    else
        std::printf("%s driver failed with code %d", echoed.c_str(), code);
    std::fflush(stdout);
    return code;
}
