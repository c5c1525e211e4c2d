#pragma once
// Playback from the editor: play, pause and stop of every screen player, the preview
// of one item inside its programme window, the volume and mute flag passed down to
// the players, the screen that the play controls act on and the play list.
//
// Exceptions of a player end the operation with -1 and leave the flags as they were.

#include "Dunmoray/editor/EditorContext.h"
#include "Dunmoray/editor/VolumeStore.h"

#include <string>
#include <utility>
#include <vector>

class PlaybackControl {
public:
    static constexpr int kScreenCommand = 0x6000;  // + 0 all screens, + n the n-th

    PlaybackControl(EditorContext& context, VolumeStore& volume) : m_context(context), m_volume(volume) {}

    // Each announces a change of the play state to the frame (NTF_PLAYBACK_STATE).
    int Play();
    int Pause();
    int Stop();
    // A screen player reported a change of its state (NOTIFY_SCREEN_PLAY_STATE).
    // Outside this editor's own play, pause and stop, the flags follow the screen
    // players: playing while any of them plays or is paused, paused while none of
    // them plays; a change is announced to the frame.
    void FollowScreenPlayers();
    // The item selected in the explorer view plays in its programme window.
    int Preview();
    // The item plays in its programme window (not while playing); 0, or -1.
    int PreviewItem(IProperty* item);
    // Stops the running item preview.
    void StopPreview();
    bool CanPlay() const;
    bool CanPreview() const;

    bool IsPlaying() const { return m_context.playing; }
    bool IsPaused() const { return m_context.playing && m_paused; }
    bool IsRunning() const { return m_context.playing && !m_paused; }

    // -1 for all screens.
    int CurrentScreen() const { return m_currentScreen; }
    // The menu of the screens (only while playing): "All Screen" and one entry per
    // screen; empty when not playing.
    std::vector<EditorMenuEntry> ScreenMenu() const;
    // Commands kScreenCommand + k; false for other commands.
    bool ChooseScreen(int command);
    // The screen's name, "All Screen" for -1; null when there is no such screen. The
    // text stays valid until the next call.
    const wchar_t* ScreenName(int index);

    // The items whose players play at the moment, on the current screen (all for -1).
    std::vector<std::pair<IProperty*, HPROGRAM>> PlayingItems() const;

    void SetVolume(unsigned volume);
    void SetMute(bool mute);

    // The player that shows the object: a screen's, a programme's, a window's, or
    // for items 4 to 11 the programme window's; null otherwise.
    static IPlayerMgr* ObjectPlayer(const IProperty* object);

private:
    int PlayScreens();
    int PauseScreens();
    int StopScreens();
    // Runs one of the three with the screen players' reports set aside, and
    // announces the change it made.
    template <typename Operation>
    int Commanded(Operation operation);
    void SendVolumeAndMute();
    template <typename Action>
    void ForEachScreenPlayer(Action action);

    EditorContext& m_context;
    VolumeStore& m_volume;
    bool m_paused = false;
    bool m_commanding = false;  // in Play, Pause or Stop
    int m_currentScreen = -1;
    std::wstring m_screenName;
};
