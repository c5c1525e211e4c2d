// The records of the controller manager's pipes laid out by hand, byte by byte, and
// the checks of the replies that come from the other process.
#include "Ostrelle/controller_manager/ControllerPipeRecords.h"
#include "Ostrelle/controller_manager/DeviceMonitor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ostrelle;
using Bytes = std::vector<uint8_t>;

namespace {

// Writes the low byte first, so 0x1234 becomes 34 12 in the block. Nothing checks the range: at +
// 1 must still lie inside b.
void Put16(Bytes& b, size_t at, uint16_t v)
{
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
// Low byte first again, by shifting eight bits more per step: 0xCAFEBABE becomes BE BA FE CA.
void Put32(Bytes& b, size_t at, uint32_t v)
{
    for (size_t i = 0; i < 4; ++i)
        b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A status record written field by field from the record's table.
Bytes HandMadeStatusRecord()
{
    // The zero fill matters for the write-back check: the gaps between fields, such as bytes 517
    // and 546-547 or bytes 9 and 27 of an entry, have to come back as zero.
    Bytes b(556, 0);
    Put16(b, 0, 0x1234);   // header
    Put16(b, 2, 3);        // screen count
    // Entry 1 (bytes 36-67).
    const size_t e = 4 + 32;
    // Entry 1 is filled rather than entry 0, so a wrong entry size of anything but 32 bytes shows
    // up. Each id byte differs from the others, which also exposes a wrong order.
    for (size_t i = 0; i < 8; ++i)
        b[e + i] = static_cast<uint8_t>(0xA0 + i);  // id
    b[e + 8] = 0x5C;                                // state byte
    Put16(b, e + 10, 101);                          // red
    Put16(b, e + 12, 102);                          // green
    Put16(b, e + 14, 103);                          // blue
    // Each of these five values equals its own offset within the entry, so a shifted read tells in
    // the failure message where it really read.
    Put16(b, e + 16, 16);
    Put16(b, e + 18, 18);
    Put16(b, e + 20, 20);
    Put16(b, e + 22, 22);
    Put16(b, e + 24, 24);
    b[e + 26] = 1;                                  // display on
    Put32(b, e + 28, 0xCAFEBABE);
    // Sixteen entries of 32 bytes after the 4 header bytes end at 4 + 16 * 32 = 516, where the
    // fields common to all devices begin.
    b[516] = 1;                                     // connected
    Put16(b, 518, 2);                               // device count
    Put16(b, 520, 7);                               // receivers connected
    Put16(b, 522, 8);                               // initialising
    Put16(b, 524, 9);                               // not connected
    Put16(b, 526, 1);
    Put16(b, 528, 2);
    Put16(b, 530, 3);                               // DVI signal
    Put32(b, 532, 0x01020304);                      // busy
    Put32(b, 536, 1);                               // fixed brightness on
    Put16(b, 540, 0x0111);
    Put16(b, 542, 0x0222);
    Put16(b, 544, 0x0333);
    Put32(b, 548, 1);                               // timed brightness
    Put32(b, 552, 1);                               // automatic switching
    return b;
}

// Builds a block of the full 1024 bytes with just its code set. It serves both as the expected
// form of a request and as the start of a reply, to which a test adds the fields it needs.
Bytes ZeroBlock(uint32_t code)
{
    Bytes b(1024, 0);
    Put32(b, 0, code);
    return b;
}

}  // namespace

// Checks decoding against bytes laid out without the encoder, and then the encoder against the
// same bytes. A round trip alone would not notice an offset that is wrong in both directions.
TEST(StatusRecordLayout, EveryFieldAtItsOffset)
{
    const Bytes bytes = HandMadeStatusRecord();
    const std::optional<DeviceStatusRecord> record = DecodeDeviceStatusRecord(bytes);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->header, 0x1234);
    EXPECT_EQ(record->screenCount, 3);
    EXPECT_TRUE(record->connected);
    EXPECT_EQ(record->deviceCount, 2);
    EXPECT_EQ(record->receiversConnected, 7);
    EXPECT_EQ(record->receiversInitializing, 8);
    EXPECT_EQ(record->receiversDisconnected, 9);
    EXPECT_EQ(record->dviSignal, (std::array<uint16_t, 3>{1, 2, 3}));
    EXPECT_TRUE(record->DviSignal());
    EXPECT_EQ(record->busy, 0x01020304u);
    EXPECT_EQ(record->fixLumEnabled, 1u);
    EXPECT_EQ(record->fixLumRed, 0x0111);
    EXPECT_EQ(record->fixLumGreen, 0x0222);
    EXPECT_EQ(record->fixLumBlue, 0x0333);
    EXPECT_EQ(record->timerLumEnabled, 1u);
    EXPECT_EQ(record->autoSwitchScreen, 1u);

    const DeviceStatusEntry& entry = record->devices[1];
    EXPECT_EQ(entry.id, (DeviceId{0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7}));
    EXPECT_EQ(entry.state, 0x5C);
    EXPECT_EQ(entry.brightness, (std::array<uint16_t, 3>{101, 102, 103}));
    EXPECT_EQ(entry.offsets, (std::array<uint16_t, 5>{16, 18, 20, 22, 24}));
    EXPECT_EQ(entry.display, 1);
    EXPECT_EQ(entry.value, 0xCAFEBABEu);

    // Written back, the record gives the same bytes.
    EXPECT_EQ(EncodeDeviceStatusRecord(*record), bytes);
}

// The record comes from another process, so its length and its device count are both checked
// before anything indexes the entries by them.
TEST(StatusRecordLayout, ShortRepliesAreRefusedAndTheDeviceCountIsClamped)
{
    Bytes bytes = HandMadeStatusRecord();
    // No bytes at all, the two header words alone, and one byte less than the full 556.
    for (size_t size : {0u, 4u, 555u}) {
        SCOPED_TRACE(size);
        EXPECT_FALSE(DecodeDeviceStatusRecord(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(size))));
    }
    // The record has room for 16 entries, so a count of 40 is cut to 16 and the record is still
    // accepted. A loop up to the raw count would run past the entries.
    Put16(bytes, 518, 40);
    const auto clamped = DecodeDeviceStatusRecord(bytes);
    ASSERT_TRUE(clamped);
    EXPECT_EQ(clamped->deviceCount, 16);
    // The largest value the 16-bit field can hold is clamped in the same way.
    Put16(bytes, 518, 65535);
    EXPECT_EQ(DecodeDeviceStatusRecord(bytes)->deviceCount, 16);
}

