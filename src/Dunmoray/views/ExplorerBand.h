#pragma once
// The explorer view's rubber band: where a press on no row started it and where the
// pointer is now, both in client coordinates with the scroll positions of their
// moment, so that the band stays on the rows it covers while the list scrolls.

#include <optional>

namespace dunmoray {

class ExplorerBand {
public:
    struct Rect {
        int left, top, right, bottom;
    };

    void Begin(int x, int y, int hpos, int vpos);
    void MoveTo(int x, int y);
    void End() { m_active = false; }
    bool Active() const { return m_active; }
    // The band in list coordinates with the header kept, the list scrolled to
    // (hpos, vpos); none while no band is drawn.
    std::optional<Rect> InList(int hpos, int vpos) const;

private:
    bool m_active = false;
    int m_startX = 0, m_startY = 0, m_x = 0, m_y = 0;
    int m_startH = 0, m_startV = 0;
};

}  // namespace dunmoray
