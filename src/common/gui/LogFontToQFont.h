#pragma once
// The Qt font a stored font record describes: its face name (at most 32 characters),
// its height in pixels at 96 dpi taken as points, weight 700 as bold, italic,
// underline and strike-out. A null record gives Qt's default font.

#include "platform/WinRecords.h"

#include <QFont>

QFont LogFontToQFont(const LOGFONTW* font);

// The font record of a Qt font, the inverse of LogFontToQFont: face name (cut at 31
// characters), a negative character height, weight 700 for bold and 400 otherwise,
// italic, underline and strike-out. The other fields are taken from `base`.
LOGFONTW QFontToLogFont(const QFont& font, const LOGFONTW& base = LOGFONTW{});
