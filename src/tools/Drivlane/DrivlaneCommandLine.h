#pragma once
// The set-up program's command line: "--root DIR" installs below DIR, "--help" (or
// "-h") asks for the usage, and the first other argument is only echoed in the final
// line. Any other argument that starts with '-' is an unknown option: the program
// then prints its usage and changes nothing.

#include <string>
#include <vector>

namespace drivlane {

// The exit code of an option that is not understood (the usage is printed).
inline constexpr int kExitUsage = 2;

struct DrivlaneCommandLine {
    enum class Action { Install, Help, Refuse };
    Action action = Action::Install;
    std::string root;                // empty: the system's root
    std::string echoed = "Zentusb";  // the name the final line carries
    std::string error;               // why the command line is refused
    int exitCode = 0;                // then: kExitUsage, or 1002 for --root without a folder

    static DrivlaneCommandLine Parse(const std::vector<std::string>& arguments);
    // What --help prints for the program of that name.
    static std::string Usage(const std::string& program);
};

}  // namespace drivlane
