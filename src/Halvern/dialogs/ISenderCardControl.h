#pragma once
// What the controller's small dialogs ask of its management dialog: the device
// type, the no-signal flag and frame mode the dialog keeps, the sending card's
// parameter and logo writes, the flash-data state, the power card and the box
// counts. Calls that talk to the card run on the dialogs' worker threads and take
// the device lock themselves; the rest are short reads.

#include "Halvern/models/BoxStateCounts.h"
#include "Halvern/startup/SenderFlashStatus.h"

#include <cstdint>
#include <string>

class ISenderCardControl {
public:
    virtual ~ISenderCardControl() = default;

    // False once the controller's dialog has gone (its window closed).
    virtual bool IsOpen() const = 0;
    virtual int DeviceType() const = 0;
    // 0xA0 while the no-signal picture is on.
    virtual uint8_t AvFlag() const = 0;
    // 0x40 horizontal, 0x20 vertical.
    virtual uint16_t FrameMode() const = 0;
    virtual bool WriteAvFlag(bool on) = 0;
    virtual bool WriteFMode(uint16_t mode) = 0;
    // 0 when the card keeps no flash data of these kinds (the record untouched).
    virtual int GetSenderFlashStatus(SenderFlashStatusRecord& record) = 0;
    // The controller's logo file and its write into the card.
    virtual std::string AvLogoFile() const = 0;
    virtual bool WriteAvLogo() = 0;
    // The main panel's power patrol switch and the power state last read.
    virtual int PatrolPowerEnabled() const = 0;
    virtual uint8_t PowerSwitchValue() const = 0;
    // Switches the selected outputs on or off and keeps the others.
    virtual bool SwitchPowerOutputs(uint8_t selected, bool on) = 0;
    virtual bool CountBoxStates(BoxStateTotals& totals) = 0;
};
