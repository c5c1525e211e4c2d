// The pipe requests' turns on the cards and the counts they share, without a card:
// the order of the turns on one card, another card's turn beside a busy one, a
// request that gives up leaving its place, and a shared count that runs for as long
// as one of the requests sharing it still waits.

#include "Halvern/pipes/PipeCardTurns.h"
#include "Halvern/pipes/SharedCardCounts.h"
#include "support/Eventually.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

const DeviceKey kCardA = {0, 1, 2, 3, 4, 5, 6, 0};
const DeviceKey kCardB = {0, 9, 9, 9, 9, 9, 9, 0};

using testsupport::Eventually;

class PipeCardTurnsTest : public ::testing::Test {
protected:
    void SetUp() override { turns.SetCheckInterval(std::chrono::milliseconds(1)); }
    PipeCardTurns turns;
};

}  // namespace

TEST_F(PipeCardTurnsTest, AnotherCardsTurnIsNotHeldByABusyCard)
{
    const PipeCardTurns::Turn a = turns.Take(kCardA, {});
    ASSERT_TRUE(a);
    auto other = std::async(std::launch::async, [&] { return static_cast<bool>(turns.Take(kCardB, {})); });
    ASSERT_EQ(other.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_TRUE(other.get());
}

TEST_F(PipeCardTurnsTest, TurnsOnOneCardGoFirstComeFirstServed)
{
    std::optional<PipeCardTurns::Turn> held(turns.Take(kCardA, {}));
    std::mutex mutex;
    std::vector<int> order;
    std::vector<std::future<void>> waiters;
    for (int i = 0; i < 4; ++i) {
        waiters.push_back(std::async(std::launch::async, [&, i] {
            const PipeCardTurns::Turn turn = turns.Take(kCardA, {});
            std::lock_guard<std::mutex> lock(mutex);
            order.push_back(i);
        }));
        // The next one comes after this one is in the queue.
        ASSERT_TRUE(Eventually([&] { return turns.Waiting(kCardA) == static_cast<size_t>(i + 1); }));
    }
    held.reset();
    for (std::future<void>& waiter : waiters)
        ASSERT_EQ(waiter.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(PipeCardTurnsTest, ARequestThatGivesUpLeavesItsPlace)
{
    std::optional<PipeCardTurns::Turn> held(turns.Take(kCardA, {}));
    std::atomic<bool> clientGone{false};
    std::atomic<bool> tookTurn{false};
    auto gone = std::async(std::launch::async, [&] {
        const PipeCardTurns::Turn turn = turns.Take(kCardA, [&] { return clientGone.load(); });
        tookTurn = static_cast<bool>(turn);
    });
    ASSERT_TRUE(Eventually([&] { return turns.Waiting(kCardA) == 1; }));
    auto behind = std::async(std::launch::async, [&] { return static_cast<bool>(turns.Take(kCardA, {})); });
    ASSERT_TRUE(Eventually([&] { return turns.Waiting(kCardA) == 2; }));

    clientGone = true;
    ASSERT_EQ(gone.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "it left while the card was busy";
    EXPECT_FALSE(tookTurn);
    EXPECT_EQ(turns.Waiting(kCardA), 1u);
    held.reset();
    ASSERT_EQ(behind.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_TRUE(behind.get()) << "the one behind moved up";
}

TEST_F(PipeCardTurnsTest, ACountRunsWhileOneOfItsAskersStillWaits)
{
    SharedCardCounts counts;
    counts.SetCheckInterval(std::chrono::milliseconds(1));
    std::optional<PipeCardTurns::Turn> held(turns.Take(kCardA, {}));
    // A count takes the card's turn as the dispatcher's does, and answers 4 and 3.
    const SharedCardCounts::Count count = [&](const PipeGiveUp& allGaveUp) -> std::optional<SharedCardCounts::Counts> {
        const PipeCardTurns::Turn turn = turns.Take(kCardA, allGaveUp);
        if (!turn)
            return std::nullopt;
        return SharedCardCounts::Counts(std::array<uint16_t, 2>{4, 3});
    };
    std::atomic<bool> leaderGone{false}, joinerGone{false};
    const PipeGiveUp leaderGiveUp = [&] { return leaderGone.load(); };
    const PipeGiveUp joinerGiveUp = [&] { return joinerGone.load(); };
    auto leader = std::async(std::launch::async, [&] { return counts.CountOf(kCardA, leaderGiveUp, count); });
    ASSERT_TRUE(Eventually([&] { return counts.Sharing(kCardA) == 1; }));
    auto joiner = std::async(std::launch::async, [&] { return counts.CountOf(kCardA, joinerGiveUp, count); });
    ASSERT_TRUE(Eventually([&] { return counts.Sharing(kCardA) == 2; }));

    // The client that started the count goes; the count still runs for the other.
    leaderGone = true;
    held.reset();
    ASSERT_EQ(joiner.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    const std::optional<SharedCardCounts::Counts> answer = joiner.get();
    ASSERT_TRUE(answer && *answer);
    EXPECT_EQ(**answer, (std::array<uint16_t, 2>{4, 3}));
    leader.get();
    EXPECT_EQ(counts.CountsRun(), 1);

    // When every asker has gone before the card is free, no count takes the card.
    held.emplace(turns.Take(kCardA, {}));
    leaderGone = false;
    auto alone = std::async(std::launch::async, [&] { return counts.CountOf(kCardA, leaderGiveUp, count); });
    ASSERT_TRUE(Eventually([&] { return turns.Waiting(kCardA) == 1; }));
    leaderGone = true;
    ASSERT_EQ(alone.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_FALSE(alone.get().has_value()) << "given up";
    EXPECT_EQ(counts.CountsRun(), 1) << "and no count ran";
    EXPECT_EQ(turns.Waiting(kCardA), 0u);
}
