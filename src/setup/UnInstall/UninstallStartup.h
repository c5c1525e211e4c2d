#pragma once
// What the uninstaller decides before its wizard: outside install mode it takes its
// own lock and refuses to run beside another uninstaller (exit code 0), the player or
// the installer (100); then it checks the folder, so that one that may not be
// removed (the root, a system folder, a folder without an installation) is refused
// for that reason (100); last, a program still running from the folder refuses the
// removal (100). Every refusal has its message.

#include "SetupCommon/SetupLock.h"
#include "SetupCommon/SetupPlaces.h"
#include "SetupCommon/SetupTexts.h"
#include "SetupCommon/UninstallCommandLine.h"
#include "SetupCommon/UninstallPlan.h"

#include <QString>
#include <functional>
#include <memory>

namespace setup {

class UninstallStartup {
public:
    // Whether a program of the user runs from the folder.
    using ProgramsRunning = std::function<bool(const std::filesystem::path& folder)>;

    struct Outcome {
        bool proceed = false;
        int exitCode = 0;  // when not proceeding
        QString caption;   // the refusal's message box
        QString message;
        bool warning = false;  // a folder that may not be removed (else: information)
        UninstallPlan plan;
        std::unique_ptr<SetupLock> lock;  // held until the uninstaller ends
    };

    static Outcome Run(const SetupTexts& texts, const SetupPlaces& places, const UninstallCommandLine& command,
                       const ProgramsRunning& running);
};

}  // namespace setup
