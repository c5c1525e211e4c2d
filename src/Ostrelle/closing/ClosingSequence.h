#pragma once
// The questions and steps of closing the main window, in their order. A refused
// close leaves the window open with nothing stopped, sent or broadcast.
//
// A modified solution is offered for saving whatever the reason of the close, the
// language restart and the timed exit included, and a failed save keeps the window
// open: unsaved work is never dropped silently. Only the user's own close asks
// whether to exit; every close is refused while the controller manager is bound to
// the player. Whatever a step throws is traced and the window closes all the same.

class ILayoutControlInterface;

namespace ostrelle {

// EndRequest: the program was asked to end (SIGTERM, SIGINT).
enum class CloseReason { User, LanguageRestart, TimedExit, EndRequest };

enum class SaveAnswer { Yes, No, Cancel };

class IClosingSteps {
public:
    // The editor's interface, or null; the sequence releases it.
    virtual ILayoutControlInterface* AcquireEditor() = 0;
    virtual SaveAnswer AskSaveChanges() = 0;
    virtual bool AskExit() = 0;  // true for Yes
    virtual bool IsManagerBusy() = 0;
    virtual void ShowManagerBusy() = 0;
    // The steps after the questions, in this order.
    virtual void StopPlaying() = 0;
    virtual void TellControllerManager() = 0;
    virtual void UnregisterHotKeys() = 0;
    virtual void BroadcastClosing() = 0;
    virtual void RemoveWindowMark() = 0;
    virtual void TraceExitException() = 0;

protected:
    ~IClosingSteps() = default;
};

// True when the window may close.
bool RunClosingSequence(CloseReason reason, IClosingSteps& steps);

}  // namespace ostrelle
