#pragma once
// Draws one frame of a clock item into an image with alpha: the background colour
// (left transparent for a transparent item), the background image, then the analog
// dial or the text clock of the item's clock type. Everything is built anew for
// every frame from the item's settings, except the drawn texts, which are kept
// while they stay the same.

#include "Wintrel/ClockSettings.h"
#include "Wintrel/ClockTextMeasure.h"
#include "Wintrel/ClockTexts.h"
#include "Wintrel/ClockTime.h"
#include "Wintrel/TextImageCache.h"

class QImage;
class QPainter;

namespace wintrel {

struct FrameInputs {
    const ClockSettings* settings = nullptr;
    TimeFields time;                       // the display time's local fields
    const QImage* background = nullptr;    // null when the item has none or it failed to load
    const ClockTexts* texts = nullptr;
};

class ClockPainter {
public:
    explicit ClockPainter(const ITextMeasurer& measurer) : m_measurer(measurer) {}

    // Draws into the whole target (its size is the drawing area); true.
    bool Paint(QImage& target, const FrameInputs& in);
    // The drawn texts kept for the next frame.
    size_t KeptTexts() const { return m_texts.Size(); }

private:
    void PaintBackgroundImage(QPainter& p, const QImage& image, int style, int width, int height);
    void PaintAnalog(QPainter& p, const FrameInputs& in, int width, int height, int logPixelsY);
    void PaintTextForm(QPainter& p, const FrameInputs& in, int width, int height, int logPixelsY);

    void DrawText(QPainter& p, const PlacedText& t);

    const ITextMeasurer& m_measurer;
    TextImageCache m_texts;
};

}  // namespace wintrel
