// The walking test on the test hardware's serial port: the packets and the checks of
// the channel reply, the exchanges run off the caller's thread against the simulated
// test hardware on a pseudo-terminal (answered, silent, confused, gone), and the
// canvas's test and fresh hardware walk built on them, on the port the design tool's
// setting names.

#include "ModuleSamples.h"
#include "SimulatedWalkTester.h"

#include "Tesmara/layout/HardwareWalkTest.h"
#include "Tesmara/layout/WalkTestPortSetting.h"
#include "Tesmara/ui/CLedLayoutCtrl.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "support/FixtureHelpers.h"
#include "support/ScopedEnv.h"
#include "support/ScopedUserFolders.h"

#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <optional>

using namespace tesmara;
using tesmara::testing_support::SimulatedWalkTester;

namespace {

// Replies have a fixed size, and the parser refuses shorter ones. Test data therefore gives just
// the meaningful first bytes, and the rest is filled with zeros.
std::vector<uint8_t> Reply(std::vector<uint8_t> head)
{
    head.resize(walktest::kReplyBytes, 0);
    return head;
}

TEST(WalkTestPackets, TheChannelReplyNamesEachChannelsLengthWithinItsLimits)
{
    // After the code 0xA0 and the channel count come two bytes per channel, high byte first: 0x00
    // 0x28 is 40 points and 0x00 0x40 is 64. With 4 scans that makes 160 and 256 points per group.
    const auto channels = walktest::ParseChannelReply(Reply({0xA0, 0x02, 0x00, 0x28, 0x00, 0x40}), 4);
    ASSERT_TRUE(channels);
    ASSERT_EQ(channels->groups.size(), 2u);
    const struct { uint16_t perRow, perGroup; } expected[] = {{40, 160}, {64, 256}};
    for (size_t i = 0; i < 2; ++i) {
        const ExecPointGroup& g = channels->groups[i];
        EXPECT_EQ(g.index, i);
        EXPECT_EQ(g.pointsPerRow, expected[i].perRow);
        EXPECT_EQ(g.pointsPerGroup, expected[i].perGroup);
        EXPECT_EQ(g.flag, 0);
        ASSERT_EQ(g.rows.size(), 4u);
        for (uint16_t r = 0; r < 4; ++r) {
            // Row values count from 1 although the rows are indexed from 0. The rows start without
            // points, since the reply gives lengths and no positions.
            EXPECT_EQ(g.rows[r].value, r + 1);
            EXPECT_TRUE(g.rows[r].points.empty());
        }
    }
    // The block counts here and in the table below fit the longest channel divided by 32 and
    // rounded up: 40 and 64 give 2, 65 gives 3, 8192 gives 256.
    EXPECT_EQ(channels->blockCount, 2);

    // reply head -> accepted, and the block count of an accepted one
    std::vector<uint8_t> most = {0xA0, 23};
    for (int i = 0; i < 23; ++i)
        most.insert(most.end(), {0x00, 0x41});
    // The cases stand on both sides of each limit. 0x2000 is 8192 and passes, 0x2001 is 8193 and
    // fails, and a single zero length refuses the whole reply even though the channel before it is
    // valid.
    const struct { const char* name; std::vector<uint8_t> reply; bool accepted; uint16_t blocks; } cases[] = {
        {"one channel of 64", Reply({0xA0, 1, 0x00, 0x40}), true, 2},
        {"one channel of 65", Reply({0xA0, 1, 0x00, 0x41}), true, 3},
        {"the longest allowed", Reply({0xA0, 1, 0x20, 0x00}), true, 256},
        {"23 channels fill the reply", most, true, 3},
        {"no channel", Reply({0xA0, 0}), false, 0},
        {"24 channels: the last length lies beyond the reply", Reply({0xA0, 24, 0x00, 0x08}), false, 0},
        {"a length of 0", Reply({0xA0, 2, 0x00, 0x08, 0x00, 0x00}), false, 0},
        {"a length of 8193", Reply({0xA0, 1, 0x20, 0x01}), false, 0},
        {"another reply code", Reply({0x55, 1, 0x00, 0x08}), false, 0},
        {"a reply cut short", {0xA0, 1, 0x00, 0x08}, false, 0},
    };
    for (const auto& c : cases) {
        const auto parsed = walktest::ParseChannelReply(c.reply, 4);
        EXPECT_EQ(parsed.has_value(), c.accepted) << c.name;
        if (parsed) {
            EXPECT_EQ(parsed->blockCount, c.blocks) << c.name;
        }
    }

    // The packet has 43 bytes: the code 0xAA, scans, pins and the 40 bytes of the signal map at 3
    // to 42. Marking the first and last map byte shows that the map is neither shifted nor cut.
    std::array<uint8_t, 40> map{};
    map[0] = 0xF0;
    map[39] = 0x01;
    const auto request = walktest::ChannelRequestPacket(4, 16, map);
    EXPECT_EQ(request[0], 0xAA);
    EXPECT_EQ(request[1], 4);
    EXPECT_EQ(request[2], 16);
    EXPECT_EQ(request[3], 0xF0);
    EXPECT_EQ(request[42], 0x01);
    // Group and link value are sent as one byte each, so only the low byte survives: 0x102 becomes
    // 0x02 and 0x305 becomes 0x05.
    EXPECT_EQ(walktest::LinkCheckPacket(0x102, 0x305), (std::array<uint8_t, 3>{0xAC, 0x02, 0x05}));
}

// Several tests let the hardware stay silent and wait for the time-out. These short limits keep
// each such wait to a fraction of a second.
HardwareWalkTest::Timeouts Short()
{
    HardwareWalkTest::Timeouts t;
    t.write = std::chrono::milliseconds(200);
    t.linkAnswer = std::chrono::milliseconds(200);
    t.channelReply = std::chrono::milliseconds(300);
    return t;
}

HardwareWalkTest::Request Request(std::vector<uint16_t> groups, bool readChannels)
{
    HardwareWalkTest::Request r;
    r.groupIndices = std::move(groups);
    r.linkValue = 7;
    // Six pins: data lines on pins 0 and 5 (exported 0x01 and 0x00, nibbles swapped).
    const std::array<uint8_t, 40> map = {0x10, 0x01, 0x02, 0x03, 0x04, 0x00};
    r.channelRequest = walktest::ChannelRequestPacket(2, 6, map);
    // This repeats the 2 scans given to the packet and has to agree with it: 40 points per row
    // become 80 per group in the outcome.
    r.scans = 2;
    r.readChannels = readChannels;
    return r;
}

// Runs one test and gives its outcome; the outcome is handed over on the worker.
struct Runner {
    // The function given to the test decides where the outcome is delivered. Calling it directly
    // runs it on the worker. Queued to the calling thread it would never run, because Run blocks
    // that thread in get().
    explicit Runner(HardwareWalkTest::Timeouts t = Short()) : test([](std::function<void()> r) { r(); }, t) {}
    HardwareWalkTest::Outcome Run(HardwareWalkTest::Request request)
    {
        std::promise<HardwareWalkTest::Outcome> done;
        auto outcome = done.get_future();
        test.Start(std::move(request), [&done](const HardwareWalkTest::Outcome& o) { done.set_value(o); });
        // A wait of zero seconds merely polls, and it must come before get(). The flag tells
        // something only when the hardware is silent, since a quick answer may already be there at
        // this point.
        returnedBeforeTheOutcome = outcome.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
        return outcome.get();
    }
    HardwareWalkTest test;
    bool returnedBeforeTheOutcome = false;
};

TEST(HardwareWalkTest, TheHardwareAnswersEachLinkCheckAndNamesTheModulesChannels)
{
    SimulatedWalkTester tester;
    tester.SetChannelLength(40);
    Runner runner;
    ASSERT_TRUE(runner.test.OpenPort(tester.Device())) << tester.Device();
    const HardwareWalkTest::Outcome outcome = runner.Run(Request({0, 1, 2}, true));
    ASSERT_EQ(outcome.result, HardwareWalkTest::Result::Ready);
    ASSERT_TRUE(outcome.channels);
    ASSERT_EQ(outcome.channels->groups.size(), 2u) << "one channel per data line of the signal map";
    EXPECT_EQ(outcome.channels->groups[1].pointsPerRow, 40);
    EXPECT_EQ(outcome.channels->groups[1].pointsPerGroup, 80);
    EXPECT_EQ(outcome.channels->groups[1].rows.size(), 2u);
    EXPECT_EQ(outcome.channels->blockCount, 2);

    // Received() hands over the packets and empties the list, so each call shows what arrived
    // since the last one. Here that is three link checks and one channel request.
    const auto received = tester.Received();
    ASSERT_EQ(received.size(), 4u);
    for (uint8_t g = 0; g < 3; ++g)
        EXPECT_EQ(received[g], (std::vector<uint8_t>{0xAC, g, 7})) << "a link check per walk group";
    const auto packet = Request({}, true).channelRequest;
    EXPECT_EQ(received[3], std::vector<uint8_t>(packet.begin(), packet.end()));
    EXPECT_TRUE(runner.test.PortOpen());

    // Without walk groups there is nothing to check: only the channels are asked for;
    // with the walk finished the reply makes nothing.
    const HardwareWalkTest::Outcome again = runner.Run(Request({}, false));
    EXPECT_EQ(again.result, HardwareWalkTest::Result::Ready);
    EXPECT_FALSE(again.channels);
    const auto second = tester.Received();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0][0], 0xAA);
}

