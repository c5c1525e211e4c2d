#pragma once
// Fixed values of the player's main frame: GUID texts, notification numbers, window
// messages, commands and timers that the frame's classes share. The ids other
// deliverables use too live in common/OstrelleIds.h.

#include "common/OstrelleIds.h"

#include <cstdint>

namespace ostrelle {

inline constexpr const char* kClsidEditor = "5F2E4C5B-1324-4c2a-9FEE-CC690A4574D8";
inline constexpr const char* kClsidMediaPlayer = "DFC9A550-1F29-4ea9-A212-9C8DDE58875E";  // Zoravel
inline constexpr const char* kClsidSlideShow = "24E9F3C0-DCAA-4458-AB58-DF8ADA48E5DE";
inline constexpr const wchar_t* kModuleName = L"Ostrelle";

// The mark of a screen player window (a dynamic property of that window).
inline constexpr const char* kPlayerWindowMark = "VELMORA:{FEB24CB7-DA53-4779-A209-68707D72E217}";

// Sent to the media player when the frame is initialised.
inline constexpr int NTF_MEDIA_PLAYER_FRAME = 20489;

// Commands of the main window (WM_COMMAND ids).
inline constexpr int CMD_PLAY = 8208;
inline constexpr int CMD_NEXT_PROGRAMME = 8210;
inline constexpr int CMD_PREVIOUS_PROGRAMME = 8212;
inline constexpr int CMD_PAUSE = 8214;
inline constexpr int CMD_SOUND = 8215;
inline constexpr int CMD_SAVE_AS = 32805;
inline constexpr int CMD_ADD_ITEM = 32852;
inline constexpr int CMD_NEW = 32855;
inline constexpr int CMD_OPEN = 32856;
inline constexpr int CMD_SAVE = 32857;
inline constexpr int CMD_RUN = 32866;
inline constexpr int CMD_PAUSE_MENU = 32867;
inline constexpr int CMD_STOP = 32868;
inline constexpr int CMD_PREVIEW = 32869;
inline constexpr int CMD_HELP = 32870;
inline constexpr int CMD_AUTO_CREATE = 32890;
inline constexpr int CMD_BACKGROUND_PLAY = 32911;

// Commands of the main window's system menu (WM_SYSCOMMAND ids).
inline constexpr int SYSCMD_MAXIMIZE = 28672;  // 0x7000
inline constexpr int SYSCMD_MINIMIZE = 28673;
inline constexpr int SYSCMD_RESTORE = 28674;
inline constexpr int SYSCMD_SHOW_PLAYERS = 28675;
inline constexpr int SYSCMD_HIDE_PLAYERS = 28676;
inline constexpr int SYSCMD_TOPMOST = 28677;

// Timers of the automatic reset after an automatic start.
inline constexpr int TIMER_RESET_PAUSE = 0x100;
inline constexpr int TIMER_RESET_PLAY = 0x200;

// Client area of the hosted editor window: (4, 62) to (width - 4, height - 69).
inline constexpr int kEditorLeft = 4;
inline constexpr int kEditorTop = 62;
inline constexpr int kEditorWidthLess = 8;
inline constexpr int kEditorHeightLess = 131;

// The caption band along the top of the frame: a right-click there opens the
// system menu.
inline constexpr int kCaptionBandHeight = 30;

inline constexpr int kStartWidth = 490;
inline constexpr int kStartHeight = 390;

}  // namespace ostrelle
