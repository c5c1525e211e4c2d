// The display parameter page: what it shows of the box's parameters and its lists, the
// changes it refuses without a new scheduling and takes with one, and what OK writes
// back into the parameters, their block and the box record. Also the parameters taken
// from a stored section by the box file's version.

#include "BoxFixtures.h"
#include "Caltrin/pages/CBoxSettingParameterCtrl.h"
#include "Caltrin/ui/CSliderCtrlEx.h"

#include <QComboBox>
#include <QFile>

#include <gtest/gtest.h>

#include <set>

using namespace caltrin;

namespace {

// Follows the display parameters from a stored section through DisplayParameterSettings::Load into
// CBoxSettingParameterCtrl and back out through OnOk. The fixture owns the settings and box values
// that the page edits, and its service callbacks record the texts, messages and schedules asked
// for. A test sets up settings, box and withScheduler before Open, because the page and its
// services are put together there. After picking a frame, refresh, gray or clock entry, the tests
// call the matching handler themselves. Lists gives each frame rate only whole multiples of itself
// as refresh rates.
DisplayParameterLists Lists()
{
    DisplayParameterLists lists;
    lists.frames = {{60, {120, 240, 480}}, {50, {100, 200, 400}}};
    lists.grayLevels = {8, 10, 12};
    lists.scanClocks = {{L"25.00MHz", 5}, {L"12.50MHz", 10}, {L"6.25MHz", 20}};
    return lists;
}

DisplayParameterBlock::Fields BlockFields() { return caltrin_test::ScheduledBlockFields(); }

// The result of Build is dereferenced at once, so f must hold fields that Build accepts.
BoxParameterRecord StoredSection(const DisplayParameterBlock::Fields& f, float efficiency)
{
    BoxParameterRecord section;
    section.efficiency = efficiency;
    section.block = *DisplayParameterBlock::Build(f);
    return section;
}

struct ParameterPageFixture : ::testing::Test {
    DisplayParameterSettings settings;
    // The combos select by value, so the frame rate 60, gray level 10, refresh rate 240 and
    // divider 10 must all occur in Lists.
    BoxDisplayValues box{false, 60, 10, 240, 10};
    std::vector<QString> messages;
    std::vector<BoxDisplayValues> asked;
    std::vector<ScheduleCandidate> answer;
    bool withScheduler = false;
    std::set<std::wstring> keys;
    // Declared last so that it is destroyed first, while the settings, box and containers its
    // callbacks reach still exist.
    std::unique_ptr<CBoxSettingParameterCtrl> page;

    void Open()
    {
        CBoxSettingParameterCtrl::Services services;
        services.text = [this](const wchar_t* key) {
            // Collected for the language file test; returning the key as its own text keeps the
            // page independent of those files.
            keys.insert(key);
            return std::wstring(key);
        };
        services.message = [this](const QString& text) { messages.push_back(text); };
        // An empty reschedule is how the page learns that there is no scheduler. withScheduler
        // therefore counts only at Open, while answer is read at each call and may change while
        // the page is open.
        if (withScheduler)
            services.reschedule = [this](const BoxDisplayValues& v) {
                asked.push_back(v);
                return answer;
            };
        // A second Open replaces the page but keeps settings, box and messages, so tests clear or
        // count the messages accordingly.
        page = std::make_unique<CBoxSettingParameterCtrl>(settings, box, Lists(), services);
        page->Start();
    }
    void Choose(QComboBox* combo, int value)
    {
        const int index = combo->findData(value);
        // A failed ASSERT leaves only this helper; the calling test goes on with the old
        // selection.
        ASSERT_GE(index, 0) << value;
        combo->setCurrentIndex(index);
    }
    std::vector<QString> Texts(const QComboBox* combo)
    {
        std::vector<QString> out;
        for (int i = 0; i < combo->count(); ++i)
            out.push_back(combo->itemText(i));
        return out;
    }
};

}  // namespace