// The steps build on each other, because the results differ in what they do to the port. A missing
// or wrong reply to the channel request closes it; a failed link check or impossible lengths leave
// it open.
TEST(HardwareWalkTest, SilentConfusedOrMissingHardwareEndsTheTestAtItsTimeOuts)
{
    SimulatedWalkTester tester;
    Runner runner;
    EXPECT_EQ(runner.Run(Request({0}, true)).result, HardwareWalkTest::Result::NoLink) << "no port opened";
    ASSERT_TRUE(runner.test.OpenPort(tester.Device()));

    tester.SetLinkAnswered(false);
    // Two groups are asked for, yet one packet arrives: the check for group 1 is not sent once
    // group 0 has gone unanswered.
    EXPECT_EQ(runner.Run(Request({0, 1}, true)).result, HardwareWalkTest::Result::NoLink);
    EXPECT_TRUE(runner.returnedBeforeTheOutcome) << "the caller does not wait for the hardware";
    EXPECT_EQ(tester.Received().size(), 1u) << "the first unanswered check ends the test";
    EXPECT_TRUE(runner.test.PortOpen()) << "an unanswered link check keeps the port";

    tester.SetLinkAnswered(true);
    tester.SetChannelsAnswered(false);
    EXPECT_EQ(runner.Run(Request({0}, true)).result, HardwareWalkTest::Result::NoChannels);
    EXPECT_FALSE(runner.test.PortOpen()) << "a channel request without reply closes the port";
    // The port closed by the previous run is not opened again by Start. A caller has to call
    // OpenPort first, as the lines below do.
    EXPECT_EQ(runner.Run(Request({0}, true)).result, HardwareWalkTest::Result::NoLink)
        << "and the next test finds no link";

    ASSERT_TRUE(runner.test.OpenPort(tester.Device()));
    tester.SetChannelsAnswered(true);
    tester.SetReplyCode(0x55);
    tester.Received();
    EXPECT_EQ(runner.Run(Request({0}, true)).result, HardwareWalkTest::Result::NoChannels);
    EXPECT_FALSE(runner.test.PortOpen()) << "a wrong reply code closes the port";

    ASSERT_TRUE(runner.test.OpenPort(tester.Device()));
    tester.SetReplyCode(0xA0);
    tester.SetChannelLength(8193);
    // The reply code is right this time and only the length of 8193 is beyond the limit. That is
    // reported as BadReply, apart from the NoChannels of a reply with the wrong code.
    EXPECT_EQ(runner.Run(Request({0}, true)).result, HardwareWalkTest::Result::BadReply);
    EXPECT_TRUE(runner.test.PortOpen()) << "impossible channels keep the port";

    // The port was still open before this call. A failed OpenPort does not fall back to the
    // earlier device but leaves no port open.
    EXPECT_FALSE(runner.test.OpenPort("/nonexistent/tty")) << "a device that is not there";
    EXPECT_FALSE(runner.test.PortOpen());
}

