#include "outside/Zoravel/QtMediaPlayer.h"

#include "common/SupportHelpers.h"
#include "common/property/IMediaProperty.h"
#include "platform/WindowHandle.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoWidget>

#include <algorithm>

QtMediaPlayer::QtMediaPlayer() = default;

QtMediaPlayer::~QtMediaPlayer()
{
    Close();
}

int QtMediaPlayer::Release()
{
    delete this;
    return 0;
}

float QtMediaPlayer::GainOf(int volume)
{
    if (volume <= -10000 || volume <= 0)
        return 0.0f;
    return std::min(volume, 255) / 255.0f;
}

void QtMediaPlayer::Close()
{
    if (m_player)
        m_player->stop();
    m_playWhenLoaded = false;
    m_player.reset();
    m_audio.reset();
    delete m_video.data();
    m_item = nullptr;
}

bool QtMediaPlayer::Open(IProperty* item, HWND window)
{
    Close();
    auto* media = dynamic_cast<IMediaProperty*>(item);
    QWidget* target = platform::ToWidget(window);
    if (!media || !target || !media->GetFilePath())
        return false;
    const QString path = QString::fromStdWString(media->GetFilePath());
    if (!QFileInfo(path).isFile())
        return false;
    m_item = item;
    m_window = target;
    m_player = std::make_unique<QMediaPlayer>();
    m_audio = std::make_unique<QAudioOutput>();
    m_player->setAudioOutput(m_audio.get());
    m_video = new QVideoWidget(target);
    m_player->setVideoOutput(m_video.data());
    QObject::connect(m_player.get(), &QMediaPlayer::errorOccurred, [](QMediaPlayer::Error, const QString& text) {
        WriteTraceA({__FILE__, __LINE__, TRACE_LEVEL_ERROR_CODE}, "media error: %s", text.toUtf8().constData());
    });
    QObject::connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, [this](QMediaPlayer::MediaStatus status) {
        if (m_playWhenLoaded && status != QMediaPlayer::LoadingMedia && status != QMediaPlayer::NoMedia) {
            m_playWhenLoaded = false;
            m_player->play();
        }
    });
    m_player->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    return m_player->error() == QMediaPlayer::NoError;
}

void QtMediaPlayer::FitPicture()
{
    if (!m_video || !m_window)
        return;
    auto* media = dynamic_cast<IMediaProperty*>(m_item);
    // 0 fills the window; the other aspect codes keep the picture's proportions.
    m_video->setAspectRatioMode(media && media->GetAspectRatio() != 0 ? Qt::KeepAspectRatio
                                                                        : Qt::IgnoreAspectRatio);
    m_video->setGeometry(m_window->rect());
    m_video->show();
}

bool QtMediaPlayer::Play()
{
    if (!m_player)
        return false;
    const auto status = m_player->mediaStatus();
    if (status == QMediaPlayer::LoadingMedia || status == QMediaPlayer::NoMedia)
        m_playWhenLoaded = true;
    else
        m_player->play();
    return m_player->error() == QMediaPlayer::NoError;
}

bool QtMediaPlayer::Stop(bool release)
{
    if (!m_player)
        return false;
    m_playWhenLoaded = false;
    m_player->stop();
    if (release)
        Close();
    return true;
}

bool QtMediaPlayer::Pause(bool)
{
    if (!m_player)
        return false;
    m_playWhenLoaded = false;
    m_player->pause();
    return true;
}

bool QtMediaPlayer::RePlay()
{
    if (!m_player || m_player->error() != QMediaPlayer::NoError)
        return false;
    m_player->setPosition(0);
    m_player->play();
    return true;
}

int QtMediaPlayer::GetPlayState()
{
    if (!m_player || m_player->error() != QMediaPlayer::NoError)
        return 0;
    if (m_playWhenLoaded)
        return 1;
    const auto status = m_player->mediaStatus();
    if (status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia)
        return 0;
    switch (m_player->playbackState()) {
    case QMediaPlayer::PlayingState: return 1;
    case QMediaPlayer::PausedState: return 2;
    default: return 0;
    }
}

void QtMediaPlayer::SetVolume(int volume)
{
    if (m_audio)
        m_audio->setVolume(GainOf(volume));
}

void QtMediaPlayer::Repaint()
{
    if (m_video)
        m_video->update();
}

bool QtMediaPlayer::GetPosition(int64_t* position)
{
    if (!m_player || !position)
        return false;
    *position = int64_t(m_player->position()) * 10000;
    return true;
}

bool QtMediaPlayer::GetVideoSize(int* width, int* height)
{
    if (!m_player || !width || !height)
        return false;
    const QSize size = m_player->metaData().value(QMediaMetaData::Resolution).toSize();
    if (size.isEmpty())
        return false;
    *width = size.width();
    *height = size.height();
    return true;
}
