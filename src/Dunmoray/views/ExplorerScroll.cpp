/*
 * Works out which scroll bars a list needs, the page of each and the range its position may take.
 */
#include "Dunmoray/views/ExplorerScroll.h"

#include <algorithm>

namespace dunmoray {

void ExplorerScroll::SetClientSize(int width, int height)
{
    m_width = std::max(0, width);
    m_height = std::max(0, height);
}

void ExplorerScroll::Update(int rows, int contentWidth)
{
    m_hNeeded = m_width < contentWidth;
    // Needs m_hNeeded first, as that bar takes height: 4 rows need 100 pixels, or 116 with the
    // bar, so a client 100 high scrolls just in the second case.
    m_vNeeded = m_height < (rows + 1) * kRowHeight + (m_hNeeded ? kBarSize : 0);
    m_hPage = m_hNeeded ? m_width - (m_vNeeded ? kBarSize : 0) : 0;
    m_vPage = m_vNeeded ? m_height - kHeaderHeight - (m_hNeeded ? kBarSize : 0) : 0;
    Clamp(rows, contentWidth);
}

void ExplorerScroll::Clamp(int rows, int contentWidth)
{
    if (m_hNeeded)
        m_hpos = std::clamp(m_hpos, 0, std::max(0, contentWidth - m_hPage));
    else
        m_hpos = 0;
    if (m_vNeeded)
        m_vpos = std::clamp(m_vpos, 0, std::max(0, rows * kRowHeight - m_vPage));
    else
        m_vpos = 0;
}

}  // namespace dunmoray
