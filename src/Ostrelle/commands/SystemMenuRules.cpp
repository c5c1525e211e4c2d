#include "Ostrelle/commands/SystemMenuRules.h"

#include "Ostrelle/OstrelleIds.h"

namespace ostrelle {

SystemMenuItemState SystemMenuRules::State(int id) const
{
    SystemMenuItemState state;
    state.enabled = Enabled(id);
    state.checked = id == SYSCMD_TOPMOST && m_flags.topMost;
    return state;
}

bool SystemMenuRules::Enabled(int id) const
{
    const SystemMenuFlags& f = m_flags;
    switch (id) {
    case SYSCMD_TOPMOST:
        return !f.disabled;
    case SYSCMD_SHOW_PLAYERS:
        return !f.disabled && !f.playing && f.playerWindowsHidden;
    case SYSCMD_HIDE_PLAYERS:
        return !f.disabled && !f.playing && !f.playerWindowsHidden;
    case SYSCMD_RESTORE:
        return !f.disabled && (f.minimised || f.maximised);
    case SYSCMD_MAXIMIZE:
        return !f.disabled && !f.maximised && !f.playing;
    case SYSCMD_MINIMIZE:
        return !f.disabled && !f.minimised;
    default:
        return true;
    }
}

}  // namespace ostrelle
