/*
 * Plays office documents as slide windows laid over the windows that host the items. Open renders
 * the document into a Show record, and Play, Pause and Stop move that record between state 0
 * (stopped), 1 (playing) and 2 (paused). One timer serves all shows: its Advance turns the slides
 * of those in state 1. The playback calls go through Ready and answer -1 for a show that is not
 * loaded. Result keeps the last status, which OnNotify hands back.
 */
#include "Elsmoor/SlideShowPlayImpl.h"

#include "common/ElsmoorIds.h"
#include "common/property/IOfficeProperty.h"

#include <QApplication>
#include <QFileInfo>
#include <QWidget>

#include <algorithm>

namespace elsmoor {

namespace {

constexpr int kTimerMs = 100;

int64_t SteadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

ISlideShowPlayImpl::ISlideShowPlayImpl() : ISlideShowPlayImpl(Options{}) {}

// Options left empty get working defaults, and a slide time of zero or less becomes 5000 ms. The
// timer is set up here but first runs when a show starts.
ISlideShowPlayImpl::ISlideShowPlayImpl(Options options) : m_options(std::move(options))
{
    if (!m_options.slides)
        m_options.slides = LibreOfficeSlides();
    if (!m_options.clockMs)
        m_options.clockMs = SteadyMs;
    if (!m_options.opener)
        m_options.opener = office::DesktopOpener();
    if (m_options.slideTime.count() <= 0)
        m_options.slideTime = std::chrono::milliseconds(5000);
    m_timer.setInterval(kTimerMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { Advance(); });
}

ISlideShowPlayImpl::~ISlideShowPlayImpl() { m_shows.clear(); }

int ISlideShowPlayImpl::Result(int status)
{
    m_status = status;
    return status;
}

int ISlideShowPlayImpl::OnNotify(int msg, WPARAM, LPARAM)
{
    if (msg == NOTIFY_SLIDE_SHOW_PLAY_ON)
        m_playFlag = true;
    else if (msg == NOTIFY_SLIDE_SHOW_PLAY_OFF)
        m_playFlag = false;
    return m_status;
}

QWidget* ISlideShowPlayImpl::HostWindowOf(IProperty* item)
{
    if (!item)
        return nullptr;
    // The answer is an int, which holds only the low 32 bits of a window handle on
    // this platform: it is matched against the live windows, never dereferenced.
    const int answer = item->OnNotify(NOTIFY_PROPERTY_PLAYER_WINDOW, 0, 0);
    if (!answer)
        return nullptr;
    // Both sides are cut to 32 bits before comparing, so a widget at 0x1A2B3C4D0 matches the
    // answer 0xA2B3C4D0. The first match wins.
    for (QWidget* widget : QApplication::allWidgets())
        if (uint32_t(reinterpret_cast<uintptr_t>(widget)) == uint32_t(answer))
            return widget;
    return nullptr;
}

QString ISlideShowPlayImpl::DocumentOf(IProperty* item)
{
    auto* office = dynamic_cast<IOfficeProperty*>(item);
    return office && office->GetFilePath() ? QString::fromWCharArray(office->GetFilePath()) : QString();
}

ISlideShowPlayImpl::Show* ISlideShowPlayImpl::Find(IProperty* item)
{
    for (auto& show : m_shows)
        if (show->item == item)
            return show.get();
    return nullptr;
}

const ISlideShowPlayImpl::Show* ISlideShowPlayImpl::Find(IProperty* item) const
{
    for (const auto& show : m_shows)
        if (show->item == item)
            return show.get();
    return nullptr;
}

// The window is made as a child of the host, and Qt deletes children with their parent, so both
// pointers are tested again on each call.
ISlideShowPlayImpl::Show* ISlideShowPlayImpl::Ready(IProperty* item)
{
    Show* show = Find(item);
    return show && show->ready && show->window && show->host ? show : nullptr;
}

const SlideShowWindow* ISlideShowPlayImpl::ShowWindow(IProperty* item) const
{
    const Show* show = Find(item);
    return show ? show->window.data() : nullptr;
}

// The old window is closed and the show marked not ready first, so a failure on the way leaves a
// show that Ready refuses.
int ISlideShowPlayImpl::Load(Show& show)
{
    show.CloseWindow();
    show.ready = false;
    show.state = 0;
    if (!show.host)
        return SLIDE_SHOW_NOT_OPENED;
    const QString path = DocumentOf(show.item);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return SLIDE_SHOW_DOCUMENT_MISSING;
    // A host with no width or height yet is rendered at 1 by 1, so the renderer is not asked for
    // an empty picture.
    const QSize size = show.host->size().isEmpty() ? QSize(1, 1) : show.host->size();
    SlideDeck deck = m_options.slides(path, size);
    if (deck.slides.empty())
        return SLIDE_SHOW_NOT_OPENED;
    show.window = new SlideShowWindow(show.host.data(), std::move(deck.slides));
    show.advanceMs = std::move(deck.advanceMs);
    show.ready = true;
    return 0;
}

int ISlideShowPlayImpl::Open(IProperty* item)
{
    QWidget* host = HostWindowOf(item);
    if (!host)
        return Result(-1);
    auto show = std::make_unique<Show>();
    show->item = item;
    show->host = host;
    // The new show is loaded before the old one is removed, so a failed second Open leaves the
    // first show in place.
    const int status = Load(*show);
    if (status != 0)
        return Result(status);
    // A second Open of an item replaces its show.
    RemovePresentation(item);
    m_shows.push_back(std::move(show));
    return Result(0);
}

int ISlideShowPlayImpl::RemovePresentation(IProperty* item)
{
    const auto it = std::find_if(m_shows.begin(), m_shows.end(), [item](const auto& s) { return s->item == item; });
    if (it == m_shows.end())
        return Result(-1);
    m_shows.erase(it);
    return Result(0);
}

int ISlideShowPlayImpl::ClearPresentations()
{
    m_shows.clear();
    return Result(0);
}

int ISlideShowPlayImpl::PreparePresentations()
{
    if (m_shows.empty())
        return Result(-1);
    int status = 0;
    for (auto& show : m_shows) {
        // The host is looked up again because it may have changed; a ready window whose parent is
        // no longer the host fails the next test and is loaded anew.
        if (QWidget* host = HostWindowOf(show->item))
            show->host = host;
        if (show->ready && show->window && show->host && show->window->parentWidget() == show->host) {
            show->window->hide();
            continue;
        }
        const int loaded = Load(*show);
        // One failure does not stop the loop: the other shows still load, and the last failing
        // status is returned.
        if (loaded != 0)
            status = loaded;
    }
    return Result(status);
}

void ISlideShowPlayImpl::Start(Show& show)
{
    show.window->PlaceOverHost();
    show.window->show();
    show.state = 1;
    // The current slide's time begins again here, so a resumed show gives it the full time,
    // whatever had passed before the pause.
    show.slideStarted = m_options.clockMs();
    if (m_options.ownTimer && !m_timer.isActive())
        m_timer.start();
}

int ISlideShowPlayImpl::Play(IProperty* item)
{
    Show* show = Ready(item);
    if (!show)
        return Result(-1);
    Start(*show);
    return Result(0);
}

int ISlideShowPlayImpl::RePlay(IProperty* item)
{
    Show* show = Ready(item);
    if (!show)
        return Result(-1);
    // A show that ran past its last slide starts again from the first.
    if (show->window->Position() >= show->window->SlideCount())
        show->window->SetPosition(0);
    Start(*show);
    return Result(0);
}

int ISlideShowPlayImpl::Pause(IProperty* item, bool keepVisible)
{
    Show* show = Ready(item);
    if (!show)
        return Result(-1);
    if (show->state == 1) {
        if (!keepVisible)
            show->window->hide();
        show->state = 2;
    }
    return Result(0);
}

int ISlideShowPlayImpl::GetState(IProperty* item)
{
    const Show* show = Ready(item);
    return show ? show->state : 0;
}

// A paused show counts as playing; one without looping stops counting once its position reaches
// the slide count.
bool ISlideShowPlayImpl::IsPlaying(IProperty* item)
{
    const Show* show = Ready(item);
    if (!show || show->state == 0)
        return false;
    return show->loops || show->window->Position() < show->window->SlideCount();
}

int ISlideShowPlayImpl::Stop(IProperty* item)
{
    Show* show = Ready(item);
    if (!show)
        return Result(-1);
    show->window->hide();
    show->window->SetPosition(0);
    show->state = 0;
    return Result(0);
}

// A playing show is refused. The record stays in the list without a window, so
// PreparePresentations can load it again.
int ISlideShowPlayImpl::ClosePresentation(IProperty* item)
{
    Show* show = Ready(item);
    if (!show || show->state == 1)
        return Result(-1);
    show->CloseWindow();
    show->ready = false;
    show->state = 0;
    return Result(0);
}

int ISlideShowPlayImpl::CloseAllPresentations()
{
    for (auto& show : m_shows)
        if (show->ready && show->state != 1) {
            show->CloseWindow();
            show->ready = false;
            show->state = 0;
        }
    return Result(0);
}

int ISlideShowPlayImpl::UpdatePlayRegion(IProperty* item)
{
    Show* show = Ready(item);
    if (!show)
        return Result(-1);
    if (show->state == 1) {
        show->window->PlaceOverHost();
        show->window->show();
    }
    return Result(0);
}

int ISlideShowPlayImpl::RunProgram(IProperty* item)
{
    return Result(office::OpenDocumentForEditing(DocumentOf(item), m_options.opener) ? 0 : -1);
}

// A slide's own time is raised to at least one timer step, so 40 ms becomes 100. A zero would keep
// a looping show in Advance's inner loop for good.
int64_t ISlideShowPlayImpl::SlideTime(const Show& show, int position) const
{
    if (position >= 0 && size_t(position) < show.advanceMs.size() && show.advanceMs[size_t(position)])
        return std::max<int64_t>(*show.advanceMs[size_t(position)], kTimerMs);
    return m_options.slideTime.count();
}

void ISlideShowPlayImpl::Advance()
{
    const int64_t now = m_options.clockMs();
    bool anyPlaying = false;
    for (auto& show : m_shows) {
        if (!show->ready || !show->window || show->state != 1)
            continue;
        SlideShowWindow& window = *show->window;
        while (window.Position() < window.SlideCount() &&
               now - show->slideStarted >= SlideTime(*show, window.Position())) {
            // Adding the slide's time, not taking the present time, carries lateness over: with
            // 5000 ms slides and 12000 ms passed, two slides turn and 2000 ms count for the third.
            show->slideStarted += SlideTime(*show, window.Position());
            int next = window.Position() + 1;
            if (next >= window.SlideCount() && show->loops)
                next = 0;
            window.SetPosition(next);
        }
        anyPlaying = anyPlaying || window.Position() < window.SlideCount();
    }
    // Paused and finished shows do not keep the timer running; Start sets it going again.
    if (!anyPlaying && m_timer.isActive())
        m_timer.stop();
}

}  // namespace elsmoor
