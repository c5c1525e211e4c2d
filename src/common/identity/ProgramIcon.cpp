/*
 * Builds one multi-size icon from resource files whose paths join size and theme name, such as
 * ":/identity/16x16/apps/ledsuite-player.png".
 */
#include "common/identity/ProgramIcon.h"

namespace identity {

QIcon ProgramIcon(Program program)
{
    QIcon icon;
    for (int size : kIconSizes)
        icon.addFile(QStringLiteral(":/identity/%1x%1/apps/%2.png").arg(size).arg(IconName(program)), QSize(size, size));
    return icon;
}

Program ApplicationOfFolder(const QString& folderName)
{
    // The match is case-sensitive: "Design" falls through to the player.
    if (folderName == QLatin1String("controller"))
        return Program::Controller;
    if (folderName == QLatin1String("design"))
        return Program::Design;
    return Program::Player;
}

}  // namespace identity
