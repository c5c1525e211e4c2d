// What the status bar makes of the status records: the device list, the video-card
// text, the counters and the banner passes.
#include "Ostrelle/controller_manager/StatusBarModel.h"

#include <gtest/gtest.h>

using namespace ostrelle;

namespace {

// Sets only the first id byte and the first brightness value; the rest keeps its defaults, so two
// entries made from the same arguments compare equal. The tests use the id to say which device it
// is and the brightness to tell an old record from a new one.
DeviceStatusEntry Entry(uint8_t id, uint16_t red)
{
    DeviceStatusEntry entry;
    entry.id[0] = id;
    entry.brightness[0] = red;
    return entry;
}

// The count comes from the list, so by default all the entries passed in are valid. The record's
// device array must have room for them: std::copy writes into it without growing it.
DeviceStatusRecord RecordOf(bool connected, std::vector<DeviceStatusEntry> entries)
{
    DeviceStatusRecord record;
    record.connected = connected;
    record.deviceCount = static_cast<uint16_t>(entries.size());
    std::copy(entries.begin(), entries.end(), record.devices.begin());
    return record;
}

}  // namespace

TEST(StatusDevices, MergeRule)
{
    struct Case {
        const char* name;
        std::vector<DeviceStatusEntry> before;
        DeviceStatusRecord record;
        std::vector<DeviceStatusEntry> after;
    };
    // A record that is not connected clears a list that has entries, but on an empty list its
    // devices are merged in. So the outcome depends on the list before the call as well as on the
    // record.
    const Case cases[] = {
        {"identical kept", {Entry(1, 5)}, RecordOf(true, {Entry(1, 5)}), {Entry(1, 5)}},
        {"same id overwritten", {Entry(1, 5), Entry(2, 6)}, RecordOf(true, {Entry(2, 9)}), {Entry(1, 5), Entry(2, 9)}},
        {"new appended", {Entry(1, 5)}, RecordOf(true, {Entry(3, 1)}), {Entry(1, 5), Entry(3, 1)}},
        {"not connected empties", {Entry(1, 5)}, RecordOf(false, {Entry(1, 5)}), {}},
        {"not connected on an empty list merges", {}, RecordOf(false, {Entry(4, 4)}), {Entry(4, 4)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // MergeDevices changes the list in place, so each case works on a copy of its constant
        // start list.
        std::vector<DeviceStatusEntry> devices = c.before;
        MergeDevices(devices, c.record);
        EXPECT_EQ(devices, c.after);
    }
    // Entries past the count are not merged.
    std::vector<DeviceStatusEntry> devices;
    // Both entries stay in the array and only the count drops to 1, so device 2 must be ignored
    // although its data is there.
    DeviceStatusRecord record = RecordOf(true, {Entry(1, 1), Entry(2, 2)});
    record.deviceCount = 1;
    MergeDevices(devices, record);
    EXPECT_EQ(devices, (std::vector<DeviceStatusEntry>{Entry(1, 1)}));
}

TEST(StatusVideoCard, ConnectedTextOnlyWithASignalOnAllThreeValues)
{
    // The first text is a format: %d takes the screen count and %s the connected text, which gives
    // "Number of screen :2 DVI connected" below. The unconnected text is used as it is.
    const VideoCardTexts texts{L"Number of screen :%d %s", L"DVI connected", L"DVI unconnected"};
    EXPECT_EQ(InitialVideoCard(texts).text, L"DVI unconnected");
    EXPECT_FALSE(InitialVideoCard(texts).dviConnected);

    struct Case {
        bool connected;
        std::array<uint16_t, 3> dvi;
        std::wstring text;
        bool dviConnected;
    };
    // One missing signal, as in {1, 0, 1}, is enough for the unconnected text, and so is a record
    // that is not connected even with all three signals there.
    const Case cases[] = {
        {true, {1, 1, 1}, L"Number of screen :2 DVI connected", true},
        {true, {1, 0, 1}, L"DVI unconnected", false},
        {false, {1, 1, 1}, L"DVI unconnected", false},
        {true, {0, 0, 0}, L"DVI unconnected", false},
    };
    for (const Case& c : cases) {
        DeviceStatusRecord record;
        record.connected = c.connected;
        record.dviSignal = c.dvi;
        record.screenCount = 2;
        const VideoCardState state = VideoCardFor(record, texts);
        EXPECT_EQ(state.text, c.text);
        EXPECT_EQ(state.dviConnected, c.dviConnected);
    }
}

TEST(StatusCounters, RedrawnOnlyWhenTheirTextChanges)
{
    CStatusCounters counters;
    // All four counters start as "0", which is also the text a default record gives, so the first
    // Update below has nothing to redraw.
    for (StatusCounter c : {StatusCounter::Connected, StatusCounter::Disconnected, StatusCounter::Initializing,
                            StatusCounter::Senders})
        EXPECT_EQ(counters.Text(c), L"0");
    DeviceStatusRecord record;
    EXPECT_TRUE(counters.Update(record).empty());
    // The Senders counter shows the device count, so these two fields change exactly two texts.
    record.receiversConnected = 7;
    record.deviceCount = 2;
    EXPECT_EQ(counters.Update(record), (std::vector<StatusCounter>{StatusCounter::Connected, StatusCounter::Senders}));
    // Update keeps the texts it has just made, so the same record a second time reports no change.
    EXPECT_TRUE(counters.Update(record).empty());
    // The two counters changed before keep their 7 and 2 and are therefore missing from the next
    // result.
    record.receiversDisconnected = 42;
    record.receiversInitializing = 123;
    EXPECT_EQ(counters.Update(record),
              (std::vector<StatusCounter>{StatusCounter::Disconnected, StatusCounter::Initializing}));
    EXPECT_EQ(counters.Text(StatusCounter::Initializing), L"123");

    // The offset shrinks as the number gets longer: 10 for one digit, 7 for two, 5 for three.
    EXPECT_EQ(CounterTextOffset(L"7"), 10);
    EXPECT_EQ(CounterTextOffset(L"42"), 7);
    EXPECT_EQ(CounterTextOffset(L"123"), 5);
}

TEST(StatusScreenTab, StateFollowsTheConnection)
{
    struct Case {
        int current;
        bool connected, screenOn;
        int next;
    };
    // From 0, a connection leads to 3 with the screen on and to 1 with it off. State 1 stays 1
    // while connected, even with the screen on, and losing the connection gives 0 from any state
    // listed.
    const Case cases[] = {
        {0, true, true, 3}, {0, true, false, 1}, {1, true, true, 1}, {3, false, true, 0}, {1, false, false, 0},
        {0, false, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScreenTabStateFor(c.current, c.connected, c.screenOn), c.next)
            << c.current << " " << c.connected << " " << c.screenOn;
}

TEST(StatusBanner, JoinsNamesWhileTheyFit)
{
    // Ten pixels a character.
    const auto measure = [](const std::wstring& text) { return static_cast<int>(text.size()) * 10; };
    // TakeBannerText takes the names it uses off the front of this queue, so each call goes on
    // where the last one stopped.
    std::deque<std::wstring> names = {L"alpha", L"beta", L"gamma", L"delta"};
    EXPECT_EQ(TakeBannerText(names, 170, measure), L"alpha -- beta");  // 130 px; with gamma 220
    EXPECT_EQ(names, (std::deque<std::wstring>{L"gamma", L"delta"}));
    // 14 characters make 140 px, so the rest fits in one pass and the queue ends up empty.
    EXPECT_EQ(TakeBannerText(names, 170, measure), L"gamma -- delta");
    EXPECT_TRUE(names.empty());

    // The first name is 26 characters, 260 px, and cannot fit into 100. The short "b" behind it
    // would fit, but it is not taken out of turn.
    std::deque<std::wstring> wide = {L"a very long programme name", L"b"};
    EXPECT_EQ(TakeBannerText(wide, 100, measure), L"");
    EXPECT_EQ(wide.size(), 2u);  // the name stays for the next pass
}
