#pragma once
// ISenderCardControl over a controller's link core: the parameter writes go
// through SenderParameterWriter into the controller's "TQX_<id>_Parameter" section,
// the logo through the controller's logo file, the power card through its control,
// the counts through the box counter of the controller's records.

#include "Halvern/dialogs/ISenderCardControl.h"

#include <atomic>
#include <functional>
#include <string>

class ILinkSettingsStore;
class MCBLinkCore;
class PowerCardControl;

struct SenderCardControlParts {
    MCBLinkCore* core = nullptr;
    ILinkSettingsStore* settings = nullptr;
    PowerCardControl* power = nullptr;       // may be null: no power card
    const BoxStateCounts* counts = nullptr;  // may be null: no counts
    std::function<int()> patrolPowerEnabled;  // empty: off
    std::string programFolder;               // ends with '/'
};

class SenderCardControl final : public ISenderCardControl {
public:
    explicit SenderCardControl(SenderCardControlParts parts) : m_parts(std::move(parts)) {}

    // The owner closes it when the controller's dialog goes away.
    void SetOpen(bool open) { m_open = open; }

    bool IsOpen() const override { return m_open; }
    int DeviceType() const override;
    uint8_t AvFlag() const override;
    uint16_t FrameMode() const override;
    bool WriteAvFlag(bool on) override;
    bool WriteFMode(uint16_t mode) override;
    int GetSenderFlashStatus(SenderFlashStatusRecord& record) override;
    std::string AvLogoFile() const override;
    bool WriteAvLogo() override;
    int PatrolPowerEnabled() const override;
    uint8_t PowerSwitchValue() const override;
    bool SwitchPowerOutputs(uint8_t selected, bool on) override;
    bool CountBoxStates(BoxStateTotals& totals) override;

private:
    std::wstring ParameterSection() const;

    SenderCardControlParts m_parts;
    std::atomic<bool> m_open{true};
};
