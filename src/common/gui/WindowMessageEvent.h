#pragma once
// A window message with its two parameters, sent to another module's window (the
// controller plug-in telling the controller manager's main frame that a card was
// chosen in its device list). The event type is a fixed number, the same in every
// module, and the event is recognised by that type alone: each module has its own
// copy of this class.

#include "platform/Types.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace window_message {

inline constexpr QEvent::Type kEventType = static_cast<QEvent::Type>(QEvent::User + 0x6D);

// The controller plug-in's device list chose a card: its tabs now show in place of the list.
inline constexpr int kDeviceChosen = 0x1006;

class Event final : public QEvent {
public:
    Event(int message, WPARAM wparam, LPARAM lparam)
        : QEvent(kEventType), m_message(message), m_wparam(wparam), m_lparam(lparam)
    {
    }
    int Message() const { return m_message; }
    WPARAM WParam() const { return m_wparam; }
    LPARAM LParam() const { return m_lparam; }

private:
    int m_message;
    WPARAM m_wparam;
    LPARAM m_lparam;
};

// Sends the message to `window` and returns once it has been handled (false: none
// took it, or no window).
inline bool Send(QWidget* window, int message, WPARAM wparam = 0, LPARAM lparam = 0)
{
    if (!window)
        return false;
    Event event(message, wparam, lparam);
    return QCoreApplication::sendEvent(window, &event) && event.isAccepted();
}

// The message `event` carries, or null when it is no window message.
inline const Event* Of(const QEvent* event)
{
    return event && event->type() == kEventType ? static_cast<const Event*>(event) : nullptr;
}

}  // namespace window_message
