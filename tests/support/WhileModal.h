#pragma once
// For tests of windows that open modal dialogs (a modal dialog runs its own event
// loop, so the test acts from a timer): runs `open`, and does `act` to the first
// modal window of type Window that comes up meanwhile, as the user would (press its
// buttons, fill its fields). True when such a window came up.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace fixture {

template <typename Window>
bool WhileModal(const std::function<void()>& open, const std::function<void(Window&)>& act)
{
    bool came = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* window = qobject_cast<Window*>(QApplication::activeModalWidget())) {
            timer.stop();
            came = true;
            act(*window);
        }
    });
    timer.start(5);
    open();
    return came;
}

}  // namespace fixture
