#pragma once
// The settings a controller management dialog reads when it is made. A switch is
// on when its text is exactly "true"; the FLASH switches are decimal numbers.
//
// Scopes: "wirte_flash_detect_data", "rqx_time_out" and "rqx_sleep_time" come from
// the system settings; "pixel_color_correct" and the three detection options from
// the user settings first and the system settings when the user file lacks them
// (the detection options are changed in the user file, so they are read there
// first); "FLASH" from the user settings.

#include "Halvern/link/MCBLinkCore.h"

#include <array>
#include <cstdint>

struct ControlDialogSettings {
    bool writeFlashDetectData = false;
    bool pixelColorCorrect = false;
    std::array<uint8_t, 4> pixelCorrect{};  // val_bg, val_gb, val_gr, val_rg
    AnswerTiming timing;
    bool detectMultiCard = false;
    bool detectStandbyImageData = false;
    bool detectBpvData = false;
    bool autoSaveData = true;
    bool autoSaveStartSetting = true;

    static ControlDialogSettings Read();
    // What the controller's link core is made with.
    LinkCoreSettings ForLinkCore() const;
};
