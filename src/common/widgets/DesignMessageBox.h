#pragma once
// The designers' message boxes over a panel or one of its dialogs, all titled "提示"
// as the designers title their questions and messages (a box without a title would
// show the host program's name): a question with Yes and No, or with Yes, No and
// Cancel, and a message with OK. Closing a question box without a button is Cancel
// when it offers Cancel, else No. And the text a designer shows for a file it could
// not read or write.

#include "common/widgets/DesignDocumentPanel.h"

#include <QString>

class QWidget;

namespace designbox {

using Answer = DesignDocumentPanel::Answer;

Answer Ask(QWidget* parent, const QString& text, bool withCancel);
void Tell(QWidget* parent, const QString& text);
// The headline and the file on a line of its own, in the designer's language; the
// reason the reader or the system gave (English, for whoever looks into it) goes to
// the trace.
QString FileMessage(const QString& headline, const QString& path, const QString& detail);
// A save that failed: the headline, the file and the system's reason on lines of
// their own (the reason also to the trace).
QString SaveFailureMessage(const QString& headline, const QString& path, const QString& reason);

}  // namespace designbox
