// Temporary image names, the volume scale, the capture size stepping and tuner
// table, and the window poll interval setting.

#include "Annodel/items/CaptureVideo.h"
#include "Annodel/renderers/TempImageNames.h"
#include "Annodel/scheduling/BKMusic.h"
#include "Annodel/scheduling/VelmoraProgramWindowImpl.h"
#include "platform/Checksums.h"
#include "platform/Folders.h"
#include "platform/UserFolders.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>

using namespace temp_names;

// 0x31C3 is the published check value of CRC-16/XMODEM for these nine digits. The second check
// shows that ReadInputs gets the same checksum from wide text.
TEST(TempNames, Crc16XmodemCheckValue)
{
    const std::string text = "123456789";
    EXPECT_EQ(platform::Crc16Xmodem(reinterpret_cast<const uint8_t*>(text.data()), text.size()), 0x31C3);
    EXPECT_EQ(ReadInputs(L"123456789").crc, 0x31C3);
}

// Each byte adds its value, its index and 1. For "ab" that is 98 + 100 = 198; the byte 0xE9 gives
// -22, where an unsigned reading would give 234.
TEST(TempNames, PathSumCountsBytesAsSigned)
{
    // (0 + 'a' + 1) + (1 + 'b' + 1)
    EXPECT_EQ(PathSum("ab"), 97 + 1 + 1 + 98 + 1);
    // 0xE9 is -23 as a signed byte.
    EXPECT_EQ(PathSum(std::string("\xE9", 1)), -23 + 1);
    EXPECT_EQ(PathSum(""), 0);
}

TEST(TempNames, NineFormatsFromOneTable)
{
    NameInputs in;
    in.sum = 0x1a;
    in.crc = 0x31c3;
    in.year = 2026;  // 7ea
    in.month = 12;
    in.day = 31;     // 1f
    in.hour = 4;
    in.minute = 5;
    in.second = 6;
    // Year, month, day, hour, minute and second in hex, joined without padding: 7ea, c, 1f, 4, 5,
    // 6.
    const std::wstring t = L"7eac1f456";
    struct Case {
        std::wstring name;
        std::wstring expected;
    };
    // 300 and 200 appear as 12c and c8, 0x1a as the path sum and 31c3 as the checksum. The flag
    // after the inputs picks E or D, and the 7 is written only with E. For the effect names, a
    // false second flag gives the plain text name. A true one puts A or M in front, chosen by the
    // third flag, and appends 9 and a; M also appends b and c.
    const Case cases[] = {
        {TempImageName(in, 300, 200), L"1a" + t + L"12cc8.tmp"},
        {TextPagesName(in, 300, 200, 0x00FF8040), L"Tff8040-1a" + t + L"12cc8.tmp"},
        {TextPagesName(in, 300, 200, 0), L"T0-1a" + t + L"12cc8.tmp"},
        {TextTempImageName(in, true, 7), L"E" + t + L"1a731c3.tmp"},
        {TextTempImageName(in, false, 7), L"D" + t + L"1a31c3.tmp"},
        {EffectTempImageName(in, true, 7, false, 9, 10, true, 11, 12), L"E" + t + L"1a731c3.tmp"},
        {EffectTempImageName(in, false, 7, false, 9, 10, true, 11, 12), L"D" + t + L"1a31c3.tmp"},
        {EffectTempImageName(in, true, 7, true, 9, 10, true, 11, 12), L"AE" + t + L"1a731c39a.tmp"},
        {EffectTempImageName(in, false, 7, true, 9, 10, true, 11, 12), L"AD" + t + L"1a31c39a.tmp"},
        {EffectTempImageName(in, true, 7, true, 9, 10, false, 11, 12), L"ME" + t + L"1a731c39abc.tmp"},
        {EffectTempImageName(in, false, 7, true, 9, 10, false, 11, 12), L"MD" + t + L"1a31c39abc.tmp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.name, c.expected);
}

TEST(TempNames, NegativeNumbersAsTwosComplement)
{
    NameInputs in;  // a failed time split: 0 for the date, -1 for the time
    // A negative number becomes eight f digits. The first name has eight for the sum, 000 for the
    // date, 24 for the time, eight for the width -1 and 0 for the height. In the second, the 32
    // digits are the time and the sum.
    in.sum = -1;
    EXPECT_EQ(TempImageName(in, -1, 0), L"ffffffff000ffffffffffffffffffffffffffffffff0.tmp");
    // value2 of the effect name is an unsigned 16-bit number.
    EXPECT_EQ(EffectTempImageName(in, false, 0, true, 0xffff, 0, true, 0, 0),
              L"AD000" + std::wstring(32, L'f') + L"0ffff0.tmp");
}

TEST(TempNames, FileTimeAndWindowSizeChangeTheName)
{
    QTemporaryDir dir;
    const std::wstring path = (dir.path() + "/picture.png").toStdWString();
    std::ofstream(std::filesystem::path(path)) << "x";
    const auto file = std::filesystem::path(path);
    // Names carry the time in whole seconds, so the file is set back two days; the later change to
    // now is then sure to show without a wait.
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - std::chrono::hours(48));
    const std::wstring before = MakeTempImageName(path, 300, 200);
    // Same file, with width and height swapped: the order of the two sizes has to matter.
    EXPECT_NE(before, MakeTempImageName(path, 200, 300));
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now());
    EXPECT_NE(before, MakeTempImageName(path, 300, 200));
    // A missing file still gives a name (the time of 1 January 1970).
    EXPECT_FALSE(MakeTextTempImageName(path + L".missing", false, 0).empty());
}

