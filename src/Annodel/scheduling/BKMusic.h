#pragma once
// Background music: one audio file at a time of a programme's playlist, on Qt
// Multimedia. The programme player makes a fresh player for every track, polls for
// the end of the track and sets the volume on the logarithmic scale of the 0-255
// level the editor uses. Local files only. User-interface thread only.

#include <memory>
#include <string>

class QAudioOutput;
class QMediaPlayer;

class CBKMusic {
public:
    CBKMusic();
    virtual ~CBKMusic();
    CBKMusic(const CBKMusic&) = delete;
    CBKMusic& operator=(const CBKMusic&) = delete;

    // Attenuation in hundredths of a decibel (0 full, -10000 silent) of a level.
    static int Attenuation(int level);
    // The linear gain (0..1) of an attenuation.
    static float GainOf(int attenuation);

    // False when a player exists already or cannot be made.
    virtual bool InitDevice();
    // Loads the file and rewinds it; false without a player, when paused, or for a
    // file that does not exist.
    virtual bool Load(const std::wstring& path);
    virtual bool Play();
    virtual bool Pause();
    virtual bool Stop();
    // Drops the player; the state is left unchanged.
    virtual void Release();
    // -10000 silences; otherwise the 0-255 level.
    virtual bool SetAudioVolume(int level);
    // True when nothing is loaded, the track is stopped, at its end or has failed.
    virtual bool IsCompleted();
    int State() const { return m_state; }

private:
    std::unique_ptr<QMediaPlayer> m_player;
    std::unique_ptr<QAudioOutput> m_audio;
    int m_state = 0;
    bool m_loaded = false;
};
