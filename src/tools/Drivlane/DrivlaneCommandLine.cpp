/*
 * Turns the program's arguments into one action for main and builds the usage text it prints.
 * Parse scans from left to right and returns at the first help request or refusal, so the earlier
 * argument decides: "--help --bad" shows the usage, "--bad --help" is refused.
 */
#include "tools/Drivlane/DrivlaneCommandLine.h"

#include "tools/Drivlane/UdevRuleInstaller.h"

namespace drivlane {

DrivlaneCommandLine DrivlaneCommandLine::Parse(const std::vector<std::string>& arguments)
{
    DrivlaneCommandLine line;
    bool echoSet = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            line.action = Action::Help;
            return line;
        }
        if (argument == "--root") {
            // An empty folder is refused like a missing one, because main takes an empty root for
            // the system's root.
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                line.action = Action::Refuse;
                line.error = "--root needs a folder.";
                line.exitCode = kExitFilesMissing;
                return line;
            }
            // The increment consumes the folder, so it is not read again as NAME; "--root --help"
            // installs below a folder named "--help".
            line.root = arguments[++i];
        } else if (argument.size() > 1 && argument.front() == '-') {
            line.action = Action::Refuse;
            line.error = "unknown option " + argument + ".";
            line.exitCode = kExitUsage;
            return line;
        } else if (!echoSet) {
            // A separate flag is kept because echoed starts with a default name; a lone "-" or an
            // empty argument also counts as the name.
            line.echoed = argument;
            echoSet = true;
        }
    }
    return line;
}

std::string DrivlaneCommandLine::Usage(const std::string& program)
{
    return "usage: " + program + " [--root DIR] [NAME]\n"
           "Installs the LED sending card's udev rule (" + std::string(kRuleFileName) +
           ", beside the program)\n"
           "into /etc/udev/rules.d and has udev apply it to the cards plugged in, so that\n"
           "the user logged in at the seat may open them. Run it as root.\n"
           "  --root DIR  install below DIR in place of / and leave udev alone\n"
           "  NAME        only named in the last line\n"
           "  --help      show this text and change nothing\n"
           "Exit codes: 0 installed, 1002 (seen as 234) the rule file is missing or refused,\n"
           "1003 (seen as 235) the rule could not be installed, 2 an option not understood.\n";
}

}  // namespace drivlane