TEST(DisplayParameterSettingsTest, LoadTakesTheStoredFieldsByVersionAndHoldsTheStoredBlock)
{
    DisplayParameterBlock::Fields f = BlockFields();
    f.refreshMode = 0;
    f.variant = 1;
    f.totalBlankingIndex = 3;
    f.frontBlankingIndex = 2;
    f.totalBlankingTime = 1400;
    f.frontBlankingTime = 800;
    f.secondClockOnRowD = true;
    f.scanClockDivider = 5;
    const BoxParameterRecord stored = StoredSection(f, 0.75f);

    // Only the fields that depend on the version are columns; the loop's other expectations hold
    // for every row. The blanking index is read from 1.4 on and is 0 in 1.3, while the stored scan
    // order is already read in 1.3. In the 1.2 row, 0x023C is 572, taken once for the refresh
    // rate.
    struct Case {
        int major, minor;
        uint16_t refreshMode, frameRate, refreshFrequency, totalBlanking;
        uint16_t firstScanOrder;
    };
    // Stored refresh: byte 6 is 2 per frame, the x4 code of variant 1 makes 2 x 4 x 60.
    const Case cases[] = {
        {2, 0, 0, 60, 480, 3, 3},
        {1, 4, 0, 60, 480, 3, 3},
        {1, 3, 0, 60, 480, 0, 3},
        // Older files: frame rate and refresh per frame as 16-bit words, identity scan order.
        // Bytes 4-7 are 00 01 02 3C: frame rate 0x023C, refresh 0x0001 x 0x023C.
        {1, 2, 10, 0x023C, 0x023C, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
        DisplayParameterSettings s;
        // Unlike the stored values, so a Load that left either in place would fail the last two
        // checks.
        s.section.efficiency = 0.25f;
        s.section.block.fill(0x55);  // the box held before
        s.Load(stored, c.major, c.minor);
        EXPECT_EQ(s.clockDelayCode, 2);
        EXPECT_EQ(s.dutyNumerator, 4);
        EXPECT_EQ(s.scanClockDivider, 5);
        EXPECT_TRUE(s.secondClockOnRowD);
        EXPECT_EQ(s.outputGrayLevel, 10) << "byte 9: the gray-level count the block was built with";
        EXPECT_EQ(s.inputGrayLevel, 8);
        EXPECT_EQ(s.refreshMode, c.refreshMode);
        EXPECT_EQ(s.frameRate, c.frameRate);
        EXPECT_EQ(s.refreshFrequency, c.refreshFrequency);
        EXPECT_EQ(s.totalBlankingIndex, c.totalBlanking);
        EXPECT_EQ(s.scanOrder[0], c.firstScanOrder);
        EXPECT_EQ(s.section.block, stored.block) << "the stored block, not the one held before";
        EXPECT_EQ(s.section.efficiency, 0.75f);
    }
}

TEST_F(ParameterPageFixture, StartShowsTheBoxRecordAndTheHeldEfficiency)
{
    settings.Load(StoredSection(BlockFields(), 0.5703f), 2, 0);
    Open();
    EXPECT_EQ(Texts(page->FrameCombo()), (std::vector<QString>{"60", "50"}));
    EXPECT_EQ(page->FrameCombo()->currentData().toInt(), 60);
    EXPECT_EQ(Texts(page->RefreshCombo()), (std::vector<QString>{"120", "240", "480"}));
    EXPECT_EQ(page->RefreshCombo()->currentData().toInt(), 240);
    EXPECT_EQ(page->GrayCombo()->currentData().toInt(), 10);
    EXPECT_EQ(page->ClockCombo()->currentText(), QStringLiteral("12.50MHz"));
    // Divider 10: nine duty ratios, the stored numerator 4 chosen.
    EXPECT_EQ(page->DutyCombo()->count(), 9);
    // The text is numerator over divider, 4 / 10, while the entry's data is the numerator itself,
    // which Choose looks up later.
    EXPECT_EQ(page->DutyCombo()->currentText(), QStringLiteral("0.40"));
    // Nothing has been scheduled, so the list has just the held efficiency, 0.5703 shown with two
    // decimals.
    EXPECT_EQ(Texts(page->EfficiencyCombo()), (std::vector<QString>{"0.57"}));
    // Clock delay code 2 is the stop "-16".
    const CSliderCtrlEx* slider = page->DelaySlider();
    ASSERT_EQ(slider->Count(), 9);
    EXPECT_EQ(slider->ItemAt(slider->Selected()).label, QStringLiteral("-16"));
    // An item's value is a code and not its position: stop 0 has 4, the stop "-16" has 2 and stop
    // 8 has 12. Converting between them has to go through the items.
    EXPECT_EQ(slider->GetItemValue(0), 4);
    EXPECT_EQ(slider->GetItemValue(8), 12);
    EXPECT_TRUE(messages.empty()) << "a box not scheduled in this session still opens";

    // With no duty chosen yet the divider's default rule picks it: 5 -> 0.60.
    DisplayParameterSettings fresh;
    box.scanClockDivider = 5;
    // Overwrites the object the fixture hands to the page. No numerator is held now, so the
    // default of 3 / 5 gives the ratio below.
    settings = fresh;
    Open();
    EXPECT_EQ(page->DutyCombo()->currentText(), QStringLiteral("0.60"));
    EXPECT_EQ(page->DelaySlider()->ItemAt(page->DelaySlider()->Selected()).label, QStringLiteral("0"));
}

TEST_F(ParameterPageFixture, ChangesNeedANewSchedulingOrComeBack)
{
    // settings was never loaded, so the values that come back are those of box.
    Open();
    // No scheduler: the old value comes back with the message.
    Choose(page->FrameCombo(), 50);
    page->OnFrameChanged();
    EXPECT_EQ(page->FrameCombo()->currentData().toInt(), 60);
    EXPECT_EQ(page->RefreshCombo()->currentData().toInt(), 240);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QStringLiteral("无效有效率"));
    Choose(page->ClockCombo(), 20);
    page->OnScanClockChanged();
    EXPECT_EQ(page->ClockCombo()->currentData().toInt(), 10);
    // Still the list of divider 10: a refused clock change must not leave the duty ratios of 20
    // behind.
    EXPECT_EQ(page->DutyCombo()->count(), 9);
    EXPECT_EQ(messages.size(), 2u);

    // A scheduler that finds one: the frame's refresh list, first entry, and the new efficiency.
    withScheduler = true;
    // The last value is the efficiency, which the list shows as 0.81; the 48 before it is the unit
    // count that OnOk compares with the chain length.
    answer = {{10, 5, 48, 0.8125f}};
    // Needed because reschedule is set only while opening.
    Open();
    messages.clear();
    Choose(page->FrameCombo(), 50);
    page->OnFrameChanged();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Texts(page->RefreshCombo()), (std::vector<QString>{"100", "200", "400"}));
    EXPECT_EQ(page->RefreshCombo()->currentData().toInt(), 100);
    // There is one request, and it carries 100 instead of the earlier 240, so the refresh list is
    // refilled before the scheduler is asked.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].frameRate, 50);
    EXPECT_EQ(asked[0].refreshFrequency, 100);
    EXPECT_EQ(Texts(page->EfficiencyCombo()), (std::vector<QString>{"0.81"}));
    // A new scan clock rebuilds the duty ratios by its default rule.
    Choose(page->ClockCombo(), 5);
    page->OnScanClockChanged();
    EXPECT_EQ(page->DutyCombo()->count(), 4);
    EXPECT_EQ(page->DutyCombo()->currentText(), QStringLiteral("0.60"));
    // One the scheduler does not find comes back.
    answer.clear();
    Choose(page->GrayCombo(), 12);
    page->OnGrayLevelChanged();
    EXPECT_EQ(page->GrayCombo()->currentData().toInt(), 10);
    EXPECT_EQ(messages, (std::vector<QString>{"无效有效率"}));
}

