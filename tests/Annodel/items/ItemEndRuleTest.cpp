// The end rule the item players share: passes counted down, the play time, the
// end of the file in time mode, item kinds without a rule, and an edit of the
// item's mode while it plays.

#include "Annodel/items/ItemEndRule.h"
#include "Dunmoray/model/ItemPropertyFactory.h"
#include "common/property/IMediaProperty.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Verdict = ItemEndRule::Verdict;

// One step of a polling sequence. The polls of a case go to the same rule object, so each verdict
// depends on the passes that the polls before it have used up.
struct Poll {
    bool passEnded;
    bool timeUp;
    Verdict expected;
};

// The meaning of `info` follows `mode`: a number of passes under ITEM_END_BY_COUNT, a play time
// under ITEM_END_BY_TIME.
struct Case {
    const char* name;
    int mode;
    int info;
    // In time mode this turns the end of a pass into Done while time is still left; without it the
    // same poll gives Replay.
    bool endAtFileEnd;
    std::vector<Poll> polls;
};

// The rule gets a raw pointer to this item and reads it later, so the caller has to keep the
// returned pointer alive as long as the rule.
std::unique_ptr<IProperty> MediaItem(int mode, int info)
{
    std::unique_ptr<IProperty> item = CItemPropertyFactory::Create(PROPERTY_MEDIA);
    auto* media = dynamic_cast<IMediaProperty*>(item.get());
    media->SetEndMode(mode);
    media->SetEndInfo(info);
    return item;
}

}  // namespace

TEST(ItemEndRuleTest, VerdictsOfThePolls)
{
    // With a count of 3, the first two ended passes give Replay and the third gives Done. A count
    // of 0 does not mean endless play: its first ended pass is already Done.
    const Case cases[] = {
        {"three passes", ITEM_END_BY_COUNT, 3, false,
         {{false, false, Verdict::GoOn},
          {true, false, Verdict::Replay},
          {false, true, Verdict::GoOn},  // a time-up does not count by passes
          {true, false, Verdict::Replay},
          {true, false, Verdict::Done}}},
        {"no passes", ITEM_END_BY_COUNT, 0, false, {{false, false, Verdict::GoOn}, {true, false, Verdict::Done}}},
        {"time replays", ITEM_END_BY_TIME, 5, false,
         {{false, false, Verdict::GoOn}, {true, false, Verdict::Replay}, {true, true, Verdict::Done}}},
        {"time to the file end", ITEM_END_BY_TIME, 5, true,
         {{false, false, Verdict::GoOn}, {true, false, Verdict::Done}}},
        {"time up", ITEM_END_BY_TIME, 5, true, {{false, true, Verdict::Done}}},
        {"other mode", 2, 1, false, {{true, true, Verdict::GoOn}, {true, false, Verdict::GoOn}}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<IProperty> item = MediaItem(c.mode, c.info);
        ItemEndRule rule(item.get());
        rule.SetEndAtFileEnd(c.endAtFileEnd);
        rule.Start();
        // Whole sequences are compared, so a failure prints every verdict of the case and not just
        // the first wrong one.
        std::vector<Verdict> verdicts, expected;
        for (const Poll& poll : c.polls) {
            verdicts.push_back(rule.Poll(poll.passEnded, poll.timeUp));
            expected.push_back(poll.expected);
        }
        EXPECT_EQ(verdicts, expected) << c.name;
    }
}

TEST(ItemEndRuleTest, StartTakesTheCountOrThePlayTime)
{
    std::unique_ptr<IProperty> item = MediaItem(ITEM_END_BY_COUNT, 4);
    ItemEndRule rule(item.get());
    EXPECT_TRUE(rule.HasRule());
    EXPECT_TRUE(rule.ByCount());
    // The item already says 4, but the rule holds no passes until Start takes them over.
    EXPECT_EQ(rule.RemainingPasses(), 0);
    rule.Start();
    EXPECT_EQ(rule.RemainingPasses(), 4);
    EXPECT_EQ(rule.PlayTime(), 0);

    // The edit goes to the item behind the rule's back; the mode is seen at once, the new value
    // only after the next Start.
    dynamic_cast<IMediaProperty*>(item.get())->SetEndMode(ITEM_END_BY_TIME);
    dynamic_cast<IMediaProperty*>(item.get())->SetEndInfo(3);
    EXPECT_TRUE(rule.ByTime());  // the mode is read at every question
    rule.Start();
    EXPECT_EQ(rule.PlayTime(), 3);
    EXPECT_EQ(rule.RemainingPasses(), 4);  // only the field of the mode is taken
    // The play time is in seconds and the spent time in milliseconds. The limit itself still
    // belongs to the play time: 3000 is not over 3 s, 3001 is. A position in seconds counts as
    // reached at equality, so 3 is enough below.
    EXPECT_FALSE(rule.TimeSpent(3000));
    EXPECT_TRUE(rule.TimeSpent(3001));
    EXPECT_FALSE(rule.PositionReached(2));
    EXPECT_TRUE(rule.PositionReached(3));

    rule.Clear();
    EXPECT_EQ(rule.RemainingPasses(), 0);
    EXPECT_EQ(rule.PlayTime(), 0);
}

TEST(ItemEndRuleTest, KindsWithoutARule)
{
    std::unique_ptr<IProperty> clock = CItemPropertyFactory::Create(PROPERTY_DATE_TIME);
    // A date and time item has no end rule, and a null item is accepted and treated the same way.
    for (IProperty* item : {clock.get(), static_cast<IProperty*>(nullptr)}) {
        ItemEndRule rule(item);
        EXPECT_FALSE(rule.HasRule());
        EXPECT_EQ(rule.Mode(), -1);
        rule.Start();
        // Even with both flags set the verdict stays GoOn, so such an item has to be ended by
        // something other than this rule.
        EXPECT_EQ(rule.Poll(true, true), Verdict::GoOn);
    }
}
