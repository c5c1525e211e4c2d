// The clock's time-difference dialog and the countdown's arrival-time dialog over real
// items, as a user works them.
#include "SilvaroTexts.h"

#include "Dunmoray/model/CalTimePropertyImpl.h"
#include "Dunmoray/model/DateTimePropertyImpl.h"
#include "common/editors/ClockDialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace {

// The dialogs take their texts through this callable. It captures nothing and asks SilvaroText for
// each key, so the titles checked below are the English ones that the same keys give elsewhere in
// the tests.
editors::TextLookup English()
{
    return [](const wchar_t* key) { return SilvaroText(key); };
}

template <typename T>
T* Child(QWidget& dialog, const char* name)
{
    // The match is on type and object name together: a widget called "days" that is no QComboBox
    // counts as missing. The recorded failure names the child that was sought.
    T* found = dialog.findChild<T*>(QLatin1String(name));
    if (!found)
        ADD_FAILURE() << "no child " << name;
    return found;
}

// Weekday and milliseconds are not set here, so they keep the values the structure starts with.
// The comparison after OK below counts on these being 0.
SYSTEMTIME Arrival(int y, int mo, int d, int h, int mi, int s)
{
    SYSTEMTIME t;
    t.wYear = static_cast<uint16_t>(y);
    t.wMonth = static_cast<uint16_t>(mo);
    t.wDay = static_cast<uint16_t>(d);
    t.wHour = static_cast<uint16_t>(h);
    t.wMinute = static_cast<uint16_t>(mi);
    t.wSecond = static_cast<uint16_t>(s);
    return t;
}

}  // namespace

TEST(TimeDifferenceDialogTest, OpensOnTheStoredDifferenceAndOkStoresWhatItShows)
{
    // 90061 is 86400 + 3600 + 60 + 1, so it opens as day 1 and 1:01:01. 86399 is the last second
    // that still belongs to day 0.
    const struct {
        int stored;
        QString day;
        QTime time;
    } cases[] = {
        {90061, "1", QTime(1, 1, 1)},
        {0, "0", QTime(0, 0, 0)},
        {86399, "0", QTime(23, 59, 59)},
        {3 * 86400 + 7200, "3", QTime(2, 0, 0)},  // beyond the list's two days: kept, not dropped
    };
    for (const auto& c : cases) {
        CDateTimePropertyImpl clock;
        clock.SetTimeDifference(c.stored);
        editors::CTimedifferentSetting dialog(clock, English());
        EXPECT_EQ(Child<QComboBox>(dialog, "days")->currentText(), c.day);
        EXPECT_EQ(Child<QTimeEdit>(dialog, "time")->time(), c.time);
        // The dialog has already filled its widgets, so this changes only the clock. Without it,
        // an OK that stored nothing would pass, because the clock would still hold c.stored.
        clock.SetTimeDifference(-99);  // OK must store what the dialog shows
        Child<QPushButton>(dialog, "ok")->click();
        EXPECT_EQ(clock.GetTimeDifference(), c.stored);
    }

    CDateTimePropertyImpl clock;
    clock.SetTimeDifference(90061);
    editors::CTimedifferentSetting dialog(clock, English());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Setting"));
    // Both widgets are changed before Cancel, so a stray write of either part would show. The same
    // two edits confirmed with OK further down store 43200 + 1800 = 45000 seconds.
    Child<QComboBox>(dialog, "days")->setCurrentIndex(0);
    Child<QTimeEdit>(dialog, "time")->setTime(QTime(12, 30, 0));
    Child<QPushButton>(dialog, "cancel")->click();
    EXPECT_EQ(clock.GetTimeDifference(), 90061);
    editors::CTimedifferentSetting again(clock, English());
    Child<QComboBox>(again, "days")->setCurrentIndex(0);
    Child<QTimeEdit>(again, "time")->setTime(QTime(12, 30, 0));
    Child<QPushButton>(again, "ok")->click();
    EXPECT_EQ(clock.GetTimeDifference(), 12 * 3600 + 30 * 60);
}

TEST(ArriveTimeDialogTest, KeepsTheDateAndTimeAndCancelChangesNothing)
{
    CCalTimePropertyImpl countdown;
    SYSTEMTIME stored = Arrival(2031, 3, 5, 7, 8, 9);
    // Weekday and milliseconds get values other than 0, which the pickers do not show. Cancel has
    // to leave them in place, while OK builds the time from the pickers and stores both as 0.
    stored.wDayOfWeek = 3;
    stored.wMilliseconds = 450;
    countdown.SetArriveTime(&stored);
    {
        editors::CSetArriveTimeDlg dialog(countdown, English());
        EXPECT_EQ(Child<QDateEdit>(dialog, "date")->date(), QDate(2031, 3, 5));
        EXPECT_EQ(Child<QTimeEdit>(dialog, "time")->time(), QTime(7, 8, 9));
        Child<QDateEdit>(dialog, "date")->setDate(QDate(2040, 1, 1));
        Child<QPushButton>(dialog, "cancel")->click();
        EXPECT_EQ(*countdown.GetArriveTime(), stored);
    }
    {
        editors::CSetArriveTimeDlg dialog(countdown, English());
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Time setting"));
        Child<QPushButton>(dialog, "ok")->click();
        EXPECT_EQ(*countdown.GetArriveTime(), Arrival(2031, 3, 5, 7, 8, 9)) << "weekday and milliseconds 0";
    }
    // A stored date the picker cannot show opens on a real date, and OK stores a real one.
    const SYSTEMTIME broken = Arrival(2031, 2, 30, 25, 0, 0);
    countdown.SetArriveTime(&broken);
    editors::CSetArriveTimeDlg dialog(countdown, English());
    EXPECT_TRUE(Child<QDateEdit>(dialog, "date")->date().isValid());
    Child<QPushButton>(dialog, "ok")->click();
    const SYSTEMTIME* now = countdown.GetArriveTime();
    // Only the validity of the stored date is required, not which date stands in for 30 February.
    // The hour is fixed: 25 becomes 0.
    EXPECT_TRUE(QDate(now->wYear, now->wMonth, now->wDay).isValid());
    EXPECT_EQ(now->wHour, 0);
}
