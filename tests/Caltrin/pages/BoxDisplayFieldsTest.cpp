// The box settings page's display parameters on their own: the shipped lists and
// defaults, the lists that follow other choices, and a box record taken and given.
#include "Caltrin/pages/BoxDisplayFields.h"

#include "Caltrin/model/DisplayChoices.h"

#include <QComboBox>
#include <QWidget>
#include <gtest/gtest.h>

using namespace caltrin;

namespace {

std::vector<int> Data(const QComboBox* combo)
{
    std::vector<int> values;
    for (int i = 0; i < combo->count(); ++i)
        values.push_back(combo->itemData(i).toInt());
    return values;
}

std::vector<int> Refreshes(uint16_t frame, uint16_t multiple)
{
    const std::vector<uint16_t> v = DisplayChoices::RefreshFrequencies(frame, multiple);
    return {v.begin(), v.end()};
}

}  // namespace

TEST(BoxDisplayFieldsTest, DefaultsAndTheListsThatFollowOtherChoices)
{
    QWidget page;
    BoxDisplayFields fields(&page);
    EXPECT_EQ(fields.FrameRate()->currentData().toInt(), 75);
    EXPECT_EQ(fields.VideoFrameRate(), 60);
    EXPECT_EQ(fields.OutputGray()->currentData().toInt(), 14);
    EXPECT_EQ(fields.InputGray()->currentData().toInt(), 8);
    EXPECT_EQ(fields.ScanClock()->currentText(), QStringLiteral("12.50"));
    EXPECT_EQ(fields.DoubleRate()->currentData().toInt(), 2);
    EXPECT_EQ(fields.FrameRate()->parent(), &page);
    EXPECT_EQ(Data(fields.Refresh()), Refreshes(75, 2));
    EXPECT_EQ(fields.Duty()->currentIndex(), DisplayChoices::DefaultDutyIndex(10));
    EXPECT_TRUE(fields.AllChosen());

    // The refresh list follows the frame rate and the double rate, the duty list the scan clock.
    BoxDisplayFields::Select(fields.FrameRate(), 50);
    BoxDisplayFields::Select(fields.DoubleRate(), 8);
    EXPECT_EQ(Data(fields.Refresh()), Refreshes(50, 8));
    EXPECT_EQ(fields.Refresh()->currentIndex(), fields.Refresh()->count() > 0 ? 0 : -1);
    BoxDisplayFields::Select(fields.ScanClock(), 20);
    EXPECT_EQ(fields.Duty()->count(), 19) << "k / 20 for k = 1 .. 19";
    EXPECT_EQ(fields.Duty()->currentIndex(), DisplayChoices::DefaultDutyIndex(20));

    // A value no list has chooses its first entry.
    BoxDisplayFields::Select(fields.OutputGray(), 99);
    EXPECT_EQ(fields.OutputGray()->currentData().toInt(), 4);
    fields.Duty()->setCurrentIndex(-1);
    EXPECT_FALSE(fields.AllChosen());
}

TEST(BoxDisplayFieldsTest, ARecordTakenIsGivenBackAsItWas)
{
    QWidget page;
    BoxDisplayFields fields(&page);
    BoxSettingsRecord loaded;
    loaded.frameRate = 85;
    loaded.videoFrameRate = 50;
    loaded.refreshMultipleCode = 2;  // 8 times
    loaded.refreshFrequency = Refreshes(85, 8).back();
    loaded.outputGrayLevel = 12;
    loaded.inputGrayLevel = 10;
    loaded.scanClockDivider = 16;
    loaded.dutyNumerator = 3;
    fields.Take(loaded);

    BoxSettingsRecord given;
    fields.CopyTo(given);
    EXPECT_EQ(given.frameRate, 85);
    EXPECT_EQ(given.videoFrameRate, 50);
    EXPECT_EQ(given.refreshMultiple, 8);
    EXPECT_EQ(given.refreshMultipleCode, 2);
    EXPECT_EQ(given.refreshFrequency, loaded.refreshFrequency);
    EXPECT_EQ(given.outputGrayLevel, 12);
    EXPECT_EQ(given.inputGrayLevel, 10);
    EXPECT_EQ(given.scanClockDivider, 16);
    EXPECT_EQ(given.dutyNumerator, 3);

    // A duty ratio the list lacks leaves the one chosen; a new scan clock's list
    // brings its default one.
    loaded.dutyNumerator = 40;
    fields.Take(loaded);
    fields.CopyTo(given);
    EXPECT_EQ(given.dutyNumerator, 3);
    loaded.scanClockDivider = 20;
    fields.Take(loaded);
    EXPECT_EQ(fields.Duty()->currentIndex(), DisplayChoices::DefaultDutyIndex(20));
}
