#pragma once
// What the controller management dialog needs from work that lives elsewhere,
// each behind one small interface:
// - ISenderStartup: the sending card's start-up for the loaded driver (offsets,
//   start-up data, parameters and memory data; non-zero on success);
// - IScreenDataSource: a new physical-screen data object of the design data
//   plug-in (the caller releases it), or null when the plug-in is missing;
// - IDriverAssociation: remembers which driver file a device uses;
// - ILinkLoop: the link and detection loop that the dialog's link thread runs
//   while the controller is linked;
// - IControlDialogView: what the window shows; every call reaches it as a queued
//   call on its own thread, after the dialog has released its locks.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class IPhysicsScreenDataInterface;
class MCBLinkCore;

class ISenderStartup {
public:
    virtual ~ISenderStartup() = default;
    // Called with the device lock held and the busy flag set.
    virtual int InitMCB(MCBLinkCore& core) = 0;
};

class ILinkLoop {
public:
    virtual ~ILinkLoop() = default;
    // Runs on the dialog's link thread until `stopRequested` answers true. It takes
    // the device lock for each of its transactions and skips its polling while the
    // core's busy flag is set.
    virtual void Run(MCBLinkCore& core, const std::function<bool()>& stopRequested) = 0;
};

class IScreenDataSource {
public:
    virtual ~IScreenDataSource() = default;
    virtual IPhysicsScreenDataInterface* CreateScreenData() = 0;
};

class IDriverAssociation {
public:
    virtual ~IDriverAssociation() = default;
    virtual void SetDeviceDriverAssociation(const std::array<uint8_t, 8>& deviceKey, const std::wstring& driverPath) = 0;
};

// Status codes shown on the status bar.
enum class DialogStatusCode : int {
    DriverLoadFailed = 2,
    BoardInitFailed = 3,
    ModifyOffset = 6,
    ShowPortBoxes = 7,
    ShowScreenBoxes = 8,
    Detect = 9,
    ReplacingDriver = 10,
    InitialisingDriver = 11,
};

// User messages of the mode changes.
enum class UserMessage { None, InvalidDriverFile, BoardInitFailed, ParseError };

struct ControlDialogViewUpdate {
    enum class Kind {
        Status,          // value: the status code
        ShowDriverGrid,  // the boxes of the loaded driver (value 1) or the sending card's view without one (0)
        HideGrid,
        PropertyPane,    // value 5 show, 0 hide
        SecondPane,      // value 5 show, 0 hide
        DriverPath,      // text: the driver path shown in the path field
        Message,         // value: a UserMessage
        RefreshView,     // after attach
    };
    Kind kind = Kind::Status;
    int value = 0;
    std::wstring text;
};

class IControlDialogView {
public:
    virtual ~IControlDialogView() = default;
    virtual void Post(const ControlDialogViewUpdate& update) = 0;
};
