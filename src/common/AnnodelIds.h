#pragma once
// Wire ids of the screen player engine (Annodel): its plug-in GUID, the id of its
// screen-player service and the notification numbers its players exchange.

#include <cstdint>

constexpr const char* CLSID_ANNODEL = "000F868C-D99E-440c-8EB0-79F2584E3CEC";
// The screen-player service (IVelmoraScreenMan); IID_NOTIFY_SINK serves the same object.
constexpr int32_t IID_VELMORA_SCREEN_MAN = static_cast<int32_t>(0xff100002u);

// Programme player notifications.
constexpr int NOTIFY_WINDOW_CYCLE_DONE = 4105;    // a window played its items: is the cycle over?
constexpr int NOTIFY_NEXT_CYCLE = 4112;           // start the next cycle
constexpr int NOTIFY_ANOTHER_CYCLE = 4113;        // is another cycle to be played?
constexpr int NOTIFY_PLAYER_VOLUME = 16402;       // wparam: level 0-255
constexpr int NOTIFY_PLAYER_MUTE = 16403;         // wparam non-zero mutes
// Programme window player notifications.
constexpr int NOTIFY_ITEM_PREVIEW = 8192;         // wparam 1 start, 0 stop; lparam the item handle
// Screen player notifications.
constexpr int NOTIFY_PREVIOUS_PROGRAM = 20484;
constexpr int NOTIFY_NEXT_PROGRAM = 20485;
// Sent by a screen player to the editor (CLSID_LAYOUT_CONTROL) through the
// notification bus whenever its play state changed, whoever asked for the change:
// wparam the new state (0 stopped, 1 playing, 2 paused), lparam the screen player
// (IVelmoraScreenMgr*).
constexpr int NOTIFY_SCREEN_PLAY_STATE = 20490;
// Window message of a programme window whose place changed (lparam: the window player).
constexpr int MSG_PROGRAM_WINDOW_MOVED = 5136;

// The media player plug-in outside the system (stand-in on Qt Multimedia).
constexpr const char* CLSID_MEDIA_PLAYER = "DFC9A550-1F29-4ea9-A212-9C8DDE58875E";
constexpr int32_t IID_MEDIA_PLAYER = 1;

// 20489: re-assert the screen windows' z-order (lparam null) or move them by the
// origin of the monitor rectangle in lparam (background play switched).
constexpr int NOTIFY_SCREEN_PLACEMENT = 20489;
// Position and size presets sent by the editor to the screen players.
constexpr int NOTIFY_PRESET_FIRST = 8193;  // 8193-8201, 8208-8214

// Commands of the screen window's context menu and hot keys.
constexpr int CMD_PLAYER_PLAY = 0x10000;
constexpr int CMD_PLAYER_PAUSE = 0x10001;
constexpr int CMD_PLAYER_STOP = 0x10002;
constexpr int CMD_PLAYER_MUTE = 0x10003;
constexpr int CMD_PLAYER_LOCK = 0x1000A;
constexpr int CMD_PLAYER_UNLOCK = 0x1000B;
constexpr int CMD_POSITION_FIRST = 0x10010;  // 0x10010-0x10016
constexpr int CMD_SIZE_FIRST = 0x10018;      // 0x10018-0x10020
// The main frame and what the context menu sends it.
constexpr const char* CLSID_MAIN_FRAME = "A6A9BD42-E555-4a95-BD0D-20A61812A875";
constexpr int NOTIFY_FRAME_PLAY = 4107;
constexpr int NOTIFY_FRAME_PAUSE = 4108;
constexpr int NOTIFY_FRAME_STOP = 4109;
constexpr int NOTIFY_FRAME_MUTE = 4110;
// The property panel: its rows of a screen and of a programme window are refreshed
// after a lock change.
constexpr const char* CLSID_PROPERTY_PANEL = "8EC9B272-DD94-408a-A09F-2BBE7FAA529D";
constexpr int PANEL_ROW_SCREEN_LOCK = 2063;
constexpr int PANEL_ROW_WINDOW_LOCK = 4111;
// The mark on every screen player window that the main frame's hot keys look for.
constexpr const char* SCREEN_WINDOW_PROPERTY = "VELMORA:{FEB24CB7-DA53-4779-A209-68707D72E217}";
// True on an item's window while the item's first frame is still to come (a web
// engine's, which may take seconds); the run command's pictures wait for it.
constexpr const char* ITEM_FIRST_FRAME_PENDING_PROPERTY = "VELMORA:item-first-frame-pending";
