#include "Halvern/pipes/PipeCardTurns.h"

#include <algorithm>

PipeCardTurns::Turn::~Turn()
{
    if (m_owner)
        m_owner->Leave(m_card);
}

PipeCardTurns::Turn PipeCardTurns::Take(const DeviceKey& card, const PipeGiveUp& giveUp)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    Card& entry = m_cards[card];
    const uint64_t ticket = m_nextTicket++;
    entry.waiting.push_back(ticket);
    for (;;) {
        // Given up first: a request whose client has gone takes no turn even when
        // the card is free.
        if (giveUp && giveUp()) {
            entry.waiting.remove(ticket);
            if (!entry.busy && entry.waiting.empty())
                m_cards.erase(card);
            // The request behind may be the card's next one now.
            m_changed.notify_all();
            return {};
        }
        if (!entry.busy && entry.waiting.front() == ticket) {
            entry.waiting.pop_front();
            entry.busy = true;
            return Turn(this, card);
        }
        m_changed.wait_for(lock, m_interval);
    }
}

void PipeCardTurns::Leave(const DeviceKey& card)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_cards.find(card);
        if (found == m_cards.end())
            return;
        found->second.busy = false;
        // A card nobody waits for is forgotten: the map holds the cards in use only.
        if (found->second.waiting.empty())
            m_cards.erase(found);
    }
    m_changed.notify_all();
}

size_t PipeCardTurns::Waiting(const DeviceKey& card) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_cards.find(card);
    return found == m_cards.end() ? 0 : found->second.waiting.size();
}