TEST(HardwareWalkTest, ATestThatWaitsForTheHardwareEndsWhenItsOwnerGoes)
{
    SimulatedWalkTester tester;
    tester.SetChannelsAnswered(false);
    bool reported = false;
    const auto start = std::chrono::steady_clock::now();
    {
        // The inner scope destroys the test while it waits for a reply with a limit of five
        // minutes. The flag and the start time live outside, so they can be read after the
        // destructor has run.
        HardwareWalkTest::Timeouts t;
        t.channelReply = std::chrono::minutes(5);
        HardwareWalkTest test([](std::function<void()> r) { r(); }, t);
        ASSERT_TRUE(test.OpenPort(tester.Device()));
        test.Start(Request({0}, true), [&reported](const HardwareWalkTest::Outcome&) { reported = true; });
        // At least one packet must have reached the tester before the scope ends. Otherwise the
        // destructor might meet a worker that has not started its exchange.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !tester.Received().empty(); }, 5000));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::minutes(1)) << "not the reply's time-out";
    EXPECT_FALSE(reported) << "the outcome of a test whose owner went is dropped";
}

// A canvas of the sample module (4 scan rows, three data lines on its socket).
struct Canvas {
    Canvas() : doc(tesmaratest::SampleModule(4, 2, 1)), view(doc)
    {
        view.resize(300, 200);
        view.Refresh();
        view.SetWalkTestTimeouts(Short());
        view.SetMessageSink([this](const QString& text) { messages << text; });
        view.SetChangeSink([this] { ++changes; });
    }
    // The document has to be declared before the view: members are built in this order and
    // destroyed in reverse, and the view works on the document it was given.
    ModuleDocument doc;
    CLedLayoutCtrl view;
    QStringList messages;
    int changes = 0;
};

bool Settled(CLedLayoutCtrl& view)
{
    // qWaitFor keeps the event loop running while the worker is busy. The extra processEvents
    // delivers an outcome that was queued just as the wait ended; the comma makes that half of the
    // condition true.
    return QTest::qWaitFor([&view] { return !view.HardwareTestPending(); }, 10000) &&
           (QCoreApplication::processEvents(), true);
}

TEST(HardwareWalkTest, TheCanvasWalksOnTheHardwareOnlyWhenItsTestHardwareAnswered)
{
    SimulatedWalkTester tester;
    {
        Canvas c;
        c.view.SetWalkTestDevice("/nonexistent/tty");
        c.view.StartHardwareWalkTest();
        // The outcome reaches the canvas through the event loop. Nothing can have been reported
        // directly after the start, even with a device that does not exist.
        EXPECT_TRUE(c.messages.isEmpty()) << "the test runs off the canvas's thread";
        ASSERT_TRUE(Settled(c.view));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !c.messages.isEmpty(); }, 5000));
        EXPECT_EQ(c.messages, QStringList{QStringLiteral("Please Check Link.")});
        EXPECT_FALSE(c.view.HardwareWalkRunning());
        EXPECT_FALSE(c.view.Model().ManualWalkingMode());
        EXPECT_EQ(c.doc.layout.groups.size(), 1u) << "the walk is left as it was";
    }
    {
        Canvas c;
        // The sample module has 0x10 on pin 1. Without it the socket is incomplete, and the canvas
        // refuses at once, so this case checks the message without waiting.
        c.doc.socket.Select(1);
        c.doc.socket.ClearSignal();  // no 0x10 any more
        c.view.SetWalkTestDevice(tester.Device());
        c.view.StartHardwareWalkTest();
        EXPECT_EQ(c.messages, QStringList{QStringLiteral("Please check socket design.")});
        EXPECT_TRUE(tester.Received().empty()) << "nothing is sent";
    }
    {
        Canvas c;
        c.view.SetWalkTestDevice(tester.Device());
        c.view.StartHardwareWalkTest();
        ASSERT_TRUE(Settled(c.view));
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.view.HardwareWalkRunning(); }, 5000));
        EXPECT_TRUE(c.messages.isEmpty());
        EXPECT_TRUE(c.view.Model().ManualWalkingMode());
        const ExecPointGroup walked = c.doc.layout.groups.at(0);
        EXPECT_EQ(walked.rows.size(), 2u) << "a finished walk is not replaced by the reply";
        const auto received = tester.Received();
        ASSERT_EQ(received.size(), 2u);
        // The sample's walk has one group, so there is one link check, with group 0 and value 0,
        // followed by the channel request.
        EXPECT_EQ(received[0], (std::vector<uint8_t>{0xAC, 0, 0}));
        EXPECT_EQ(received[1][1], 4) << "the socket's scan rows";
        EXPECT_EQ(received[1][2], 16) << "and pins";
        EXPECT_EQ(received[1][3], 0x10) << "pin 0 is a data line of a chip of polarity 0x0E";

        // A click ends the walk on the hardware and walks nothing.
        c.view.SetTool(CLedLayoutCtrl::Tool::AddToWorkArea);
        const LayoutViewport& view = c.view.Viewport();
        QTest::mouseClick(&c.view, Qt::LeftButton, {}, view.ToWindow(view.CellRect(1, 1).center()));
        // The first click stops the hardware walk and is used up by that. It also starts a link
        // check of its own, without a channel request, which is the single packet expected below.
        EXPECT_FALSE(c.view.HardwareWalkRunning());
        EXPECT_FALSE(c.doc.layout.cells[*c.view.Model().CellAt(1, 1)].inWorkArea) << "the click did nothing else";
        ASSERT_TRUE(Settled(c.view));
        EXPECT_EQ(tester.Received(), (std::vector<std::vector<uint8_t>>{{0xAC, 0, 0}})) << "the link checked again";
        QTest::mouseClick(&c.view, Qt::LeftButton, {}, view.ToWindow(view.CellRect(1, 1).center()));
        EXPECT_TRUE(c.doc.layout.cells[*c.view.Model().CellAt(1, 1)].inWorkArea) << "the next click is the tool's";
    }
}

