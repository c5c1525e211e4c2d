#pragma once
// Plays a user's part in a staged test: a list of steps, each run once the window
// it waits for is there (usually the modal dialog the program has opened), one after
// the other, while the program runs its own modal loops. A step never blocks: what
// it clicks is clicked from the event loop after it returns, so that the dialog a
// click opens is met by the next step.
//
// A step that is not ready within its time, or a message box no step expects,
// ends the play: the failure names the step (or the message) and the windows shown
// then, and every modal window is closed so that the program returns to the test.
// Every play of a test ends before CTest's limit for the test, so that the failure is
// the robot's, with its step and windows.
//
// After a step closes a dialog that runs its own loop (exec(), QColorDialog::getColor,
// QFileDialog::getOpenFileName), the next step waits until that loop has returned:
// the code after it, which applies the user's choice, has then run, as it has before
// a user's next click.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class QAction;
class QFileDialog;
class QTimer;

namespace stagedtest {

class ModalLoopWatch;

class UiRobot {
public:
    explicit UiRobot(std::chrono::milliseconds stepTime = std::chrono::seconds(60));
    ~UiRobot();
    UiRobot(const UiRobot&) = delete;
    UiRobot& operator=(const UiRobot&) = delete;

    // A step: once `ready()` holds, `act()` runs.
    void Then(std::string what, std::function<bool()> ready, std::function<void()> act);
    // A step done over and over: whenever `ready()` holds, `act()` runs, until `done()`.
    void Repeat(std::string what, std::function<bool()> ready, std::function<void()> act, std::function<bool()> done);
    // A step that checks that nothing happens: `still()` must hold at every poll for
    // `settle` (a late change the play would otherwise not see fails it), then the
    // play goes on.
    void Holds(std::string what, std::function<bool()> still, std::chrono::milliseconds settle = std::chrono::seconds(2));
    // Once the active modal window is a T (and `also` holds for it), `act(T&)` runs.
    template <typename T>
    void OnModal(std::string what, std::function<void(T&)> act, std::function<bool(T&)> also = {})
    {
        Then(
            std::move(what),
            [also] {
                T* found = dynamic_cast<T*>(ActiveModal());
                return found && (!also || also(*found));
            },
            [act] {
                if (T* found = dynamic_cast<T*>(ActiveModal()))
                    act(*found);
            });
    }
    // Plays the steps until every one has run (true) or the play failed, handling
    // the program's modal windows meanwhile.
    bool Play();
    const std::vector<std::string>& Failures() const { return m_failures; }
    std::string FailureText() const;

    // From the event loop, after the current step returns.
    static void Later(std::function<void()> work);
    static void Click(QAbstractButton* button);
    static void Trigger(QAction* action);
    // Accepts a file dialog with `path` as the chosen file, as a user types it.
    static void ChooseFile(QFileDialog& dialog, const QString& path);
    static QWidget* ActiveModal();
    // The visible button below `window` whose tooltip is `tip` (the designers' image
    // toolbars name their buttons only so); null without one.
    static QAbstractButton* ToolButton(QWidget* window, const QString& tip);
    // The first widget below `parent` that is a T (the program's widget classes
    // carry no meta-object of their own, so findChild cannot tell them apart).
    template <typename T>
    static T* Find(QWidget* parent)
    {
        if (!parent)
            return nullptr;
        for (QWidget* child : parent->findChildren<QWidget*>())
            if (T* found = dynamic_cast<T*>(child))
                return found;
        return nullptr;
    }
    // The visible top-level windows: class, title and the texts of their labels and
    // message boxes, one line each.
    static std::string VisibleWindows();

private:
    struct Step {
        std::string what;
        std::function<bool()> ready;
        std::function<void()> act;
        std::function<bool()> done;  // empty: done once it ran
        std::chrono::milliseconds settle{0};  // Holds: `ready` must hold this long
    };
    void Poll();
    void Fail(const std::string& why);
    // True when the step has waited past its time or the test's time is nearly up.
    bool OutOfTime() const;

    std::chrono::milliseconds m_stepTime;
    std::vector<Step> m_steps;
    size_t m_next = 0;
    std::chrono::steady_clock::time_point m_since;
    std::vector<std::string> m_failures;
    bool m_playing = false;
    QTimer* m_timer = nullptr;
    std::unique_ptr<ModalLoopWatch> m_loops;
    // When the play must have failed, before CTest ends the test.
    std::chrono::steady_clock::time_point m_testDeadline = std::chrono::steady_clock::time_point::max();
};

}  // namespace stagedtest
