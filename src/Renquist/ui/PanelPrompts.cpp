/*
 * Runs the two dialogs modally over m_owner and hands their result back only when they were
 * accepted; both are given this object for their messages.
 */
#include "Renquist/ui/PanelPrompts.h"

#include "Renquist/ui/NewPhysicsScreenDialog.h"

#include <QDialog>

namespace renquist {

void QtPanelPrompts::RunPrompted(const PromptedWork::Work& work) { PromptedWork::Run(m_owner, work); }

bool QtPanelPrompts::NewScreen(PhysicalScreenHeader& header)
{
    NewPhysicsScreenDialog dialog(m_modelList, m_owner);
    dialog.SetPrompts(*this);
    return dialog.exec() == QDialog::Accepted && dialog.Result(header);
}

bool QtPanelPrompts::AutoCreate(AutoCreateRequest& request)
{
    AutoCreateDialog dialog(m_owner);
    dialog.SetPrompts(*this);
    // On Cancel the caller's request keeps what it held.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    request = dialog.Request();
    return true;
}

}  // namespace renquist
