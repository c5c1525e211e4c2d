/*
 * Stacks two panels and refreshes them from a thread governed by the stop flag, its lock and its
 * condition variable. The constructor starts that thread last, when both panels exist, and Loop
 * waits out an interval before its first RefreshOnce. Stop sets the flag, wakes the thread and
 * joins it.
 */
#include "Halvern/dialogs/CEnvironmentManDlg.h"

#include "Halvern/dialogs/CAutoLUMMan.h"
#include "Halvern/dialogs/CPowerCardManDlg.h"
#include "common/RunInfoLog.h"

#include <chrono>
#include <exception>

CEnvironmentManDlg::CEnvironmentManDlg(ISenderCardControl* card, IPictureQualityControl* control, QWidget* parent,
                                       bool startWorker)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(200, 200, 200));
    setPalette(palette);
    m_power = new CPowerCardManDlg(card, this);
    m_autoLum = new CAutoLUMMan(control, this);
    m_autoLum->resize(760, 180);
    m_power->show();
    m_autoLum->show();
    if (startWorker)
        m_worker = std::thread([this] { Loop(); });
}

CEnvironmentManDlg::~CEnvironmentManDlg() { Stop(); }

void CEnvironmentManDlg::Stop()
{
    {
        // Set under the lock, so the worker cannot test the flag, miss the signal and then sleep a
        // full interval.
        std::lock_guard<std::mutex> lock(m_stopLock);
        m_stopRequested = true;
    }
    m_stopSignal.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

void CEnvironmentManDlg::RefreshOnce()
{
    m_power->UpdatePowerState();
    m_autoLum->RefreshStatus();
    ++m_passes;
}

void CEnvironmentManDlg::Loop()
{
    try {
        std::unique_lock<std::mutex> lock(m_stopLock);
        while (!m_stopSignal.wait_for(lock, std::chrono::milliseconds(kRefreshMs), [this] { return m_stopRequested; })) {
            // The pass runs unlocked, so Stop can set its flag meanwhile; the next wait_for tests
            // the flag before sleeping.
            lock.unlock();
            RefreshOnce();
            lock.lock();
        }
    } catch (const std::exception& error) {
        WriteRunInfoLogA(nullptr, "[_DEBUG_] --- environment view: %s ---", error.what());
    }
}

void CEnvironmentManDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    m_power->move(std::max(0, (w - m_power->width()) / 2), 10);
    m_autoLum->move(std::max(0, (w - m_autoLum->width()) / 2), m_power->height() + 15);
}
