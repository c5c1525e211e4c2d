/*
 * Copies the checked udev rule into the rules folder and has udev act on it. Run goes through the
 * source checks, the root check, WriteRule, RemoveEarlierRules and ReloadUdev in that order, and
 * returns at the first failure up to and including WriteRule. What follows the write cannot change
 * the exit code; it only adds lines to the output. Reasons for failures travel as text: the
 * helpers fill an error string, and a udev command returns an empty string for success.
 */
#include "tools/Drivlane/UdevRuleInstaller.h"

#include "platform/AtomicFile.h"
#include "platform/Process.h"
#include "tools/Drivlane/UdevRuleTemplate.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace drivlane {
namespace {

namespace fs = std::filesystem;

// A rule file larger than this is no rule file of ours.
constexpr uintmax_t kMaxRuleFileBytes = 64 * 1024;

// Accepts only a regular file of at most 65536 bytes; otherwise error says why. RemoveEarlierRules
// puts the files it finds in the rules folder through the same test.
bool ReadSmallRegularFile(const fs::path& path, std::string& text, std::string& error)
{
    std::error_code ec;
    // symlink_status does not follow links, so a link is refused even when it points to a regular
    // file.
    const fs::file_status status = fs::symlink_status(path, ec);
    if (ec || !fs::is_regular_file(status)) {
        error = "not a regular file";
        return false;
    }
    // On failure file_size returns the largest uintmax_t, so an unknown size is refused with the
    // same message.
    if (fs::file_size(path, ec) > kMaxRuleFileBytes || ec) {
        error = "larger than a rule file";
        return false;
    }
    return platform::ReadWholeFile(path, text, &error);
}

}  // namespace

UdevRuleInstaller::UdevRuleInstaller(InstallOptions options) : m_options(std::move(options)) {}

// The right-hand path has no leading slash, since an absolute one would replace the root:
// "/mnt/image" gives "/mnt/image/etc/udev/rules.d".
fs::path UdevRuleInstaller::RulesFolder() const { return m_options.root / "etc/udev/rules.d"; }

int UdevRuleInstaller::Run(std::ostream& out) const
{
    if (m_options.programFolder.empty()) {
        out << "Setup cannot find the files.\n";
        return kExitFilesMissing;
    }
    const fs::path source = m_options.programFolder / kRuleFileName;
    std::string rule, error;
    if (!ReadSmallRegularFile(source, rule, error)) {
        out << "Rule file " << source.string() << ": " << error << ".\n";
        out << "Driver files are not complete.";
        return kExitFilesMissing;
    }
    if (!CheckRuleTemplate(rule, error)) {
        out << "Rule file " << source.string() << " refused, " << error << ".\n";
        out << "Driver files are not complete.";
        return kExitFilesMissing;
    }

    // Normalising makes roots such as "/." or "/tmp/.." count as "/". Below another root no root
    // user is demanded; the write itself then succeeds or fails.
    if (!m_options.asRoot && fs::path(m_options.root).lexically_normal() == "/") {
        out << "Installing the rule into " << RulesFolder().string()
            << " needs root: run the program as root (for example with sudo).\n";
        out << "Install Driver fails.\n";
        return kExitInstallFailed;
    }
    const fs::path folder = RulesFolder();
    const fs::path target = folder / kRuleFileName;
    std::error_code ec;
    // The error is not looked at here because WriteRule tests for the folder and reports it.
    fs::create_directories(folder, ec);
    if (!WriteRule(target, rule, error)) {
        out << "Install rule file " << target.string() << " fail: " << error << ".\n";
        out << "Install Driver fails.\n";
        return kExitInstallFailed;
    }
    out << "Rule installed: " << target.string() << "\n";
    RemoveEarlierRules(target, out);
    ReloadUdev(out);
    return kExitInstalled;
}

bool UdevRuleInstaller::WriteRule(const fs::path& target, const std::string& text, std::string& error) const
{
    std::error_code ec;
    if (!fs::is_directory(target.parent_path(), ec)) {
        error = "the rules folder " + target.parent_path().string() + " is missing or no folder";
        return false;
    }
    // Written beside the target and renamed over it, with its mode set before the
    // rename: whatever the umask, the installed rule is never writable by others.
    std::string temp;
    const int fd = platform::CreateTempFileBeside(target.parent_path(), target.filename().string(), temp);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // The steps stop at the first failure. Syncing before the rename keeps a crash from leaving
    // the rule's name on a file whose content never reached the disk.
    const bool written = platform::WriteAll(fd, text) && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
    // close may overwrite errno, so the value from the write steps is kept first.
    const int savedErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temp.c_str(), target.c_str()) != 0) {
        error = std::strerror(written && closed ? errno : savedErrno);
        ::unlink(temp.c_str());
        return false;
    }
    // Syncing the folder makes the rename itself lasting. A failure here is ignored, as the rule
    // is already in place.
    const int dirFd = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

void UdevRuleInstaller::RemoveEarlierRules(const fs::path& keep, std::ostream& out) const
{
    std::error_code ec;
    int removed = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(keep.parent_path(), ec)) {
        const fs::path path = entry.path();
        // Links stay: a link to /dev/null is how an administrator masks a rule.
        if (path == keep || path.extension() != ".rules" || !entry.is_regular_file(ec) || entry.is_symlink(ec))
            continue;
        std::string text, error;
        if (!ReadSmallRegularFile(path, text, error) || !NamesSendingCard(text))
            continue;
        if (::unlink(path.c_str()) == 0) {
            out << "Remove earlier rule " << path.string() << " OK.\n";
            ++removed;
        } else {
            out << "Delete rule file " << path.string() << " error: " << std::strerror(errno) << ".\n";
        }
    }
    if (removed == 0)
        out << "No earlier rule should be deleted.\n";
}

void UdevRuleInstaller::ReloadUdev(std::ostream& out) const
{
    if (!m_options.udev) {
        out << "udev not reloaded: the rule was written below " << m_options.root.string() << ".\n";
        return;
    }
    // A failed reload skips the trigger, which relies on udev having read the new rule.
    const std::string reload = m_options.udev({"control", "--reload-rules"});
    if (!reload.empty()) {
        out << "udevadm control --reload-rules failed: " << reload << "\n";
        return;
    }
    // Replays the add event for cards plugged in before the rule existed; the matches keep other
    // USB devices out of it.
    const std::string trigger =
        m_options.udev({"trigger", "--action=add", "--subsystem-match=usb",
                        "--attr-match=idVendor=" + std::string(kCardVendor),
                        "--attr-match=idProduct=" + std::string(kCardProduct)});
    if (!trigger.empty())
        out << "udevadm trigger failed: " << trigger << "\n";
}

std::string RunUdevadm(const std::vector<std::string>& arguments)
{
    std::string program;
    for (const char* candidate : {"/usr/bin/udevadm", "/bin/udevadm", "/sbin/udevadm", "/usr/sbin/udevadm"}) {
        if (::access(candidate, X_OK) == 0) {
            program = candidate;
            break;
        }
    }
    if (program.empty())
        return "udevadm not found";
    const platform::ProcessStart started = platform::StartProcess(program, arguments);
    if (!started.ok())
        return started.error;
    int code = -1;
    if (platform::WaitForProcess(started.pid, 30000, &code) != platform::WaitResult::Ended)
        return "udevadm did not end";
    // Exit code 0 becomes the empty text that ReloadUdev takes for success; 1 becomes "exit code
    // 1".
    return code == 0 ? std::string() : "exit code " + std::to_string(code);
}

}  // namespace drivlane
