#pragma once
// What the installer does before its wizard: it refuses to run beside the player,
// another installer or the uninstaller, takes its own lock, and has an earlier
// installation removed by its uninstaller (through the uninstall launcher) when the
// user agrees.

#include "SetupCommon/SetupLock.h"
#include "SetupCommon/SetupPlaces.h"
#include "SetupCommon/SetupTexts.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace setup {

class InstallStartup {
public:
    using Notify = std::function<void(const QString& caption, const QString& text)>;
    using Ask = std::function<bool(const QString& caption, const QString& text)>;  // true: OK
    // Runs a program with an argument list and waits for it: its exit code, or -1
    // when it cannot be started.
    using RunAndWait = std::function<int(const QString& program, const QStringList& arguments)>;

    struct Outcome {
        bool proceed = false;
        std::unique_ptr<SetupLock> installLock;  // held until the installer ends
    };

    static Outcome Run(SetupTexts& texts, const SetupPlaces& places, const Notify& notify, const Ask& ask,
                       const RunAndWait& run);
};

}  // namespace setup
