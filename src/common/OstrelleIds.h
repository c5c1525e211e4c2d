#pragma once
// Wire ids of the player's main frame (Ostrelle) that other deliverables use: its
// GUID, the notifications its sink takes and the one it broadcasts, and the mark
// other programs find its window by.

namespace ostrelle {

inline constexpr const char* kClsidOstrelle = "A6A9BD42-E555-4a95-BD0D-20A61812A875";

// The mark other programs find the player's main window by (a property of the frame).
inline constexpr const char* kMainWindowMark = "Orvane:{639C60BE-2B58-4944-9B5C-9C15025E7C93}";

// Broadcast by the frame to every plug-in while it closes.
inline constexpr int NTF_APP_CLOSING = 5;

// Notifications the frame's sink takes.
inline constexpr int NTF_PLAYER_RUN = 4107;
inline constexpr int NTF_PLAYER_PAUSE = 4108;
inline constexpr int NTF_PLAYER_STOP = 4109;
inline constexpr int NTF_PLAYER_SOUND = 4110;
inline constexpr int NTF_PLAYER_PREVIEW = 4111;
inline constexpr int NTF_PREVIEW_OBJECT = 8215;
inline constexpr int NTF_BACK_STATE = 16384;
inline constexpr int NTF_FORWARD_STATE = 16385;
inline constexpr int NTF_UP_STATE = 16387;
inline constexpr int NTF_EXPLORER_STATE = 16388;
inline constexpr int NTF_PROPERTY_STATE = 16389;
inline constexpr int NTF_PLAY_STATE = 16390;
inline constexpr int NTF_PREVIEW_STATE = 16391;
inline constexpr int NTF_SCREEN_CHANGED = 16392;
// Sent by the editor when the selection, the clipboard or the solution's content
// changed; the frame takes no action on them.
inline constexpr int NTF_TREE_SELECTION_STATE = 16393;
inline constexpr int NTF_EXPLORER_SELECTION_STATE = 16394;
inline constexpr int NTF_CLIPBOARD_STATE = 16395;
inline constexpr int NTF_CONTENT_STATE = 16396;
// Both sent when a solution was created or opened; the frame takes no action.
inline constexpr int NTF_SOLUTION_CREATED = 16397;
inline constexpr int NTF_SOLUTION_LOADED = 16398;
inline constexpr int NTF_SOLUTION_OPENED = 16401;
// Sent by the editor whenever its play state changed, whoever started, paused or
// stopped the playback (the frame's commands, the run command's solution, or the
// screen players themselves): the frame follows it.
inline constexpr int NTF_PLAYBACK_STATE = 16406;
inline constexpr int NTF_UPDATE_SWITCH_PLAN = 16404;
inline constexpr int NTF_AUTO_SWITCH_SCREEN = 16405;
inline constexpr int NTF_LANGUAGE_CHANGED = 20486;
inline constexpr int NTF_FIXED_BRIGHTNESS = 20487;
inline constexpr int NTF_TIMED_BRIGHTNESS = 20491;
inline constexpr int NTF_UPDATE_TIMED_BRIGHTNESS = 20492;
inline constexpr int NTF_TIMED_EXIT = 20493;

}  // namespace ostrelle
