/*
 * Puts the designer's questions, notices and path choices on screen through designbox and
 * QFileDialog. Run has a default body here, so DialogPrompts inherits the modal exec while another
 * implementation may replace it.
 */
#include "Tesmara/ui/ModulePrompts.h"

#include "common/widgets/DesignMessageBox.h"

#include <QDialog>
#include <QFileDialog>

namespace tesmara {

int ModulePrompts::Run(QDialog& dialog) { return dialog.exec(); }

ModulePrompts::Answer DialogPrompts::Ask(QWidget* parent, const QString& text, bool withCancel)
{
    switch (designbox::Ask(parent, text, withCancel)) {
    case designbox::Answer::Yes: return Yes;
    case designbox::Answer::No: return No;
    // Anything that is neither Yes nor No counts as Cancel.
    default: return Cancel;
    }
}

void DialogPrompts::Tell(QWidget* parent, const QString& text) { designbox::Tell(parent, text); }

QString DialogPrompts::ChoosePath(QWidget* parent, const QString& title, const QString& filter, const QString& proposed,
                                  bool save)
{
    return save ? QFileDialog::getSaveFileName(parent, title, proposed, filter)
                : QFileDialog::getOpenFileName(parent, title, proposed, filter);
}

}  // namespace tesmara
