#pragma once
// Wire ids and names of the clock plug-in (Wintrel).

#include "common/content/IDateTimePlayInterface.h"

// The plug-in answers CLSID_DATE_TIME_PLAY; its texts come from the language files of
// this module name.
constexpr const wchar_t* WINTREL_MODULE_NAME = L"Wintrel";
// printf format applied to the month and the day of the solar date line.
constexpr const wchar_t* WINTREL_KEY_DATE_FORMAT = L"IDS_CLOCK_FORMAT_DATE";
// Weekday names are the keys IDS_CLOCK_WEEK0 (Sunday) to IDS_CLOCK_WEEK6 (Saturday).
constexpr const wchar_t* WINTREL_KEY_WEEK_PREFIX = L"IDS_CLOCK_WEEK";
