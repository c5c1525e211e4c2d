/*
 * Plays one file through a QMediaPlayer and separately reads the length of a file with a
 * short-lived player. Loading is asynchronous in both: the preview notes the outcome in a flag
 * that its owner polls through Finished, while the length reader waits in a local event loop.
 */
#include "common/editors/MusicPreview.h"

#include <QAudioOutput>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

namespace editors {

namespace {

class QtMusicPreview final : public IMusicPreview {
public:
    QtMusicPreview() { m_player.setAudioOutput(&m_output); }

    bool Open(const std::wstring& path) override
    {
        const QFileInfo file(QString::fromStdWString(path));
        m_finished = false;
        if (!file.isFile() || !file.isReadable()) {
            // A file that cannot be opened counts as finished, so polling Finished agrees with the
            // false returned here.
            m_finished = true;
            return false;
        }
        m_player.setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
        QObject::connect(&m_player, &QMediaPlayer::mediaStatusChanged, &m_player,
                         [this](QMediaPlayer::MediaStatus status) {
                             if (status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia)
                                 m_finished = true;
                         });
        QObject::connect(&m_player, &QMediaPlayer::errorOccurred, &m_player, [this] { m_finished = true; });
        return true;
    }
    void Close() override
    {
        // Disconnecting comes first so that status changes caused by stopping and clearing the
        // source no longer reach `m_finished`, which keeps its value until the next Open.
        QObject::disconnect(&m_player, nullptr, &m_player, nullptr);
        m_player.stop();
        m_player.setSource(QUrl());
    }
    void Play() override { m_player.play(); }
    void Pause() override { m_player.pause(); }
    int64_t Position() const override { return m_player.position(); }
    int64_t Length() const override { return m_player.duration(); }
    void Seek(int64_t milliseconds) override { m_player.setPosition(milliseconds); }
    // Maps 0..1000 to the 0.0..1.0 that QAudioOutput takes, so 250 becomes 0.25.
    void SetVolume(int volume) override { m_output.setVolume(static_cast<float>(volume) / 1000.0F); }
    bool Finished() const override { return m_finished; }

private:
    QMediaPlayer m_player;
    QAudioOutput m_output;
    bool m_finished = false;
};

}  // namespace

std::unique_ptr<IMusicPreview> MakeQtMusicPreview() { return std::make_unique<QtMusicPreview>(); }

// Blocks the caller but keeps processing events of its thread, so other slots and timers can run
// before it returns.
int64_t ReadAudioDuration(const std::wstring& path, int timeoutMs)
{
    const QFileInfo file(QString::fromStdWString(path));
    if (!file.isFile() || !file.isReadable())
        return 0;
    QMediaPlayer player;
    QAudioOutput output;
    output.setVolume(0);
    player.setAudioOutput(&output);
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The loop is the context object of these connections. It is destroyed before the player,
    // which ends them while the captured locals still exist.
    QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &loop, [&](QMediaPlayer::MediaStatus status) {
        // Some back ends know the length only after loading: wait for it then.
        if (status == QMediaPlayer::InvalidMedia || (status == QMediaPlayer::LoadedMedia && player.duration() > 0))
            loop.quit();
    });
    QObject::connect(&player, &QMediaPlayer::errorOccurred, &loop, &QEventLoop::quit);
    QObject::connect(&player, &QMediaPlayer::durationChanged, &loop, [&](qint64 length) {
        if (length > 0)
            loop.quit();
    });
    player.setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    // A quit sent before exec has no effect, so a result already there after setSource has to be
    // caught here, or the wait would last until the time limit.
    if (player.duration() <= 0 && player.mediaStatus() != QMediaPlayer::InvalidMedia) {
        limit.start(timeoutMs);
        loop.exec();
    }
    // Reached alike after success, error and timeout; only the duration tells them apart.
    return player.duration() > 0 ? player.duration() : 0;
}

}  // namespace editors
