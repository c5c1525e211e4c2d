#pragma once
// What the frame core asks of the main window. Every operation runs on the window's
// (the user-interface) thread: the core hands work over through RunOnWindowThread,
// which runs it at once when called on that thread and queues it there otherwise.

#include "platform/Types.h"

#include <functional>

namespace ostrelle {

// Elements of the frame whose state the notifications set. The look of each state
// comes with the frame's skin.
enum class FrameButton {
    Back,
    BackHistory,
    Forward,
    ForwardHistory,
    Up,
    ExplorerTab,
    PropertyTab,
    Play,
    Preview,
    ProgrammeButtons,  // next and previous programme of the control bar
    Count
};

class IFrameView {
public:
    // Whether the caller runs on the window's thread (where the view is attached and
    // detached).
    virtual bool IsWindowThread() const = 0;
    virtual void RunOnWindowThread(std::function<void()> task) = 0;
    // The command handler, called directly (not through the message queue).
    virtual void RunCommand(int id, LPARAM lparam) = 0;
    virtual void SetButtonState(FrameButton button, int state) = 0;
    virtual void RedrawVideoCardIndicator() = 0;
    // Has the host (re)create the editor's window inside the frame.
    virtual int RehostEditor(const char* clsid) = 0;
    // Queues the restart offer after a language change.
    virtual void PostLanguageChanged() = 0;
    // The editor's play state changed: the menus and the control bar follow it.
    virtual void FollowPlayState() = 0;

protected:
    ~IFrameView() = default;
};

}  // namespace ostrelle
