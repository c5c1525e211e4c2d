#include "Halvern/dialogs/PromptBox.h"

#include "Halvern/dialogs/DialogText.h"

#include <QMessageBox>

namespace prompt_box {

QString Caption() { return dialog_text::Text(L"IDS_MCBMAN_VERSION_PROMPT"); }

void Show(QWidget* parent, const QString& text, Kind kind)
{
    if (kind == Kind::Warning)
        QMessageBox::warning(parent, Caption(), text);
    else
        QMessageBox::information(parent, Caption(), text);
}

}  // namespace prompt_box
