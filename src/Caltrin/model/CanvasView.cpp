/*
 * Keeps the zoom, content size, scroll position and bar visibility of the canvas in step with each
 * other. A zoom step sets the new zoom, shifts the scroll, recomputes the content size and ends in
 * FitScrollBars, which a change of view size also runs. The scroll methods work against the sizes
 * this leaves behind and do nothing on an axis whose bar is hidden.
 */
#include "Caltrin/model/CanvasView.h"

#include <algorithm>

namespace caltrin {

void CanvasView::SetViewSize(int width, int height)
{
    m_viewWidth = std::max(0, width);
    m_viewHeight = std::max(0, height);
    FitScrollBars();
}

int CanvasView::ZoomIn(std::optional<LedPoint> selected)
{
    const int old = m_zoom;
    const int step = old == 1 ? 1 : 2;
    if (old + step > 16) {
        m_zoom = 16;
        m_quarter = 4.0f;
        return -1;
    }
    m_zoom = old + step;
    ApplyZoom(old, step, 1, selected);
    return 0;
}

int CanvasView::ZoomOut(std::optional<LedPoint> selected)
{
    const int old = m_zoom;
    if (old <= 1)
        return -1;
    const int step = old == 2 ? 1 : 2;
    m_zoom = old - step;
    ApplyZoom(old, step, -1, selected);
    return 0;
}

void CanvasView::ApplyZoom(int oldZoom, int step, int sign, std::optional<LedPoint> selected)
{
    m_quarter = static_cast<float>(m_zoom) * 0.25f;
    if (selected) {
        // An LED at x is drawn at x * zoom - scroll, so adding step * x to the scroll cancels the
        // zoom change for that LED.
        m_scrollX += sign * step * selected->x;
        m_scrollY += sign * step * selected->y;
    } else {
        // The division gives the whole LED at the view's edge: scroll 100 at zoom 4 is LED 25, and
        // a step of 2 makes it 150, again LED 25 at zoom 6.
        m_scrollX += sign * step * (m_scrollX / oldZoom);
        m_scrollY += sign * step * (m_scrollY / oldZoom);
    }
    m_scrollX = std::max(0, m_scrollX);
    m_scrollY = std::max(0, m_scrollY);
    // The content size has to be new before the bars are fitted, because the scroll is clamped
    // against it.
    m_contentWidth = m_zoom * 4096;
    m_contentHeight = m_zoom * 2048;
    FitScrollBars();
}

void CanvasView::FitScrollBars()
{
    m_vBar = m_viewHeight < m_contentHeight;
    if (m_vBar)
        m_scrollY = std::clamp(m_scrollY, 0, m_contentHeight - m_viewHeight);
    else
        m_scrollY = 0;
    m_hBar = m_viewWidth < m_contentWidth;
    if (m_hBar)
        m_scrollX = std::clamp(m_scrollX, 0, m_contentWidth - m_viewWidth);
    else
        m_scrollX = 0;
}

int CanvasView::Scroll(int current, ScrollCode code, int position, int content, int page)
{
    const int last = std::max(0, content - page);
    switch (code) {
    case ScrollCode::LineBack: return std::max(0, current - 10);
    case ScrollCode::LineForward: return std::min(last, current + 10);
    case ScrollCode::PageBack: return std::max(0, current - 50);
    case ScrollCode::PageForward: return std::min(last, current + 50);
    // A thumb position of 0 leaves the scroll as it is; ScrollHorizontalTo and ScrollVerticalTo do
    // accept 0.
    case ScrollCode::Thumb: return position != 0 ? std::clamp(position, 0, last) : current;
    }
    return current;
}

void CanvasView::ScrollHorizontal(ScrollCode code, int position)
{
    if (m_hBar)
        m_scrollX = Scroll(m_scrollX, code, position, m_contentWidth, m_viewWidth);
}

void CanvasView::ScrollVertical(ScrollCode code, int position)
{
    if (m_vBar)
        m_scrollY = Scroll(m_scrollY, code, position, m_contentHeight, m_viewHeight);
}

void CanvasView::ScrollHorizontalTo(int position)
{
    if (m_hBar)
        m_scrollX = std::clamp(position, 0, std::max(0, m_contentWidth - m_viewWidth));
}

void CanvasView::ScrollVerticalTo(int position)
{
    if (m_vBar)
        m_scrollY = std::clamp(position, 0, std::max(0, m_contentHeight - m_viewHeight));
}

void CanvasView::Wheel(int delta)
{
    if (!m_vBar)
        return;
    if (delta < 0)
        m_scrollY = std::min(std::max(0, m_contentHeight - m_viewHeight), m_scrollY + 50);
    else
        m_scrollY = std::max(0, m_scrollY - 50);
}

}  // namespace caltrin
