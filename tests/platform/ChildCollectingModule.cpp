// A module that starts a child and leaves it to be collected, as the player's
// plug-in does with the programs of its menus: the test unloads it while the child
// still runs.

#include "platform/Process.h"

extern "C" __attribute__((visibility("default"))) pid_t StartAChildLeftToBeCollected(const char* program,
                                                                                     const char* argument)
{
    const platform::ProcessStart started = platform::StartProcess(program, {argument});
    platform::CollectWhenEnded(started.pid);
    return started.ok() ? started.pid : -1;
}
