#include "common/widgets/EndRequests.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

#include <set>

namespace {

// Boxes opened again and again by the code that unwinds are closed this many times
// before the closing sequence runs regardless.
constexpr int kUnwindRounds = 20;

void CloseAsCancel(QWidget* widget)
{
    if (auto* box = qobject_cast<QMessageBox*>(widget)) {
        if (QAbstractButton* escape = box->escapeButton()) {
            escape->click();
            return;
        }
        box->done(QMessageBox::Cancel);
        return;
    }
    if (auto* dialog = qobject_cast<QDialog*>(widget)) {
        dialog->reject();
        return;
    }
    widget->close();
}

}  // namespace

EndRequests::EndRequests(MainWindow mainWindow, Close close, unsigned graceSeconds)
    : m_mainWindow(std::move(mainWindow)), m_close(std::move(close)), m_pending(std::make_unique<QObject>()),
      m_signals([this](int signal) { OnSignal(signal); }, graceSeconds)
{
}

EndRequests::~EndRequests() = default;

int EndRequests::CloseModalDialogs(const QWidget* keep)
{
    int closed = 0;
    std::set<const QWidget*> tried;
    while (QWidget* top = QApplication::activeModalWidget()) {
        // The main window is itself modal when it runs as a dialog; what is below it
        // is not ours to close. A dialog that stays open after its close is left.
        if (top == keep || !tried.insert(top).second)
            break;
        CloseAsCancel(top);
        ++closed;
    }
    return closed;
}

void EndRequests::OnSignal(int signal)
{
    CloseModalDialogs(m_mainWindow ? m_mainWindow() : nullptr);
    CloseWhenUnwound(signal, 0);
}

void EndRequests::CloseWhenUnwound(int signal, int rounds)
{
    // From the event loop: the closed dialogs' own loops end first.
    QTimer::singleShot(0, m_pending.get(), [this, signal, rounds] {
        if (rounds < kUnwindRounds && CloseModalDialogs(m_mainWindow ? m_mainWindow() : nullptr) > 0) {
            CloseWhenUnwound(signal, rounds + 1);
            return;
        }
        if (m_close)
            m_close(signal);
    });
}
