/*
 * Shows an item's page images one by one from a worker thread. Prepare loads a picture into
 * m_pages or opens an image package, then marks the renderer prepared; Play starts DrawLoop, which
 * decodes and composes a page, runs its entry effect, waits out its stay and runs the exit effect
 * if one is enabled. Play, Pause and Stop steer that loop through m_state (0 stopped, 1 playing, 2
 * paused) and two events. Prepare has to come before Play, and Stop(true) undoes it.
 */
#include "Annodel/renderers/PicPlay.h"

#include "Annodel/AnnodelSupport.h"
#include "Annodel/effects/EffectRunner.h"
#include "Annodel/items/PlayTimeThread.h"
#include "Annodel/renderers/OfficePages.h"
#include "Annodel/renderers/RendererWorker.h"
#include "Annodel/renderers/TempImageNames.h"
#include "Annodel/screen/ProgramWindowWidget.h"
#include "common/gui/ColorRef.h"
#include "common/player/IVelmoraProgramWindowMgr.h"
#include "common/property/IOfficeProperty.h"
#include "common/property/IPictureProperty.h"
#include "common/property/IProgramWndProperty.h"
#include "common/property/ITextProperty.h"
#include "platform/CodePage.h"
#include "platform/WindowHandle.h"

#include <QFileInfo>
#include <QPainter>

#include <filesystem>

namespace {

// The casts keep the low 16 bits, so a stored -1 is read as 65535 and no code or time comes out
// negative.
template <class Item>
void ReadEffects(const Item* item, int& entry, int& entryTime, bool& exitEnabled, int& exit, int& exitTime)
{
    entry = uint16_t(item->GetInEffect());
    entryTime = uint16_t(item->GetInTime());
    exitEnabled = item->GetOutEffectEnabled();
    exit = uint16_t(item->GetOutEffect());
    exitTime = uint16_t(item->GetOutTime());
}

std::wstring TempFolder()
{
    // The user's cache: the program folder may be read-only.
    return GetUserFilePath(L"temp/");
}

bool FileExists(const std::wstring& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(platform::WideToUtf8(path), error);
}

}  // namespace

// m_thread is the last member declared, so what DrawLoop uses is built before the thread object
// and destroyed after it.
CPicPlay::CPicPlay(HWND target, IProperty* item)
    : m_target(target), m_item(item), m_thread(std::make_unique<CQuibUseThread<CPicPlay>>(this, &CPicPlay::DrawLoop))
{
    m_thread->SetStopTimingForTest(QuickStopTiming());
}

CPicPlay::~CPicPlay()
{
    Stop(true);
}

// Counts the records of a package, whether or not they decode; DrawLoop ends earlier at the first
// page it cannot decode.
int CPicPlay::PageCount() const
{
    std::lock_guard<std::mutex> lock(m_packageLock);
    return m_package ? int(m_package->GetCount()) : int(m_pages.size());
}

