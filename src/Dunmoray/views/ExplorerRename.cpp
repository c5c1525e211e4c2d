/*
 * Keeps the flags that decide whether a fired rename timer opens the edit; the view runs the real
 * timer.
 */
#include "Dunmoray/views/ExplorerRename.h"

namespace dunmoray {

void ExplorerRename::CallOff()
{
    m_timerArmed = false;
    m_timer = false;
    m_pending = false;
}

void ExplorerRename::Begin()
{
    m_timer = true;
    m_pending = true;
    m_timerArmed = true;  // restarted
}

void ExplorerRename::StartTimer()
{
    m_timer = true;
    m_timerArmed = true;
}

bool ExplorerRename::Fire()
{
    m_timerArmed = false;
    // A double click suppresses one firing; its flag is cleared below so that a later rename can
    // open.
    const bool open = m_timer && !m_doubleClick && !m_editOpen;
    m_doubleClick = false;
    return open;
}

void ExplorerRename::EndEdit()
{
    if (m_editOpen && m_endEdit)
        m_endEdit();
}

void ExplorerRename::Ended()
{
    m_editOpen = false;
    m_pending = false;
    m_timer = false;
}

}  // namespace dunmoray
