#pragma once
// One attached controller as the pipe commands see it: its control dialog's model
// (driver switch, driver text, link state) and the panel operations on all of its
// cards (card count, brightness, disconnect line). Operations this controller
// cannot carry out answer failure.

#include "Halvern/BoxStateCounts.h"
#include "Halvern/ControlDialogModel.h"
#include "Halvern/PanelServiceOperations.h"
#include "Halvern/PipeDevices.h"

class ControllerPipeDevice final : public IPipeDevice {
public:
    ControllerPipeDevice(ControlDialogModel& dialog, PanelServiceOperations& panel, const BoxStateCounts& boxCounts)
        : m_dialog(dialog), m_panel(panel), m_boxCounts(boxCounts)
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

private:
    ControlDialogModel& m_dialog;
    PanelServiceOperations& m_panel;
    const BoxStateCounts& m_boxCounts;
};