TEST_F(ParameterPageFixture, OkWritesTheChoicesIntoTheBlockAndTheBoxRecord)
{
    settings.Load(StoredSection(BlockFields(), 0.5f), 2, 0);
    // Below the 48 units of the answer, so the chain check in OnOk passes.
    settings.chainLength = 30;
    withScheduler = true;
    answer = {{10, 5, 48, 0.8125f}};
    Open();
    Choose(page->RefreshCombo(), 480);
    page->OnRefreshChanged();
    // The delay and duty choices run no handler here; OnOk takes both from the widgets.
    page->DelaySlider()->SetSelected(6);  // "16", code 10
    Choose(page->DutyCombo(), 7);
    ASSERT_TRUE(page->OnOk());
    EXPECT_EQ(page->result(), QDialog::Accepted);
    EXPECT_EQ(settings.clockDelayCode, 10);
    EXPECT_EQ(settings.dutyNumerator, 7);
    // 0.8125 was scheduled, but the rounded value is what gets stored.
    EXPECT_FLOAT_EQ(settings.section.efficiency, 0.81f) << "the efficiency as the list shows it";
    EXPECT_EQ(box.refreshFrequency, 480);
    EXPECT_EQ(box.frameRate, 60);
    // The held block carries the two choices with a matching check sum: it is the block
    // built with them.
    DisplayParameterBlock::Fields expected = BlockFields();
    expected.clockDelayCode = 10;
    expected.dutyNumerator = 7;
    // expected differs from the loaded fields in the two codes alone, so the new refresh rate of
    // 480 must reach box without altering the block.
    EXPECT_EQ(settings.section.block, *DisplayParameterBlock::Build(expected));
    const auto back = DisplayParameterBlock::ReadSettings(settings.section.block, 2, 0);
    EXPECT_EQ(back.clockDelayCode, 10);
    EXPECT_EQ(back.dutyNumerator, 7);
}

