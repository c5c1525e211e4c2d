#include "support/UiRobot.h"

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

#include <cstdio>
#include <cstdlib>

namespace stagedtest {
namespace {

constexpr int kPollMs = 10;

std::string Text(const QString& text) { return text.simplified().toStdString(); }

}  // namespace

UiRobot::UiRobot(std::chrono::milliseconds stepTime) : m_stepTime(stepTime), m_timer(new QTimer)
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

void UiRobot::Poll()
{
    if (m_next < m_steps.size()) {
        Step& step = m_steps[m_next];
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
        } else if (std::chrono::steady_clock::now() - m_since > m_stepTime) {
            Fail("timed out waiting for: " + step.what);
        }
        return;
    }
    // Done, or failed: what is still modal is closed so that the program returns.
    if (QWidget* modal = ActiveModal()) {
        if (!m_failures.empty()) {
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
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
    m_playing = true;
    m_timer->start();
    // Bounded: a program that never returns still ends the play.
    const auto deadline = std::chrono::steady_clock::now() + m_stepTime + std::chrono::minutes(10);
    while (m_playing && std::chrono::steady_clock::now() < deadline)
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, kPollMs);
    m_timer->stop();
    if (m_playing)
        Fail("the play did not end");
    m_playing = false;
    return m_failures.empty() && m_next == m_steps.size();
}

}  // namespace stagedtest