// A program folder and user folders of the test's own: the program folder's
// runinfo.ini is the shipped one, the user's is made from it on first use.
struct DesignToolFolders {
    // The root must exist before the user folders that are placed under it, so it is declared
    // first. The program folder override is process-wide and is taken back in the destructor.
    DesignToolFolders()
        : root(fixture::MakeTemporaryFolder("walkport")), user(root / "user")
    {
        std::filesystem::create_directories(root / "program");
        platform::SetProgramFolderOverride((root / "program/").string());
    }
    ~DesignToolFolders()
    {
        platform::SetProgramFolderOverride("");
        std::filesystem::remove_all(root);
    }
    // An empty port leaves out the whole walktest section, as in a file written before the setting
    // existed. Binary mode keeps the line ends exactly as written here.
    static void WriteRunInfo(const std::filesystem::path& file, const std::string& port)
    {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << "[language]\r\nactive=_zh-cn\r\n"
                                              << (port.empty() ? "" : "[walktest]\r\nport=" + port + "\r\n");
    }
    void Ship(const std::string& port) const { WriteRunInfo(root / "program" / "runinfo.ini", port); }
    void SetUsersPort(const std::string& port) const { WriteRunInfo(user.Config() / "runinfo.ini", port); }

    std::filesystem::path root;
    testsupport::ScopedUserFolders user;
};