void CPicPlay::Prepare(IVelmoraProgramWindowMgr* window, IPlayerMgr*)
{
    // DrawLoop reads the frame size, colours and effect settings without a lock, so a running play
    // is stopped before they change. This also clears m_prepared, so the early return below leaves
    // the renderer unprepared.
    Stop(true);
    auto* area = window ? dynamic_cast<IProgramWndProperty*>(window->GetProperty()) : nullptr;
    m_frameSize = area ? QSize(area->GetWidth(), area->GetHeight()) : QSize();
    if (window && window->GetHwnd())
        m_target = window->GetHwnd();
    m_widget = platform::ToWidget(m_target);
    if (m_frameSize.isEmpty() || !m_item)
        return;
    bool ready = false;
    switch (m_item->GetType()) {
    case PROPERTY_PICTURE: {
        auto* picture = dynamic_cast<IPictureProperty*>(m_item);
        m_background = ColorRefToQColor(picture->GetBkColor());
        ReadEffects(picture, m_entryEffect, m_entryTime, m_exitEnabled, m_exitEffect, m_exitTime);
        m_transparent = picture->GetBkTransparent();
        m_stayMs = int(uint16_t(picture->GetStayTime())) * 100;  // tenths of a second
        ready = PreparePicture();
        break;
    }
    case PROPERTY_TEXT: {
        auto* text = dynamic_cast<ITextProperty*>(m_item);
        m_background = ColorRefToQColor(text->GetBkColor());
        ReadEffects(text, m_entryEffect, m_entryTime, m_exitEnabled, m_exitEffect, m_exitTime);
        m_transparent = text->GetBkTransparent();
        m_stayMs = int(uint16_t(text->GetStayTime())) * 100;  // tenths of a second
        const std::wstring source = text->GetFilePath() ? text->GetFilePath() : L"";
        const std::wstring package =
            TempFolder() + MakeTextPagesName(source, m_frameSize.width(), m_frameSize.height(), text->GetBkColor());
        // The name carries the source, the frame size and the background colour, so an existing
        // package is used again. Whether a new conversion worked shows when PreparePackage tries
        // to open the file.
        if (!FileExists(package)) {
            ITextChangeToImageService* service = GetTextToImageService();
            if (!service)
                break;
            service->RenderPages(package.c_str(), source.c_str(), m_frameSize.width(), m_frameSize.height(),
                                 text->GetBkColor());
            SafeReleaseInterface(service);
        }
        ready = PreparePackage(package);
        break;
    }
    case PROPERTY_OFFICE: {
        auto* office = dynamic_cast<IOfficeProperty*>(m_item);
        m_background = ColorRefToQColor(office->GetBkColor());
        m_transparent = office->GetBkTransparent();
        ReadEffects(office, m_entryEffect, m_entryTime, m_exitEnabled, m_exitEffect, m_exitTime);
        m_stayMs = int(uint16_t(office->GetStayTime())) * 100;  // tenths of a second
        OfficePackageLease package = PrepareOfficePages(*office, m_frameSize, TempFolder());
        if (package.Empty())
            break;
        ready = PreparePackage(package.Path());
        // Locked only after PreparePackage has returned: it takes the same mutex, which is not
        // recursive, so locking earlier would deadlock.
        std::lock_guard<std::mutex> lock(m_packageLock);
        // The hold now lasts as long as the open package; Stop(true) gives up both.
        m_officePackage = std::move(package);
        break;
    }
    default:
        break;
    }
    m_prepared.store(ready);
}

