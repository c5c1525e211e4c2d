/*
 * Works out the folders the setup programs write to, from the environment and the caller's rights;
 * nothing is cached, so each call reads the environment again.
 */
#include "SetupPlaces.h"

#include "platform/Folders.h"

#include <QStandardPaths>
#include <cstdlib>
#include <unistd.h>

namespace setup {

// The effective user counts, since its rights decide what can be written.
SetupPlaces SetupPlaces::Default() { return Default(::geteuid() == 0); }

SetupPlaces SetupPlaces::Default(bool administrator)
{
    SetupPlaces p;
    // Takes precedence over everything below, the administrator's menu folder included; a relative
    // value is ignored.
    if (const char* root = std::getenv("LEDSUITE_SETUP_ROOT"); root && root[0] == '/') {
        const std::filesystem::path r(root);
        return {r / "config", r / "applications", r / "Desktop", r / "locks"};
    }
    // A variable that is unset, empty or relative gives the fallback, as the XDG rules ask for
    // their base folders.
    auto env = [](const char* name, const std::filesystem::path& fallback) {
        const char* v = std::getenv(name);
        return v && v[0] == '/' ? std::filesystem::path(v) : fallback;
    };
    const char* homeText = std::getenv("HOME");
    const std::filesystem::path home = homeText ? homeText : "/";
    p.recordFolder = env("XDG_CONFIG_HOME", home / ".config");
    // Only the menu entries depend on `administrator`; the other places stay those of the calling
    // user.
    p.applicationsFolder = administrator ? std::filesystem::path(kSystemApplications)
                                         : env("XDG_DATA_HOME", home / ".local/share") / "applications";
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    p.desktopFolder = desktop.isEmpty() ? home / "Desktop" : std::filesystem::path(desktop.toStdString());
    p.lockFolder = platform::PrivateTempFolder(&p.lockFolderError);
    return p;
}

}  // namespace setup
