/*
 * Lets requests for the same card share one count. The first asker puts an entry in m_running and
 * runs the count with the mutex released; later ones join the entry and sleep until it is done or
 * they give up.
 */
#include "Halvern/pipes/SharedCardCounts.h"

#include <algorithm>

// An asker without a test counts as still waiting.
bool SharedCardCounts::AllGaveUp(const Shared& shared) const
{
    return std::all_of(shared.askers.begin(), shared.askers.end(),
                       [](const PipeGiveUp* asker) { return *asker && (*asker)(); });
}

void SharedCardCounts::Remove(Shared& shared, const PipeGiveUp* asker)
{
    shared.askers.erase(std::find(shared.askers.begin(), shared.askers.end(), asker));
}

std::optional<SharedCardCounts::Counts> SharedCardCounts::CountOf(const DeviceKey& card, const PipeGiveUp& giveUp,
                                                                 const Count& count)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    std::shared_ptr<Shared>& running = m_running[card];
    if (running) {
        // A count is due or under way: its answer is this request's too.
        const std::shared_ptr<Shared> shared = running;
        // The list keeps the address of the caller's test, so each way out must remove it first.
        shared->askers.push_back(&giveUp);
        while (!shared->done) {
            if (giveUp && giveUp()) {
                Remove(*shared, &giveUp);
                return std::nullopt;
            }
            // The timeout matters: a client's leaving notifies nobody, so the test is asked again
            // after each interval.
            m_changed.wait_for(lock, m_interval);
        }
        Remove(*shared, &giveUp);
        return shared->answer;
    }
    const std::shared_ptr<Shared> shared = std::make_shared<Shared>();
    shared->askers.push_back(&giveUp);
    running = shared;
    // The askers are asked under the lock, as they join and leave under it.
    const PipeGiveUp allGaveUp = [this, shared] {
        std::lock_guard<std::mutex> held(m_mutex);
        return AllGaveUp(*shared);
    };
    std::optional<Counts> answer;
    for (;;) {
        // `allGaveUp` locks the same mutex, so holding it across the count would deadlock.
        lock.unlock();
        answer = count(allGaveUp);
        lock.lock();
        if (answer)
            ++m_countsRun;
        // One that joined as the others gave up still gets a count.
        if (answer || AllGaveUp(*shared))
            break;
    }
    shared->done = true;
    shared->answer = answer;
    // Later requests start a fresh count; those still waiting keep the entry alive through their
    // own pointer.
    m_running.erase(card);
    Remove(*shared, &giveUp);
    m_changed.notify_all();
    return answer;
}

int SharedCardCounts::CountsRun() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_countsRun;
}

size_t SharedCardCounts::Sharing(const DeviceKey& card) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_running.find(card);
    return found == m_running.end() || !found->second ? 0 : found->second->askers.size();
}
