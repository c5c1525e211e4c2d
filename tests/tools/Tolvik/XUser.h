#pragma once
// A user's hand on the X server of the test (the XTest extension): pointer moves,
// button clicks and key strokes, delivered by the server to whichever window it
// says they reach. Apart from the tests, as the X headers' macros clash with theirs.

#include <QPoint>

struct _XDisplay;

class XUser {
public:
    enum class Button { Left = 1, Right = 3 };
    enum class Key { Up, Down, Escape };

    XUser();
    ~XUser();
    XUser(const XUser&) = delete;
    XUser& operator=(const XUser&) = delete;

    // The X server is there and offers XTest.
    bool Ready() const;
    // Moves the pointer to `at` (the screen's coordinates).
    void MoveTo(QPoint at);
    // A press and release of the button where the pointer is.
    void Click(Button button = Button::Left);
    void Press(Key key);

private:
    _XDisplay* m_display;
};
