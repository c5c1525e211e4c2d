/*
 * Builds a toolbar button in one call and stores its command id in the property "commandId", where
 * code holding only the button can find it.
 */
#include "Caltrin/ui/ToolbarButton.h"

#include "common/widgets/CGdipButton.h"

namespace caltrin {

CGdipButton* MakeToolbarButton(QWidget* parent, int commandId, const QString& imagePath, const QString& tooltip)
{
    auto* button = new CGdipButton(parent);
    button->LoadNormalImage(imagePath);
    button->SetButtonType(CGdipButton::HighlightType);
    button->SetToolTipText(tooltip);
    button->setFixedSize(28, 28);
    button->setProperty("commandId", commandId);
    return button;
}

}  // namespace caltrin
