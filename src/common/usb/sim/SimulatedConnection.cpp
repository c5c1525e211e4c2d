/*
 * Passes transfers on to the slot's card while the slot's live generation still equals the one
 * this connection was made with; after that it answers NoDevice with a count of 0 and doesn't
 * touch the card.
 */
#include "common/usb/sim/SimulatedConnection.h"

namespace sim {

bool SimulatedConnection::Alive() const
{
    return m_slot->liveGeneration.load(std::memory_order_acquire) == m_generation;
}

platform::UsbTransferResult SimulatedConnection::Write(int pipe, const uint8_t* data, int count, int timeoutMs)
{
    if (!Alive())
        return {platform::UsbTransferStatus::NoDevice, 0};
    return m_slot->card->Write(pipe, data, count, timeoutMs);
}

platform::UsbTransferResult SimulatedConnection::Read(int pipe, uint8_t* data, int count, int timeoutMs)
{
    if (!Alive())
        return {platform::UsbTransferStatus::NoDevice, 0};
    return m_slot->card->Read(pipe, data, count, timeoutMs);
}

}  // namespace sim
