/*
 * Makes a flat Qt tool button, owned by its parent widget, and keeps the command id in the dynamic
 * property "commandId", where a click handler can read it.
 */
#include "Caltrin/ToolbarButton.h"

#include <QIcon>
#include <QToolButton>

namespace caltrin {

QAbstractButton* MakeToolbarButton(QWidget* parent, int commandId, const QString& imagePath, const QString& tooltip)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setIcon(QIcon(imagePath));
    button->setIconSize(QSize(24, 24));
    button->setFixedSize(28, 28);
    button->setProperty("commandId", commandId);
    if (!tooltip.isEmpty())
        button->setToolTip(tooltip);
    return button;
}

}  // namespace caltrin
