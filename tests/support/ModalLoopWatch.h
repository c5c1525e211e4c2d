#pragma once
// Which of the program's dialogs run an event loop of their own (exec(), and the
// static choosers such as QColorDialog::getColor that call it), and whether one of
// them has been closed but has not yet returned from that loop. A dialog's exec()
// returns only once the event pass that closed it is over: until then the code after
// it (what applies the user's choice) has not run, though the dialog is hidden.
//
// A dialog counts as running its own loop when it is the active modal window while
// the loop level is one above the level it was shown at; it has returned once the
// loop level is back at that level (or it is destroyed).

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

namespace stagedtest {

class ModalLoopWatch : public QObject {
public:
    ModalLoopWatch();
    ~ModalLoopWatch() override;
    ModalLoopWatch(const ModalLoopWatch&) = delete;
    ModalLoopWatch& operator=(const ModalLoopWatch&) = delete;

    // Seen from the event loop, once per poll: notes the active modal window's loop.
    void Look();
    // The class and title of a dialog closed but still in its loop; empty when none.
    std::string Returning();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Window {
        QPointer<QWidget> widget;
        int shownAt = 0;     // the loop level of the code that showed it
        bool looped = false;  // seen active one level above that
    };
    // Forgets the windows that are gone or have returned from their loops.
    void Forget();

    std::vector<Window> m_windows;
};

}  // namespace stagedtest
