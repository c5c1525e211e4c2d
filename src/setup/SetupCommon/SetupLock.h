#pragma once
// The setup programs' locks are the platform's named locks (platform/NamedLock.h),
// which the player takes as well.

#include "platform/NamedLock.h"

namespace setup {

using SetupLock = platform::NamedLock;

}  // namespace setup
