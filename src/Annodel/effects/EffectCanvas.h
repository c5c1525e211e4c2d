#pragma once
// What an effect step draws with: the pages of the scene and the frame of the step.
// Every copy replaces the frame's pixels (no blending) except the fade's. The frame
// and the pages are Format_ARGB32_Premultiplied.

#include "Annodel/effects/EffectShape.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <vector>

// One same-size block copy: the block at (srcX, srcY) to (x, y).
struct BlitRect {
    int x = 0, y = 0, srcX = 0, srcY = 0, width = 0, height = 0;
};

inline BlitRect Piece(int srcX, int srcY, int x, int y, int width, int height)
{
    return BlitRect{x, y, srcX, srcY, width, height};
}

// The pages an effect moves. All images are W x H, Format_ARGB32_Premultiplied.
struct EffectScene {
    QImage page;      // the new page (entry) or the page now shown (exit)
    QImage previous;  // the page shown before; null when there is none
    QColor background = Qt::black;
    bool transparent = false;
    // The text player's variants: 20-pixel mosaic tiles, a static exit that holds
    // the page, its own scaled sides of the shrinking exits and a fade out that
    // stops short of alpha 0.
    bool textPlayer = false;
    int time = 0;  // tenths of a second

    int Width() const { return page.width(); }
    int Height() const { return page.height(); }
    bool HasPrevious() const { return !previous.isNull(); }
    // The step frame's colour where nothing is drawn.
    QColor Fill() const { return transparent ? QColor(Qt::transparent) : background; }
    // A step frame as created: black in an opaque window, see-through in a transparent one.
    QColor Blank() const { return transparent ? QColor(Qt::transparent) : QColor(Qt::black); }
};

class EffectCanvas {
public:
    EffectCanvas(QImage& frame, const EffectScene& scene);
    EffectCanvas(const EffectCanvas&) = delete;
    EffectCanvas& operator=(const EffectCanvas&) = delete;

    const EffectScene& Scene() const { return m_scene; }
    void Whole(const QImage& source);
    // The whole frame in the background (or see-through) colour.
    void Ground();
    void BlitRects(const QImage& source, const std::vector<BlitRect>& pieces);
    // The part of the frame that a piece of the source sets (the piece clipped to both).
    QRect Covered(const QImage& source, const BlitRect& piece) const;
    void Through(const QImage& source, const QRegion& clip);
    // The whole frame in one pass, row by row: inside the shape from `inside`, the
    // rest from `outside`; a null image stands for the step frame's background.
    void Split(const EffectShape& shape, const QImage* inside, const QImage* outside);
    // The area gets the step frame's background (what shows where no page is).
    void Clear(const QRegion& area);
    // The whole source scaled into the rectangle, nearest pixel.
    void Scaled(const QImage& source, const QRect& target);
    // The mosaic: the page where a tile's rank (tiles column by column) is below shown,
    // elsewhere the page under it or, without one, the background.
    void Tiles(const std::vector<int>& rank, int size, int shown, const QImage* under);
    // The whole source over the frame with a constant alpha of 0..255.
    void Blend(const QImage& source, int alpha);

private:
    QImage& m_frame;
    const EffectScene& m_scene;
    QPainter m_painter;
};
