#pragma once
// One attached controller as the pipe commands see it: its control dialog's model
// (driver switch, driver data sent to the cards, driver text, link state, box
// display byte, box-number lists), the screen-wide commands (automatic power,
// offsets) and the panel operations on all of its cards (card count, brightness,
// disconnect line). Every operation that reaches the cards first lets a detection
// cycle that is owed its turn run, so that a client polling without pause cannot
// keep the cycle out.

#include "Halvern/models/BoxStateCounts.h"
#include "Halvern/models/ControlDialogModel.h"
#include "Halvern/models/PanelServiceOperations.h"
#include "Halvern/pipes/PipeDevices.h"

class ILinkSettingsStore;
class SenderOffsetWriter;

class ControllerPipeDevice final : public IPipeDevice {
public:
    ControllerPipeDevice(ControlDialogModel& dialog, PanelServiceOperations& panel, const BoxStateCounts& boxCounts,
                         ILinkSettingsStore& settings, SenderOffsetWriter& offsets)
        : m_dialog(dialog), m_panel(panel), m_boxCounts(boxCounts), m_settings(settings), m_offsets(offsets)
    {
    }

    DeviceKey Key() const override { return m_dialog.Core().DialogState().deviceKey; }
    bool SwitchDriver(const std::wstring& path, bool load) override;
    std::optional<std::array<uint16_t, 2>> CountReceiverCards() override;
    std::optional<uint32_t> CountFaultyBoxes() override;
    bool SendDriverFile(const std::wstring& path) override;
    bool SetBrightness(const std::array<uint16_t, 3>& codes) override;
    bool ApplyAutoPower(uint32_t command) override;
    bool SetOffsets(const std::array<int16_t, 5>& offsets) override;
    std::wstring DriverText() const override;
    int LinkState() const override;
    bool SetAllBoxesDisplayFlag(uint32_t value) override;
    bool ImportBoxSerialNumbers(bool main, const std::wstring& path) override;
    bool SetDisconnectLine(uint8_t value) override;

    // The five offsets (row, port 0 X and Y, port 1 X and Y) kept in the dialog and
    // its settings, and with `write` brought into the sending card; true when kept
    // (and, with `write`, when the card took them).
    bool ModifyOffsets(bool write, const std::array<int16_t, 5>& offsets);

private:
    void WaitForTurn();

    ControlDialogModel& m_dialog;
    PanelServiceOperations& m_panel;
    const BoxStateCounts& m_boxCounts;
    ILinkSettingsStore& m_settings;
    SenderOffsetWriter& m_offsets;
};
