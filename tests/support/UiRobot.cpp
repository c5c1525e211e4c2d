#include "support/UiRobot.h"

#include "support/ModalLoopWatch.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaObject>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace stagedtest {
namespace {

constexpr int kPollMs = 10;
// A play fails this long before CTest's limit for the test, and ends 5 s later at the
// latest, so that its failure and the windows it names are printed.
constexpr std::chrono::seconds kBeforeTheLimit{15};
constexpr std::chrono::seconds kWindDown{5};

// When the running test's time is nearly up: CTest's limit counted from the test's
// start; no limit outside a test.
std::chrono::steady_clock::time_point TestDeadline()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!test)
        return std::chrono::steady_clock::time_point::max();
    const std::chrono::system_clock::time_point started{std::chrono::milliseconds(test->result()->start_timestamp())};
    const auto left = started + std::chrono::seconds(LEDSUITE_TEST_TIMEOUT) - kBeforeTheLimit - std::chrono::system_clock::now();
    return std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(left);
}

std::string Text(const QString& text) { return text.simplified().toStdString(); }

}  // namespace

UiRobot::UiRobot(std::chrono::milliseconds stepTime)
    : m_stepTime(stepTime), m_timer(new QTimer), m_loops(std::make_unique<ModalLoopWatch>())
{
    m_timer->setInterval(kPollMs);
    QObject::connect(m_timer, &QTimer::timeout, [this] { Poll(); });
}

UiRobot::~UiRobot() { delete m_timer; }

void UiRobot::Then(std::string what, std::function<bool()> ready, std::function<void()> act)
{
    m_steps.push_back({std::move(what), std::move(ready), std::move(act), {}});
}

void UiRobot::Repeat(std::string what, std::function<bool()> ready, std::function<void()> act,
                     std::function<bool()> done)
{
    m_steps.push_back({std::move(what), std::move(ready), std::move(act), std::move(done)});
}

void UiRobot::Holds(std::string what, std::function<bool()> still, std::chrono::milliseconds settle)
{
    m_steps.push_back({std::move(what), std::move(still), [] {}, {}, settle});
}

void UiRobot::ChooseFile(QFileDialog& dialog, const QString& path)
{
    dialog.selectFile(path);
    Later([&dialog, path] {
        if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(path);
        static_cast<QDialog&>(dialog).accept();
    });
}

QWidget* UiRobot::ActiveModal() { return QApplication::activeModalWidget(); }

QAbstractButton* UiRobot::ToolButton(QWidget* window, const QString& tip)
{
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isVisible() && button->toolTip() == tip)
            return button;
    return nullptr;
}

void UiRobot::Later(std::function<void()> work)
{
    QMetaObject::invokeMethod(qApp, std::move(work), Qt::QueuedConnection);
}

void UiRobot::Click(QAbstractButton* button)
{
    QPointer<QAbstractButton> guarded(button);
    Later([guarded] {
        if (guarded)
            guarded->click();
    });
}

void UiRobot::Trigger(QAction* action)
{
    QPointer<QAction> guarded(action);
    Later([guarded] {
        if (guarded)
            guarded->trigger();
    });
}

std::string UiRobot::VisibleWindows()
{
    std::string all;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        all += std::string("  ") + window->metaObject()->className() + " \"" + Text(window->windowTitle()) + "\"";
        if (auto* box = qobject_cast<QMessageBox*>(window))
            all += ": " + Text(box->text());
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty())
                all += " [" + Text(label->text()) + "]";
        all += "\n";
    }
    return all;
}

std::string UiRobot::FailureText() const
{
    std::string all;
    for (const std::string& failure : m_failures)
        all += failure + "\n";
    return all;
}

void UiRobot::Fail(const std::string& why)
{
    m_failures.push_back(why + "\nwindows shown:\n" + VisibleWindows());
    m_next = m_steps.size();
}

bool UiRobot::OutOfTime() const
{
    const auto now = std::chrono::steady_clock::now();
    return now - m_since > m_stepTime || now >= m_testDeadline;
}

void UiRobot::Poll()
{
    if (m_next < m_steps.size()) {
        Step& step = m_steps[m_next];
        m_loops->Look();
        // A dialog closed by the last step is still in its loop: what its caller does
        // with the choice is yet to come.
        if (const std::string returning = m_loops->Returning(); !returning.empty()) {
            if (OutOfTime())
                Fail("timed out waiting for: " + step.what + " (" + returning + " closed, its loop not returned)");
            return;
        }
        if (step.settle.count() > 0) {
            if (auto* box = qobject_cast<QMessageBox*>(ActiveModal()))
                Fail("message \"" + Text(box->text()) + "\" while checking: " + step.what);
            else if (!step.ready())
                Fail("no longer holds: " + step.what);
            else if (std::chrono::steady_clock::now() - m_since >= step.settle) {
                ++m_next;
                m_since = std::chrono::steady_clock::now();
                if (std::getenv("LEDSUITE_ROBOT_TRACE"))
                    std::fprintf(stderr, "robot: %s held\n", step.what.c_str());
            } else if (OutOfTime())
                Fail("timed out checking: " + step.what);
            return;
        }
        if (step.done && step.done()) {
            ++m_next;
            m_since = std::chrono::steady_clock::now();
            return;
        }
        if (step.ready()) {
            if (!step.done)
                ++m_next;
            m_since = std::chrono::steady_clock::now();
            if (std::getenv("LEDSUITE_ROBOT_TRACE"))
                std::fprintf(stderr, "robot: %s\n", step.what.c_str());
            step.act();
            return;
        }
        // A message box that no step waits for tells of a fault: it is the failure.
        if (auto* box = qobject_cast<QMessageBox*>(ActiveModal())) {
            Fail("message \"" + Text(box->text()) + "\" while waiting for: " + step.what);
        } else if (OutOfTime()) {
            Fail("timed out waiting for: " + step.what);
        }
        return;
    }
    // Done, or failed: what is still modal is closed so that the program returns.
    if (QWidget* modal = ActiveModal()) {
        // Every step has run, and the program has not returned within a step's time:
        // a window the steps left open (the play ends with the program's own loop).
        if (m_failures.empty() && OutOfTime())
            Fail(std::string("still open after the last step: ") + modal->metaObject()->className());
        if (!m_failures.empty()) {
            // done(), not reject(): a window whose reject asks first (a main window
            // that offers to save) would stay.
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->done(QDialog::Rejected);
            else
                modal->close();
        }
        return;
    }
    m_playing = false;
}

bool UiRobot::Play()
{
    m_since = std::chrono::steady_clock::now();
    m_testDeadline = TestDeadline();
    m_playing = true;
    m_timer->start();
    // Bounded: a program that never returns still ends the play, inside the test's time.
    auto deadline = std::chrono::steady_clock::now() + m_stepTime + std::chrono::minutes(10);
    if (m_testDeadline != std::chrono::steady_clock::time_point::max())
        deadline = std::min(deadline, m_testDeadline + kWindDown);
    while (m_playing && std::chrono::steady_clock::now() < deadline)
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, kPollMs);
    m_timer->stop();
    if (m_playing)
        Fail("the play did not end");
    m_playing = false;
    return m_failures.empty() && m_next == m_steps.size();
}

}  // namespace stagedtest
