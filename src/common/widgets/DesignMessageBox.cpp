/*
 * Shows the designers' blocking message boxes and composes their file error texts.
 * SaveFailureMessage builds on FileMessage, so both trace a failure and begin the text in the same
 * way.
 */
#include "common/widgets/DesignMessageBox.h"

#include "common/SupportHelpers.h"

#include <QMessageBox>

namespace designbox {
namespace {

QString Caption() { return QString::fromWCharArray(L"提示"); }

}  // namespace

Answer Ask(QWidget* parent, const QString& text, bool withCancel)
{
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel)
        buttons |= QMessageBox::Cancel;
    switch (QMessageBox::question(parent, Caption(), text, buttons)) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return withCancel ? Answer::Cancel : Answer::No;
    }
}

void Tell(QWidget* parent, const QString& text) { QMessageBox::information(parent, Caption(), text); }

QString FileMessage(const QString& headline, const QString& path, const QString& detail)
{
    // An empty detail writes no trace entry; the returned text never includes the detail.
    if (!detail.isEmpty())
        WriteTraceA({__FILE__, __LINE__, TRACE_LEVEL_FAILURE}, "%s %s: %s", headline.toUtf8().constData(),
                    path.toUtf8().constData(), detail.toUtf8().constData());
    return headline + QLatin1Char('\n') + path;
}

QString SaveFailureMessage(const QString& headline, const QString& path, const QString& reason)
{
    QString message = FileMessage(headline, path, reason);
    // A reason that names the file already is given without the name.
    const QString named = path + QStringLiteral(": ");
    // With path "a.txt", the reason "a.txt: disk full" becomes "disk full"; a reason that starts
    // otherwise is kept whole. The trace above has already received it uncut.
    const QString why = reason.startsWith(named) ? reason.mid(named.size()) : reason;
    // An empty reason, or one holding nothing after the name, adds no third line.
    if (!why.isEmpty())
        message += QLatin1Char('\n') + why;
    return message;
}

}  // namespace designbox
