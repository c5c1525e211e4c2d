#pragma once
// Gives the logged-in user access to the sending card (USB 0471:2378) by installing
// the card's udev rule: the rule file shipped in the program folder is checked (see
// UdevRuleTemplate.h), written into the rules folder atomically with mode 0644, rule
// files of earlier installations that match the card are removed after that (so a
// failed write never leaves the machine without a rule), and udev is told to reload
// its rules and to apply them to the cards already plugged in.
//
// Exit codes, as the installer of the suite expects them: 0 installed (also when
// reloading udev failed: the rule takes effect at the next start), 1002 program
// folder or rule file missing or not usable (nothing changed), 1003 the rule could not
// be written (also when a user who is not root asks for the system's rules folder:
// they are told to run it as root, and nothing is changed). A process exit status on Linux is one byte: the parent sees the low byte
// of the code (1002 as 234, 1003 as 235); the final console line names the full code.

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace drivlane {

inline constexpr int kExitInstalled = 0;
inline constexpr int kExitFilesMissing = 1002;
inline constexpr int kExitInstallFailed = 1003;
// The exit status a parent process reads for a code.
constexpr int ExitStatusOf(int code) { return code & 0xff; }

// The name of the shipped rule file and of the installed one: numbered ahead of the
// seat rules (73-seat-late.rules), which act on its "uaccess" tag.
inline constexpr const char* kRuleFileName = "70-ledcard.rules";

// Runs one udevadm command (its arguments without the program name); returns an
// empty text on success, else the reason.
using UdevCommand = std::function<std::string(const std::vector<std::string>& arguments)>;

struct InstallOptions {
    std::filesystem::path programFolder;  // where the shipped rule file lies; empty: unknown
    std::filesystem::path root = "/";     // the system's root; the rules go below root/etc/udev/rules.d
    UdevCommand udev;                     // null: udev is not reloaded (a root other than "/")
    bool asRoot = true;                   // the program runs as root (needed for the root "/")
};

class UdevRuleInstaller {
public:
    explicit UdevRuleInstaller(InstallOptions options);

    // One run; progress and errors go to `out`. Returns the exit code.
    int Run(std::ostream& out) const;

    std::filesystem::path RulesFolder() const;

private:
    bool WriteRule(const std::filesystem::path& target, const std::string& text, std::string& error) const;
    void RemoveEarlierRules(const std::filesystem::path& keep, std::ostream& out) const;
    void ReloadUdev(std::ostream& out) const;

    InstallOptions m_options;
};

// The real udevadm, started without a shell and waited for.
std::string RunUdevadm(const std::vector<std::string>& arguments);

}  // namespace drivlane
