/*
 * Hands out the shared program icon under the player's identity.
 */
#include "Ostrelle/window/WindowIcon.h"

#include "common/identity/ProgramIcon.h"

namespace ostrelle {

QIcon PlayerWindowIcon()
{
    return identity::ProgramIcon(identity::Program::Player);
}

}  // namespace ostrelle
