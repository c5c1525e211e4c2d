#pragma once
// The receiving cards of a controller, counted once for every request that asks at
// about the same time. A count works the card for a while (it reads each receiving
// card's information until three indexes stay silent) and gives every asker the same
// answer, so a request that asks while a count of that card is due or under way
// takes that count's answer instead of waiting for a count of its own after it.
//
// A count is run by the request that found none, and for as long as one of the
// requests that share it still waits for the answer: it gives up (and takes no turn
// on the card) only when every one of them has given up.

#include "Halvern/pipes/PipeCardTurns.h"

#include <array>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class SharedCardCounts {
public:
    // Cards on port 0 and port 1; none when the controller could not be asked.
    using Counts = std::optional<std::array<uint16_t, 2>>;
    // Runs one count, waiting for the card's turn with the give-up test it is given;
    // nothing when that test gave up.
    using Count = std::function<std::optional<Counts>(const PipeGiveUp& allGaveUp)>;

    // The counts of `card`; nothing when `giveUp` said so before they were there.
    std::optional<Counts> CountOf(const DeviceKey& card, const PipeGiveUp& giveUp, const Count& count);
    void SetCheckInterval(std::chrono::milliseconds interval) { m_interval = interval; }
    // Counts run since construction, and the requests that share the count of a
    // card under way now (for the tests).
    int CountsRun() const;
    size_t Sharing(const DeviceKey& card) const;

private:
    struct Shared {
        std::vector<const PipeGiveUp*> askers;
        bool done = false;
        std::optional<Counts> answer;
    };
    bool AllGaveUp(const Shared& shared) const;
    static void Remove(Shared& shared, const PipeGiveUp* asker);

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<DeviceKey, std::shared_ptr<Shared>> m_running;
    std::chrono::milliseconds m_interval{20};
    int m_countsRun = 0;
};
