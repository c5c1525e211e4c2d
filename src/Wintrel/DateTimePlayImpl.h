#pragma once
// `CDateTimePlayImpl`: the clock player of one clock item. A worker looks at the
// clock every 50 ms while the item plays or is paused (a paused clock keeps the time
// of its last playing frame) and draws a frame when the shown second or the item's
// settings have changed; otherwise the frame shown is handed over again as it is, no
// pixel drawn or copied. The item's window shows the latest frame.

#include "Wintrel/ClockPainter.h"
#include "Wintrel/ClockTextMeasure.h"
#include "Wintrel/ClockTexts.h"
#include "Wintrel/ClockTime.h"
#include "common/content/FramePlayback.h"
#include "common/content/FrameTicker.h"
#include "common/content/IDateTimePlayInterface.h"
#include "common/widgets/ItemWindowLink.h"

#include <QImage>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class IDateTimeProperty;
class IPluginHost;
class IProgramWndProperty;
class IScreenProperty;

namespace wintrel {

class CDateTimePlayImpl final : public IDateTimePlayInterface {
public:
    struct Options {
        SecondsClock clock = SystemSecondsClock();
        std::shared_ptr<content::IFrameTicker> ticker;  // default: 50 ms
        // One pause of Stop's short wait for the worker (20 ms by default).
        std::function<void()> stopPause;
    };

    explicit CDateTimePlayImpl(IPluginHost* host);
    CDateTimePlayImpl(IPluginHost* host, Options options);
    ~CDateTimePlayImpl();

    CDateTimePlayImpl(const CDateTimePlayImpl&) = delete;
    CDateTimePlayImpl& operator=(const CDateTimePlayImpl&) = delete;

    // IBaseInterface / INotifySink
    int GetStatus() override { return m_status.load(); }
    int Release() override;
    int OnNotify(int msg, WPARAM wparam, LPARAM lparam) override;

    // IDateTimePlayInterface
    int Init(HWND window, IProperty* item, IPlayerMgr* programWindow, IPlayerMgr* screen) override;
    int Play() override;
    int Pause() override;
    int Stop(bool release) override;
    int GetState() override { return m_state.load(); }
    bool IsActive() override { return m_state.load() != 0; }
    int Render(void* unused) override;

    // For tests and the window: the worker's state and the frames drawn.
    bool WorkerRunning() const { return m_playback.WorkerRunning(); }
    int64_t DisplayClock() const { return m_displayClock.load(); }
    const content::ItemWindowLink* WindowLink() const { return m_link.get(); }
    bool HasBackgroundImage() const { return m_background != nullptr; }

private:
    void LoadBackgroundImage();

    IProgramWndProperty* m_programWindowProperty = nullptr;
    HWND m_window = nullptr;
    HWND m_screenWindow = nullptr;
    IDateTimeProperty* m_item = nullptr;
    std::atomic<int> m_status{-1};
    std::atomic<int> m_state{0};
    std::unique_ptr<QImage> m_background;
    std::atomic<int64_t> m_displayClock{0};
    std::recursive_mutex m_frameLock;
    IPlayerMgr* m_programWindow = nullptr;
    IPlayerMgr* m_screen = nullptr;
    IScreenProperty* m_screenProperty = nullptr;

    Options m_options;
    std::shared_ptr<const ClockTexts> m_texts;
    std::unique_ptr<content::ItemWindowLink> m_link;
    QtTextMeasurer m_measurer;
    // Kept from frame to frame, with its drawn texts.
    ClockPainter m_painter{m_measurer};
    // The last frame drawn and what it was drawn from (a null frame: none yet).
    QImage m_shown;
    ClockSettings m_shownSettings;
    TimeFields m_shownTime;
    content::FramePlayback m_playback;
};

}  // namespace wintrel
