/*
 * Polls every 5 ms for an active modal message box, records its texts, its buttons and the
 * window's title, then presses the next scripted button, or Yes once the script is empty.
 */
#include "CloseQuestions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

namespace designclosing {

CloseQuestions::CloseQuestions(const QWidget& window) : m_window(window)
{
    connect(&m_timer, &QTimer::timeout, this, &CloseQuestions::Look);
    m_timer.start(5);
}

void CloseQuestions::Look()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // A box stays active until its click takes effect; remembering it prevents a second answer.
    if (!box || box == m_answered)
        return;
    m_answered = box;
    seen.push_back({box->windowTitle(), box->text(), box->standardButtons(), m_window.windowTitle()});
    const QMessageBox::StandardButton press = presses.empty() ? QMessageBox::Yes : presses.front();
    if (!presses.empty())
        presses.pop_front();
    if (QAbstractButton* button = box->button(press))
        QTest::mouseClick(button, Qt::LeftButton);
    else
        QTest::keyClick(box, Qt::Key_Escape);
}

}  // namespace designclosing
