/*
 * Picks the serial port by precedence: the environment variable, then the user's settings file,
 * then the default.
 */
#include "Tesmara/layout/WalkTestPortSetting.h"

#include "platform/IniFile.h"
#include "platform/UserFiles.h"

#include <QString>

namespace tesmara::walktest {

std::string ConfiguredPort()
{
    if (const QString port = qEnvironmentVariable("LEDSUITE_WALK_TEST_PORT"); !port.isEmpty())
        return port.toStdString();
    const std::string settings = platform::UserPath("runinfo.ini");
    // Without a path to the user's file there is nothing to read, so the default applies.
    if (settings.empty())
        return kDefaultPort;
    const QString port = QString::fromStdWString(platform::IniFile(settings).ReadString(kPortSection, kPortKey));
    return port.isEmpty() ? kDefaultPort : port.toStdString();
}

}  // namespace tesmara::walktest
