#pragma once
// The commands of the module designer's socket page: the twelve signals (65537-65548,
// the signal of index n at 65537 + n) that the selected pin takes, and 65549 that
// clears its signal, each registered once with its text key and picture; and which
// of them the module's scan type lets the user give.

#include "common/widgets/CommandTable.h"

#include <QString>

#include <functional>

namespace tesmara {

class ModuleDesignToolbar;
class SocketFrameCanvas;
struct ModuleInfo;

class SocketPageCommands {
public:
    // `shown`: whether the socket page shows; every command is refused while it does not.
    SocketPageCommands(SocketFrameCanvas& canvas, std::function<bool()> shown);

    const CommandTable& Commands() const { return m_commands; }
    // 0 when carried out, -1 when refused (the pin kept its signal).
    int Run(int command) const { return m_commands.Run(command); }
    // Adds the page's buttons to the toolbar's group `group`, pictures from `folder`.
    void AddButtons(ModuleDesignToolbar& toolbar, const void* group, const QString& folder) const;
    // The buttons' enable states: nothing without a document; the row addresses the
    // scans need, or the row-driver signals of a type B scan chip.
    static void UpdateButtons(ModuleDesignToolbar& toolbar, const ModuleInfo& info, bool hasDocument);

private:
    CommandTable m_commands;
};

}  // namespace tesmara
