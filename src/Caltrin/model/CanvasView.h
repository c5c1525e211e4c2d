#pragma once
// Zoom and scroll of the box canvas, kept apart from the widget so that its rules
// can be driven with plain numbers. The zoom is screen pixels per LED; the scroll
// position is in screen pixels; the content is zoom x 4096 by zoom x 2048 pixels.

#include <optional>

namespace caltrin {

struct LedPoint {
    int x = 0, y = 0;
};

class CanvasView {
public:
    enum class ScrollCode { LineBack, LineForward, PageBack, PageForward, Thumb };

    int Zoom() const { return m_zoom; }
    float QuarterZoom() const { return m_quarter; }
    int ScrollX() const { return m_scrollX; }
    int ScrollY() const { return m_scrollY; }
    int ContentWidth() const { return m_contentWidth; }
    int ContentHeight() const { return m_contentHeight; }
    bool HorizontalBarShown() const { return m_hBar; }
    bool VerticalBarShown() const { return m_vBar; }

    // The canvas view's size in pixels (the client area less the rulers and bars).
    void SetViewSize(int width, int height);
    int ViewWidth() const { return m_viewWidth; }
    int ViewHeight() const { return m_viewHeight; }

    // 1 -> 2 -> 4 -> ... -> 16; -1 (nothing changed) beyond 16. The selected module's
    // corner, when given, stays where it is on screen; otherwise the LED at the
    // view's top-left corner does.
    int ZoomIn(std::optional<LedPoint> selected = std::nullopt);
    // 16 -> 14 -> ... -> 2 -> 1; -1 at 1.
    int ZoomOut(std::optional<LedPoint> selected = std::nullopt);

    // Shows a bar only when the view is smaller than the content, and keeps the
    // scroll position inside the range.
    void FitScrollBars();
    void ScrollHorizontal(ScrollCode code, int position = 0);
    void ScrollVertical(ScrollCode code, int position = 0);
    // A scroll bar dragged to `position` (0 included), kept inside the range.
    void ScrollHorizontalTo(int position);
    void ScrollVerticalTo(int position);
    // Mouse wheel: delta < 0 scrolls down by 50 pixels, otherwise up.
    void Wheel(int delta);

    // Canvas pixel (scroll included) of a point of the view.
    int CanvasX(int viewX) const { return viewX + m_scrollX; }
    int CanvasY(int viewY) const { return viewY + m_scrollY; }

private:
    void ApplyZoom(int oldZoom, int step, int sign, std::optional<LedPoint> selected);
    static int Scroll(int current, ScrollCode code, int position, int content, int page);

    int m_zoom = 16;
    float m_quarter = 4.0f;
    int m_contentWidth = 16384;
    int m_contentHeight = 16384;
    int m_scrollX = 0;
    int m_scrollY = 0;
    int m_viewWidth = 0;
    int m_viewHeight = 0;
    bool m_hBar = false;
    bool m_vBar = false;
};

}  // namespace caltrin
