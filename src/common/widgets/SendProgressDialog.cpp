#include "common/widgets/SendProgressDialog.h"

#include <QLabel>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <thread>

namespace cardsend {

SendProgressDialog::SendProgressDialog(QWidget* parent)
    : QDialog(parent), m_text(new QLabel(this)), m_bar(new QProgressBar(this)), m_cancelButton(new QPushButton(this))
{
    setModal(true);
    m_bar->setRange(0, 100);
    m_cancelButton->setText(QStringLiteral("Cancel"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_bar);
    layout->addWidget(m_cancelButton);
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { m_cancel = true; });
}

void SendProgressDialog::Run(const std::function<void()>& work)
{
    m_cancel = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.clear();
    }
    m_bar->setValue(0);
    std::thread worker;
    QTimer::singleShot(0, this, [&] { worker = std::thread(work); });
    exec();
    // Escape or a closed window end the modal run, not the work: it is asked to stop
    // and waited for, so it never outlives its run.
    m_cancel = true;
    if (worker.joinable())
        worker.join();
}

void SendProgressDialog::ShowMessage(const std::wstring& text)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back(text);
    }
    QMetaObject::invokeMethod(this, [this, text] { m_text->setText(QString::fromStdWString(text)); }, Qt::QueuedConnection);
}

void SendProgressDialog::SetPosition(int position)
{
    QMetaObject::invokeMethod(this, [this, position] { m_bar->setValue(position); }, Qt::QueuedConnection);
}

void SendProgressDialog::Finish()
{
    QMetaObject::invokeMethod(this, [this] { accept(); }, Qt::QueuedConnection);
}

std::vector<std::wstring> SendProgressDialog::Lines() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lines;
}

}  // namespace cardsend
