#pragma once
// A request to end a program with windows (SIGTERM, SIGINT): the modal dialogs and
// message boxes open above the main window are closed first, as Cancel (a message
// box as its Escape button does, any other dialog rejected), and then the program's
// own closing sequence runs from the event loop, once their loops have gone. A box
// the unwinding code opens before that is closed the same way; the questions of the
// closing sequence itself are the program's and stay.
//
// The signals are read as platform::TerminationSignals reads them (its grace too);
// one object per process.

#include "platform/TerminationSignals.h"

#include <functional>
#include <memory>

class QObject;
class QWidget;

class EndRequests {
public:
    using MainWindow = std::function<const QWidget*()>;
    using Close = std::function<void(int signal)>;

    EndRequests(MainWindow mainWindow, Close close, unsigned graceSeconds = 0);
    ~EndRequests();
    EndRequests(const EndRequests&) = delete;
    EndRequests& operator=(const EndRequests&) = delete;

    bool IsActive() const { return m_signals.IsActive(); }

    // Closes the modal dialogs and boxes above `keep` (none kept when null), the top
    // one first; the number closed.
    static int CloseModalDialogs(const QWidget* keep);

private:
    void OnSignal(int signal);
    void CloseWhenUnwound(int signal, int rounds);

    MainWindow m_mainWindow;
    Close m_close;
    std::unique_ptr<QObject> m_pending;  // the context of the steps still to come
    platform::TerminationSignals m_signals;
};
