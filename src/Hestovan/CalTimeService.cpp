/*
 * Runs one countdown: Init ties it to a window and an item, Play starts the playback worker, and
 * Render, given to the playback as its callback, turns the seconds left into a frame for the
 * window link. m_frameLock guards the link, the item pointers and the last frame, which Render and
 * the control calls share. Init must succeed before Play or Pause can, and again after Stop(true).
 */
#include "Hestovan/CalTimeService.h"

#include "Hestovan/CountdownPainter.h"
#include "common/HestovanIds.h"
#include "common/SupportHelpers.h"
#include "common/player/IPlayerMgr.h"
#include "common/property/ICalTimeProperty.h"
#include "common/property/IProgramWndProperty.h"
#include "platform/WindowHandle.h"

#include <QFileInfo>

#include <chrono>

namespace hestovan {

namespace {

constexpr int kLargestSide = 16384;

}  // namespace

SecondsClock SystemSecondsClock()
{
    // Whole seconds since 1970, the same scale as ArrivalSeconds, so Render can subtract one from
    // the other.
    return [] {
        return int64_t(
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count());
    };
}

CCalTimeService::CCalTimeService() : CCalTimeService(Options{}) {}

// m_playback takes m_state and parts of m_options, so it must stay declared after both: members
// are built in declaration order.
CCalTimeService::CCalTimeService(Options options)
    : m_options(std::move(options)),
      m_playback(m_state, m_options.ticker, m_options.stopPause, [this] { Render(nullptr); })
{
    if (!m_options.clock)
        m_options.clock = SystemSecondsClock();
}

CCalTimeService::~CCalTimeService() { Delete(); }

int CCalTimeService::Release()
{
    // The object must come from new, and nothing may touch it after this call.
    delete this;
    return 0;
}

void CCalTimeService::Delete()
{
    // Stop returns early when the status is not 0, so the worker and the link are also dealt with
    // here.
    Stop(true);
    m_playback.EndWorker();
    std::lock_guard<std::recursive_mutex> lock(m_frameLock);
    m_background.reset();
    m_link.reset();
}

int CCalTimeService::Init(HWND window, IProperty* item, IPlayerMgr* programWindow, IPlayerMgr* screen)
{
    IProperty* area = programWindow ? programWindow->GetProperty() : nullptr;
    if (!window || !item || !programWindow || !screen || item->GetType() != HESTOVAN_ITEM_TYPE || !area ||
        area->GetType() != PROPERTY_PROGRAM_WINDOW) {
        m_status = -1;
        return -1;
    }
    // Done before taking m_frameLock, because Render takes that lock too and a worker waiting for
    // it could not finish.
    if (m_playback.WorkerRunning())
        m_playback.EndWorker();
    std::lock_guard<std::recursive_mutex> lock(m_frameLock);
    // A repeated Init for the same window keeps its link.
    if (m_window != window || !m_link) {
        m_link = std::make_unique<content::ItemWindowLink>(platform::ToWidget(window));
        m_window = window;
    }
    // Both casts rest on the type checks above.
    m_item = static_cast<ICalTimeProperty*>(item);
    m_area = static_cast<IProgramWndProperty*>(area);
    m_playback.Ticker().Reset();
    m_state = 0;
    m_status = 0;
    // A null frame makes the next Render draw, rather than compare with the previous item's frame.
    m_shown = QImage();
    if (m_item->GetEnableBkImage() && m_item->GetBkImage()) {
        const QString path = QString::fromWCharArray(m_item->GetBkImage());
        if (QFileInfo(path).isFile())
            m_background = std::make_unique<QImage>(path);  // a null image is not drawn
    }
    return 0;
}

int CCalTimeService::Play()
{
    if (m_status != 0) {
        m_status = -1;
        return -1;
    }
    if (m_state == 1)
        return 0;
    // The worker starts whenever it does not run, also after a Pause from stopped,
    // so that such a countdown ticks once it plays.
    if (!m_playback.StartWorker()) {
        m_status = -1;
        return -1;
    }
    return 0;
}

int CCalTimeService::Pause(bool)
{
    if (m_status != 0)
        return m_status;
    // In state 2 Render no longer reads the clock: paused at second 100 with arrival at 160, the
    // count stays at 60.
    m_state = 2;
    return 0;
}

int CCalTimeService::Stop(bool reset)
{
    const int status = m_status;
    if (status != 0)
        return status;
    // The worker is stopped without m_frameLock held, since it may need that lock to finish its
    // last Render.
    m_playback.StopWorker();
    {
        std::lock_guard<std::recursive_mutex> lock(m_frameLock);
        if (m_link)
            m_link->Withdraw();
        m_shown = QImage();  // not kept while nothing shows it
    }
    // Status -1 then makes Play and Pause fail until the next Init.
    if (reset) {
        std::lock_guard<std::recursive_mutex> lock(m_frameLock);
        m_link.reset();
        m_window = nullptr;
        m_item = nullptr;
        m_area = nullptr;
        m_status = -1;
    }
    return 0;
}

int CCalTimeService::Render(void*)
{
    std::lock_guard<std::recursive_mutex> lock(m_frameLock);
    // Read once, so that a change from another thread cannot split one frame between two states.
    const int state = m_state;
    if (!m_link || !m_link->WindowVisible() || state == 0 || !m_item || !m_area)
        return 0;
    const int width = m_area->GetWidth();
    const int height = m_area->GetHeight();
    // Bounds the memory of a frame: at 4 bytes a pixel the largest takes 1 GiB.
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide)
        return 0;
    if (state == 1)
        m_frameTime = m_options.clock();
    // An arrival time the calendar cannot take (the quick settings may store 0 or -1
    // fields) shows as reached instead of stopping the countdown.
    const SYSTEMTIME* arrival = m_item->GetArriveTime();
    const std::optional<int64_t> target = arrival ? ArrivalSeconds(*arrival) : std::nullopt;
    // m_fallback still holds the previous frame's result, so a lasting bad time is traced once and
    // not on every frame.
    if (!target && !m_fallback.load())
        WriteTraceA(TracePosition{__FILE__, __LINE__, TRACE_LEVEL_ERROR_CODE}, "%s", "countdown arrival time out of range, shown as reached");
    m_fallback = !target;
    const int64_t left = target ? *target - m_frameTime.load() : 0;
    const CountdownFrame description = DescribeFrame(*m_item, left, m_background.get());
    m_lastCount = description.count;
    if (!m_shown.isNull() && m_shown.width() == width && m_shown.height() == height &&
        SameDrawing(description, m_shownDescription, m_shownFont)) {
        // The same frame: the one shown, shared (the window repaints nothing).
        m_link->Present(m_shown);
        return 0;
    }
    QImage frame(width, height, QImage::Format_ARGB32_Premultiplied);
    if (frame.isNull())
        return 0;
    PaintCountdown(frame, description);
    m_shown = frame;
    m_shownDescription = description;
    // The font is copied by value because the description holds only a pointer to it.
    m_shownFont = description.font ? *description.font : LOGFONTW{};
    m_link->Present(std::move(frame));
    return 0;
}

}  // namespace hestovan
