#pragma once
// Wire ids of the countdown plug-in (Hestovan): it answers CLSID_CAL_TIME and makes a
// new countdown player for every query of IID_CAL_TIME.

#include "common/content/ICalTimeInterface.h"

// The item type the countdown player accepts (a countdown item).
constexpr int HESTOVAN_ITEM_TYPE = 12;
