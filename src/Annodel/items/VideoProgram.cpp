/*
 * Plays a media file in the programme window through the media player plug-in and decides when the
 * item has ended. PreparePlay loads the file, Play starts or resumes it, and Timer combines the
 * plug-in's play state, its position and the end rule in m_end. Stop may keep the movie loaded
 * between passes, in which case Play skips the preparation. Since a releasing stop clears m_media,
 * PreparePlay and Play ask for a new plug-in when they find none.
 */
#include "Annodel/items/VideoProgram.h"

#include "Annodel/AnnodelSupport.h"
#include "Annodel/scheduling/VelmoraProgramWindowImpl.h"
#include "Annodel/screen/ProgramWindowWidget.h"
#include "common/property/IMediaProperty.h"
#include "platform/CodePage.h"

#include <filesystem>

namespace {
constexpr const char* kKind = "VideoProgram";
}

CVideoProgram::CVideoProgram(HWND target, IProperty* itemObject) : CProgram(target, itemObject)
{
    // By time the file plays once: its end ends the item before the time is up.
    m_end.SetEndAtFileEnd(true);
    m_media = GetMediaPlayerInterface();
}

CVideoProgram::~CVideoProgram()
{
    // An exception that left a destructor would end the process. The release stands outside the
    // block so that it happens even when the stop threw.
    try {
        if (m_media && m_media->IsOpen())
            m_media->Stop(true);
    } catch (...) {
        TraceException(kKind, "Stop");
    }
    SafeReleaseInterface(m_media);
}

void CVideoProgram::ApplyVolume()
{
    if (m_media)
        m_media->SetVolume(m_mute ? -10000 : m_volume);
}

bool CVideoProgram::PreparePlay(bool prepare)
{
    if (!prepare)
        return false;
    try {
        if (!m_media)
            m_media = GetMediaPlayerInterface();
        if (!m_media) {
            PLAYER_RUN_LOG("media interface null");
            return false;
        }
        // A medium still open from an earlier pass is closed before loading. m_prepared then stays
        // false until every step below has succeeded.
        if (m_media->IsOpen())
            m_media->Stop(true);
        m_prepared = false;
        auto* media = dynamic_cast<IMediaProperty*>(item);
        if (!media) {
            PLAYER_RUN_LOG("media property null");
            return false;
        }
        std::error_code error;
        const std::wstring path = media->GetFilePath() ? media->GetFilePath() : L"";
        // The tests run in this order so that Open is reached only with a window and an existing
        // regular file. The error argument turns a file system failure into false instead of an
        // exception.
        if (!TargetWindow() || !std::filesystem::is_regular_file(platform::WideToUtf8(path), error) ||
            !m_media->Open(item, TargetWindow())) {
            WriteTraceA({kWindowPlayerSource, __LINE__, TRACE_LEVEL_INFO}, "media file cannot be played: %s",
                        platform::WideToUtf8(path).c_str());
            return false;
        }
        m_media->FitPicture();
        m_end.Start();
        ApplyVolume();
        if (media->GetMute())
            UpdateMute(true);
        m_prepared = true;
        return true;
    } catch (...) {
        TraceException(kKind, "PreparePlay");
        return false;
    }
}

bool CVideoProgram::Play()
{
    try {
        if (!m_media)
            m_media = GetMediaPlayerInterface();
        if (!m_media || !m_programWindow || !TargetWindow())
            return false;
        // The open medium is tested rather than m_prepared, so a paused movie, or one kept by
        // Stop, goes on without being loaded again.
        if (!m_media->IsOpen() && !PreparePlay(true)) {
            m_state.store(0);
            return false;
        }
        if (auto* window = qobject_cast<ProgramWindowWidget*>(TargetWidget()))
            window->SetLayered(false);
        auto* media = dynamic_cast<IMediaProperty*>(item);
        if (!media) {
            PLAYER_RUN_LOG("meida property null");
            return false;
        }
        // A pass that starts (not a pause that ends) in a movie kept loaded starts
        // its end rule again, as the preparation does for a movie loaded anew.
        if (m_state.load() == 0)
            m_end.Start();
        const bool played = m_media->Play();
        // The window's mute replaces m_mute, so the item's own mute has to be applied again
        // afterwards. With an unmuted window and a muted item, ApplyVolume first sets m_volume and
        // UpdateMute(true) then sets -10000.
        m_mute = m_programWindow->Mute();
        m_volume = m_programWindow->Volume();
        if (played) {
            m_state.store(1);
            // The watch begins afresh with this run, so standing still before it is not held
            // against the medium.
            m_progress.Restart();
            if (QWidget* widget = TargetWidget())
                widget->update();
            ApplyVolume();
            if (media->GetMute())
                UpdateMute(true);
        }
        return played;
    } catch (...) {
        TraceException(kKind, "Play");
        return false;
    }
}

bool CVideoProgram::Stop(bool release)
{
    if (!m_media)
        return false;
    try {
        // Read before the stop below, which may change the play state and hide that the movie had
        // reached its end.
        const bool ended = m_media->IsOpen() && m_media->GetPlayState() == 0;
        m_state.store(0);
        // Both calls see the caller's argument, not the result. For example, Stop(false) on an
        // ended movie in a window with one item gives false whatever StopReleases answers, so the
        // medium and m_prepared survive for the next Play.
        release = StopReleases(release, "video bRelease flase") && !KeptForNextPass(release, ended);
        if (release)
            m_prepared = false;
        bool result = true;
        if (m_media->IsOpen())
            result = m_media->Stop(release);
        if (release)
            SafeReleaseInterface(m_media);
        return result;
    } catch (...) {
        TraceException(kKind, "Stop");
        return false;
    }
}

