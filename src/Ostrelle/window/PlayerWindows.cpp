/*
 * Walks Qt's top-level widgets and shows or hides those on which the mark property is set,
 * whatever its value; the answer tells whether one was found.
 */
#include "Ostrelle/window/PlayerWindows.h"

#include "Ostrelle/OstrelleIds.h"

#include <QApplication>
#include <QWidget>

namespace ostrelle {

bool ShowPlayerWindows(bool show)
{
    bool found = false;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->property(kPlayerWindowMark).isValid())
            continue;
        found = true;
        if (show) {
            window->show();
            window->raise();
        } else {
            window->hide();
        }
    }
    return found;
}

}  // namespace ostrelle
