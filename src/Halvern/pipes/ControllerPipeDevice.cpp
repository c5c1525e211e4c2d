/*
 * Translates pipe requests into calls on the dialog model, the panel operations, the box counts
 * and the offset writer, and reduces their results to a bool or an optional value. Operations that
 * reach the cards call WaitForTurn first and only then start work or take the device lock. Values
 * that do not fit are refused before that wait, so a bad request costs no turn.
 */
#include "Halvern/pipes/ControllerPipeDevice.h"

#include "Halvern/carddata/BoxNumberListImport.h"
#include "Halvern/files/OffsetSettings.h"
#include "Halvern/link/DeviceTransaction.h"
#include "Halvern/startup/SenderOffsetWriter.h"
#include "platform/WidePath.h"

#include <mutex>

void ControllerPipeDevice::WaitForTurn() { m_dialog.Core().Turns().WaitForCycleTurn(); }

bool ControllerPipeDevice::SwitchDriver(const std::wstring& path, bool load)
{
    WaitForTurn();
    // The flag is set before the driver file is handed over, so it already holds while
    // SetDriverFileName runs.
    m_dialog.SetManageWithoutDriver(!load);
    return m_dialog.SetDriverFileName(path, load, 0);
}

std::optional<std::array<uint16_t, 2>> ControllerPipeDevice::CountReceiverCards()
{
    WaitForTurn();
    return m_panel.CountReceiverCards();
}

std::optional<uint32_t> ControllerPipeDevice::CountFaultyBoxes()
{
    WaitForTurn();
    // The connected boxes with a fault among the rows the grid lists; none while
    // the controller is not running a driver file.
    BoxStateTotals totals;
    // Taken after the wait: with the lock already held, a detection cycle that needs it could not
    // run and take its turn.
    std::lock_guard<std::recursive_mutex> lock(m_dialog.Core().DeviceLock());
    // An empty result means the boxes could not be counted, which differs from a count of 0 faulty
    // boxes.
    if (!m_boxCounts.CountBoxStates(totals))
        return std::nullopt;
    return static_cast<uint32_t>(totals.faulty);
}

bool ControllerPipeDevice::SendDriverFile(const std::wstring& path)
{
    WaitForTurn();
    return m_dialog.SendDataToCard(path) == 1;
}

bool ControllerPipeDevice::ApplyAutoPower(uint32_t command)
{
    // Refused here, a value such as 4 never reaches ApplyAutoPowerCommand, which would record it
    // as the last command and return 1.
    if (command > 3)
        return false;
    WaitForTurn();
    return m_dialog.Commands().ScreenWide().ApplyAutoPowerCommand(static_cast<int>(command)) == 1;
}

bool ControllerPipeDevice::SetAllBoxesDisplayFlag(uint32_t value)
{
    WaitForTurn();
    return m_dialog.SetAllBoxesDisplayFlag(value != 0 ? 1 : 0) == 1;
}

bool ControllerPipeDevice::ImportBoxSerialNumbers(bool main, const std::wstring& path)
{
    WaitForTurn();
    return BoxNumberListImport::Import(m_dialog.Core(), platform::PathFromWide(path), main ? BoxNumberListImport::kM : BoxNumberListImport::kS,
                                       [this] { m_dialog.SaveDeviceData(); }) == 1;
}

bool ControllerPipeDevice::SetOffsets(const std::array<int16_t, 5>& offsets)
{
    // Set before ModifyOffsets waits for the turn, so the new status is requested even while the
    // cycle still runs.
    m_dialog.SetSystemStatus(DialogStatusCode::ModifyOffset);
    return ModifyOffsets(true, offsets);
}

bool ControllerPipeDevice::ModifyOffsets(bool write, const std::array<int16_t, 5>& offsets)
{
    // Without `write` no card is reached, so there is no turn to wait for.
    if (write)
        WaitForTurn();
    // One transaction spans the change of the state, the save and the card write, so no other
    // holder of the device lock comes between them.
    DeviceTransaction transaction(m_dialog.Core());
    ControlDialogState& state = m_dialog.Core().DialogState();
    state.offsetRow = offsets[0];
    state.offsetP0X = offsets[1];
    state.offsetP0Y = offsets[2];
    state.offsetP1X = offsets[3];
    state.offsetP1Y = offsets[4];
    OffsetSettings::Save(m_settings, state);
    return !write || m_offsets.WriteControlRegisterCMD(true) == 1;
}

bool ControllerPipeDevice::SetBrightness(const std::array<uint16_t, 3>& codes)
{
    // All three codes are checked before anything is sent, because the casts below would turn 256
    // into 0.
    for (const uint16_t code : codes)
        if (code > 255)
            return false;
    WaitForTurn();
    return m_panel.SetAllBrightness(static_cast<uint8_t>(codes[0]), static_cast<uint8_t>(codes[1]),
                                    static_cast<uint8_t>(codes[2])) == 1;
}

std::wstring ControllerPipeDevice::DriverText() const
{
    // Nothing is sent, so there is no wait for the cycle, but the call can still block while
    // another thread holds the device lock.
    std::lock_guard<std::recursive_mutex> lock(m_dialog.Core().DeviceLock());
    return m_dialog.DriverFilePath();
}

int ControllerPipeDevice::LinkState() const { return m_dialog.LinkState(); }

bool ControllerPipeDevice::SetDisconnectLine(uint8_t value)
{
    WaitForTurn();
    return m_panel.SetAllDisconnectLineValue(value) == 1;
}
