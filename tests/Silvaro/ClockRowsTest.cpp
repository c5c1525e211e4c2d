// The rows of clock and countdown items over real items: what they show, what an
// edit stores, which refreshes rebuild the set, and their dialogs' buttons.
#include "PanelFixture.h"

#include "Dunmoray/model/CalTimePropertyImpl.h"
#include "Dunmoray/model/DateTimePropertyImpl.h"
#include "common/editors/ClockRules.h"

namespace {

using silvaro::EditorKind;

// The name row's id is the top bit of 32, too large for a positive int. Code that compares it with
// the ids a listener recorded has to cast it to int first.
constexpr uint32_t kName = 0x80000000u;

// Rows keep a value put into them only until the set is built again: a marker shows
// whether a step rebuilt the rows.
class RowsFixture : public PanelFixture {
protected:
    void Mark() { Grid().SetRowValue(Row(kName), std::wstring(L"marker")); }
    // The answer means something only after Mark() on rows already shown. Without a marker the
    // name row reads differently anyway and this returns true.
    bool Rebuilt() { return Shown(kName) != L"marker"; }
    std::vector<std::wstring> Options(uint32_t id)
    {
        std::vector<std::wstring> texts;
        for (const auto& option : Row(id).Options())
            texts.push_back(option);
        return texts;
    }
};

class ClockRowsTest : public RowsFixture {
protected:
    CDateTimePropertyImpl clock;
};

TEST_F(ClockRowsTest, TheTimeDifferenceReadsAsDaysAndTime)
{
    // The pattern comes from the text table, so the expected strings hold its English wording. The
    // numbers carry no leading zeros, and the days are not capped: 3 * 86400 + 5 reads as 3 days
    // and 5 seconds.
    const std::wstring pattern = SilvaroText(L"IDS_TIMESHOW_TIMEDIFFERENT_SHOW");
    const std::pair<int, const wchar_t*> cases[] = {
        {90061, L"1 Day:1:1:1"}, {0, L"0 Day:0:0:0"}, {86399, L"0 Day:23:59:59"}, {3 * 86400 + 5, L"3 Day:0:0:5"}};
    for (const auto& [seconds, text] : cases) {
        // The formatting function is checked by itself first and then through the row, which tells
        // a wrong text from a row that was not brought up to date.
        EXPECT_EQ(editors::TimeDifferenceText(pattern, seconds), text);
        clock.SetTimeDifference(seconds);
        core.ShowProperty(&clock, -1);
        EXPECT_EQ(Shown(64), text) << "the row shows the stored difference";
    }
}

// A new clock made with the shipped settings names a font in each of its font rows:
// the four of the analog face and the text clocks' one (an empty record read ", 0"
// and drew no text).
TEST_F(RowsFixture, ANewClockHasTheShippedFonts)
{
    // The settings have to be in place before the clock is constructed, since the test is about
    // the fonts a new clock starts with.
    environment.UseShippedSystemSettings();
    CDateTimePropertyImpl fresh;
    fresh.SetShowMode(0);
    core.ShowProperty(&fresh, -1);
    for (const uint32_t id : {0x200u, 0x10000u, 0x4000000u, 0x20000000u})
        EXPECT_EQ(Shown(id), L"Microsoft Sans Serif, 12") << Row(id).Label();
    fresh.SetShowMode(2);
    // The panel lets go of the clock first, so the next ShowProperty starts with no current item
    // although the object is the same one.
    core.SetCurrent(nullptr);
    core.ShowProperty(&fresh, -1);
    EXPECT_EQ(Shown(0x800000), L"Microsoft Sans Serif, 16") << Row(0x800000).Label();
}

TEST_F(ClockRowsTest, TheStyleChoosesTheMoreSettingsRows)
{
    // Mode 1 has a text to show but no entry among the four options. The row can therefore display
    // "Custom format" while typing that same text is refused and the mode stays 1.
    clock.SetShowMode(1);
    core.ShowProperty(&clock, -1);
    EXPECT_EQ(Shown(32), L"Custom format");
    EXPECT_EQ(Options(32), (std::vector<std::wstring>{L"Analog Clock", L"2010-05-30 AM 10:30:50",
                                                       L"30/5/2010 AM 10:30:50",
                                                       L"2010 year 05 month 30 day a.m. 10:30:50"}));
    ASSERT_EQ(Grid().Groups().size(), 3U);
    EXPECT_TRUE(Grid().Groups()[2]->SubRows().empty()) << "the custom format has no more settings";

    EXPECT_FALSE(Type(32, L"Custom format")) << "the custom format cannot be chosen here";
    EXPECT_EQ(clock.GetShowMode(), 1);

    // The text keys count from 1 and the stored modes from 0: MODE1 stores 0 and MODE4 stores 3.
    EXPECT_TRUE(Choose(32, L"IDS_TIMESHOW_MODE1"));
    EXPECT_EQ(clock.GetShowMode(), 0);
    // Id 0x800 is used by both styles. On the analog face it is the shape, on a text clock the row
    // style, so the label proves which set of rows was built.
    EXPECT_EQ(Row(0x800).Label(), L"Shape");
    EXPECT_EQ(Grid().Groups()[2]->SubRows().size(), 23U);

    EXPECT_TRUE(Choose(32, L"IDS_TIMESHOW_MODE4"));
    EXPECT_EQ(clock.GetShowMode(), 3);
    EXPECT_EQ(Row(0x800).Label(), L"Row style");
    EXPECT_EQ(Grid().Groups()[2]->SubRows().size(), 17U);

    // The marker and the emptied change list together show that choosing the stored style again
    // neither rebuilds the rows nor reaches the listener.
    Mark();
    listener.changes.clear();
    EXPECT_TRUE(Choose(32, L"IDS_TIMESHOW_MODE4"));  // the stored style: nothing happens
    EXPECT_FALSE(Rebuilt());
    EXPECT_TRUE(listener.changes.empty());
}

TEST_F(ClockRowsTest, SharedIdsMeanTheRowsOfTheStyleShown)
{
    clock.SetShowMode(0);
    clock.SetDialShape(1);
    core.ShowProperty(&clock, -1);
    EXPECT_EQ(Shown(0x800), L"Elipse");
    // The setter changes only the object. The row goes on showing the old shape until
    // UpdateProperty names its id.
    clock.SetDialShape(3);
    core.UpdateProperty(&clock, 0x800);
    EXPECT_EQ(Shown(0x800), L"Rectangle");
    Mark();
    core.UpdateProperty(&clock, 0x200);  // the label font of the clock face: built again
    EXPECT_TRUE(Rebuilt());

    clock.SetShowMode(2);
    // Row style and hour style start at 0 so that the change to 1 below is visible in both rows.
    clock.SetRowStyle(0);
    clock.SetHourStyle(0);
    core.ShowProperty(&clock, -1);
    EXPECT_EQ(Shown(0x800), L"sigle row");
    clock.SetRowStyle(1);
    clock.SetHourStyle(1);
    Mark();
    // The ids are single bits, so one call can name several rows. Here both are refreshed, and the
    // marker in the name row survives.
    core.UpdateProperty(&clock, 0x800 | 0x200);
    EXPECT_FALSE(Rebuilt()) << "0x200 is the hour style of a text clock, refreshed in place";
    EXPECT_EQ(Shown(0x800), L"multi-row");
    EXPECT_EQ(Shown(0x200), L"24-hour clock");

    // An edit of id 0x800 stores the text clock's row style, not the face's shape.
    clock.SetDialShape(2);
    EXPECT_TRUE(Choose(0x800, L"IDS_TIMESHOW_LINESTYLE_SINGLE"));
    EXPECT_EQ(clock.GetRowStyle(), 0);
    EXPECT_EQ(clock.GetDialShape(), 2);
}

TEST_F(ClockRowsTest, UnknownCodesShowEmptyAndEditsStoreOnlyTheirField)
{
    clock.SetShowMode(0);
    // Direction 2 and shape 7 have no text in their rows, so both rows come up blank instead of
    // showing a neighbouring option.
    clock.SetTimeDirection(2);
    clock.SetDialShape(7);
    clock.SetBkTransparent(true);
    core.ShowProperty(&clock, -1);
    EXPECT_EQ(Shown(128), L"");
    EXPECT_EQ(Shown(0x800), L"");
    core.UpdateProperty(&clock, 0x800);
    EXPECT_EQ(Shown(0x800), L"") << "an unknown shape leaves the row as it was";
    // A row that shows blank can still be edited: a valid choice replaces the unknown code 2 with
    // 1.
    EXPECT_TRUE(Choose(128, L"IDS_TIMESHOW_NEGATIVE"));
    EXPECT_EQ(clock.GetTimeDirection(), 1);

    EXPECT_TRUE(Choose(8, L"IDS_IMAGE_TILE"));
    EXPECT_EQ(clock.GetImageStyle(), 1);
    EXPECT_TRUE(clock.GetBkTransparent()) << "the image position leaves the transparency";

    // Each case carries its own getter, so one loop covers number rows and option rows alike. For
    // options the expected value is the stored code: "Number" is 3 and "Fillet" is 1.
    const struct {
        uint32_t row;
        const wchar_t* typed;
        std::function<int()> stored;
        int expected;
    } edits[] = {
        {0x2000, L"7", [&] { return clock.GetHourScaleWidth(); }, 7},
        {0x8000, L"Number", [&] { return clock.GetHourScaleStyle(); }, 3},
        {0x100000, L"Fillet", [&] { return clock.GetMinuteScaleStyle(); }, 1},
        {0x1000000, L"Hide", [&] { return int{clock.GetShowSolarDate()}; }, 0},
        {0x10000000, L"Show", [&] { return int{clock.GetShowWeek()}; }, 1},
    };
    for (const auto& e : edits) {
        EXPECT_TRUE(Type(e.row, e.typed));
        // The ids print in hexadecimal, so a failure can be matched to the table above.
        EXPECT_EQ(e.stored(), e.expected) << std::hex << e.row;
    }
    EXPECT_TRUE(Type(0x100, L"Lobby"));
    EXPECT_EQ(std::wstring(clock.GetClockLabel()), L"Lobby");
    // The format text may be null, and a std::wstring must not be built from a null pointer, hence
    // the fallback to an empty string.
    EXPECT_EQ(std::wstring(clock.GetFormatText() ? clock.GetFormatText() : L""), L"") << "two separate labels";

    listener.changes.clear();
    // The row accepts the text, but the clock's rows compare it with the stored name and offer
    // nothing. The countdown's name row behaves differently; see the last check of its layout
    // test.
    EXPECT_TRUE(Type(kName, std::wstring(clock.GetName())));
    EXPECT_TRUE(listener.Offered().empty()) << "an unchanged name is not offered";
}

TEST_F(ClockRowsTest, TheTimeDifferenceButtonRebuildsOnlyAfterOk)
{
    core.ShowProperty(&clock, -1);
    services.editorEdit = [](IProperty* object) { dynamic_cast<IDateTimeProperty*>(object)->SetTimeDifference(3661); };
    Mark();
    services.editorRan = false;  // Cancel
    Press(64);
    EXPECT_FALSE(Rebuilt());
    services.editorRan = true;
    Press(64);
    EXPECT_TRUE(Rebuilt());
    EXPECT_EQ(Shown(64), L"0 Day:1:1:1");
    // The dialog is asked for on both presses, cancelled or not; only the rebuilding depends on
    // its result.
    EXPECT_EQ(services.editors, (std::vector<EditorKind>{EditorKind::TimeDifference, EditorKind::TimeDifference}));
}

class CountdownRowsTest : public RowsFixture {
protected:
    CCalTimePropertyImpl countdown;
};

TEST_F(CountdownRowsTest, TheArrivalTimeIsShownWithoutLeadingZerosAndSetByItsDialog)
{
    // All parts after the year have one digit, so a format that pads with zeros would fail. The
    // second date below has two digits in each of them.
    SYSTEMTIME arrival;
    arrival.wYear = 2031;
    arrival.wMonth = 3;
    arrival.wDay = 5;
    arrival.wHour = 7;
    arrival.wMinute = 8;
    arrival.wSecond = 9;
    countdown.SetArriveTime(&arrival);
    core.ShowProperty(&countdown, -1);
    EXPECT_EQ(Shown(16), L"2031-3-5 7:8:9");

    // The edit bypasses the row and writes to the countdown itself. That the row shows the new
    // time afterwards proves the panel read it again when the dialog had closed.
    services.editorEdit = [](IProperty* object) {
        SYSTEMTIME later;
        later.wYear = 2032;
        later.wMonth = 12;
        later.wDay = 31;
        later.wHour = 23;
        later.wMinute = 59;
        later.wSecond = 58;
        dynamic_cast<ICalTimeProperty*>(object)->SetArriveTime(&later);
    };
    services.editorRan = true;
    Press(16);
    EXPECT_EQ(services.editors, (std::vector<EditorKind>{EditorKind::ArriveTime}));
    EXPECT_EQ(Shown(16), L"2032-12-31 23:59:58");
}

TEST_F(CountdownRowsTest, LayoutPartsAndRefreshMasks)
{
    // The line layout and the hour are given known values first. The day is left as constructed,
    // which is why its check below compares the row with the getter and not with a fixed text.
    countdown.SetSingleLine(true);
    countdown.SetShowHour(true);
    core.ShowProperty(&countdown, -1);
    EXPECT_EQ(Shown(64), L"Single line");
    EXPECT_TRUE(Choose(64, L"IDS_CALTIME_MUL"));
    EXPECT_FALSE(countdown.GetSingleLine());
    EXPECT_TRUE(Choose(64, L"IDS_CALTIME_SINGLE"));
    EXPECT_TRUE(countdown.GetSingleLine());
    EXPECT_TRUE(Choose(256, L"IDS_CALTIME_UNVISIABLE"));
    EXPECT_FALSE(countdown.GetShowHour());
    EXPECT_TRUE(countdown.GetShowDay() == (Shown(128) == L"Show"));
    EXPECT_TRUE(Choose(8, L"IDS_TIMESHOW_ENABLE"));  // offered with the clock's text
    EXPECT_TRUE(countdown.GetTransparent());
    EXPECT_EQ(Shown(8), L"Support");

    // The object now shows the hour while the row still says "Hide" from the choice above. That
    // gap reveals which mask refreshes the row: 2048 does not touch it and 256 brings it up to
    // date. 4096 then builds the whole set again, which removes the marker.
    countdown.SetShowHour(true);
    Mark();
    core.UpdateProperty(&countdown, 2048);
    EXPECT_FALSE(Rebuilt());
    EXPECT_EQ(Shown(256), L"Hide") << "2048 has no row";
    core.UpdateProperty(&countdown, 256);
    EXPECT_EQ(Shown(256), L"Show");
    core.UpdateProperty(&countdown, 4096);
    EXPECT_TRUE(Rebuilt());

    listener.changes.clear();
    // The name typed is the one already stored. The countdown offers it all the same, unlike the
    // clock, where an unchanged name is dropped.
    EXPECT_TRUE(Type(kName, std::wstring(countdown.GetName())));
    EXPECT_EQ(listener.Offered(), (std::vector<int>{static_cast<int>(kName)})) << "the name is always offered";
}

}  // namespace
