#pragma once
// The progress of a send to the cards (the box settings page's and the large-screen
// designer's): one line of text, a bar and Cancel. The send worker reports from its
// own thread; the dialog carries each report out on its window's thread (through a
// call queue of each run's own, so a run never shows what an earlier one still
// reported), and the worker reads the cancel request without a lock.
//
// The bar creeps one step every 250 ms by itself and never moves back. Cancel while
// the work runs asks it to stop, says "Canceling" and keeps the dialog open until
// the work ends; Escape and the window's close are the same Cancel. The box settings
// page's dialog does not wait for ever: a worker still running 5 s after Cancel (one
// stuck in a pipe read) is left to end by itself and the dialog closes. The work
// therefore must not use anything that ends before the dialog: a worker left behind
// is waited for by the next run and by the dialog's destructor.

#include "common/CardSendSession.h"
#include "platform/CallQueue.h"

#include <QDialog>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;

namespace cardsend {

class SendProgressDialog final : public QDialog, public ISendProgress {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::milliseconds kStepInterval{250};
    static constexpr std::chrono::milliseconds kForcedStop{5000};

    struct Options {
        // The text of a key of the box designer's language section (the title and
        // the Cancel button's two texts); the key itself when empty.
        std::function<std::wstring(const wchar_t* key)> text;
        // How long after Cancel a worker that still runs is left behind; zero: the
        // dialog waits for it.
        std::chrono::milliseconds forcedStop{0};
        Clock clock;  // the steady clock when empty
    };

    explicit SendProgressDialog(QWidget* parent = nullptr);
    SendProgressDialog(QWidget* parent, Options options);
    ~SendProgressDialog() override;

    // Runs `work` on a thread of its own while the dialog holds the user interface.
    // True when the work ended before the dialog closed, false when it was left
    // behind still running (it has been asked to stop and ends by itself).
    bool Run(const std::function<void()>& work);
    // Ends the run at once (the page that shows it closes): the work is asked to stop
    // and waited for.
    void EndRun();
    // A worker of an earlier run that was left behind ends first (before its caller
    // replaces what it used).
    void WaitForEarlierWork();
    // The step of the dialog's timer: the forced stop when it is due, else the bar one
    // step on.
    void Step();

    void ShowMessage(const std::wstring& text) override;
    // Moves the bar to `position` (at most 100), never back.
    void SetPosition(int position) override;
    bool CancelRequested() const override { return m_cancel.load(); }
    void Finish() override;

    std::vector<std::wstring> Lines() const;
    QLabel* Text() const { return m_text; }
    QProgressBar* Bar() const { return m_bar; }
    QPushButton* CancelButton() const { return m_cancelButton; }

protected:
    // Escape and the window's close are Cancel.
    void reject() override;

private:
    void CancelPressed();
    QString Text(const wchar_t* key) const;
    std::chrono::steady_clock::time_point Now() const;

    Options m_options;
    QLabel* m_text;
    QProgressBar* m_bar;
    QPushButton* m_cancelButton;
    QTimer m_timer;
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_working{false};
    std::optional<std::chrono::steady_clock::time_point> m_cancelledAt;
    bool m_leftBehind = false;
    std::thread m_worker;
    std::unique_ptr<platform::CallQueue> m_calls;  // the reports of this run's worker
    mutable std::mutex m_mutex;
    std::vector<std::wstring> m_lines;
};

}  // namespace cardsend