// With a device count of 2, entries 0 and 1 take part in the comparison and the rest do not. The
// monitor relies on this equality to tell whether a polled record is new.
TEST(StatusRecordLayout, EqualityIgnoresUnusedEntries)
{
    DeviceStatusRecord a = *DecodeDeviceStatusRecord(HandMadeStatusRecord());
    DeviceStatusRecord b = a;
    b.devices[5].brightness[0] = 77;  // past deviceCount 2
    EXPECT_TRUE(a == b);
    // Entry 1 is the last used one, so turning its display from 1 to 0 has to count.
    b.devices[1].display = 0;
    EXPECT_FALSE(a == b);
    // Starting again from a equal copy leaves busy as the one difference under test.
    b = a;
    b.busy = 0;
    EXPECT_FALSE(a == b);
}

TEST(PipeRequestLayout, EachRequestByHand)
{
    // The status query is four bytes long, unlike the command requests below, which fill a
    // 1024-byte block.
    EXPECT_EQ(EncodeStatusQuery(), (Bytes{22, 0, 0, 0}));

    // The three codes stand at bytes 14, 16 and 18, not directly behind the code. Their two bytes
    // differ, so a swapped byte order fails the comparison.
    Bytes brightness = ZeroBlock(23);
    brightness[4] = 1;
    Put16(brightness, 14, 0x0102);
    Put16(brightness, 16, 0x0304);
    Put16(brightness, 18, 0x0506);
    EXPECT_EQ(EncodeSetAllBrightness(0x0102, 0x0304, 0x0506), brightness);

    // Bytes 12 and 16 of the block are bytes 8 and 12 of the sixteen parameter bytes, which begin
    // at byte 4.
    Bytes power = ZeroBlock(25);
    Put32(power, 12, 1);
    Put32(power, 16, 1);
    EXPECT_EQ(EncodeAutoPowerAll(1), power);

    std::array<uint8_t, 16> parameters{};
    Put32(power, 12, 0);
    for (size_t i = 0; i < 16; ++i)
        parameters[i] = static_cast<uint8_t>(i + 1);
    // The sixteen parameter bytes are copied unchanged to bytes 4-19; the values 1 to 16 show
    // their order.
    Bytes raw = ZeroBlock(25);
    for (size_t i = 0; i < 16; ++i)
        raw[4 + i] = static_cast<uint8_t>(i + 1);
    EXPECT_EQ(EncodeAutoPower(parameters), raw);

    Bytes query = ZeroBlock(35);
    for (size_t i = 0; i < 8; ++i)
        query[4 + i] = static_cast<uint8_t>(0x10 + i);
    EXPECT_EQ(EncodeQueryDriverFile(DeviceId{0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17}), query);

    // Here the codes follow the request code directly, at bytes 4, 6 and 8. Values above 255 make
    // sure both bytes of each are written: 300 is 2C 01.
    Bytes fixed = ZeroBlock(51);
    Put16(fixed, 4, 300);
    Put16(fixed, 6, 301);
    Put16(fixed, 8, 302);
    EXPECT_EQ(EncodeFixedLumOn(300, 301, 302), fixed);

    // These requests carry nothing but their code, and the whole block is compared so that the
    // rest is known to be zero.
    for (uint32_t code : {52u, 53u, 54u, 55u, 56u}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(EncodeBareCommand(code), ZeroBlock(code));
    }
}

