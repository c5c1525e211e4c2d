#pragma once
// What the picture-quality dialogs (brightness, gamma, user gamma table, colour
// correction, automatic brightness and the environment view, detection settings)
// ask of a controller. The writes talk to the cards: the dialogs call them on
// their worker threads behind the progress prompt, and each takes the busy flag
// and the device lock itself. The rest are short reads and settings.

#include "Halvern/carddata/GammaTypeConfig.h"
#include "Halvern/carddata/UserGammaTable.h"
#include "Halvern/detect/DetectConfig.h"
#include "Halvern/detect/EnvironmentMonitor.h"
#include "Halvern/files/DeviceDataFile.h"
#include "Halvern/models/ParameterTasks.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class IOperatorPrompt;

class IPictureQualityControl {
public:
    static constexpr size_t kColourBlockSize = 1545;
    using ColourBlock = std::array<uint8_t, kColourBlockSize>;

    virtual ~IPictureQualityControl() = default;

    // False once the controller's dialog has gone.
    virtual bool IsOpen() const = 0;
    virtual int DeviceType() const = 0;
    // The controller's device id text (the upper-case hexadecimal of its six id
    // bytes, two digits each), the stem of its per-controller files.
    virtual std::wstring DeviceIdText() const = 0;
    // The id text other installations name the controller's files with (one "%X" per
    // id byte): read when no file of DeviceIdText exists.
    virtual std::wstring LegacyDeviceIdText() const = 0;

    // Red, green and blue brightness codes (0 to 128) to the target cards (every
    // receiving card with `targets.allCards`); false at once when they name no box.
    virtual bool ModifyBrightness(const ReceiverSelection& targets, uint8_t red, uint8_t green, uint8_t blue) = 0;
    // The gamma choices turned into each target card's codes of its own gamma type
    // list and written to it, with the read-back check the operator is asked for
    // through `prompt`; false at once when they name no box.
    virtual bool ModifyGamma(const ReceiverSelection& targets, const gamma_types::ColourChoice (&choices)[3],
                             IOperatorPrompt& prompt) = 0;
    // Whether the target cards report one version (every card: true, each takes the
    // codes of its own list); false without a target.
    virtual bool CheckVersionConsistent(const ReceiverSelection& targets) const = 0;
    // The user gamma table into every receiving card's SDRAM and flash.
    virtual bool WriteUserGammaTable(const UserGammaTable::Bytes& table) = 0;
    // The colour parameter block (tables and nine values) into the sending card.
    virtual bool WriteColorGammaTables(const ColourBlock& block) = 0;
    // True when every port's cards were reached and every correction image the
    // cards needed was built and written.
    virtual bool ApplyPixelColorCorrection(bool enable, uint8_t bg, uint8_t gb, uint8_t gr, uint8_t rg) = 0;
    // The sending card's inspection of the receiving cards.
    virtual bool GetDetectConfig(DetectConfig& config) = 0;
    virtual bool WriteSenderParameters(const DetectConfig& config) = 0;

    // The environment record: readings, automatic brightness switch and rows.
    virtual EnvironmentStatus GetEnvironmentStatus() const = 0;
    virtual uint32_t AutoBrightnessEnabled() const = 0;
    virtual void SetAutoBrightnessEnabled(uint32_t enable) = 0;
    virtual std::vector<AutoBrightnessRow> AutoBrightnessRows() const = 0;
    virtual void SetAutoBrightnessRows(std::vector<AutoBrightnessRow> rows) = 0;
};