// A movie alone in its window that has played to its end is its own next item: a
// stop between two passes keeps it loaded (stopped at its start), so that a short
// movie is not loaded into a new player on every pass. A stop that asks to release
// it, a stop in the middle of the movie and a window of several items follow the rule
// of the player's settings.
bool CVideoProgram::KeptForNextPass(bool releaseAsked, bool ended) const
{
    return !releaseAsked && ended && m_programWindow && m_programWindow->ItemCount() == 1;
}

bool CVideoProgram::Pause(bool flag)
{
    if (!m_media) {
        PLAYER_RUN_LOG("media interface null");
        return false;
    }
    try {
        m_pauseResult = m_media->Pause(flag);
        // A refused pause counts as stopped, after which Play restarts the end rule.
        m_state.store(m_pauseResult ? 2 : 0);
        return m_pauseResult;
    } catch (...) {
        TraceException(kKind, "Pause");
        return false;
    }
}

bool CVideoProgram::GetStopEvent()
{
    // With no medium there is nothing left to wait for, so this reports the end.
    return !m_media || m_media->GetPlayState() == 0;
}

bool CVideoProgram::RePlay()
{
    if (!m_media || !TargetWindow())
        return false;
    if (auto* window = qobject_cast<ProgramWindowWidget*>(TargetWidget()))
        window->SetLayered(false);
    // Starts the loaded movie over without preparing it. m_end is not restarted here, so a count
    // or time under way continues.
    const bool played = m_media->RePlay();
    m_state.store(played ? 1 : 0);
    m_progress.Restart();
    return played;
}

void CVideoProgram::UpdatePlayRegion()
{
    if (m_media && m_media->IsOpen())
        m_media->FitPicture();
}

void CVideoProgram::Draw(QPainter*)
{
    if (m_media)
        m_media->Repaint();
}

void CVideoProgram::UpdateMute(bool mute)
{
    // Without a medium the new value is not stored; Play reads the window's mute later.
    if (mute == m_mute || !m_media)
        return;
    m_mute = mute;
    ApplyVolume();
}

void CVideoProgram::UpdateVolume(int volume)
{
    m_volume = volume;
    if (!m_mute && m_media && m_media->IsOpen())
        ApplyVolume();
}

bool CVideoProgram::GetVideoSize(int* width, int* height)
{
    try {
        return m_media && m_media->GetVideoSize(width, height);
    } catch (...) {
        TraceException(kKind, "GetVideoSize");
        return false;
    }
}

bool CVideoProgram::Stalled()
{
    int64_t position = 0;
    // The watch is asked last, so it is given positions only while both the player and the plug-in
    // report playing. The caller must have checked m_media for null.
    if (m_state.load() != 1 || m_media->GetPlayState() != 1 || !m_media->GetPosition(&position) ||
        !m_progress.Stalled(position))
        return false;
    const auto* media = dynamic_cast<IMediaProperty*>(item);
    const std::wstring path = media && media->GetFilePath() ? media->GetFilePath() : L"";
    WriteTraceA({kWindowPlayerSource, __LINE__, TRACE_LEVEL_ERROR_CODE},
                "media made no progress for %u s at %lld ms, released and counted as ended: %s",
                m_progress.LimitMs() / 1000, static_cast<long long>(position / 10000), platform::WideToUtf8(path).c_str());
    // Passing true rules out keeping the movie for another pass. m_media may be null afterwards,
    // so Timer returns at once.
    Stop(true);
    return true;
}

int CVideoProgram::Timer(unsigned phase)
{
    if (phase != 1 && phase != 2)
        return 0;
    try {
        if (!m_prepared)
            return 1;
        // A stopped item answers -1 before the medium is looked at, unlike an unprepared one,
        // which answers 1.
        if (m_state.load() == 0)
            return -1;
        if (!dynamic_cast<IMediaProperty*>(item)) {
            PLAYER_RUN_LOG("error meida property");
            return 1;
        }
        if (!m_media) {
            PLAYER_RUN_LOG("error media interface");
            return 1;
        }
        if (!m_end.ByCount() && !m_end.ByTime())
            return 1;
        const bool ended = GetStopEvent();
        if (!ended && Stalled())
            return 1;
        bool timeUp = false;
        // Only a rule by time needs the position. A paused item returns 0 here, so its time cannot
        // run out during the pause.
        if (m_end.ByTime() && !ended) {
            if (m_state.load() == 2)
                return 0;
            int64_t position = 0;
            if (!m_media->GetPosition(&position))
                return 1;
            // Positions count 10,000,000 to the second and the division drops the rest, so
            // 599,000,000 (59.9 s) is passed as 59.
            timeUp = m_end.PositionReached(position / 10000000);
        }
        return PollEnd(ended, timeUp, 0);
    } catch (...) {
        TraceException(kKind, "Timer");
        return 1;
    }
}
