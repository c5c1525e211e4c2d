#pragma once
// The controller manager program (Dravenholt), as the player sees it: whether it
// runs, starting it bound to the player, stopping it, and telling it that the player
// closes. The frame reaches it only through this interface.

#include "common/LocalMessageCodes.h"

#include <memory>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <vector>

namespace ostrelle {

class IControllerManager {
public:
    virtual ~IControllerManager() = default;
    // Whether it runs: the process this player started still lives, or a process of
    // this user serves one of its sockets (command, status or device status pipe).
    virtual bool IsRunning() = 0;
    // Starts the controller manager's launcher (ExecutablePath) with the arguments
    // "bind" "-player".
    virtual bool Start() = 0;
    // Stops the controller manager: the process this player started while it lives,
    // else the process that serves its sockets.
    virtual bool Terminate() = 0;
    // The copy-data message 39 to the controller manager's endpoint.
    virtual bool TellPlayerClosing() = 0;
};

class CControllerManagerProcess final : public IControllerManager {
public:
    // `programFolder` ends with '/'.
    explicit CControllerManagerProcess(std::string programFolder);

    bool IsRunning() override;
    bool Start() override;
    bool Terminate() override;
    bool TellPlayerClosing() override;

    // "<program folder>Dravenholt/Dravenholt"; when that is missing and the staged
    // layout's sibling folder has one, "<program folder>../controller/Dravenholt".
    std::string ExecutablePath() const;

private:
    // Collects the started processes that have ended, so that none stays behind as
    // a zombie however often the monitor restarts the controller manager.
    void CollectEnded();
    // The processes that are the controller manager: the one started here while it
    // lives, then those serving its sockets, then those started here that are still
    // closing (asked to end, their sockets already gone, not yet ended).
    std::vector<pid_t> RunningProcesses() const;

    std::string m_programFolder;
    std::mutex m_mutex;  // the monitor worker and the user-interface thread both call in
    pid_t m_started = -1;
    std::vector<pid_t> m_children;  // started here and not yet collected
};

// The copy-data code the player sends the controller manager when it closes.
inline constexpr unsigned kCopyDataPlayerClosing = localmessage::kPlayerClosing;

}  // namespace ostrelle