TEST(MusicVolume, LevelsToAttenuation)
{
    // Levels from 250 up are full volume. The entries for 125, 100 and 25 match 5000 * log10(level
    // / 250), cut towards zero: 100 gives log10(0.4) * 5000 = -1989.7, so -1989. Level 3 and
    // everything below it in the table sit at the floor of -10000.
    const std::pair<int, int> table[] = {{250, 0}, {255, 0}, {1000, 0}, {125, -1505}, {100, -1989},
                                         {25, -5000}, {3, -10000}, {0, -10000}, {-10000, -10000}};
    for (const auto& [level, attenuation] : table)
        EXPECT_EQ(CBKMusic::Attenuation(level), attenuation) << level;
    EXPECT_FLOAT_EQ(CBKMusic::GainOf(0), 1.0f);
    // The floor has to give true silence, not just a very small gain.
    EXPECT_FLOAT_EQ(CBKMusic::GainOf(-10000), 0.0f);
}

TEST(MusicVolume, NothingLoadedIsCompleted)
{
    CBKMusic music;
    // Completed is the answer at each stage here: before a player exists, after a failed load and
    // after Release.
    EXPECT_TRUE(music.IsCompleted());
    EXPECT_FALSE(music.Load(L"/no/such/file.wav"));  // no player yet
    ASSERT_TRUE(music.InitDevice());
    EXPECT_FALSE(music.InitDevice());  // one player at a time
    EXPECT_FALSE(music.Load(L"/no/such/file.wav"));
    EXPECT_TRUE(music.IsCompleted());
    music.Release();
    EXPECT_TRUE(music.IsCompleted());
}

TEST(Capture, SizeStepping)
{
    struct Case {
        int minimum, maximum, granularity, requested, expected;
    };
    // Requests are first held to the range: 700 becomes 640 and 100 becomes 160. In between, the
    // size goes up in steps from the minimum: 300 is 17.5 steps of 8 above 160, so 18 steps give
    // 304. A granularity of zero or less means no stepping, so 300 stays 300.
    const Case cases[] = {
        {160, 640, 8, 700, 640}, {120, 480, 8, 500, 480}, {160, 640, 8, 300, 304},
        {160, 640, 8, 100, 160}, {160, 640, 0, 300, 300}, {160, 640, -4, 900, 640},
    };
    for (const Case& c : cases)
        EXPECT_EQ(capture::StepDimension(c.minimum, c.maximum, c.granularity, c.requested), c.expected);
}

TEST(Capture, TunerTableAndConnectorNames)
{
    EXPECT_EQ(capture::ChannelFrequency(0), 50062500);
    EXPECT_EQ(capture::ChannelFrequency(24), 607312500);
    // Index 24 is the last entry; indexes on either side of the table give 0 instead of reading
    // outside it.
    EXPECT_EQ(capture::ChannelFrequency(25), 0);
    EXPECT_EQ(capture::ChannelFrequency(-1), 0);
    EXPECT_EQ(capture::ConnectorName(1), L"Video Tuner In");
    EXPECT_EQ(capture::ConnectorName(13), L"Video Encoder");
    EXPECT_EQ(capture::ConnectorName(4105), L"Audio Decoder");
    // The known numbers are not one unbroken range: 13 and 4105 have names, while 14 falls back to
    // Unknown.
    EXPECT_EQ(capture::ConnectorName(14), L"Unknown");
}

TEST(Capture, UnknownOrEmptyDeviceBuildsNothing)
{
    CCaptureVideo capture;
    EXPECT_FALSE(capture.BuildGraph(L"", nullptr, 320, 240));
    EXPECT_FALSE(capture.BuildGraph(nullptr, nullptr, 320, 240));
    EXPECT_FALSE(capture.BuildGraph(L"no such camera", nullptr, 320, 240));
    EXPECT_FALSE(capture.HasGraph());
    EXPECT_FALSE(capture.SetTunerChannel(25));
    EXPECT_FALSE(capture.SelectInput(L"Video Tuner In"));
    EXPECT_FALSE(capture.Run());
    // The volume can be set without a graph and uses the same scale as the music: 100 gives -1989.
    capture.SetVolume(100);
    EXPECT_EQ(capture.Attenuation(), -1989);
}

// Points the program and user folders into a temporary directory, so that the setting is read from
// a file the test writes. Both overrides outlive a single test unless TearDown clears them.
class PollIntervalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetProgramFolderOverride(m_dir.path().toStdString() + "/program/");
        platform::SetUserFolderOverride(m_dir.path().toStdString() + "/user");
    }
    void TearDown() override
    {
        platform::SetProgramFolderOverride("");
        platform::SetUserFolderOverride("");
        // Read again only after the overrides are cleared, so that the last read does not come
        // from this test's own file.
        CVelmoraProgramWindowImpl::ReadPollInterval();
    }
    // The user's run-info settings.
    void WriteIni(const std::string& text)
    {
        std::filesystem::create_directories(m_dir.path().toStdString() + "/user/config");
        // Opening the stream empties the old file, so cases do not mix, and the temporary stream
        // closes at the end of the statement, before the setting is read.
        std::ofstream(m_dir.path().toStdString() + "/user/config/runinfo.ini") << text;
    }
    QTemporaryDir m_dir;
};

TEST_F(PollIntervalTest, SettingTable)
{
    // A missing or non-numeric time gives the default of 500, while a numeric 0 is raised to the
    // minimum of 50; the text abc must not be taken as 0.
    const std::pair<std::string, int> cases[] = {
        {"", 500}, {"[QueryTime]\ntime=200\n", 200}, {"[QueryTime]\ntime=0\n", 50}, {"[QueryTime]\ntime=abc\n", 500},
    };
    for (const auto& [ini, expected] : cases) {
        WriteIni(ini);
        EXPECT_EQ(CVelmoraProgramWindowImpl::ReadPollInterval(), expected) << ini;
    }
}
