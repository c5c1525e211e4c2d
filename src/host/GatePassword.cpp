/*
 * Carries the password option from the command line to a stored password file. The launcher first
 * looks for the option with FindSetPasswordOption, then hands the word after it to
 * SetGatePassword, which matches it against the program's gate table, reads the new password and
 * has the password gate code store it. The table is passed in by the caller, so help text, error
 * text and look-up all follow the same list. Plain-text copies held here are overwritten as soon
 * as they have been used.
 */
#include "host/GatePassword.h"

#include "common/gate/PasswordGate.h"
#include "host/HiddenLineReader.h"
#include "platform/AtomicFile.h"
#include "platform/IniFile.h"
#include "platform/UserFiles.h"

#include <QString>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace host {

namespace {

// The name must match exactly, case included. The result points into the caller's table, so it is
// valid only as long as that table is.
const SettingsGate* FindGate(std::span<const SettingsGate> gates, const std::string& name)
{
    for (const SettingsGate& gate : gates)
        if (name == gate.name)
            return &gate;
    return nullptr;
}

std::string GateNames(std::span<const SettingsGate> gates)
{
    std::string names;
    // The separator goes in front of each name but the first, so the player's two gates give
    // "advanced|hardware" and a single gate gives just its name.
    for (const SettingsGate& gate : gates)
        names += (names.empty() ? "" : "|") + std::string(gate.name);
    return names;
}

// The password as typed: twice on a terminal (a typing error would lock the gate),
// once from a pipe. Empty when none was given or the two differ (reported).
std::string ReadNewPassword(const SettingsGate& gate, const std::string& program, int inFd, int outFd)
{
    const HiddenLineReader reader(inFd, outFd);
    std::string password;
    // An empty line counts as no password, so pressing Enter alone cannot set an empty one.
    if (!reader.ReadLine("New password for " + std::string(gate.what) + ": ", password) || password.empty()) {
        platform::WriteAll(outFd, program + ": no password given; nothing was changed\n");
        WipeString(password);
        return {};
    }
    if (reader.IsTerminal()) {
        std::string again;
        // The second entry is compared only if it was read; an input that ends here counts as a
        // difference. It is wiped before the result is looked at, so both outcomes leave no copy
        // in it.
        const bool same = reader.ReadLine("Type it again: ", again) && again == password;
        WipeString(again);
        if (!same) {
            platform::WriteAll(outFd, program + ": the two entries differ; nothing was changed\n");
            WipeString(password);
            return {};
        }
    }
    return password;
}

}  // namespace

int FindSetPasswordOption(int argc, char** argv)
{
    // Starts at 1 because argv[0] is the program. The whole argument must match, so
    // "--set-password=advanced" is not found; the gate is a separate argument.
    for (int i = 1; i < argc; ++i)
        if (argv[i] && std::strcmp(argv[i], kSetPasswordOption) == 0)
            return i;
    return -1;
}

std::string SetPasswordHelp(std::span<const SettingsGate> gates)
{
    if (gates.empty())
        return {};
    std::string help = "  " + std::string(kSetPasswordOption) + " " + GateNames(gates) + "\n";
    for (const SettingsGate& gate : gates)
        help += "                             " + std::string(gate.name) + ": set the password of " + gate.what + "\n";
    help += "                             (asked twice without echo on a terminal, else one line from\n"
            "                             standard input), then end without starting the application\n";
    return help;
}

int SetGatePassword(std::span<const SettingsGate> gates, const std::string& gateName, const std::string& programFolder,
                    const std::string& program, int inFd, int outFd)
{
    const SettingsGate* gate = FindGate(gates, gateName);
    if (!gate) {
        platform::WriteAll(outFd, program + ": " + kSetPasswordOption + " takes the gate: " + GateNames(gates) + "\n");
        return 2;
    }
    std::string password = ReadNewPassword(*gate, program, inFd, outFd);
    if (password.empty())
        return 1;
    // The user's own file: the user who runs the program is the one asked.
    const std::string path = platform::UserPathOf(programFolder, gate->file);
    QString text = QString::fromLocal8Bit(password);
    // From here on only the QString holds the password, and it is overwritten before the result of
    // the store is examined, so the failure path clears it too.
    WipeString(password);
    QString error;
    const bool stored = passwordgate::StorePasswordFile(QString::fromStdString(path), text, &error);
    text.fill(QChar(0));
    if (!stored) {
        platform::WriteAll(outFd, program + ": cannot set the password of " + gate->what + ": " + error.toStdString() + "\n");
        return 1;
    }
    platform::WriteAll(outFd, program + ": the password of " + gate->what + " is set (" + path + ")\n");
    // Only the gate named "hardware" depends on this setting. The note comes after the password is
    // stored and leaves the exit code at 0.
    if (std::strcmp(gate->name, "hardware") == 0 &&
        platform::IniFile(platform::UserPathOf(programFolder, "runinfo.ini")).ReadString(L"hardsetting", L"pwd") != L"true")
        platform::WriteAll(outFd, program + ": note: it is asked only while runinfo.ini [hardsetting] pwd is \"true\"\n");
    return 0;
}

}  // namespace host
