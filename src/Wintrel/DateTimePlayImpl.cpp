/*
 * Runs one clock item from binding to shown frame. Init checks and stores the item and windows,
 * Play starts the playback worker, and its callback Render reads settings and time, paints when
 * something changed and presents the image through the window link. m_state is 0 stopped, 1
 * playing or 2 paused and is shared by reference with the playback. m_frameLock guards what Init,
 * Stop and Render all touch.
 */
#include "Wintrel/DateTimePlayImpl.h"

#include "Wintrel/ClockSettings.h"
#include "common/player/IPlayerMgr.h"
#include "common/property/IDateTimeProperty.h"
#include "common/property/IProgramWndProperty.h"
#include "common/property/IScreenProperty.h"
#include "platform/WindowHandle.h"

#include <QFileInfo>
#include <QString>


namespace wintrel {

namespace {

// A programme window larger than this on either side is not a clock's area.
constexpr int kLargestSide = 16384;

}  // namespace

CDateTimePlayImpl::CDateTimePlayImpl(IPluginHost* host) : CDateTimePlayImpl(host, Options{}) {}

// m_playback is the last member, so the state, options and frame data that its callback uses are
// built before it and destroyed after it.
CDateTimePlayImpl::CDateTimePlayImpl(IPluginHost* host, Options options)
    : m_options(std::move(options)),
      m_texts(ModuleClockTexts(host)),
      m_playback(m_state, m_options.ticker, m_options.stopPause, [this] { Render(nullptr); })
{
    // Calling an empty function would throw, so a caller's Options without a clock gets the system
    // clock.
    if (!m_options.clock)
        m_options.clock = SystemSecondsClock();
}

CDateTimePlayImpl::~CDateTimePlayImpl() { m_playback.EndWorker(); }

// There is no reference count: the object is gone after this call.
int CDateTimePlayImpl::Release()
{
    delete this;
    return 0;
}

int CDateTimePlayImpl::OnNotify(int, WPARAM, LPARAM) { return 0; }

// The arguments are checked before any pointer is stored, so a refused call leaves the old binding
// in place but sets the status to -1, which Play and Pause refuse.
int CDateTimePlayImpl::Init(HWND window, IProperty* item, IPlayerMgr* programWindow, IPlayerMgr* screen)
{
    if (!window || !item || !programWindow || !screen || item->GetType() != PROPERTY_DATE_TIME) {
        m_status = -1;
        return -1;
    }
    IProperty* windowObject = programWindow->GetProperty();
    IProperty* screenObject = screen->GetProperty();
    if (!windowObject || windowObject->GetType() != PROPERTY_PROGRAM_WINDOW) {
        m_status = -1;
        return -1;
    }
    // A stopped player may be initialised again: the worker has ended.
    if (m_playback.WorkerRunning())
        m_playback.EndWorker();
    // Taken only after the worker has ended: Render takes the same lock, so waiting for the worker
    // while holding it could deadlock.
    std::lock_guard<std::recursive_mutex> lock(m_frameLock);
    m_programWindow = programWindow;
    m_programWindowProperty = static_cast<IProgramWndProperty*>(windowObject);
    m_screen = screen;
    m_screenProperty = (screenObject && screenObject->GetType() == PROPERTY_SCREEN)
                           ? static_cast<IScreenProperty*>(screenObject)
                           : nullptr;
    m_playback.Ticker().Reset();
    m_state = 0;
    // The link is kept when the same window comes again and rebuilt once Stop(true) has dropped
    // it.
    if (m_window != window || !m_link) {
        m_link = std::make_unique<content::ItemWindowLink>(platform::ToWidget(window));
        m_window = window;
    }
    m_item = static_cast<IDateTimeProperty*>(item);
    m_status = 0;
    m_screenWindow = screen->GetHwnd();
    // A null image forces the next Render to paint instead of comparing with the previous item's
    // frame.
    m_shown = QImage();
    LoadBackgroundImage();
    return m_status;
}

void CDateTimePlayImpl::LoadBackgroundImage()
{
    if (!m_item->GetEnableBkImage() || !m_item->GetBkImage())
        return;
    const QString path = QString::fromStdWString(m_item->GetBkImage());
    if (!QFileInfo(path).isFile())
        return;
    // A file that does not load keeps a null image, which the painter skips.
    m_background = std::make_unique<QImage>(path);
}

int CDateTimePlayImpl::Play()
{
    if (m_status != 0) {
        m_status = -1;
        return -1;
    }
    if (m_state == 1)
        return m_status;
    // The worker starts whenever it does not run, also after a Pause from stopped,
    // so that such a clock ticks once it plays.
    if (m_state == 0 && m_item->GetBkTransparent())
        m_displayClock = m_options.clock();
    if (!m_playback.StartWorker()) {
        m_status = -1;
        return -1;
    }
    m_status = 0;
    return 0;
}

int CDateTimePlayImpl::Pause()
{
    if (m_status != 0)
        return m_status;
    // The worker is left running, so settings changed during the pause still reach the window.
    m_state = 2;
    return 0;
}

int CDateTimePlayImpl::Stop(bool release)
{
    const int status = m_status;
    if (status != 0)
        return status;
    // Comes before the lock below, since a Render in progress needs that lock to finish.
    m_playback.StopWorker();
    {
        std::lock_guard<std::recursive_mutex> lock(m_frameLock);
        if (m_link)
            m_link->Withdraw();
        m_shown = QImage();  // not kept while nothing shows it
    }
    // Drops the binding; with status -1, Play fails until another Init succeeds.
    if (release) {
        std::lock_guard<std::recursive_mutex> lock(m_frameLock);
        m_link.reset();
        m_window = nullptr;
        m_item = nullptr;
        m_programWindowProperty = nullptr;
        m_screenWindow = nullptr;
        m_status = -1;
    }
    return 0;
}

int CDateTimePlayImpl::Render(void*)
{
    std::lock_guard<std::recursive_mutex> lock(m_frameLock);
    // Read once, so the stopped check and the clock read below agree even if Pause comes in
    // between.
    const int state = m_state;
    if (!m_link || !m_link->WindowVisible() || state == 0 || !m_item || !m_programWindowProperty)
        return 0;
    const int width = m_programWindowProperty->GetWidth();
    const int height = m_programWindowProperty->GetHeight();
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide)
        return 0;
    const ClockSettings settings = ReadClockSettings(*m_item);
    // A paused clock keeps its base time, but a changed time difference still shifts what it
    // shows.
    if (state == 1)
        m_displayClock = m_options.clock();
    const TimeFields time =
        LocalFields(ApplyTimeDifference(m_displayClock, settings.timeDifference, settings.subtractDifference));
    // Background and texts are not compared: Init clears m_shown when it reloads the image, and
    // m_texts is set only at construction.
    if (!m_shown.isNull() && m_shown.width() == width && m_shown.height() == height && time == m_shownTime &&
        settings == m_shownSettings) {
        // The same frame: the one shown, shared (the window repaints nothing).
        m_link->Present(m_shown);
        return 0;
    }
    QImage frame(width, height, QImage::Format_ARGB32_Premultiplied);
    if (frame.isNull())
        return 0;
    FrameInputs in;
    in.settings = &settings;
    in.time = time;
    in.background = m_background.get();
    in.texts = m_texts.get();
    m_painter.Paint(frame, in);
    // QImage shares its pixels, so this copies none; it must come before the move below gives the
    // frame away.
    m_shown = frame;
    m_shownSettings = settings;
    m_shownTime = time;
    m_link->Present(std::move(frame));
    return 0;
}

}  // namespace wintrel
