#pragma once
// The main frame's wait for the splash to hand over: until then the window stays
// hidden, the commands asked for wait to run right after the hand-over, and a
// request to end waits too (the window then comes up only to close).

#include "platform/Types.h"

#include <utility>
#include <vector>

namespace ostrelle {

class CStartupHandOver {
public:
    using Command = std::pair<int, LPARAM>;

    // The splash has started: the start-up is not done.
    void Begin() { m_done = false; }
    // The splash handed over (or no splash ran).
    void Finish() { m_done = true; }
    bool Done() const { return m_done; }

    // Before the hand-over the command waits: true when it was kept for later.
    bool Defer(int id, LPARAM lparam);
    // Before the hand-over the request to end waits: true when it was kept.
    bool DeferEnd();
    bool EndRequested() const { return m_endRequested; }
    // The commands that waited, in their order; none wait afterwards.
    std::vector<Command> TakeCommands();

private:
    bool m_done = true;
    bool m_endRequested = false;  // asked to end before the start-up was done
    std::vector<Command> m_commands;
};

}  // namespace ostrelle
