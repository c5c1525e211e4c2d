#pragma once
// One media player object of the media player stand-in: plays the local file of a
// media item into a window through Qt Multimedia. Files only: a path is never taken
// as a network address. A play asked for while the file is still being loaded is
// given to the backend once it has loaded (asked at once, the backend's pipeline at
// times never leaves its loaded state: playing at position 0 for good).

#include "common/content/IMediaPlayerInterface.h"

#include <QPointer>

#include <memory>

class QAudioOutput;
class QMediaPlayer;
class QVideoWidget;
class QWidget;

class QtMediaPlayer final : public IMediaPlayerInterface {
public:
    QtMediaPlayer();
    ~QtMediaPlayer();

    int GetStatus() override { return 0; }
    // Deletes the object.
    int Release() override;
    bool Open(IProperty* item, HWND window) override;
    bool IsOpen() override { return m_player != nullptr; }
    int Reserved4() override { return 0; }
    void FitPicture() override;
    bool Play() override;
    bool Stop(bool release) override;
    bool Pause(bool flag) override;
    bool RePlay() override;
    int GetPlayState() override;
    void SetVolume(int volume) override;
    int Reserved12() override { return 0; }
    void Repaint() override;
    bool GetPosition(int64_t* position) override;
    bool GetVideoSize(int* width, int* height) override;

    // The linear gain of a volume value (-10000 silent, else 0-255).
    static float GainOf(int volume);

private:
    void Close();

    std::unique_ptr<QMediaPlayer> m_player;
    std::unique_ptr<QAudioOutput> m_audio;
    QPointer<QVideoWidget> m_video;
    QPointer<QWidget> m_window;
    IProperty* m_item = nullptr;
    bool m_playWhenLoaded = false;
};
