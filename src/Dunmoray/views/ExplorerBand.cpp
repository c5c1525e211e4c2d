/*
 * Turns a pointer drag into a rectangle in list coordinates, using the scroll positions at both of
 * its ends.
 */
#include "Dunmoray/views/ExplorerBand.h"

#include <algorithm>

namespace dunmoray {

void ExplorerBand::Begin(int x, int y, int hpos, int vpos)
{
    m_active = true;
    m_startX = m_x = x;
    m_startY = m_y = y;
    m_startH = hpos;
    m_startV = vpos;
}

void ExplorerBand::MoveTo(int x, int y)
{
    m_x = x;
    m_y = y;
}

std::optional<ExplorerBand::Rect> ExplorerBand::InList(int hpos, int vpos) const
{
    if (!m_active)
        return std::nullopt;
    // Each end uses its own scroll: a start at y 50 unscrolled and a pointer at y 20 scrolled by
    // 100 span 50 to 120.
    const int x0 = m_startX + m_startH;
    const int y0 = m_startY + m_startV;
    const int x1 = m_x + hpos;
    const int y1 = m_y + vpos;
    return Rect {std::max(0, std::min(x0, x1)), std::max(0, std::min(y0, y1)), std::max(0, std::max(x0, x1)),
                 std::max(0, std::max(y0, y1))};
}

}  // namespace dunmoray
