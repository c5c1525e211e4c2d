#pragma once
// The two user commands that talk to the controller manager behind the frame's
// prompt window: switching the screens' display on or off, and collecting the
// screen areas from the sending cards' driver files. Both run on a worker thread;
// they reach the prompt only through IPromptChannel (queued to its window).

#include "Ostrelle/controller_manager/ControllerPipeRecords.h"
#include "Ostrelle/controller_manager/ControllerPipes.h"
#include "platform/Types.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class IPhysicsScreenDataInterface;

namespace ostrelle {

inline constexpr uint32_t kPromptTextColour = 0xD7FF;

class IPromptChannel {
public:
    virtual ~IPromptChannel() = default;
    // Shows the text in the colour, then keeps it for `holdMs` before going on.
    virtual void ShowPromptText(const std::wstring& text, int holdMs, uint32_t colour) = 0;
    virtual void ClosePrompt() = 0;
};

struct ScreenTaskTexts {
    std::wstring starting;  // IDS_OSTREL_STARTADJUST
    std::wstring failed;    // IDS_OSTREL_ADJUSTFAILTURE
    std::wstring done;      // IDS_OSTREL_ADJUSTSUCCESS
};

// Sends 25 with the 16 parameter bytes and reports the outcome. Every failure
// shows the failure text, closes the prompt once and ends the task.
void SwitchDisplayTask(IControllerPipes& pipes, IPromptChannel& prompt, const ScreenTaskTexts& texts,
                       const std::array<uint8_t, 16>& parameters);

// The driver-file reader of the screen-data plug-in, obtained for each file and
// released by the caller; null when the plug-in is missing.
using ScreenDataSource = std::function<IPhysicsScreenDataInterface*()>;

// Whether one area gathers all boxes of a card (the default) rather than one area per
// logic screen: off only when the user setting PlayParameter/DriverWindowMode was
// read and is not "true".
bool UnionModeFor(const std::optional<std::wstring>& driverWindowMode);

// Asks each sending card for its driver file and appends the screen areas of the
// loaded files. A path is loaded only when it is terminated inside its field and
// names an existing absolute .PDT file; a failed write or read ends the task.
std::vector<RECT> ReadScreenAreasTask(IControllerPipes& pipes, IPromptChannel& prompt, const ScreenTaskTexts& texts,
                                      const std::vector<DeviceStatusEntry>& devices, const ScreenDataSource& screenData,
                                      bool unionMode);

}  // namespace ostrelle
