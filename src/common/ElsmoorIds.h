#pragma once
// Wire ids of the slide-show plug-in (Elsmoor): it answers CLSID_SLIDE_SHOW_PLAY and
// serves its one player for IID_SLIDE_SHOW_PLAY (also as IID_NOTIFY_SINK once made).

#include "common/content/ISlideShowPlayInterface.h"

// From the main frame: playing starts / stops.
constexpr int NOTIFY_SLIDE_SHOW_PLAY_ON = 16399;
constexpr int NOTIFY_SLIDE_SHOW_PLAY_OFF = 16400;

// Statuses of the player besides 0 and -1.
constexpr int SLIDE_SHOW_DOCUMENT_MISSING = 0x10000;
constexpr int SLIDE_SHOW_NOT_OPENED = 0x10001;
