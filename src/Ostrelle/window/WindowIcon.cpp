#include "Ostrelle/window/WindowIcon.h"

#include "common/SupportHelpers.h"

#include <QString>

namespace ostrelle {

QIcon PlayerWindowIcon()
{
    return QIcon(QString::fromStdWString(GetModuleFolder(L"Ostrelle")) + QStringLiteral("logo_icon.png"));
}

}  // namespace ostrelle
