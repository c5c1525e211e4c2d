/*
 * Runs a piece of work on its own thread while a modal dialog shows its progress. Run resets the
 * state, starts the worker from the event loop and blocks in exec until something calls
 * QDialog::done. The worker's reports are posted through m_calls, so the widgets are touched only
 * on the dialog's thread, while the cancel request travels back through the atomic m_cancel.
 * Unless the worker was left behind, Run joins it before returning.
 */
#include "common/widgets/SendProgressDialog.h"

#include "common/SupportHelpers.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace cardsend {

SendProgressDialog::SendProgressDialog(QWidget* parent) : SendProgressDialog(parent, Options()) {}

SendProgressDialog::SendProgressDialog(QWidget* parent, Options options)
    : QDialog(parent),
      m_options(std::move(options)),
      m_text(new QLabel(this)),
      m_bar(new QProgressBar(this)),
      m_cancelButton(new QPushButton(this)),
      m_calls(std::make_unique<platform::CallQueue>(this))
{
    setModal(true);
    // A title of its own: the window manager would name the window after the program.
    setWindowTitle(Text(L"IDS_BOX_SETTING_SEND_TITLE"));
    m_bar->setRange(0, 100);
    m_cancelButton->setText(Text(L"IDS_BOX_SETTING_SCCM_CANCEL"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_bar);
    layout->addWidget(m_cancelButton);
    connect(m_cancelButton, &QPushButton::clicked, this, &SendProgressDialog::CancelPressed);
    m_timer.setInterval(kStepInterval);
    connect(&m_timer, &QTimer::timeout, this, &SendProgressDialog::Step);
}

SendProgressDialog::~SendProgressDialog()
{
    // A worker left behind is still told to stop; it ends within its own time-outs.
    m_cancel = true;
    // Joined here, before the members go: the worker still uses them, and destroying a joinable
    // std::thread ends the program.
    WaitForEarlierWork();
}

QString SendProgressDialog::Text(const wchar_t* key) const
{
    const std::wstring text = m_options.text ? m_options.text(key) : std::wstring();
    return QString::fromStdWString(text.empty() ? std::wstring(key) : text);
}

std::chrono::steady_clock::time_point SendProgressDialog::Now() const
{
    return m_options.clock ? m_options.clock() : std::chrono::steady_clock::now();
}

void SendProgressDialog::WaitForEarlierWork()
{
    if (m_worker.joinable())
        m_worker.join();
}

bool SendProgressDialog::Run(const std::function<void()>& work)
{
    // The join comes before the queue is replaced, since an earlier worker may still be posting
    // through the old one.
    WaitForEarlierWork();
    // What a worker left behind still reported belongs to its own run.
    m_calls = std::make_unique<platform::CallQueue>(this);
    m_cancel = false;
    m_cancelledAt.reset();
    m_leftBehind = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.clear();
    }
    m_text->clear();
    m_bar->setValue(0);
    m_cancelButton->setText(Text(L"IDS_BOX_SETTING_SCCM_CANCEL"));
    // Set before the thread exists, so a Cancel pressed at once counts as a request and doesn't
    // close the dialog.
    m_working = true;
    // The zero timer fires once exec runs the event loop, so the dialog is already shown when the
    // work starts.
    QTimer::singleShot(0, this, [this, work] {
        m_worker = std::thread([this, work] {
            work();
            m_working = false;
            // A worker that ends without closing its progress closes it all the same.
            m_calls->Post([this] {
                if (isVisible())
                    QDialog::done(Accepted);
            });
        });
    });
    m_timer.start();
    exec();
    m_timer.stop();
    if (m_leftBehind)
        return false;
    m_cancel = true;  // the run is over: whatever still works stops
    WaitForEarlierWork();
    return true;
}

void SendProgressDialog::EndRun()
{
    // Closing makes exec return inside Run, and it is Run that joins the worker; it then returns
    // true, as m_leftBehind is unset.
    m_cancel = true;
    if (isVisible())
        QDialog::done(Rejected);
}

void SendProgressDialog::Step()
{
    // The comparison is strict: with 5000 ms, a step 5000 ms after Cancel still waits and one at
    // 5250 ms closes the dialog.
    if (m_options.forcedStop.count() > 0 && m_cancelledAt && m_working &&
        Now() - *m_cancelledAt > m_options.forcedStop) {
        m_leftBehind = true;
        WriteTraceA({__FILE__, __LINE__, TRACE_LEVEL_FAILURE},
                    "send progress: the worker still runs %lld ms after Cancel; it is left to end by itself",
                    static_cast<long long>(m_options.forcedStop.count()));
        QDialog::done(Rejected);
        return;
    }
    if (m_bar->value() < m_bar->maximum())
        m_bar->setValue(m_bar->value() + 1);
}

void SendProgressDialog::CancelPressed()
{
    if (!m_working) {
        QDialog::done(Rejected);
        return;
    }
    m_cancelButton->setText(Text(L"IDS_BOX_SETTING_CANCELING"));
    // Only the first press sets the time, so pressing again doesn't put off the forced stop.
    if (!m_cancelledAt)
        m_cancelledAt = Now();
    m_cancel = true;
}

void SendProgressDialog::reject() { CancelPressed(); }

void SendProgressDialog::ShowMessage(const std::wstring& text)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back(text);
    }
    m_calls->Post([this, text] { m_text->setText(QString::fromStdWString(text)); });
}

void SendProgressDialog::SetPosition(int position)
{
    m_calls->Post([this, position] {
        // With the bar at 40, 70 moves it, while 30 and 101 are dropped.
        if (position <= m_bar->maximum() && position >= m_bar->value())
            m_bar->setValue(position);
    });
}

void SendProgressDialog::Finish()
{
    m_calls->Post([this] { QDialog::done(Accepted); });
}

std::vector<std::wstring> SendProgressDialog::Lines() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lines;
}

}  // namespace cardsend
