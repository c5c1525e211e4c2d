#pragma once
// The USB bus of the tests: simulated sending cards behind the same transport
// interface as the real cards. Cards are named "sim:1", "sim:2", ... in the order
// they were added; unplugging and plugging again are reported to the hot-plug
// listener at once, on the calling thread.

#include "common/usb/sim/SimulatedClock.h"
#include "common/usb/sim/SimulatedSendingCard.h"
#include "platform/UsbTransport.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sim {

class SimulatedUsbBus final : public platform::IUsbTransport {
public:
    SimulatedUsbBus() = default;

    SimulatedClock& Clock() { return m_clock; }
    // A new card, plugged in (reported as an arrival).
    SimulatedSendingCard& AddCard();
    SimulatedSendingCard& Card(size_t index) { return *m_slots[index]->card; }
    size_t CardCount() const { return m_slots.size(); }
    std::string PathOf(size_t index) const;

    void Unplug(size_t index);
    void Replug(size_t index);
    bool IsPlugged(size_t index) const;
    // The card's next `count` opens fail (it is seen, but cannot be claimed).
    void FailOpen(size_t index, int count = 1);
    int OpenCount(size_t index) const;

    std::vector<std::string> Enumerate() override;
    std::unique_ptr<platform::IUsbConnection> Open(const std::string& path) override;
    void SetHotplugListener(platform::IUsbHotplugListener* listener) override;

    // Shared with the connections: a connection opened before an unplug stays dead.
    struct Slot {
        std::unique_ptr<SimulatedSendingCard> card;
        bool plugged = true;
        int generation = 0;
        int failOpens = 0;
        int opens = 0;
        // The generation while plugged, -1 while unplugged: a connection checks it on
        // every transfer with one load instead of taking the slot's lock.
        std::atomic<int> liveGeneration{0};
        std::mutex mutex;
    };

private:
    void Notify(size_t index, bool arrived);

    SimulatedClock m_clock;
    std::vector<std::shared_ptr<Slot>> m_slots;
    std::mutex m_listenerMutex;
    platform::IUsbHotplugListener* m_listener = nullptr;
};

}  // namespace sim
