// The receiving-card connection chart without its window: the eight cable layouts,
// click numbering, the edits of size, number and port, resizing, and the check that
// fills the port lists with the cards' offsets.
#include "Vesperon/model/ConnectionChart.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vesperon;

namespace {

// Builds a record with just the fields the chart reads: lParam9 is the width and lParam10 the
// height. The name is copied without a length check, so it has to fit into wszName.
std::shared_ptr<const design::BoxDesignRecord> Box(int32_t width, int32_t height, const std::wstring& name)
{
    auto box = std::make_shared<design::BoxDesignRecord>();
    box->lParam9 = width;
    box->lParam10 = height;
    std::copy(name.begin(), name.end(), box->wszName.begin());
    return box;
}

// A chart of `columns` x `rows` cards on `port` with a default box of 128 x 64.
ConnectionChart Chart(int columns, int rows, uint16_t port = kPortP0)
{
    // The default box is set before Resize because new cards take their size from it. Every card
    // starts on the given port with number 1; a chart on kPortEmpty starts with number 0.
    ConnectionChart chart;
    chart.SetDefaultBox(L"/boxes/default.BDT", Box(128, 64, L"Default"));
    chart.Resize(columns, rows, port);
    return chart;
}

// The numbers of the chart row by row.
std::vector<std::vector<int>> Numbers(const ConnectionChart& chart)
{
    std::vector<std::vector<int>> rows;
    for (int r = 1; r <= chart.Rows(); ++r) {
        auto& row = rows.emplace_back();
        for (int c = 1; c <= chart.Columns(); ++c)
            row.push_back(chart.At({r, c}) ? chart.At({r, c})->number : -1);
    }
    return rows;
}

// Moves a row in a single SetPort call. Cards that stay cards keep their numbers, while a row set
// to kPortEmpty drops to 0.
void SetRowPort(ConnectionChart& chart, int row, uint16_t port)
{
    std::vector<ChartPlace> places;
    for (int c = 1; c <= chart.Columns(); ++c)
        places.push_back({row, c});
    chart.SetPort(places, port);
}

using Grid = std::vector<std::vector<int>>;

}  // namespace

TEST(ConnectionChartTest, EachLayoutNumbersAFullChartInItsOrder)
{
    const Grid expected[ConnectionChart::kLayoutCount] = {
        {{1, 2, 3}, {6, 5, 4}},  // → ↓
        {{3, 2, 1}, {4, 5, 6}},  // ← ↓
        {{6, 5, 4}, {1, 2, 3}},  // → ↑
        {{4, 5, 6}, {3, 2, 1}},  // ← ↑
        {{1, 4, 5}, {2, 3, 6}},  // ↓ →
        {{5, 4, 1}, {6, 3, 2}},  // ↓ ←
        {{2, 3, 6}, {1, 4, 5}},  // ↑ →
        {{6, 3, 2}, {5, 4, 1}},  // ↑ ←
    };
    for (int layout = 0; layout < ConnectionChart::kLayoutCount; ++layout) {
        ConnectionChart chart = Chart(3, 2);
        chart.ApplyConnectionLayout(kPortP0, layout);
        EXPECT_EQ(Numbers(chart), expected[layout]) << "layout " << layout;
        // Applied once more to a chart that is already numbered: the order must come from the
        // positions alone, not from the old numbers.
        chart.ApplyConnectionLayout(kPortP0, layout);
        EXPECT_EQ(Numbers(chart), expected[layout]) << "layout " << layout << " twice";
    }
}

TEST(ConnectionChartTest, LayoutsTurnByRowNumberOrAfterALineOfThePort)
{
    // Rows 1 and 3 on P1, row 2 on P0 (its cards numbered by hand to 7).
    struct Case {
        int layout;
        Grid expected;
    };
    // Layouts 0 and 1 take the direction from the row number, so rows 1 and 3, both odd, run the
    // same way. Layouts 2 and 3 start at the bottom and turn after each row that holds a card of
    // the port. Layout 2 runs row 3 left to right as 1, 2, 3, skips row 2 and runs row 1 right to
    // left as 4, 5, 6.
    const Case cases[] = {
        {0, {{1, 2, 3}, {7, 7, 7}, {4, 5, 6}}},  // odd rows run left to right by their number
        {1, {{3, 2, 1}, {7, 7, 7}, {6, 5, 4}}},
        {2, {{6, 5, 4}, {7, 7, 7}, {1, 2, 3}}},  // row 2 holds no P1 card and does not turn
        {3, {{4, 5, 6}, {7, 7, 7}, {3, 2, 1}}},
    };
    for (const Case& c : cases) {
        ConnectionChart chart = Chart(3, 3, kPortP1);
        SetRowPort(chart, 2, kPortP0);
        for (int column = 1; column <= 3; ++column)
            chart.SetNumber({2, column}, 7);
        chart.ApplyConnectionLayout(kPortP1, c.layout);
        EXPECT_EQ(Numbers(chart), c.expected) << "layout " << c.layout;
    }

    // P1 only in row 2 of two: layout 0 runs it right to left, layout 2 left to right;
    // the P0 numbers stay.
    ConnectionChart chart = Chart(3, 2);
    // P0 is numbered first, giving row 2 the numbers 6, 5, 4. After the move to P1, layout 0
    // treats row 2 as an even row and writes 3, 2, 1, while layout 2 begins at the bottom row and
    // writes 1, 2, 3.
    chart.ApplyConnectionLayout(kPortP0, 0);
    SetRowPort(chart, 2, kPortP1);
    chart.ApplyConnectionLayout(kPortP1, 0);
    EXPECT_EQ(Numbers(chart), (Grid{{1, 2, 3}, {3, 2, 1}}));
    chart.ApplyConnectionLayout(kPortP1, 2);
    EXPECT_EQ(Numbers(chart), (Grid{{1, 2, 3}, {1, 2, 3}}));
}

