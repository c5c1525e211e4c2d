// The socket's pin rules: which signals a pin may take, when the socket is complete,
// how the arrows walk the two columns, and the signal map the hardware gets.

#include "Tesmara/document/ModuleInfo.h"
#include "Tesmara/document/SocketPins.h"

#include <gtest/gtest.h>

using tesmara::ModuleInfo;
using tesmara::SocketPins;

namespace {

// These are the values of Qt's arrow keys, written as plain integers because MoveSelection takes
// the key as an int.
constexpr int kLeft = 0x01000012, kUp = 0x01000013, kRight = 0x01000014, kDown = 0x01000015;

// Signals are assigned by toolbar command, not by code: the command is the first signal command
// plus the index of the code.
int Command(uint8_t code) { return SocketPins::kFirstSignalCommand + SocketPins::SignalCodeToIndex(code); }

// The pin stays selected even when the signal is refused, so a later call without its own Select
// acts on this pin.
bool Assign(SocketPins& pins, int pin, uint8_t code)
{
    pins.Select(pin);
    return pins.AssignSignal(Command(code));
}

// The code 0x10 may sit on one pin only, while 0x0F may repeat up to 25 times. A refused
// assignment leaves the pin as it was, which the check of pin 1 shows.
TEST(SocketPins, SingleSignalsOncePinsDataLinesUpToTwentyFive)
{
    SocketPins pins;
    pins.Setup(40, 8);
    EXPECT_FALSE(pins.AssignSignal(Command(0x10))) << "no pin selected";
    EXPECT_TRUE(Assign(pins, 0, 0x10));
    EXPECT_FALSE(Assign(pins, 1, 0x10)) << "a second pin with 0x10";
    EXPECT_EQ(pins.Code(1), SocketPins::kNoSignal);
    // Pins 1 to 25 take exactly 25 data lines, since pin 0 already holds 0x10. The next one is
    // refused although the socket still has free pins.
    for (int pin = 1; pin <= 25; ++pin)
        EXPECT_TRUE(Assign(pins, pin, 0x0F)) << "data line " << pin;
    EXPECT_FALSE(Assign(pins, 26, 0x0F)) << "the 26th data line";
    pins.Select(26);
    EXPECT_FALSE(pins.ClearSignal()) << "nothing to clear";
    // Clearing must also release the single-use code, or 0x10 could not move from pin 0 to pin 30.
    pins.Select(0);
    EXPECT_TRUE(pins.ClearSignal());
    EXPECT_TRUE(Assign(pins, 30, 0x10)) << "free again once cleared";
}

// The codes 0x10, 0x2F and 0x3F must be there. 0x40 and 0x90 may be absent, as the first rows
// show, but neither may appear on two pins.
TEST(SocketPins, CompletenessNeedsTheThreeSignalsOnceAndNoDoubleAddress)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> codes;
        bool complete;
    } cases[] = {
        {"the three, nothing else", {0x10, 0x2F, 0x3F, 0xFF}, true},
        {"with data lines and an address, no 0x90", {0x0F, 0x0F, 0x10, 0x2F, 0x3F, 0x40}, true},
        {"0x3F missing", {0x10, 0x2F, 0xFF, 0xFF}, false},
        {"two pins with 0x40", {0x10, 0x2F, 0x3F, 0x40, 0x40}, false},
        {"two pins with 0x90", {0x10, 0x2F, 0x3F, 0x90, 0x90}, false},
    };
    for (const Case& c : cases) {
        SocketPins pins;
        pins.Setup(static_cast<uint16_t>(c.codes.size()), 4);
        // Set through the file section, which takes duplicates that assigning refuses.
        platform::CArchive out = platform::CArchive::ForStoring();
        // The section is laid out in the order Read expects: the marker, the pin count and the
        // scan rows as 16-bit values, then one code byte for each pin. A change of the stored
        // format has to be followed here.
        out.WriteBytes(SocketPins::kMarker);
        out << static_cast<uint16_t>(c.codes.size()) << uint16_t{4};
        out.WriteBytes(c.codes.data(), c.codes.size());
        platform::CArchive in = platform::CArchive::ForLoading(out.Bytes());
        design::DesignStream stream(in);
        ASSERT_TRUE(pins.Read(stream)) << c.what;
        EXPECT_EQ(pins.IsComplete(), c.complete) << c.what;
    }
    EXPECT_FALSE(SocketPins().IsComplete()) << "no pins";
}

