/*
 * Sends pointer, button and key events to the X server over a connection of its own, opened by the
 * constructor and closed by the destructor. Ready must have returned true first, since the event
 * methods use the connection unchecked.
 */
#include "XUser.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

XUser::XUser() : m_display(XOpenDisplay(nullptr)) {}

XUser::~XUser()
{
    if (m_display)
        XCloseDisplay(m_display);
}

bool XUser::Ready() const
{
    int event = 0, error = 0, major = 0, minor = 0;
    return m_display && XTestQueryExtension(m_display, &event, &error, &major, &minor);
}

void XUser::MoveTo(QPoint at)
{
    XTestFakeMotionEvent(m_display, -1, at.x(), at.y(), CurrentTime);
    // Xlib buffers requests; without the flush the event could stay in this process.
    XFlush(m_display);
}

void XUser::Click(Button button)
{
    // The enumerators' values, 1 and 3, are the X button numbers.
    const unsigned number = static_cast<unsigned>(button);
    XTestFakeButtonEvent(m_display, number, True, CurrentTime);
    XTestFakeButtonEvent(m_display, number, False, CurrentTime);
    XFlush(m_display);
}

void XUser::Press(Key key)
{
    const KeySym symbol = key == Key::Up ? XK_Up : key == Key::Down ? XK_Down : XK_Escape;
    const KeyCode code = XKeysymToKeycode(m_display, symbol);
    XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    XTestFakeKeyEvent(m_display, code, False, CurrentTime);
    XFlush(m_display);
}
