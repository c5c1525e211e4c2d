// The designers' command table: one entry per id, what a run answers, the guard.

#include "common/widgets/CommandTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A table whose three handlers note their runs in the same object. The handlers capture this, so a
// Recorder must stay where it was built: those in a copy would still write to the first one's
// runs.
struct Recorder {
    std::vector<int> runs;
    CommandTable table;

    // Commands 10 (carried out), 11 (refuses) and 12 (a handler that cannot refuse).
    Recorder()
    {
        table.Register({10, L"KEY_TEN", "ten.png", [this] { return Record(10, 0); }});
        table.Register({11, L"KEY_ELEVEN", nullptr, [this] { return Record(11, -1); }});
        // This handler returns nothing, so the table has to supply the answer itself; the run test
        // expects 0 for it.
        table.Register(12, L"KEY_TWELVE", "twelve.png", [this] { runs.push_back(12); });
    }
    int Record(int id, int answer)
    {
        // Noted before answering, so a command that refuses still counts as run.
        runs.push_back(id);
        return answer;
    }
};

}  // namespace

TEST(CommandTableTest, EachIdHasOneCommandInTheOrderRegistered)
{
    Recorder r;
    EXPECT_FALSE(r.table.Register({10, L"OTHER", "other.png", [] { return 0; }})) << "an id taken already";
    EXPECT_FALSE(r.table.Register({13, L"NO_HANDLER", nullptr, {}})) << "a command with no handler";
    // The overload for handlers without an answer has to notice an empty function too, not only
    // the one taking a whole Command.
    EXPECT_FALSE(r.table.Register(14, L"NO_HANDLER", nullptr, std::function<void()>()));
    EXPECT_FALSE(r.table.Contains(13));
    EXPECT_FALSE(r.table.Contains(14));

    std::vector<int> ids;
    for (const CommandTable::Command& command : r.table.Commands())
        ids.push_back(command.id);
    // Ids 10, 11 and 12 come from the constructor; the refused second 10, 13 and 14 must leave no
    // trace in the list.
    EXPECT_EQ(ids, (std::vector<int>{10, 11, 12}));
    const CommandTable::Command* ten = r.table.Find(10);
    ASSERT_NE(ten, nullptr);
    EXPECT_STREQ(ten->text, L"KEY_TEN") << "the first registration is kept";
    EXPECT_STREQ(ten->image, "ten.png");
    // A null image is accepted and kept as null, unlike a missing handler.
    EXPECT_EQ(r.table.Find(11)->image, nullptr);
    EXPECT_EQ(r.table.Find(99), nullptr);
}

TEST(CommandTableTest, ARunAnswersWhatTheCommandDidAndRefusesAnUnknownId)
{
    Recorder r;
    // The runs column separates two kinds of refusal: 11 answers -1 from its handler and leaves
    // {11}, while 99 and 0 have no handler and leave nothing.
    const struct {
        int id;
        int answer;
        std::vector<int> runs;
    } cases[] = {
        {10, 0, {10}},
        {11, -1, {11}},
        {12, 0, {12}},
        {99, CommandTable::kRefused, {}},
        {0, CommandTable::kRefused, {}},
    };
    for (const auto& c : cases) {
        // One Recorder serves all the rows, so the log is emptied to hold only this row's run.
        r.runs.clear();
        EXPECT_EQ(r.table.Run(c.id), c.answer) << "command " << c.id;
        EXPECT_EQ(r.runs, c.runs) << "command " << c.id;
    }
}

TEST(CommandTableTest, WhileTheGuardSaysNoEveryCommandIsRefusedUnrun)
{
    Recorder r;
    bool allowed = false;
    int asked = 0;
    // Captures by reference, so setting allowed later changes the guard's answer without
    // registering it again.
    r.table.SetGuard([&] {
        ++asked;
        return allowed;
    });
    EXPECT_EQ(r.table.Run(10), CommandTable::kRefused);
    EXPECT_EQ(r.table.Run(12), CommandTable::kRefused);
    EXPECT_TRUE(r.runs.empty());
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(r.table.Run(99), CommandTable::kRefused);
    EXPECT_EQ(asked, 2) << "an unknown id is refused before the guard is asked";

    allowed = true;
    EXPECT_EQ(r.table.Run(10), 0);
    EXPECT_EQ(r.table.Run(11), -1);
    // Only the runs after the guard gave way are here; 11 is among them although it answered -1.
    EXPECT_EQ(r.runs, (std::vector<int>{10, 11}));
}
