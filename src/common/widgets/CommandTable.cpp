/*
 * Holds the commands in one vector in registration order; registering and running both look ids up
 * through the same linear search.
 */
#include "common/widgets/CommandTable.h"

#include <algorithm>

bool CommandTable::Register(Command command)
{
    if (!command.run || Contains(command.id))
        return false;
    m_commands.push_back(std::move(command));
    return true;
}

bool CommandTable::Register(int id, const wchar_t* text, const char* image, std::function<void()> run)
{
    // Tested before wrapping, because the lambda below is never empty and would pass the other
    // overload's check.
    if (!run)
        return false;
    return Register({.id = id, .text = text, .image = image, .run = [run = std::move(run)] {
                         run();
                         return 0;
                     }});
}

int CommandTable::Run(int id) const
{
    const Command* command = Find(id);
    if (!command || (m_guard && !m_guard()))
        return kRefused;
    return command->run();
}

const CommandTable::Command* CommandTable::Find(int id) const
{
    const auto found =
        std::find_if(m_commands.begin(), m_commands.end(), [id](const Command& command) { return command.id == id; });
    // Points into the vector, so a later Register may invalidate it.
    return found == m_commands.end() ? nullptr : &*found;
}
