#pragma once
// A controller's environment view: the power card panel above the automatic
// brightness panel, both centred in the view's width. From its creation to its
// destruction, visible or not, a worker refreshes both once a second; the
// destructor stops the worker (it waits on a stop signal, so it ends at once)
// before the panels it calls go.

#include <QWidget>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class CAutoLUMMan;
class CPowerCardManDlg;
class IPictureQualityControl;
class ISenderCardControl;

class CEnvironmentManDlg : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 1000;

    // startWorker false: the refreshes run only through RefreshOnce (tests).
    CEnvironmentManDlg(ISenderCardControl* card, IPictureQualityControl* control, QWidget* parent = nullptr,
                       bool startWorker = true);
    ~CEnvironmentManDlg() override;

    // One pass of the worker: the power card's state, then the readings.
    void RefreshOnce();
    int Passes() const { return m_passes; }
    bool WorkerRunning() const { return m_worker.joinable(); }

    CPowerCardManDlg* PowerPanel() const { return m_power; }
    CAutoLUMMan* AutoBrightnessPanel() const { return m_autoLum; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Loop();
    void Stop();

    CPowerCardManDlg* m_power = nullptr;
    CAutoLUMMan* m_autoLum = nullptr;
    std::mutex m_stopLock;
    std::condition_variable m_stopSignal;
    bool m_stopRequested = false;
    std::atomic<int> m_passes{0};
    std::thread m_worker;
};
