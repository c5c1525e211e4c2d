#pragma once
// The designers' message boxes over a panel or one of its dialogs, all titled "提示"
// as the designers title their questions and messages (a box without a title would
// show the host program's name): a question with Yes and No, or with Yes, No and
// Cancel, and a message with OK. Closing a question box without a button is Cancel
// when it offers Cancel, else No.

#include "common/widgets/DesignDocumentPanel.h"

#include <QString>

class QWidget;

namespace designbox {

using Answer = DesignDocumentPanel::Answer;

Answer Ask(QWidget* parent, const QString& text, bool withCancel);
void Tell(QWidget* parent, const QString& text);

}  // namespace designbox