TEST_F(ParameterPageFixture, OkRefusesTooFewUnitsForTheChainAndAnEfficiencyAboveOne)
{
    settings.Load(StoredSection(BlockFields(), 0.5f), 2, 0);
    const auto before = settings.section.block;
    // Set directly, as there is no scheduler here: 24 units are too few for a chain of 30.
    settings.candidates = {{10, 5, 24, 0.9f}};
    settings.chainLength = 30;
    Open();
    EXPECT_FALSE(page->OnOk());
    EXPECT_EQ(messages, (std::vector<QString>{"parameter is invalid!!!"}));
    EXPECT_NE(page->result(), QDialog::Accepted);
    // The efficiency is stored even though OnOk refuses, so this field moves from 0.5 to 0.9 while
    // the block and the delay code stay.
    EXPECT_FLOAT_EQ(settings.section.efficiency, 0.9f) << "the efficiency read is kept";
    EXPECT_EQ(settings.section.block, before) << "nothing written back";
    EXPECT_EQ(settings.clockDelayCode, 2);

    // 64 units are enough for the chain of 30, which leaves the efficiency of 1.5 as the reason to
    // refuse.
    settings.candidates = {{10, 5, 64, 1.5f}};
    Open();
    EXPECT_FALSE(page->OnOk());
    // One message from each page, since messages outlives the first.
    EXPECT_EQ(messages.size(), 2u);
}

TEST_F(ParameterPageFixture, EveryTextItAsksForIsInTheShippedLanguageFiles)
{
    Open();
    // Without a minimum, an empty key set would let the loops below pass without checking
    // anything. Only keys asked for while the page opens are covered.
    ASSERT_GE(keys.size(), 8u);
    for (const char* language : {"en-us", "zh-cn", "zh-tw"}) {
        QFile file(QStringLiteral(CALTRIN_LANGUAGE_FOLDER "/Caltrin_%1.lang").arg(QLatin1String(language)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << language;
        const QString content = QString::fromUtf8(file.readAll());
        for (const std::wstring& key : keys)
            EXPECT_TRUE(content.contains(QStringLiteral("name=\"%1\"").arg(QString::fromStdWString(key))))
                << language << " lacks " << QString::fromStdWString(key).toStdString();
    }
}