// Runs the walking test of a finished walk; whether the test hardware answered.
bool TestHardwareAnswers(Canvas& c)
{
    // The wait below ends as soon as there is a message. One left from an earlier run on the same
    // canvas would end it before the new outcome arrives.
    c.messages.clear();
    c.view.StartHardwareWalkTest();
    return Settled(c.view) &&
           QTest::qWaitFor([&] { return c.view.HardwareWalkRunning() || !c.messages.isEmpty(); }, 5000) &&
           c.view.HardwareWalkRunning();
}

// The walking test opens the serial port the design tool's setting names: the port
// the program folder ships on a user's first run, the user's own once they have
// one, read anew when each test starts; LEDSUITE_WALK_TEST_PORT names it in their place.
TEST(HardwareWalkTest, TheDesignToolsSettingChoosesThePortTheTestOpens)
{
    SimulatedWalkTester tester;
    const std::string absent = "/nonexistent/tty";
    const struct {
        const char* name;
        std::string shipped;
        std::optional<std::string> users;
        std::string environment;
        bool answered;
    } cases[] = {
        {"the shipped port on a first run", tester.Device(), std::nullopt, "", true},
        {"the user's port over the shipped one", absent, tester.Device(), "", true},
        {"a user's port with no hardware on it", tester.Device(), absent, "", false},
        {"the environment over the setting", absent, absent, tester.Device(), true},
    };
    for (const auto& c : cases) {
        // Fresh folders for each case keep a user's file made in one case out of the next. Without
        // a value in users no such file is written, which stands for the first run.
        const DesignToolFolders folders;
        folders.Ship(c.shipped);
        if (c.users)
            folders.SetUsersPort(*c.users);
        const testsupport::ScopedEnv environment("LEDSUITE_WALK_TEST_PORT", c.environment);
        // No SetWalkTestDevice is called on this canvas, so the port has to come from the
        // environment or the setting. An empty environment variable counts as naming none.
        Canvas canvas;
        EXPECT_EQ(TestHardwareAnswers(canvas), c.answered) << c.name;
        EXPECT_EQ(canvas.messages, c.answered ? QStringList{} : QStringList{QStringLiteral("Please Check Link.")})
            << c.name;
        EXPECT_EQ(tester.Received().size(), c.answered ? 2u : 0u) << c.name << ": the link check and the channel request";
    }

    // The user names another port while the design tool runs: the next test opens it.
    const DesignToolFolders folders;
    folders.SetUsersPort(absent);
    const testsupport::ScopedEnv environment("LEDSUITE_WALK_TEST_PORT", "");
    Canvas canvas;
    EXPECT_FALSE(TestHardwareAnswers(canvas));
    // The same canvas is used again with only the file changed. A port remembered from the first
    // test would make the second one fail too.
    folders.SetUsersPort(tester.Device());
    EXPECT_TRUE(TestHardwareAnswers(canvas)) << "the port named since the last test";
    EXPECT_EQ(tester.Received().size(), 2u);

    // A user's file from before the setting names no port: the shipped default.
    folders.SetUsersPort("");
    EXPECT_EQ(walktest::ConfiguredPort(), walktest::kDefaultPort);
    // The default exists twice, as a constant in the code and in the ini file of the source tree.
    // This comparison fails when one is changed without the other.
    const platform::IniFile shipped(std::filesystem::path(LEDSUITE_SOURCE_DIR) / "data/design/runinfo.ini");
    EXPECT_EQ(shipped.ReadString(walktest::kPortSection, walktest::kPortKey),
              QString::fromLatin1(walktest::kDefaultPort).toStdWString())
        << "the design tool ships the same default";
}