TEST(ConnectionChartTest, ResizingKeepsTheCardsAndFreesThoseBeyond)
{
    ConnectionChart chart = Chart(2, 2);
    const auto own = Box(200, 100, L"Own");
    ReceivingCardCell* kept = chart.At({2, 2});
    kept->usesDefaultBox = 0;
    kept->box = own;
    kept->width = 150;
    kept->number = 9;
    // This card gets the box although it still uses the default one. With the card at (2,2) and
    // the local pointer there are three owners, so the count of 1 further down proves that both
    // dropped cards released it.
    chart.At({2, 1})->box = own;

    chart.Resize(3, 3, kPortP1);
    // The place is looked up again after Resize, as a pointer taken before may not survive the
    // change of the chart's storage.
    const ReceivingCardCell* same = chart.At({2, 2});
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->number, 9);
    EXPECT_EQ(same->width, 150);
    EXPECT_EQ(same->port, kPortP0);
    EXPECT_EQ(same->box, own);
    for (const ChartPlace place : {ChartPlace{1, 3}, ChartPlace{3, 1}, ChartPlace{3, 3}}) {
        const ReceivingCardCell* added = chart.At(place);
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->port, kPortP1);
        EXPECT_EQ(added->number, 1);
        EXPECT_EQ(added->usesDefaultBox, 1);
        EXPECT_EQ(added->width, 128);
        EXPECT_EQ(added->height, 64);
    }
    // The port given to Resize counts only for added places, so shrinking leaves the remaining
    // card alone. Growing again with kPortEmpty then creates an empty place with number 0, without
    // a trace of the card that stood there.
    chart.Resize(1, 1, kPortEmpty);
    EXPECT_EQ(own.use_count(), 1) << "the dropped cards let go of their boxes";
    EXPECT_EQ(chart.At({2, 2}), nullptr);
    chart.Resize(2, 1, kPortEmpty);
    EXPECT_EQ(chart.At({1, 2})->port, kPortEmpty);
    EXPECT_EQ(chart.At({1, 2})->number, 0);
}

