#pragma once
// The launchers' option that sets (or replaces) the password of a settings gate of
// their program folder:
//
//   Startup --set-password advanced|hardware
//   Dravenholt --set-password colour-space
//
// On a terminal the password is asked twice without echo; from a pipe or a file
// one line is read. The password file then holds the password's salted hash
// (common/gate/PasswordGate.h), readable by the user who ran the option only.

#include <span>
#include <string>

namespace host {

struct SettingsGate {
    const char* name;  // as given to --set-password
    const char* file;  // the password file in the program folder
    const char* what;  // what the gate guards, for messages
};

// The player's gates: Tool > Advanced setting (always asked) and Tool > Hardware
// setting (asked while runinfo.ini [hardsetting] pwd is "true").
inline constexpr SettingsGate kPlayerGates[] = {
    {"advanced", "advancesetting_auth.dat", "the advanced settings"},
    {"hardware", "hardsetting_auth.dat", "the hardware settings"},
};
// The controller manager's gate: the colour-space configuration behind the sending
// card options.
inline constexpr SettingsGate kControllerGates[] = {
    {"colour-space", "cst_auth.dat", "the colour-space configuration of the sending cards"},
};

inline constexpr const char* kSetPasswordOption = "--set-password";

// The index of kSetPasswordOption among the arguments, -1 when it is not given.
int FindSetPasswordOption(int argc, char** argv);

// The option's help lines for these gates (empty for none).
std::string SetPasswordHelp(std::span<const SettingsGate> gates);

// Carries out the option for the gate named `gateName` in `programFolder` (ending
// with '/'), reading from `inFd` and writing prompts and messages to `outFd`.
// Returns the exit code: 0 when the password is set, 1 when nothing was written
// (no password given, the two entries differ, the file cannot be written), 2 for a
// gate this program does not have.
int SetGatePassword(std::span<const SettingsGate> gates, const std::string& gateName, const std::string& programFolder,
                    const std::string& program, int inFd, int outFd);

}  // namespace host
