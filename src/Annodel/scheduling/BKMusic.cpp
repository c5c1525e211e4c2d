/*
 * Plays one audio file through a QMediaPlayer and its QAudioOutput, which InitDevice creates and
 * Release destroys. The other calls report failure while these are absent, except IsCompleted,
 * which then reports the track as over. m_state holds the last request (0 stopped, 1 playing, 2
 * paused), not what the player is doing, and it outlives Release. Exceptions are traced and turned
 * into a return value.
 */
#include "Annodel/scheduling/BKMusic.h"

#include "Annodel/AnnodelSupport.h"
#include "platform/CodePage.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

#include <cmath>

namespace {

void TraceMusic(const char* operation)
{
    WriteTraceA({kMusicSource, __LINE__, TRACE_LEVEL_ERROR_CODE}, "[Exception][BKMusic->%s]", operation);
}

}  // namespace

CBKMusic::CBKMusic() = default;

CBKMusic::~CBKMusic()
{
    // Release drops the player before the output it points to; the members' own destruction would
    // run the other way round.
    Stop();
    Release();
}

int CBKMusic::Attenuation(int level)
{
    if (level < 0)
        return -10000;
    // Levels of 250 and above reach 100 percent, and levels 0 to 2 truncate to 0, which is caught
    // below because its logarithm is not finite. Level 125 gives 50 percent, and (1.699 - 2) *
    // 5000 is -1505.
    const int percent = std::min(int(level * 0.4), 100);
    if (percent <= 0)
        return -10000;
    const int attenuation = int((std::log10(double(percent)) - 2.0) * 5000.0);
    if (attenuation > 0)
        return 0;
    return std::max(attenuation, -10000);
}

float CBKMusic::GainOf(int attenuation)
{
    if (attenuation <= -10000)
        return 0.0f;
    // Hundredths of a decibel of amplitude: 2000 of them are a factor of ten, so -1505 gives about
    // 0.177.
    return float(std::pow(10.0, attenuation / 2000.0));
}

bool CBKMusic::InitDevice()
{
    if (m_player)
        return false;
    try {
        m_player = std::make_unique<QMediaPlayer>();
        m_audio = std::make_unique<QAudioOutput>();
        // The player does not own the output, so m_audio must keep it alive.
        m_player->setAudioOutput(m_audio.get());
        m_loaded = false;
        return true;
    } catch (...) {
        TraceMusic("InitDevice");
        return false;
    }
}

bool CBKMusic::Load(const std::wstring& path)
{
    if (!m_player)
        return false;
    try {
        if (m_state == 1)
            Stop();
        // Only a paused state gets here non-zero; it needs Stop before another file is accepted,
        // even on a fresh player.
        if (m_state != 0)
            return false;
        const QString file = QString::fromStdWString(path);
        if (!QFileInfo(file).isFile())
            return false;
        m_player->setSource(QUrl::fromLocalFile(file));
        m_player->setPosition(0);
        // Loading can continue after setSource returns, so true means only that no error is known
        // yet; IsCompleted picks up later ones.
        m_loaded = m_player->error() == QMediaPlayer::NoError;
        return m_loaded;
    } catch (...) {
        TraceMusic("Load");
        return false;
    }
}

bool CBKMusic::Play()
{
    if (!m_player)
        return false;
    try {
        m_player->play();
        m_state = 1;
        return m_player->error() == QMediaPlayer::NoError;
    } catch (...) {
        TraceMusic("Play");
        return false;
    }
}

bool CBKMusic::Pause()
{
    // The state is set before the player check, so it changes even when the call returns false.
    m_state = 2;
    if (!m_player)
        return false;
    try {
        m_player->pause();
        return true;
    } catch (...) {
        TraceMusic("Pause");
        return false;
    }
}

bool CBKMusic::Stop()
{
    m_state = 0;
    if (!m_player)
        return false;
    try {
        m_player->stop();
        return true;
    } catch (...) {
        TraceMusic("Stop");
        return false;
    }
}

void CBKMusic::Release()
{
    try {
        m_player.reset();
        m_audio.reset();
        m_loaded = false;
    } catch (...) {
        TraceMusic("Release");
    }
}

bool CBKMusic::SetAudioVolume(int level)
{
    if (!m_audio)
        return false;
    try {
        // The volume lives in the output object, so it has to be set again after each InitDevice.
        m_audio->setVolume(GainOf(Attenuation(level)));
        return true;
    } catch (...) {
        TraceMusic("SetAudioVolume");
        return false;
    }
}

bool CBKMusic::IsCompleted()
{
    if (!m_player || !m_loaded)
        return true;
    try {
        if (m_player->error() != QMediaPlayer::NoError)
            return true;
        if (m_player->mediaStatus() == QMediaPlayer::EndOfMedia ||
            m_player->mediaStatus() == QMediaPlayer::InvalidMedia)
            return true;
        // A stopped player counts as finished only if playing was not requested; after Play, the
        // end is recognised by the media status or the position.
        if (m_player->playbackState() == QMediaPlayer::StoppedState && m_state != 1)
            return true;
        // The duration is 0 while unknown, which must not pass for a track at its end.
        const qint64 duration = m_player->duration();
        return duration > 0 && m_player->position() >= duration && m_player->playbackState() != QMediaPlayer::PlayingState;
    } catch (...) {
        TraceMusic("IsCompleted");
        return true;
    }
}