TEST(ConnectionChartTest, ValidationCodes)
{
    struct Case {
        const char* name;
        ConnectionChart chart;
        int expected;
    };
    // Takes the chart by value, so each case edits its own copy. The numbers are set before the
    // port, because an empty place refuses a number.
    auto numbered = [](ConnectionChart chart, std::vector<int> numbers, uint16_t port) {
        for (size_t i = 0; i < numbers.size(); ++i)
            chart.SetNumber({1, static_cast<int>(i + 1)}, numbers[i]);
        SetRowPort(chart, 1, port);
        return chart;
    };
    ConnectionChart noBox;
    noBox.Resize(2, 2, kPortP0);
    // A port takes up to 239 cards, counted per port, so 478 cards on two ports pass while 240 on
    // one do not. The layouts number the cards properly, which leaves the count as the only
    // possible reason for a refusal.
    ConnectionChart twoPorts = Chart(239, 2);
    SetRowPort(twoPorts, 2, kPortP1);
    twoPorts.ApplyConnectionLayout(kPortP0, 0);
    twoPorts.ApplyConnectionLayout(kPortP1, 0);
    ConnectionChart tooMany = Chart(240, 1);
    tooMany.ApplyConnectionLayout(kPortP0, 0);
    Case cases[] = {
        {"P0 numbered 1, 2, 3", numbered(Chart(3, 1), {1, 2, 3}, kPortP0), ConnectionChart::kValid},
        {"P0 numbered 1, 2, 2", numbered(Chart(3, 1), {1, 2, 2}, kPortP0), ConnectionChart::kP0Order},
        {"P0 numbered 3, 1, 2", numbered(Chart(3, 1), {3, 1, 2}, kPortP0), ConnectionChart::kValid},
        {"P1 numbered 1, 3", numbered(Chart(2, 1), {1, 3}, kPortP1), ConnectionChart::kP1Order},
        {"no card", numbered(Chart(2, 1), {0, 0}, kPortEmpty), ConnectionChart::kCardCount},
        {"240 cards on P0", tooMany, ConnectionChart::kCardCount},
        {"239 cards on each port", twoPorts, ConnectionChart::kValid},
        {"no default box", noBox, ConnectionChart::kNoDefaultBox},
        {"no places", Chart(0, 3), ConnectionChart::kTooSmall},
    };
    for (Case& c : cases)
        EXPECT_EQ(c.chart.Validate(true), c.expected) << c.name;

    // The lists come sorted by number.
    ConnectionChart chart = numbered(Chart(3, 1), {3, 1, 2}, kPortP0);
    // Validate fills the port lists, so they are read only after it. Numbers 3, 1, 2 stand in
    // columns 1 to 3: the list starts with the card in column 2, one width of 128 from the left,
    // and ends with number 3 in column 1 at offset 0.
    ASSERT_EQ(chart.Validate(true), ConnectionChart::kValid);
    ASSERT_EQ(chart.PortList(kPortP0).size(), 3u);
    EXPECT_EQ(chart.PortList(kPortP0)[0].offsetX, 128) << "number 1 stands in column 2";
    EXPECT_EQ(chart.PortList(kPortP0)[2].offsetX, 0);
    EXPECT_TRUE(chart.PortList(kPortP1).empty());
}

TEST(ConnectionChartTest, OffsetsSumThePlacesBeforeTheCard)
{
    // Column 1: an empty place of height -5 above a P0 card narrowed from 128 to 100;
    // column 2: two P1 cards.
    ConnectionChart chart = Chart(2, 2);
    // The place is emptied before its height is set, since a card refuses a height below 1 and
    // only an empty place takes -5.
    chart.SetPort({{1, 1}}, kPortEmpty);
    chart.SetHeight({{1, 1}}, -5);
    ASSERT_TRUE(chart.SetWidth({{2, 1}}, 100));
    chart.SetPort({{1, 2}, {2, 2}}, kPortP1);
    chart.SetNumber({2, 2}, 2);

    ASSERT_EQ(chart.Validate(false), ConnectionChart::kValid);
    const ReceivingCardCell& narrowed = chart.PortList(kPortP0)[0];
    // A narrowed card is moved by the width it lacks: 100 - 128 = -28, although nothing stands to
    // its left. The y offset is the height of the place above, -5. The second P1 card lies behind
    // the 100 of its own row and below the 64 of the card above it.
    EXPECT_EQ(narrowed.offsetX, -28);
    EXPECT_EQ(narrowed.offsetY, -5);
    EXPECT_EQ(chart.PortList(kPortP1)[0].offsetX, 128);
    EXPECT_EQ(chart.PortList(kPortP1)[0].offsetY, 0);
    EXPECT_EQ(chart.PortList(kPortP1)[1].offsetX, 100) << "the narrowed card is 100 wide";
    EXPECT_EQ(chart.PortList(kPortP1)[1].offsetY, 64);

    ASSERT_EQ(chart.Validate(true), ConnectionChart::kValid);
    // With true the negative offsets come out as positive values: -28 becomes 2020, which is 2048
    // - 28, and -5 becomes 1029, which is 1024 + 5. The two directions are converted differently
    // and cannot share one formula.
    EXPECT_EQ(chart.PortList(kPortP0)[0].offsetX, 2020);
    EXPECT_EQ(chart.PortList(kPortP0)[0].offsetY, 1029);

    // A card of its own box whose box could not be read has no offset.
    chart.At({2, 1})->usesDefaultBox = 0;
    EXPECT_EQ(chart.Validate(true), ConnectionChart::kP0OffsetFailed);
}

TEST(ConnectionChartTest, ClickNumberingGivesEachCardOneNumber)
{
    ConnectionChart chart = Chart(3, 1);
    chart.SetPort({{1, 3}}, kPortEmpty);
    EXPECT_FALSE(chart.Click({1, 1})) << "off";
    // A start of 0 gives the first card 1, while the start of 5 further down gives 5 itself. The
    // refused second click uses up no number, so the next card gets 2 and not 3.
    chart.SetClickNumbering(true, 0);
    EXPECT_TRUE(chart.Click({1, 2}));
    EXPECT_FALSE(chart.Click({1, 2})) << "a second click";
    EXPECT_TRUE(chart.Click({1, 1}));
    EXPECT_FALSE(chart.Click({1, 3})) << "an empty place";
    EXPECT_EQ(Numbers(chart), (Grid{{2, 1, 0}}));
    chart.SetClickNumbering(false, 0);
    chart.SetClickNumbering(true, 5);
    EXPECT_TRUE(chart.Click({1, 2})) << "switching on again clears the marks";
    EXPECT_EQ(chart.At({1, 2})->number, 5);
}