// A reply counts as done when the block is long enough, its code at byte 0 is the expected one and
// its status at byte 4 is 200.
TEST(PipeReplies, DoneOnlyForTheExpectedCodeAndStatus)
{
    Bytes reply = ZeroBlock(32);
    Put32(reply, 4, 200);
    EXPECT_TRUE(ReplyDone(reply, 32));
    EXPECT_FALSE(ReplyDone(reply, 36));
    // Eight bytes hold both the right code and the right status, yet a reply cut there is refused
    // for its length.
    EXPECT_FALSE(ReplyDone(Bytes(reply.begin(), reply.begin() + 8), 32));
    Put32(reply, 4, 100);
    EXPECT_FALSE(ReplyDone(reply, 32));
}

// The path field covers bytes 16-535, and the ready flag follows at byte 536. The path has to be
// terminated within its 520 bytes, or reading it would run on into the flag and beyond.
TEST(PipeReplies, DriverFileReplyPathMustEndInsideItsField)
{
    Bytes reply = ZeroBlock(36);
    Put32(reply, 4, 200);
    reply[8] = 0x42;
    const char path[] = "/screens/a.PDT";
    // The copy leaves out the literal's own terminator; the zero fill of the block ends the path.
    std::copy(path, path + sizeof path - 1, reply.begin() + 16);
    reply[536] = 1;
    const auto decoded = DecodeDriverFileReply(reply);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->status, 200u);
    EXPECT_EQ(decoded->id[0], 0x42);
    EXPECT_EQ(decoded->path, "/screens/a.PDT");
    EXPECT_TRUE(decoded->ready);

    std::fill(reply.begin() + 16, reply.begin() + 536, 'x');  // no terminator in 520 bytes
    EXPECT_FALSE(DecodeDriverFileReply(reply));
    // A zero in the last byte of the field is just enough: 520 bytes less the terminator give a
    // path of 519 characters.
    reply[535] = 0;
    EXPECT_EQ(DecodeDriverFileReply(reply)->path.size(), 519u);
    // The first of these has the full length but the wrong code, 32 instead of 36; the second is
    // too short.
    EXPECT_FALSE(DecodeDriverFileReply(ZeroBlock(32)));
    EXPECT_FALSE(DecodeDriverFileReply(Bytes(100, 0)));
}

