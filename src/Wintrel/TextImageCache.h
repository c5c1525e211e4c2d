#pragma once
// The clock's texts as drawn images, kept from frame to frame: a clock redraws every
// 50 ms, but its texts change at most once a second, and a large font is drawn from
// its outlines every time. A text is drawn once into a see-through image at the same
// fraction of a pixel as on the frame, and the image is laid over the frame from then
// on. Where the text's edge is antialiased a pixel may differ from drawing the text
// straight onto the frame by one step of a channel (the blend rounds once more).

#include "Wintrel/FaceTexts.h"

#include <QFont>
#include <QImage>
#include <QPoint>

#include <cstdint>
#include <string>
#include <vector>

class QPainter;

namespace wintrel {

class TextImageCache {
public:
    // A new frame: the texts the frame before did not draw are let go.
    void BeginFrame();
    // Draws the text at its place (top-left corner t.x, t.y) as QPainter::drawText would.
    void Draw(QPainter& p, const PlacedText& t);
    size_t Size() const { return m_entries.size(); }

    static constexpr size_t kCapacity = 32;

private:
    struct Entry {
        std::wstring text;
        QFont font;
        uint32_t argb = 0;
        double fractionX = 0, fractionY = 0;  // of the baseline origin
        QImage image;
        QPoint offset;  // of the image's corner from the origin's whole pixel
        uint64_t used = 0;  // the frame that drew it last
    };
    const Entry& Find(const PlacedText& t, const QFont& font, double fractionX, double fractionY, double ascent);

    std::vector<Entry> m_entries;
    uint64_t m_frame = 0;
};

}  // namespace wintrel
