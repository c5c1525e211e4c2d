#pragma once
// The controller manager program (Dravenholt), as the player sees it: whether it
// runs, starting it bound to the player, stopping it, and telling it that the player
// closes. The frame reaches it only through this interface.

#include <memory>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <vector>

namespace ostrelle {

class IControllerManager {
public:
    virtual ~IControllerManager() = default;
    virtual bool IsRunning() = 0;
    // Starts "<program folder>Dravenholt/Dravenholt" with the arguments "bind" "-player".
    virtual bool Start() = 0;
    // Stops the controller manager when it is the process this player started, or a
    // process of this user running the controller manager of this program folder.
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

    std::string ExecutablePath() const;

private:
    // Collects the started processes that have ended, so that none stays behind as
    // a zombie however often the monitor restarts the controller manager.
    void CollectEnded();

    std::string m_programFolder;
    std::mutex m_mutex;  // the monitor worker and the user-interface thread both call in
    pid_t m_started = -1;
    std::vector<pid_t> m_children;  // started here and not yet collected
};

// The copy-data code the player sends the controller manager when it closes.
inline constexpr unsigned kCopyDataPlayerClosing = 39;

}  // namespace ostrelle
