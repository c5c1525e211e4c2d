/*
 * Shows a modal Qt message box for a prompt and translates the button that closed it back into the
 * frame's own answer type, so callers need no Qt button values.
 */
#include "Ostrelle/window/FramePrompts.h"

#include <QMessageBox>

namespace ostrelle {

PromptAnswer CMessageBoxPrompts::Ask(QWidget* parent, const QString& text, const QString& caption,
                                     PromptButtons buttons, PromptIcon icon)
{
    QMessageBox::StandardButtons standard = QMessageBox::Ok;
    switch (buttons) {
    case PromptButtons::Ok:
        standard = QMessageBox::Ok;
        break;
    case PromptButtons::OkCancel:
        standard = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    case PromptButtons::YesNo:
        standard = QMessageBox::Yes | QMessageBox::No;
        break;
    case PromptButtons::YesNoCancel:
        standard = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    }
    // Any icon other than Question is shown as a warning.
    QMessageBox box(icon == PromptIcon::Question ? QMessageBox::Question : QMessageBox::Warning, caption, text,
                    standard, parent);
    switch (box.exec()) {
    case QMessageBox::Ok:
        return PromptAnswer::Ok;
    case QMessageBox::Yes:
        return PromptAnswer::Yes;
    case QMessageBox::No:
        return PromptAnswer::No;
    // Cancel arrives here, along with any result that has no case above. Closing a box that has
    // only OK still answers Ok, because Qt treats a lone button as the escape button.
    default:
        return PromptAnswer::Cancel;
    }
}

}  // namespace ostrelle
