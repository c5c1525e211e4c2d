#pragma once
// The font that the single-line text and countdown items start from: a zeroed font
// record with the face name of key "name" of section "font" (user settings first,
// then system settings), height -13, output precision 3, clip precision 2, quality 1
// and pitch-and-family 2.

#include "platform/WinRecords.h"

LOGFONTW MakeDefaultItemFont();
