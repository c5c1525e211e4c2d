/*
 * Polls on a 5 ms timer for the active modal window and answers it from the scripted queues. Look
 * takes a window once, remembering it in m_answered until it finishes, and tries file chooser,
 * then message box, then any other dialog.
 */
#include "ModalAnswers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

namespace designtabs {

ModalAnswers::ModalAnswers(const QWidget& window) : m_window(window)
{
    connect(&m_timer, &QTimer::timeout, this, &ModalAnswers::Look);
    m_timer.start(5);
}

void ModalAnswers::Look()
{
    QWidget* modal = QApplication::activeModalWidget();
    // Ticks can arrive while an answered window is still closing; this keeps one window from using
    // up two answers.
    if (!modal || modal == m_answered)
        return;
    m_answered = modal;
    // A dialog shown again (some are made once) is answered again.
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        connect(dialog, &QDialog::finished, this, [this] { m_answered = nullptr; }, Qt::SingleShotConnection);
    if (auto* chooser = qobject_cast<QFileDialog*>(modal); chooser && !files.empty()) {
        chooser->selectFile(files.front());
        if (auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(files.front());
        files.pop_front();
        // QFileDialog::accept is protected, so the call goes through the public QDialog one; being
        // virtual, it still runs the chooser's own version.
        static_cast<QDialog*>(chooser)->accept();
        return;
    }
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box) {
        dialogsLeft.push_back(modal->windowTitle());
        QTest::keyClick(modal, Qt::Key_Escape);
        return;
    }
    // Recorded before the press, which may close the box.
    seen.push_back({box->windowTitle(), box->text(), box->standardButtons(), m_window.windowTitle()});
    const QMessageBox::StandardButton press = presses.empty() ? QMessageBox::Yes : presses.front();
    if (!presses.empty())
        presses.pop_front();
    if (QAbstractButton* button = box->button(press))
        QTest::mouseClick(button, Qt::LeftButton);
    else
        QTest::keyClick(box, Qt::Key_Escape);
}

}  // namespace designtabs
