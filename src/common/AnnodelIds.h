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
// Window message of a programme window whose place changed (lparam: the window player).
constexpr int MSG_PROGRAM_WINDOW_MOVED = 5136;

// The media player plug-in outside the system (stand-in on Qt Multimedia).
constexpr const char* CLSID_MEDIA_PLAYER = "DFC9A550-1F29-4ea9-A212-9C8DDE58875E";
constexpr int32_t IID_MEDIA_PLAYER = 1;
