// The controller dialog model's parts on their own: its view queue, the automatic
// brightness record and the device data file.
#include "Halvern/files/ControllerIdText.h"
#include "Halvern/models/AutoBrightnessRecord.h"
#include "Halvern/models/ControlDialogState.h"
#include "Halvern/models/ControlDialogViewQueue.h"
#include "Halvern/models/DeviceDataStore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// Keeps a copy of each update in arrival order, so a test can check content, order and count after
// the queue has been flushed.
class RecordedView final : public IControlDialogView {
public:
    void Post(const ControlDialogViewUpdate& update) override { updates.push_back(update); }
    std::vector<ControlDialogViewUpdate> updates;
};

AutoBrightnessRow Row(const wchar_t* text, uint16_t percent, uint32_t low, uint32_t high)
{
    AutoBrightnessRow row;
    row.text = text;
    row.value1 = percent;
    row.value3 = low;
    row.value4 = high;
    return row;
}

}  // namespace

TEST(ControlDialogViewQueueTest, PostsWhatWasQueuedInOrderOnceAndOnlyAtTheFlush)
{
    using Kind = ControlDialogViewUpdate::Kind;
    ControlDialogViewQueue queue;
    RecordedView view;
    // The three calls cover the argument forms: kind with value, kind with value and text, and
    // kind alone.
    queue.Queue(Kind::Status, 7);
    queue.Queue(Kind::DriverPath, 0, L"/screens/a.PDT");
    queue.Queue(Kind::HideGrid);
    EXPECT_TRUE(view.updates.empty()) << "nothing reaches the view before the flush";
    queue.Flush(&view);
    ASSERT_EQ(view.updates.size(), 3u);
    EXPECT_EQ(view.updates[0].kind, Kind::Status);
    EXPECT_EQ(view.updates[0].value, 7);
    EXPECT_EQ(view.updates[1].text, L"/screens/a.PDT");
    EXPECT_EQ(view.updates[2].kind, Kind::HideGrid);
    // The first flush has to empty the queue. If it did not, this second one would bring the count
    // to 6.
    queue.Flush(&view);
    EXPECT_EQ(view.updates.size(), 3u) << "a flush posts each update once";

    queue.Queue(Kind::RefreshView);
    // A flush without a view discards the updates instead of keeping them for the next one, so the
    // RefreshView queued above must not turn up in the flush that follows.
    queue.Flush(nullptr);  // no window: dropped
    queue.Flush(&view);
    EXPECT_EQ(view.updates.size(), 3u);
}

TEST(AutoBrightnessRecordTest, EachChangeIsAppliedWithTheWholeRecord)
{
    std::vector<std::pair<uint32_t, size_t>> applied;
    // Notes the enable value and row count of each call, which shows both what was applied and how
    // often.
    AutoBrightnessRecord record([&](uint32_t enable, const std::vector<AutoBrightnessRow>& rows) {
        applied.emplace_back(enable, rows.size());
    });
    // SetRows reports the still unset enable with two rows {0, 2}, SetEnabled sends the same rows
    // again {1, 2}, and Replace changes both parts in a single call {0, 1}.
    record.SetRows({Row(L"night", 20, 0, 50), Row(L"day", 90, 50, 1000)});
    record.SetEnabled(1);
    record.Replace(0, {Row(L"dusk", 40, 0, 200)});
    const std::vector<std::pair<uint32_t, size_t>> expected = {{0, 2}, {1, 2}, {0, 1}};
    EXPECT_EQ(applied, expected);
    EXPECT_EQ(record.Enabled(), 0u);
    ASSERT_EQ(record.Rows().size(), 1u);
    EXPECT_EQ(record.Rows()[0], Row(L"dusk", 40, 0, 200));

    DeviceDataContent content;
    record.CopyTo(content);
    EXPECT_EQ(content.autoBrightnessEnable, 0u);
    EXPECT_EQ(content.autoBrightnessRows, record.Rows());
}

class DeviceDataStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folder. Leftovers under the same id are removed, and the folder is not created here, so
        // Save has to create it.
        folder = std::filesystem::temp_directory_path() / ("ddstore_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        state.deviceKey = {0, 0x12, 0x03, 0x04, 0x05, 0x06, 0x07, 0};
    }
    void TearDown() override
    {
        std::error_code error;
        // The error_code overload does not throw when the removal fails, so cleanup cannot raise
        // an exception out of TearDown.
        std::filesystem::remove_all(folder, error);
    }

    std::filesystem::path folder;
    ControlDialogState state;
    BoxParameterImages images;
    AutoBrightnessRecord brightness;
};

TEST_F(DeviceDataStoreTest, WhatIsSavedIsReadBackByTheNextStartOfTheSameScreen)
{
    DeviceDataStore store(state, images, brightness, folder / "userdata", [] { return ProgramVersion{1, 6, 1}; });
    bool loaded = true;
    // Load also fixes the file that Save writes later, since Save takes no name. It must therefore
    // be called first, even when there is no file to read and it returns 0.
    EXPECT_EQ(store.Load(L"Hall", loaded), 0) << "no file yet";
    EXPECT_EQ(store.Path(), folder / "userdata" / (ControllerIdTextA(state.deviceKey) + "_Hall.DAT"));
    state.offsetP0X = 12;
    state.offsetP1Y = -3;
    state.offsetRow = 2;
    // Only the second block is filled, so both the number of blocks and their positions have to
    // survive the file.
    images.blocks.resize(2);
    std::strcpy(images.blocks[1].name.data(), "box 2");
    images.blocks[1].value2 = 77;
    brightness.Replace(1, {Row(L"night", 20, 0, 50)});
    ASSERT_EQ(store.Save(), 1);

    ControlDialogState nextState;
    nextState.deviceKey = state.deviceKey;
    BoxParameterImages nextImages;
    AutoBrightnessRecord nextBrightness;
    // A new state, image list and brightness record ensure that the values checked below can only
    // come from the file. Reading works with an empty version callback.
    DeviceDataStore next(nextState, nextImages, nextBrightness, folder / "userdata", {});
    ASSERT_EQ(next.Load(L"Hall", loaded), 1);
    EXPECT_TRUE(loaded);
    EXPECT_STREQ(next.ScreenName().data(), "Hall");
    EXPECT_EQ(nextState.offsetP0X, 12);
    EXPECT_EQ(nextState.offsetP1Y, -3);
    EXPECT_EQ(nextState.offsetRow, 2);
    ASSERT_EQ(nextImages.blocks.size(), 2u);
    EXPECT_STREQ(nextImages.blocks[1].name.data(), "box 2");
    EXPECT_EQ(nextImages.blocks[1].value2, 77u);
    EXPECT_EQ(nextBrightness.Enabled(), 1u);
    EXPECT_EQ(nextBrightness.Rows(), brightness.Rows());

    // Another screen has its own file; a name that names no file is neither read nor written.
    EXPECT_EQ(next.Load(L"Foyer", loaded), 0);
    // After a refused name Save returns 0 as well, so it does not fall back to the screen loaded
    // before.
    for (const wchar_t* name : {L"", L"..", L"a/b", L"c:d"}) {
        EXPECT_EQ(next.Load(name, loaded), 0) << name;
        EXPECT_EQ(next.Save(), 0) << name;
    }
    // Hall's file is the only entry: loading Foyer did not create one, and neither did the refused
    // names.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "userdata"), {}), 1);
}
