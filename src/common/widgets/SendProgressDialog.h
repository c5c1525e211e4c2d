#pragma once
// The progress of a send to the cards (the box settings page's and the large-screen
// designer's): one line of text, a bar and Cancel. The send worker reports from its
// own thread; the dialog carries each report out on its
// window's thread, and the worker reads the cancel request without a lock.

#include "common/CardSendSession.h"

#include <QDialog>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;

namespace cardsend {

class SendProgressDialog final : public QDialog, public ISendProgress {
public:
    explicit SendProgressDialog(QWidget* parent = nullptr);

    // Runs `work` on a thread of its own while the dialog holds the user interface;
    // returns when the work has ended and the dialog has closed.
    void Run(const std::function<void()>& work);

    void ShowMessage(const std::wstring& text) override;
    void SetPosition(int position) override;
    bool CancelRequested() const override { return m_cancel.load(); }
    void Finish() override;

    std::vector<std::wstring> Lines() const;
    QLabel* Text() const { return m_text; }
    QProgressBar* Bar() const { return m_bar; }
    QPushButton* CancelButton() const { return m_cancelButton; }

private:
    QLabel* m_text;
    QProgressBar* m_bar;
    QPushButton* m_cancelButton;
    std::atomic<bool> m_cancel{false};
    mutable std::mutex m_mutex;
    std::vector<std::wstring> m_lines;
};

}  // namespace cardsend
