#pragma once
// Answers the modal windows that come up while a test waits (a modal window runs its
// own event loop): each message box is recorded as the user sees it, with the window
// title behind it, and the next scripted button is pressed on it with the mouse;
// any other dialog is recorded by its title and left with Escape, as a user who
// changes their mind does.

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <deque>
#include <vector>

class QWidget;

namespace designtabs {

class ModalAnswers final : public QObject {
public:
    struct Seen {
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
        QString windowTitle;  // of the design tool's window while the box was up
    };

    explicit ModalAnswers(const QWidget& window);

    // The buttons to press, in order; a box met with none left is answered Yes, and a
    // button the box does not offer leaves the box to its Escape.
    std::deque<QMessageBox::StandardButton> presses;
    std::vector<Seen> seen;
    // The files to choose in the file dialogs met, in order; one met with none left
    // is left to its Escape.
    std::deque<QString> files;
    std::vector<QString> dialogsLeft;  // the titles of the other dialogs

private:
    void Look();

    const QWidget& m_window;
    QTimer m_timer;
    QPointer<QWidget> m_answered;
};

}  // namespace designtabs