// The path arrives in a reply from the other process, so it is checked before a file is opened by
// it. The files here are empty: the check looks at the path and at what it points to, not at the
// content.
TEST(PipeReplies, OnlyExistingAbsolutePdtFilesAreLoaded)
{
    QTemporaryDir dir;
    for (const char* name : {"a.PDT", "b.pdt", "c.txt", "d.PDT.sh"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A directory with a matching name, to show that the extension and existence together are not
    // enough.
    ASSERT_TRUE(QDir(dir.path()).mkdir("e.PDT"));
    struct Case {
        std::wstring path;
        bool loadable;
    };
    const std::wstring base = dir.path().toStdWString() + L"/";
    // The extension counts in either case and has to be the last one, so d.PDT.sh fails. The bare
    // a.PDT fails because it is relative, whatever the working folder holds.
    const Case cases[] = {
        {base + L"a.PDT", true},      {base + L"b.pdt", true},      {base + L"c.txt", false},
        {base + L"d.PDT.sh", false},  {base + L"e.PDT", false},     {base + L"missing.PDT", false},
        {L"a.PDT", false},            {L"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromStdWString(c.path).toStdString());
        EXPECT_EQ(IsLoadableDriverPath(c.path), c.loadable);
    }
}

// A key packs day, hour and minute as day << 24 | hour << 16 | minute, so comparing two keys as
// numbers compares two moments of the week. Monday is day 1, and Sunday, 0 in std::tm, becomes day
// 7 and so sorts last.
TEST(Schedules, KeysAndMatching)
{
    std::tm sunday{};
    sunday.tm_wday = 0;
    sunday.tm_hour = 13;
    sunday.tm_min = 5;
    EXPECT_EQ(ScheduleKey(sunday), (7 << 24) | (13 << 16) | 5);
    std::tm monday = sunday;
    monday.tm_wday = 1;
    EXPECT_EQ(ScheduleKey(monday) >> 24, 1);

    const int32_t now = ScheduleKey(3, 10, 30);
    // At Wednesday 10:30 both the second and the third item apply, and the earlier one in the list
    // wins, which gives switch value 0. Erasing it uncovers the third with value 1; once that is
    // gone too, the reversed item alone yields nullptr.
    std::vector<PowerPlanItem> plan = {
        {0, ScheduleKey(3, 11, 0), ScheduleKey(3, 9, 0), 1},   // end before start: never
        {0, ScheduleKey(3, 10, 30), ScheduleKey(3, 10, 30), 0}, // both ends count
        {0, ScheduleKey(1, 0, 0), ScheduleKey(7, 23, 59), 1},
    };
    ASSERT_NE(CurrentPowerPlanItem(plan, now), nullptr);
    EXPECT_EQ(CurrentPowerPlanItem(plan, now)->switchValue, 0);
    plan.erase(plan.begin() + 1);
    EXPECT_EQ(CurrentPowerPlanItem(plan, now)->switchValue, 1);
    plan.pop_back();
    EXPECT_EQ(CurrentPowerPlanItem(plan, now), nullptr);

    // The first item begins at 10:31, a minute too late, so the second is chosen although its end
    // is exactly now. At 9:59 neither has begun.
    std::vector<TimedBrightnessItem> lum = {{3, 10, 31, 3, 12, 0, 1, 1, 1}, {3, 10, 0, 3, 10, 30, 9, 8, 7}};
    ASSERT_NE(CurrentTimedBrightness(lum, now), nullptr);
    EXPECT_EQ(CurrentTimedBrightness(lum, now)->red, 9);
    EXPECT_EQ(CurrentTimedBrightness(lum, ScheduleKey(3, 9, 59)), nullptr);
}
