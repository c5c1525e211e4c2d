#pragma once
// IPictureQualityControl over one controller: the link core and its operation
// state, the control dialog model (environment record, device data file), the
// panel operations (brightness of every card) and the sending card's start-up
// pieces (the gamma check's tables, the parameter writer's settings).

#include "Halvern/models/IPictureQualityControl.h"

#include <atomic>
#include <mutex>
#include <set>
#include <string>

class ControlDialogModel;
class ILinkClock;
class ILinkSettingsStore;
class LinkModeContext;
class MCBLinkCore;
class PanelServiceOperations;
class SenderStartup;
struct LinkOperationState;

struct PictureQualityParts {
    MCBLinkCore* core = nullptr;
    LinkOperationState* state = nullptr;
    ControlDialogModel* dialog = nullptr;
    PanelServiceOperations* panel = nullptr;
    SenderStartup* startup = nullptr;
    LinkModeContext* linkContext = nullptr;
    ILinkSettingsStore* settings = nullptr;
    ILinkClock* clock = nullptr;
};

class PictureQualityOperations final : public IPictureQualityControl {
public:
    explicit PictureQualityOperations(PictureQualityParts parts) : m_parts(parts) {}

    void SetOpen(bool open) { m_open = open; }

    bool IsOpen() const override { return m_open; }
    int DeviceType() const override;
    std::wstring DeviceIdText() const override;
    std::wstring LegacyDeviceIdText() const override;
    bool ModifyBrightness(const ReceiverSelection& targets, uint8_t red, uint8_t green, uint8_t blue) override;
    bool ModifyGamma(const ReceiverSelection& targets, const gamma_types::ColourChoice (&choices)[3],
                     IOperatorPrompt& prompt) override;
    bool CheckVersionConsistent(const ReceiverSelection& targets) const override;
    bool WriteUserGammaTable(const UserGammaTable::Bytes& table) override;
    bool WriteColorGammaTables(const ColourBlock& block) override;
    bool ApplyPixelColorCorrection(bool enable, uint8_t bg, uint8_t gb, uint8_t gr, uint8_t rg) override;
    bool GetDetectConfig(DetectConfig& config) override;
    bool WriteSenderParameters(const DetectConfig& config) override;
    EnvironmentStatus GetEnvironmentStatus() const override;
    uint32_t AutoBrightnessEnabled() const override;
    void SetAutoBrightnessEnabled(uint32_t enable) override;
    std::vector<AutoBrightnessRow> AutoBrightnessRows() const override;
    void SetAutoBrightnessRows(std::vector<AutoBrightnessRow> rows) override;

private:
    std::wstring ParameterSection() const;
    // The versions of the boxes' cards the selection names (none: it names no box).
    std::set<int> SelectedVersions(const ReceiverSelection& targets) const;

    PictureQualityParts m_parts;
    std::atomic<bool> m_open{true};
};
