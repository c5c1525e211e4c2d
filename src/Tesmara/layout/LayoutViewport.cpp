#include "Tesmara/layout/LayoutViewport.h"

#include <algorithm>

namespace tesmara {

int LayoutViewport::Clamp(int offset, int canvas, int view)
{
    if (view >= canvas)
        return (canvas - view) / 2;
    return std::clamp(offset, 0, canvas - view);
}

int LayoutViewport::MaxHorizontalOffset() const
{
    return Clamp(CanvasWidth(), CanvasWidth(), m_window.width() - kRuler);
}

int LayoutViewport::MaxVerticalOffset() const
{
    return Clamp(CanvasHeight(), CanvasHeight(), m_window.height() - kRuler);
}

void LayoutViewport::SetHorizontalOffset(int offset)
{
    m_h = Clamp(offset, CanvasWidth(), m_window.width() - kRuler);
}

void LayoutViewport::SetVerticalOffset(int offset)
{
    m_v = Clamp(offset, CanvasHeight(), m_window.height() - kRuler);
}

void LayoutViewport::Resize(QSize window)
{
    m_window = window;
    // Centred; a module larger than the view starts at its first column and row, right
    // of and below the rulers, where a walk starts, instead of hiding them.
    m_h = std::min((CanvasWidth() - window.width() - kRuler) / 2, kMargin);
    m_v = std::min((CanvasHeight() - window.height() - kRuler) / 2, kMargin);
}

bool LayoutViewport::ZoomIn()
{
    if (m_divisor <= 1.0)
        return false;
    return Zoom(-0.5);
}

bool LayoutViewport::ZoomOut()
{
    if (m_divisor >= 9.0)
        return false;
    return Zoom(0.5);
}

bool LayoutViewport::Zoom(double step)
{
    m_divisor += step;
    const double s = kTile / m_divisor;
    const int n = static_cast<int>(s);
    // Along each axis: a module wider than the window keeps its visible middle (the
    // offset moves by half the pitch change per cell); a narrower one is centred.
    auto axis = [s, n](int count, int window, int& pitch, int& offset) {
        const int c = static_cast<int>(count * s);
        if (c + 32 > window)
            offset -= ((pitch - n) / 2) * count;
        else
            offset = (c + 2 * kMargin - 8 - window) / 2;
        pitch = n;
    };
    axis(m_columns, m_window.width(), m_pitchX, m_h);
    axis(m_rows, m_window.height(), m_pitchY, m_v);
    return true;
}

QRect LayoutViewport::CellRect(int column, int row) const
{
    return {column * m_pitchX + kMargin, row * m_pitchY + kMargin, m_pitchX, m_pitchY};
}

QPoint LayoutViewport::CellAtWindow(QPoint window) const
{
    if (window.x() < kRuler || window.y() < kRuler || window.x() >= m_window.width() || window.y() >= m_window.height())
        return {-1, -1};
    const int x = window.x() + m_h - kMargin - kRuler;
    const int y = window.y() + m_v - kMargin - kRuler;
    if (x < 0 || y < 0 || m_pitchX <= 0 || m_pitchY <= 0)
        return {-1, -1};
    const int column = x / m_pitchX, row = y / m_pitchY;
    if (column >= m_columns || row >= m_rows)
        return {-1, -1};
    return {column, row};
}

QRect LayoutViewport::VisibleCanvas() const
{
    return {m_h, m_v, std::max(0, m_window.width() - kRuler), std::max(0, m_window.height() - kRuler)};
}

}  // namespace tesmara
