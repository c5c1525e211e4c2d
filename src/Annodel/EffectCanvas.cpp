/*
 * Paints pages, pieces and background onto one frame image through a painter that stays open as
 * long as the canvas lives. Drawing replaces pixels, alpha included, except in Blend, which
 * switches the mode and puts it back.
 */
#include "Annodel/EffectCanvas.h"

EffectCanvas::EffectCanvas(QImage& frame, const EffectScene& scene) : m_frame(frame), m_scene(scene), m_painter(&frame)
{
    m_painter.setCompositionMode(QPainter::CompositionMode_Source);
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

void EffectCanvas::Whole(const QImage& source)
{
    m_painter.drawImage(QPoint(0, 0), source);
}

void EffectCanvas::BlitRects(const QImage& source, const std::vector<BlitRect>& pieces)
{
    for (const BlitRect& piece : pieces) {
        // Pieces with no width or height are skipped, so effect plans may pass them at their end
        // positions.
        if (piece.width > 0 && piece.height > 0)
            m_painter.drawImage(QPoint(piece.x, piece.y), source,
                                QRect(piece.srcX, piece.srcY, piece.width, piece.height));
    }
}

void EffectCanvas::Through(const QImage& source, const QRegion& clip)
{
    for (const QRect& rect : clip)
        m_painter.drawImage(rect.topLeft(), source, rect);
}

void EffectCanvas::Through(const QImage& source, const QPainterPath& clip)
{
    // The clip must be switched off again, or later drawing would stay confined to this shape.
    m_painter.setClipPath(clip);
    m_painter.drawImage(QPoint(0, 0), source);
    m_painter.setClipping(false);
}

void EffectCanvas::Clear(const QPainterPath& area)
{
    m_painter.fillPath(area, m_scene.Fill());
}

void EffectCanvas::Clear(const QRegion& area)
{
    for (const QRect& rect : area)
        m_painter.fillRect(rect, m_scene.Fill());
}

void EffectCanvas::Scaled(const QImage& source, const QRect& target)
{
    if (target.width() > 0 && target.height() > 0)
        m_painter.drawImage(target, source);
}

void EffectCanvas::Blend(const QImage& source, int alpha)
{
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Maps 0..255 to 0..1, so alpha 51 gives an opacity of 0.2.
    m_painter.setOpacity(alpha / 255.0);
    m_painter.drawImage(QPoint(0, 0), source);
    m_painter.setOpacity(1.0);
    m_painter.setCompositionMode(QPainter::CompositionMode_Source);
}
