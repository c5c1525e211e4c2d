#pragma once
// `CCalTimeService`: the countdown player of one countdown item. A worker looks at the
// countdown every 50 ms while the item plays or is paused (a paused countdown keeps
// the time of its last playing frame) and draws a frame when its text or the item's
// settings have changed; otherwise the frame shown is handed over again as it is, no
// pixel drawn or copied. The item's window shows the latest frame.

#include "Hestovan/CountdownPainter.h"
#include "common/content/FramePlayback.h"
#include "common/content/FrameTicker.h"
#include "common/content/ICalTimeInterface.h"
#include "common/widgets/ItemWindowLink.h"

#include <QImage>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class ICalTimeProperty;
class IProgramWndProperty;

namespace hestovan {

using SecondsClock = std::function<int64_t()>;
SecondsClock SystemSecondsClock();

class CCalTimeService final : public ICalTimeInterface {
public:
    struct Options {
        SecondsClock clock;                    // default: the system clock
        std::shared_ptr<content::IFrameTicker> ticker;  // default: 50 ms
        std::function<void()> stopPause;       // one 20 ms pause of Stop's wait
    };

    CCalTimeService();
    explicit CCalTimeService(Options options);
    ~CCalTimeService();
    CCalTimeService(const CCalTimeService&) = delete;
    CCalTimeService& operator=(const CCalTimeService&) = delete;

    int GetStatus() override { return m_status.load(); }
    int Release() override;
    int OnNotify(int, WPARAM, LPARAM) override { return 0; }

    int Init(HWND window, IProperty* item, IPlayerMgr* programWindow, IPlayerMgr* screen) override;
    int Play() override;
    int Pause(bool unused) override;
    int Stop(bool reset) override;
    int GetState() override { return m_state.load(); }
    bool IsActive() override { return m_state.load() != 0; }
    int Render(void* unused) override;
    void Delete() override;

    bool WorkerRunning() const { return m_playback.WorkerRunning(); }
    int64_t FrameTime() const { return m_frameTime.load(); }
    const content::ItemWindowLink* WindowLink() const { return m_link.get(); }
    // True when the last frame met an arrival time it could not use.
    bool LastFrameUsedFallback() const { return m_fallback.load(); }
    // The count text of the last frame drawn.
    QString LastCountText() const
    {
        std::lock_guard<std::recursive_mutex> lock(m_frameLock);
        return m_lastCount;
    }

private:

    Options m_options;
    std::atomic<int> m_status{-1};
    std::atomic<int> m_state{0};
    std::atomic<int64_t> m_frameTime{0};
    std::atomic<bool> m_fallback{false};
    mutable std::recursive_mutex m_frameLock;
    QString m_lastCount;
    HWND m_window = nullptr;
    ICalTimeProperty* m_item = nullptr;
    IProgramWndProperty* m_area = nullptr;
    std::unique_ptr<QImage> m_background;
    std::unique_ptr<content::ItemWindowLink> m_link;
    // The last frame drawn and what it was drawn from (a null frame: none yet).
    QImage m_shown;
    CountdownFrame m_shownDescription;
    LOGFONTW m_shownFont{};
    content::FramePlayback m_playback;
};

}  // namespace hestovan
