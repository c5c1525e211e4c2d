#include "Halvern/ControllerPipeDevice.h"

#include <mutex>

bool ControllerPipeDevice::SwitchDriver(const std::wstring& path, bool load)
{
    m_dialog.SetManageWithoutDriver(!load);
    return m_dialog.SetDriverFileName(path, load, 0);
}

std::optional<std::array<uint16_t, 2>> ControllerPipeDevice::CountReceiverCards() { return m_panel.CountReceiverCards(); }

std::optional<uint32_t> ControllerPipeDevice::CountFaultyBoxes()
{
    // The connected boxes with a fault among the rows the grid lists; none while
    // the controller is not running a driver file.
    BoxStateTotals totals;
    std::lock_guard<std::recursive_mutex> lock(m_dialog.Core().DeviceLock());
    if (!m_boxCounts.CountBoxStates(totals))
        return std::nullopt;
    return static_cast<uint32_t>(totals.faulty);
}

// Sending a driver file's data, the power card and the box display flags are
// operations of the control dialog this controller does not offer yet: they fail
// rather than report work that was not done.
bool ControllerPipeDevice::SendDriverFile(const std::wstring&) { return false; }
bool ControllerPipeDevice::ApplyAutoPower(uint32_t) { return false; }
bool ControllerPipeDevice::SetAllBoxesDisplayFlag(uint32_t) { return false; }
bool ControllerPipeDevice::ImportBoxSerialNumbers(bool, const std::wstring&) { return false; }
bool ControllerPipeDevice::SetOffsets(const std::array<int16_t, 5>&) { return false; }

bool ControllerPipeDevice::SetBrightness(const std::array<uint16_t, 3>& codes)
{
    for (const uint16_t code : codes)
        if (code > 255)
            return false;
    return m_panel.SetAllBrightness(static_cast<uint8_t>(codes[0]), static_cast<uint8_t>(codes[1]),
                                    static_cast<uint8_t>(codes[2])) == 1;
}

std::wstring ControllerPipeDevice::DriverText() const
{
    std::lock_guard<std::recursive_mutex> lock(m_dialog.Core().DeviceLock());
    return m_dialog.DriverFilePath();
}

int ControllerPipeDevice::LinkState() const { return m_dialog.LinkState(); }

bool ControllerPipeDevice::SetDisconnectLine(uint8_t value) { return m_panel.SetAllDisconnectLineValue(value) == 1; }
