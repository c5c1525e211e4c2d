#pragma once
// The explorer view's client size and scrolling: the scroll positions, whether each
// bar is needed and its page. The content is the header (kHeaderHeight) above rows of
// kRowHeight pixels, as wide as its columns; a bar is kBarSize pixels thick.

namespace dunmoray {

class ExplorerScroll {
public:
    static constexpr int kRowHeight = 20;
    static constexpr int kHeaderHeight = 20;
    static constexpr int kBarSize = 16;

    void SetClientSize(int width, int height);
    int ClientWidth() const { return m_width; }
    int ClientHeight() const { return m_height; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

    // Decides the bars and their pages for `rows` rows `contentWidth` pixels wide, and
    // keeps the positions within them.
    void Update(int rows, int contentWidth);
    // Keeps the positions within the bars' ranges (0 without a bar).
    void Clamp(int rows, int contentWidth);

    // Set or move a position; Clamp keeps it in range.
    void SetHorizontal(int position) { m_hpos = position; }
    void SetVertical(int position) { m_vpos = position; }
    void MoveBy(int dx, int dy)
    {
        m_hpos += dx;
        m_vpos += dy;
    }

    int HorizontalPosition() const { return m_hpos; }
    int VerticalPosition() const { return m_vpos; }
    bool HorizontalBarNeeded() const { return m_hNeeded; }
    bool VerticalBarNeeded() const { return m_vNeeded; }
    int HorizontalPage() const { return m_hPage; }
    int VerticalPage() const { return m_vPage; }

private:
    int m_width = 0;
    int m_height = 0;
    int m_hpos = 0;
    int m_vpos = 0;
    bool m_hNeeded = false;
    bool m_vNeeded = false;
    int m_hPage = 0;
    int m_vPage = 0;
};

}  // namespace dunmoray
