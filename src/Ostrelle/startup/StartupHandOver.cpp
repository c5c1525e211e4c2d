/*
 * Keeps commands and an end request only while the start-up is unfinished; once it is done, both
 * are refused with false and nothing is stored.
 */
#include "Ostrelle/startup/StartupHandOver.h"

namespace ostrelle {

bool CStartupHandOver::Defer(int id, LPARAM lparam)
{
    if (m_done)
        return false;
    m_commands.emplace_back(id, lparam);
    return true;
}

bool CStartupHandOver::DeferEnd()
{
    if (m_done)
        return false;
    m_endRequested = true;
    return true;
}

std::vector<CStartupHandOver::Command> CStartupHandOver::TakeCommands() { return std::exchange(m_commands, {}); }

}  // namespace ostrelle