TEST(ConnectionChartTest, SizeNumberAndPortEdits)
{
    ConnectionChart chart = Chart(3, 1);
    const auto own = Box(96, 48, L"Own");
    // Setting the fields directly gives the card another box but leaves its size at the default
    // 128 x 64. That is why its width still reads 128 after the refused edit, above the 96 its box
    // allows.
    chart.At({1, 2})->usesDefaultBox = 0;
    chart.At({1, 2})->box = own;
    chart.SetPort({{1, 3}}, kPortEmpty);

    // 120 fits the default box (128) but not the own box (96); the empty place takes anything.
    EXPECT_FALSE(chart.SetWidth({{1, 1}, {1, 2}, {1, 3}}, 120));
    EXPECT_EQ(chart.At({1, 1})->width, 120);
    EXPECT_EQ(chart.At({1, 2})->width, 128) << "kept";
    EXPECT_EQ(chart.At({1, 3})->width, 120);
    EXPECT_FALSE(chart.SetWidth({{1, 1}}, 129));
    EXPECT_FALSE(chart.SetHeight({{1, 1}}, 0));
    EXPECT_TRUE(chart.SetHeight({{1, 2}}, 48));
    EXPECT_TRUE(chart.SetHeight({{1, 3}}, -7));
    EXPECT_EQ(chart.At({1, 3})->height, -7);

    EXPECT_TRUE(chart.SetNumber({1, 1}, 4096));
    EXPECT_FALSE(chart.SetNumber({1, 1}, 4097));
    EXPECT_FALSE(chart.SetNumber({1, 3}, 2)) << "an empty place has no number";

    // An empty place turned into a card: number 1, the default box's size.
    chart.SetPort({{1, 3}}, kPortP0);
    EXPECT_EQ(chart.At({1, 3})->number, 1);
    EXPECT_EQ(chart.At({1, 3})->width, 128);
    EXPECT_EQ(chart.At({1, 3})->height, 64);
    // A card of its own box emptied and back: its box and size come back.
    chart.SetPort({{1, 2}}, kPortEmpty);
    EXPECT_EQ(chart.At({1, 2})->number, 0);
    chart.SetPort({{1, 2}}, kPortP1);
    EXPECT_EQ(chart.At({1, 2})->usesDefaultBox, 0);
    EXPECT_EQ(chart.At({1, 2})->width, 96);
    EXPECT_EQ(chart.At({1, 2})->height, 48);
    EXPECT_EQ(chart.At({1, 2})->number, 1);

    // A new default box resizes the default-box cards only.
    chart.SetDefaultBox(L"/boxes/big.BDT", Box(256, 32, L"Big"));
    EXPECT_EQ(chart.At({1, 1})->width, 256);
    EXPECT_EQ(chart.At({1, 2})->width, 96);
    EXPECT_EQ(chart.BoxName(*chart.At({1, 1})), L"Big");
    EXPECT_EQ(chart.BoxName(*chart.At({1, 2})), L"Own");
}

TEST(ConnectionChartTest, BackupModesToggle)
{
    ConnectionChart chart;
    chart.ToggleBackupMode(BackupMode::SingleCard);
    EXPECT_EQ(chart.Backup(), BackupMode::SingleCard);
    chart.ToggleBackupMode(BackupMode::SingleCard);
    EXPECT_EQ(chart.Backup(), BackupMode::None);
    // There is one mode at a time: choosing another replaces the current one, and only choosing
    // the active mode again goes back to None.
    chart.ToggleBackupMode(BackupMode::DualSamePort);
    chart.ToggleBackupMode(BackupMode::DualDifferentPorts);
    EXPECT_EQ(chart.Backup(), BackupMode::DualDifferentPorts);
}

TEST(ConnectionChartTest, SignedIntegers)
{
    const std::pair<const wchar_t*, std::optional<int32_t>> cases[] = {
        {L"", 0},           {L"-", 0},          {L"42", 42},    {L"-17", -17},        {L"007", 7},
        {L"2147483647", 2147483647}, {L"-2147483648", INT32_MIN}, {L"2147483648", std::nullopt},
        {L"1.5", std::nullopt}, {L" 3", std::nullopt}, {L"--3", std::nullopt}, {L"3-", std::nullopt},
        {L"abc", std::nullopt},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ConnectionChart::ParseSignedInteger(text), value) << std::wstring(text).size();
}
