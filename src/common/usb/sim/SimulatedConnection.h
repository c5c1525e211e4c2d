#pragma once
// An opened simulated card. It dies for good when the card is unplugged: every
// transfer then reports that the device is gone, even after the card is back.

#include "common/usb/sim/SimulatedUsbBus.h"

#include <memory>

namespace sim {

class SimulatedConnection final : public platform::IUsbConnection {
public:
    SimulatedConnection(std::shared_ptr<SimulatedUsbBus::Slot> slot, int generation)
        : m_slot(std::move(slot)), m_generation(generation) {}

    bool HasPipe(int pipe) const override { return pipe >= 0 && pipe <= 3; }
    platform::UsbTransferResult Write(int pipe, const uint8_t* data, int count, int timeoutMs) override;
    platform::UsbTransferResult Read(int pipe, uint8_t* data, int count, int timeoutMs) override;

private:
    bool Alive() const;

    std::shared_ptr<SimulatedUsbBus::Slot> m_slot;
    int m_generation;
};

}  // namespace sim