TEST(HardwareWalkTest, AFreshHardwareWalkResetsTheWalkAndTakesTheChannelsOfTheTestHardware)
{
    SimulatedWalkTester tester;
    tester.SetChannelLength(8);
    Canvas c;
    // Every cell is first put into the opposite of the reset state, own picture set and LEDs not
    // dimmed, so the loop further down proves that the reset touched them all.
    for (LayoutCell& cell : c.doc.layout.cells) {
        cell.ownPicture = 1;
        for (CellLed& led : cell.leds)
            led.dim = 0;
    }
    c.view.EnterManualWalkingMode(true);
    c.view.SetWalkTestDevice(tester.Device());
    c.view.ReadHardwareChannels();
    // These checks run before any event is processed, so they see the reset alone. The hardware's
    // answer is taken over only once Settled lets the event loop run.
    EXPECT_FALSE(c.view.ManualWalkingMode()) << "the reset leaves manual walking until the hardware answers";
    EXPECT_FALSE(c.doc.layout.walkFinished) << "the walk is reset at once";
    EXPECT_TRUE(c.doc.layout.groups.empty());
    for (const LayoutCell& cell : c.doc.layout.cells) {
        EXPECT_EQ(cell.ownPicture, 0);
        for (const CellLed& led : cell.leds)
            EXPECT_EQ(led.dim, 1);
    }
    ASSERT_TRUE(Settled(c.view));
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.view.Model().ManualWalkingMode(); }, 5000));
    EXPECT_TRUE(c.messages.isEmpty());
    EXPECT_TRUE(c.view.ManualWalkingMode()) << "the walking tools designate the LEDs of the hardware's walk";
    ASSERT_EQ(c.doc.layout.groups.size(), 3u) << "three data lines on the socket";
    for (const ExecPointGroup& g : c.doc.layout.groups) {
        EXPECT_EQ(g.pointsPerRow, 8);
        // Each channel has 8 points per row, and 4 scan rows make 32. The 8 points fit into a
        // single block, hence the block count of 1 below.
        EXPECT_EQ(g.pointsPerGroup, 32);
        EXPECT_EQ(g.rows.size(), 4u);
    }
    EXPECT_EQ(c.view.Model().BlockCount(), 1);
    EXPECT_EQ(c.view.Model().WalkGroupPosition(), 0u);
    EXPECT_FALSE(c.doc.layout.walkFinished);
    EXPECT_FALSE(c.view.HardwareWalkRunning());
    EXPECT_GE(c.changes, 2) << "the reset and the new walk change the design";
    EXPECT_EQ(tester.Received().size(), 1u) << "no walk groups to check: the channel request alone";
}

}  // namespace
