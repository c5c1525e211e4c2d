#pragma once
// The pipe requests' turns on the attached controllers. A request that works a card
// waits until the requests that came before it for that card are done, first come,
// first served. Requests for another card, and requests that work no card, are not
// held by it: a card's transactions run one at a time under its device lock in any
// case, so only the order on each card is kept.
//
// A waiting request gives up when its give-up test says so (its client has gone,
// its deadline has passed, the server stops): it leaves its place without a turn and
// the requests behind it move up. The test is asked whenever the card's turn moves
// on and at least every check interval.

#include "Halvern/pipes/PipeDevices.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <mutex>

using PipeGiveUp = std::function<bool()>;

class PipeCardTurns {
public:
    // A card's turn, held until it is destroyed; empty when the request gave up.
    class Turn {
    public:
        Turn() = default;
        Turn(Turn&& other) noexcept : m_owner(other.m_owner), m_card(other.m_card) { other.m_owner = nullptr; }
        Turn& operator=(Turn&&) = delete;
        ~Turn();
        explicit operator bool() const { return m_owner != nullptr; }

    private:
        friend class PipeCardTurns;
        Turn(PipeCardTurns* owner, const DeviceKey& card) : m_owner(owner), m_card(card) {}
        PipeCardTurns* m_owner = nullptr;
        DeviceKey m_card{};
    };

    Turn Take(const DeviceKey& card, const PipeGiveUp& giveUp);
    void SetCheckInterval(std::chrono::milliseconds interval) { m_interval = interval; }
    // Requests that wait for a turn on the card now (for the tests).
    size_t Waiting(const DeviceKey& card) const;

private:
    struct Card {
        std::list<uint64_t> waiting;  // tickets in the order they came
        bool busy = false;
    };
    void Leave(const DeviceKey& card);

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<DeviceKey, Card> m_cards;
    uint64_t m_nextTicket = 0;
    std::chrono::milliseconds m_interval{20};
};