bool CPicPlay::PreparePicture()
{
    auto* picture = dynamic_cast<IPictureProperty*>(m_item);
    const QString path = QString::fromStdWString(picture && picture->GetFilePath() ? picture->GetFilePath() : L"");
    QImage image;
    if (!QFileInfo(path).isFile() || !image.load(path))
        return false;
    m_pages.clear();
    // The picture fills the frame whatever its proportions: a 400 x 400 image in a 1920 x 1080
    // frame is stretched to the full width.
    m_pages.push_back(image.scaled(m_frameSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                          .convertToFormat(QImage::Format_ARGB32_Premultiplied));
    return true;
}

// Opens the file outside the lock and swaps the package in only on success, so the drawing thread
// is never kept waiting for the disk here.
bool CPicPlay::PreparePackage(const std::wstring& path)
{
    auto package = std::make_unique<CParseFile>();
    if (!package->Open(path))
        return false;
    std::lock_guard<std::mutex> lock(m_packageLock);
    m_package = std::move(package);
    return true;
}

// For a package the index does not seek: 0 rewinds and any other value moves one record on. Pages
// must therefore be asked for in the order 0, 1, 2; asking for 5 right after 0 would give page 1.
QImage CPicPlay::DecodePage(int index)
{
    std::lock_guard<std::mutex> lock(m_packageLock);
    if (!m_package)
        return index < int(m_pages.size()) ? m_pages[size_t(index)] : QImage();
    if (index == 0 ? !m_package->MoveFirst() : !m_package->MoveNext())
        return QImage();
    auto bytes = m_package->GetImageStream();
    if (!bytes)
        return QImage();
    return QImage::fromData(bytes->data(), int(bytes->size()));
}

QImage CPicPlay::ComposeFrame(const QImage& page) const
{
    QImage frame(m_frameSize, QImage::Format_ARGB32_Premultiplied);
    if (frame.isNull())
        return frame;
    frame.fill(m_transparent ? QColor(Qt::transparent) : m_background);
    QPainter painter(&frame);
    // Blends over the fill, so translucent parts of a page show the background; a page of another
    // size is scaled to the frame.
    painter.drawImage(QRect(QPoint(0, 0), m_frameSize), page);
    return frame;
}

bool CPicPlay::Play()
{
    if (!m_prepared.load())
        return false;
    if (m_state.load() == 2) {
        // The state changes before the event is set, so that the worker woken by it already reads
        // 1.
        m_state.store(1);
        m_stateChanged.Set();
        return true;
    }
    if (m_state.load() != 0)
        return true;
    // Stop leaves the stop event set; without this reset the new worker would end at its first
    // wait.
    m_stopEvent.Reset();
    m_stateChanged.Reset();
    m_finished.store(false);
    return StartRendererWorker({*m_thread, m_widget.data(), m_transparent, m_output, m_state});
}

bool CPicPlay::Pause()
{
    if (!m_prepared.load())
        return false;
    m_state.store(2);
    m_stateChanged.Set();
    return true;
}

bool CPicPlay::Stop(bool release)
{
    // Set before the thread is stopped, so that a worker waiting in a stay or an effect wakes at
    // once instead of waiting to the end.
    m_stopEvent.Set();
    if (m_thread && m_thread->IsRunning())
        m_thread->Stop();
    m_state.store(0);
    if (release) {
        std::lock_guard<std::mutex> lock(m_packageLock);
        m_pages.clear();
        // The package is let go before the hold, because the last hold removes the file.
        // Stop(false) skips this block and keeps the pages for Replay.
        m_package.reset();
        m_officePackage.Reset();
        m_prepared.store(false);
    }
    return true;
}

bool CPicPlay::Replay()
{
    return Stop(false) && Play();
}

bool CPicPlay::IsFinished() const
{
    return !m_prepared.load() || m_finished.load();
}

// Example: with a stay of 5000 ms and a pause after 2000, shown stands at 2000 throughout the
// pause, and the wait after the resume is for the remaining 3000. Gives false only when a stop
// ended the stay.
bool CPicPlay::WaitStay()
{
    // Waits the whole remaining stay in one wait; a pause or resume wakes it to
    // account for the time shown so far.
    IPlayerClock& clock = PlayerClock();
    int shown = 0;
    while (shown < m_stayMs) {
        // Sampled before the wait, so the time is counted by the state in which the wait began,
        // not by the one that ended it.
        const bool playing = m_state.load() != 2;
        const uint32_t start = clock.TickCount();
        PlayEvent* events[] = {&m_stopEvent, &m_stateChanged};
        const int woken = clock.Wait(events, 2, playing ? m_stayMs - shown : 1000);
        if (woken == 0)
            return false;
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // is 32.
        if (playing)
            shown += int(clock.TickCount() - start);
    }
    return true;
}

// m_previous holds the page before this one only when exit effects are off; otherwise, and for the
// first page, it is null.
int CPicPlay::RunEntryEffect(int code)
{
    EffectScene scene{m_image, m_previous, m_background, m_transparent, false, m_entryTime};
    EffectRunner runner(m_stopEvent, m_state, m_framePool, [this](const QImage& frame) { ProgramWindowWidget::PresentFrame(m_output, frame); });
    return runner.Run(PlanEntryEffect(code, scene, m_random), scene);
}

int CPicPlay::RunExitEffect(int code)
{
    EffectScene scene{m_image, QImage(), m_background, m_transparent, false, m_exitTime};
    EffectRunner runner(m_stopEvent, m_state, m_framePool, [this](const QImage& frame) { ProgramWindowWidget::PresentFrame(m_output, frame); });
    return runner.Run(PlanExitEffect(code, scene, m_random), scene);
}

void CPicPlay::DrawLoop()
{
    ClockScope scope;
    const FramePoolRelease release(m_framePool);
    // A stored random code is drawn once per play, for entry and exit apart.
    m_random.Seed(PlayerClock().TickCount());
    m_entryCode.store(m_entryEffect == 0 ? m_random.DrawEffectCode() : m_entryEffect);
    m_exitCode.store(m_exitEffect == 0 ? m_random.DrawEffectCode() : m_exitEffect);
    m_previous = QImage();
    const int count = PageCount();
    for (int i = 0; i < count; ++i) {
        const QImage page = DecodePage(i);
        if (page.isNull())
            break;  // the end of the usable pages
        m_image = ComposeFrame(page);
        if (m_image.isNull())
            break;  // no drawing buffer: report the item as shown so its window goes on
        // A stop returns without setting m_finished, so an interrupted play does not count as
        // shown.
        if (RunEntryEffect(m_entryCode.load()) == 0)
            return;
        // Puts up the complete page even when the effect had nothing to draw.
        ProgramWindowWidget::PresentFrame(m_output, m_image);
        if (!WaitStay())
            return;
        if (m_exitEnabled) {
            if (RunExitEffect(m_exitCode.load()) == 0)
                return;
        } else {
            m_previous = m_image;
        }
    }
    m_image = QImage();
    m_previous = QImage();
    // A transparent item ends by handing over a null frame; an opaque one leaves its last frame
    // with the window.
    if (m_transparent)
        ProgramWindowWidget::PresentFrame(m_output, QImage());
    // Reached also with no pages or after a break above, so that an item that cannot be drawn
    // still ends.
    m_finished.store(true);
}
