#pragma once
// Colours as the stored records and the settings keep them (COLORREF, 0x00BBGGRR: red
// in the low byte) and as Qt draws them. The byte above blue carries no colour and is
// dropped, so a colour made from a COLORREF is always opaque.

#include "platform/Types.h"

#include <QColor>
#include <QRgb>

QRgb ColorRefToQRgb(COLORREF colour);
QColor ColorRefToQColor(COLORREF colour);
// The alpha of the QColor is dropped.
COLORREF QColorToColorRef(const QColor& colour);
