// The runs of a layout's shared LED list: the list lives exactly as long as a run of
// it, or the maker that hands them out, is held, however the runs are copied, moved,
// assigned and dropped, before or after the maker has counted them, and on several
// threads at once.

#include "common/design/lib/DesignRecords.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using design::LEDRecord;
using design::LEDRun;
using design::LEDRunMaker;

// A list of `count` LEDs whose first value is their place; `watch` sees it freed.
LEDRun::List ListOf(size_t count, std::weak_ptr<const design::LEDList>& watch)
{
    auto list = std::make_shared<design::LEDList>(count, LEDRecord{});
    for (size_t i = 0; i < count; ++i)
        (*list)[i].sParam1 = static_cast<int16_t>(i);
    watch = list;
    return list;
}

TEST(LEDRunTest, ARunServesItsPartOfTheList)
{
    std::weak_ptr<const design::LEDList> watch;
    std::optional<LEDRunMaker> maker(std::in_place, ListOf(10, watch));
    const LEDRun run = maker->Run(4, 3);
    const LEDRun fromList(maker->List(), 8, 2);
    maker.reset();
    ASSERT_EQ(run.size(), 3u);
    EXPECT_EQ(run.First(), 4u);
    EXPECT_EQ(run[0].sParam1, 4);
    EXPECT_EQ(run.Span().back().sParam1, 6);
    EXPECT_EQ(fromList.Span().front().sParam1, 8);
    EXPECT_EQ(run.Owner(), fromList.Owner());
    const LEDRun none;
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(none.Span().empty());
    EXPECT_EQ(none.Owner(), nullptr);
}

// Each case holds runs in its own order; the list must be there up to the last step
// that drops its last holder, and gone right after it.
TEST(LEDRunTest, TheListLivesAsLongAsItsLastHolder)
{
    struct Case {
        const char* name;
        // Runs the steps on a maker (reset it to end it) and the runs it made; the
        // step after which the list must be gone is the last one.
        std::vector<std::function<void(std::optional<LEDRunMaker>&, std::vector<LEDRun>&)>> steps;
    };
    const auto make = [](size_t n) {
        return [n](std::optional<LEDRunMaker>& m, std::vector<LEDRun>& runs) {
            for (size_t i = 0; i < n; ++i)
                runs.push_back(m->Run(i, 1));
        };
    };
    const auto endMaker = [](std::optional<LEDRunMaker>& m, std::vector<LEDRun>&) { m.reset(); };
    const auto dropLast = [](std::optional<LEDRunMaker>&, std::vector<LEDRun>& runs) { runs.pop_back(); };
    const auto copyFirst = [](std::optional<LEDRunMaker>&, std::vector<LEDRun>& runs) { runs.push_back(runs[0]); };
    const auto dropAll = [](std::optional<LEDRunMaker>&, std::vector<LEDRun>& runs) { runs.clear(); };
    const std::vector<Case> cases = {
        {"no run made", {endMaker}},
        {"runs dropped after the maker counted them", {make(3), endMaker, dropLast, dropLast, dropLast}},
        {"runs dropped before the maker counted them", {make(3), dropAll, endMaker}},
        {"a run dropped and one copied before the count",
         {make(2), dropLast, copyFirst, endMaker, dropLast, dropLast}},
        {"runs copied after the count", {make(1), endMaker, copyFirst, copyFirst, dropLast, dropLast, dropLast}},
        {"runs moved, assigned, assigned to themselves",
         {make(2),
          [](std::optional<LEDRunMaker>&, std::vector<LEDRun>& runs) {
              LEDRun moved(std::move(runs[0]));
              runs[0] = runs[1];
              runs[1] = std::move(moved);
              LEDRun& self = runs[0];
              runs[0] = self;
              runs[0] = std::move(self);
          },
          endMaker, dropLast, dropLast}},
    };
    for (const Case& c : cases) {
        std::weak_ptr<const design::LEDList> watch;
        std::optional<LEDRunMaker> maker(std::in_place, ListOf(4, watch));
        std::vector<LEDRun> runs;
        for (size_t s = 0; s < c.steps.size(); ++s) {
            EXPECT_FALSE(watch.expired()) << c.name << ": freed before step " << s;
            c.steps[s](maker, runs);
        }
        EXPECT_TRUE(watch.expired()) << c.name << ": still there after its last holder";
    }
}

// A run assigned over a run of another list lets that list go.
TEST(LEDRunTest, AssigningOverARunLetsItsListGo)
{
    std::weak_ptr<const design::LEDList> first, second;
    LEDRun a(ListOf(2, first), 0, 2);
    LEDRun b(ListOf(2, second), 0, 2);
    a = b;
    EXPECT_TRUE(first.expired());
    EXPECT_FALSE(second.expired());
    a = LEDRun();
    b = LEDRun();
    EXPECT_TRUE(second.expired());
}

// Runs copied and dropped on several threads while their maker counts them and ends:
// the list is freed once, after the last of them.
TEST(LEDRunTest, RunsHeldOnSeveralThreadsFreeTheListOnce)
{
    std::weak_ptr<const design::LEDList> watch;
    std::optional<LEDRunMaker> maker(std::in_place, ListOf(64, watch));
    std::vector<LEDRun> runs;
    for (size_t i = 0; i < 64; ++i)
        runs.push_back(maker->Run(i, 1));
    std::vector<std::thread> threads;
    std::vector<std::vector<LEDRun>> held(4);
    for (size_t t = 0; t < held.size(); ++t) {
        held[t] = runs;  // each thread's own copies, made here
        threads.emplace_back([&mine = held[t]] {
            for (int round = 0; round < 200; ++round) {
                std::vector<LEDRun> copies = mine;
                int sum = 0;
                for (const LEDRun& run : copies)
                    sum += run[0].sParam1;
                EXPECT_EQ(sum, 63 * 64 / 2);
            }
            mine.clear();
        });
    }
    maker.reset();
    runs.clear();
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_TRUE(watch.expired());
}

}  // namespace