// Pins are numbered row by row, even ones on the left and odd ones on the right, so up and down
// move by two within a column. With 7 pins the last row holds only pin 6, so up from pin 1 wraps
// to 5 and not to a pin 7.
TEST(SocketPins, ArrowsWalkTheTwoColumnsAndWrap)
{
    struct Case {
        int pins, from, key, to;
    } cases[] = {
        {6, 0, kUp, 4}, {6, 1, kUp, 5}, {6, 5, kDown, 1}, {6, 4, kDown, 0}, {6, 2, kRight, 3}, {6, 3, kLeft, 2},
        {7, 1, kUp, 5}, {7, 0, kUp, 6}, {7, 6, kRight, 6},  // pin 6 has no right-hand neighbour
    };
    for (const Case& c : cases) {
        SocketPins pins;
        pins.Setup(static_cast<uint16_t>(c.pins), 1);
        pins.Select(c.from);
        // The call returns true even where the selection cannot move, as for right from pin 6 of
        // 7. It returns false for a socket without pins.
        EXPECT_TRUE(pins.MoveSelection(c.key));
        EXPECT_EQ(pins.Selection(), c.to) << c.pins << " pins, from " << c.from;
    }
    SocketPins none;
    EXPECT_FALSE(none.MoveSelection(kUp));
}

// Pin 4 is left without a signal on purpose, to see what the map holds for it.
TEST(SocketPins, SignalMapSwapsNibblesAfterTheChipVariants)
{
    SocketPins pins;
    pins.Setup(5, 1);
    Assign(pins, 0, 0x0F);
    Assign(pins, 1, 0x10);
    Assign(pins, 2, 0x2F);
    Assign(pins, 3, 0x3F);
    // Read back through the swap, the expected bytes are 0x01, 0x10, 0x20, 0x30 and 0xF3. So the
    // replacement changes 0x0F to 0x01 and 0x2F to 0x20 before the nibbles are swapped, and the
    // free pin is altered too.
    const auto replaced = pins.SignalMap(true, 0x2, 0, 0);
    const std::array<uint8_t, 5> expected = {0x10, 0x01, 0x02, 0x03, 0x3F};
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), replaced.begin()));
    EXPECT_TRUE(std::all_of(replaced.begin() + 5, replaced.end(), [](uint8_t b) { return b == 0; }));
    const auto plain = pins.SignalMap(false, 0x2, 0, 0);
    EXPECT_EQ(plain[0], 0xF0);
    // 0xFF is the same after the swap, so the free pin reads 0xFF when nothing is replaced.
    EXPECT_EQ(plain[4], 0xFF);
}

// The rows sit on either side of the limits: 40 pins pass and 41 fail, 16 scan rows pass and 17
// fail, 64 x 64 passes and 64 x 65 fails. 256 x 1 is refused for its width alone, as 255 x 16 has
// far more points and passes.
TEST(ModuleInfo, TheValuesTheNewModulePageAccepts)
{
    struct Case {
        int pins, scans, width, height;
        bool accepted;
    } cases[] = {
        {40, 16, 64, 64, true}, {41, 16, 64, 64, false}, {1, 17, 1, 1, false},  {1, 1, 256, 1, false},
        {1, 1, 64, 65, false},  {0, 1, 1, 1, false},     {1, 1, 255, 16, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ModuleInfo::ValuesAccepted(c.pins, c.scans, c.width, c.height), c.accepted)
            << c.pins << " " << c.scans << " " << c.width << "x" << c.height;
}

TEST(ModuleInfo, AStoredNameIsSpreadOverTheFourPartsWhole)
{
    // All four parts are filled beforehand so that leftovers would show. The seven characters
    // split into six and one, and Name() joins the parts again.
    ModuleInfo info;
    info.nameParts = {L"aaaaaa", L"bbbbbb", L"cccccc", L"dddddd"};
    info.SetName(L"P10-OUT");
    EXPECT_EQ(info.nameParts[0], L"P10-OU");
    EXPECT_EQ(info.nameParts[1], L"T");
    EXPECT_TRUE(info.nameParts[2].empty() && info.nameParts[3].empty()) << "nothing of the earlier name stays";
    EXPECT_EQ(info.Name(), L"P10-OUT");
}

}  // namespace
