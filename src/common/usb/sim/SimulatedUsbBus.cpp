/*
 * Keeps the simulated cards in slots and lets a host list, open, unplug and replug them.
 * Connections share ownership of their slot and carry the generation they were opened with, which
 * ties them to one plugged-in period. Each slot's mutex guards its plug state and counters, and a
 * separate mutex guards the listener.
 */
#include "common/usb/sim/SimulatedUsbBus.h"

#include "common/usb/sim/CardFirmware.h"
#include "common/usb/sim/SimulatedConnection.h"

namespace sim {

SimulatedSendingCard& SimulatedUsbBus::AddCard()
{
    auto slot = std::make_shared<Slot>();
    slot->card = std::make_unique<SimulatedSendingCard>(m_clock);
    m_slots.push_back(slot);
    // Sent after the slot is stored, so a listener that enumerates or opens at once finds the
    // card.
    Notify(m_slots.size() - 1, true);
    return *slot->card;
}

std::string SimulatedUsbBus::PathOf(size_t index) const
{
    return "sim:" + std::to_string(index + 1);
}

void SimulatedUsbBus::Unplug(size_t index)
{
    {
        std::lock_guard<std::mutex> lock(m_slots[index]->mutex);
        if (!m_slots[index]->plugged)
            return;
        m_slots[index]->plugged = false;
        m_slots[index]->liveGeneration = -1;
    }
    Notify(index, false);
}

void SimulatedUsbBus::Replug(size_t index)
{
    {
        std::lock_guard<std::mutex> lock(m_slots[index]->mutex);
        if (m_slots[index]->plugged)
            return;
        m_slots[index]->plugged = true;
        // A new number keeps old connections dead: generation 0 becomes -1 on unplugging and 1 on
        // replugging, so it never matches a connection opened with 0.
        ++m_slots[index]->generation;
        m_slots[index]->liveGeneration = m_slots[index]->generation;
    }
    // Done before the arrival is reported, so the listener meets a card without a leftover
    // transaction.
    m_slots[index]->card->PowerCycle();
    Notify(index, true);
}

bool SimulatedUsbBus::IsPlugged(size_t index) const
{
    std::lock_guard<std::mutex> lock(m_slots[index]->mutex);
    return m_slots[index]->plugged;
}

void SimulatedUsbBus::FailOpen(size_t index, int count)
{
    std::lock_guard<std::mutex> lock(m_slots[index]->mutex);
    m_slots[index]->failOpens += count;
}

int SimulatedUsbBus::OpenCount(size_t index) const
{
    std::lock_guard<std::mutex> lock(m_slots[index]->mutex);
    return m_slots[index]->opens;
}

std::vector<std::string> SimulatedUsbBus::Enumerate()
{
    std::vector<std::string> paths;
    for (size_t i = 0; i < m_slots.size(); ++i) {
        const SimulatedSendingCard& card = *m_slots[i]->card;
        if (IsPlugged(i) && card.VendorId() == fw::kLedCardVendorId && card.ProductId() == fw::kLedCardProductId)
            paths.push_back(PathOf(i));
    }
    return paths;
}

std::unique_ptr<platform::IUsbConnection> SimulatedUsbBus::Open(const std::string& path)
{
    for (size_t i = 0; i < m_slots.size(); ++i) {
        if (PathOf(i) != path)
            continue;
        Slot& slot = *m_slots[i];
        std::lock_guard<std::mutex> lock(slot.mutex);
        if (!slot.plugged || slot.card->VendorId() != fw::kLedCardVendorId ||
            slot.card->ProductId() != fw::kLedCardProductId)
            return nullptr;
        // Only opens that would otherwise succeed use up a failure; the card stays listed
        // meanwhile.
        if (slot.failOpens > 0) {
            --slot.failOpens;
            return nullptr;
        }
        ++slot.opens;
        return std::make_unique<SimulatedConnection>(m_slots[i], slot.generation);
    }
    return nullptr;
}

void SimulatedUsbBus::SetHotplugListener(platform::IUsbHotplugListener* listener)
{
    std::lock_guard<std::mutex> lock(m_listenerMutex);
    m_listener = listener;
}

void SimulatedUsbBus::Notify(size_t index, bool arrived)
{
    // Held during the callback, so the listener must not call SetHotplugListener from it.
    std::lock_guard<std::mutex> lock(m_listenerMutex);
    if (m_listener == nullptr)
        return;
    if (arrived)
        m_listener->OnUsbArrival(PathOf(index));
    else
        m_listener->OnUsbRemoval(PathOf(index));
}

}  // namespace sim
