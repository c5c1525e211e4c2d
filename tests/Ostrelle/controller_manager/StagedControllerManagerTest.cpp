// The player's side of the controller manager against the staged controller manager
// itself (build/stage/controller/Dravenholt with the simulated card, offscreen, in a
// private runtime folder): the staged player's folder finds it, a running one is
// recognised by its sockets whoever started it, the terminate step ends it, and its
// main window answers the player's device status requests, raw and through the
// player's monitor, and the player's closing message ends one the player started.

#include "Ostrelle/controller_manager/ControllerManager.h"
#include "Ostrelle/controller_manager/ControllerPipeRecords.h"
#include "Ostrelle/controller_manager/ControllerPipes.h"
#include "Ostrelle/controller_manager/DeviceMonitor.h"
#include "common/HalvernPipe.h"
#include "common/HalvernSummary.h"
#include "common/LocalMessageCodes.h"
#include "outside/AppFrame/controller/ControllerManagerEndpoint.h"
#include "outside/AppFrame/controller/StatusRecordPipe.h"
#include "platform/LocalBlockServer.h"
#include "platform/LocalIpc.h"
#include "support/StagedControllerRun.h"
#include "support/StagedProgramFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <mutex>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace ostrelle;
namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

namespace {

constexpr auto kStartLimit = std::chrono::seconds(40);

using testsupport::StagedControllerRun;

// One request on a raw connection: the bytes written, the reply read (nothing when
// none comes within the wait).
std::optional<Bytes> Ask(int fd, const Bytes& request, size_t replySize, int waitMs)
{
    if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
        return std::nullopt;
    Bytes reply(replySize);
    size_t done = 0;
    while (done < replySize) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, waitMs) <= 0)
            return std::nullopt;
        const ssize_t n = ::recv(fd, reply.data() + done, replySize - done, 0);
        if (n <= 0)
            return std::nullopt;
        done += static_cast<size_t>(n);
    }
    return reply;
}

// The frame as the monitor sees it: keeps the records it is handed and answers with
// the switches of the last one, so that the monitor has nothing to change.
class RecordingFrame final : public IMonitorFrame {
public:
    MonitorSettings Settings() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        MonitorSettings settings;
        if (m_last) {
            settings.timerLum = m_last->timerLumEnabled != 0;
            settings.fixLum = m_last->fixLumEnabled != 0;
            settings.fixLumRed = m_last->fixLumRed;
            settings.fixLumGreen = m_last->fixLumGreen;
            settings.fixLumBlue = m_last->fixLumBlue;
            settings.autoSwitchScreen = m_last->autoSwitchScreen;
        }
        return settings;
    }
    void ApplyDeviceStatus(const DeviceStatusRecord& record) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_last = record;
        m_changed.notify_all();
    }
    void SetManagerBusy(bool) override {}
    void ClearDevices() override {}
    void CloseForTimedExit() override {}
    void Trace(const std::wstring&) override {}

    // The first record with a sending card, within the wait.
    std::optional<DeviceStatusRecord> WaitForCard(std::chrono::seconds wait)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait_for(lock, wait, [this] { return m_last && m_last->connected && m_last->deviceCount == 1; });
        if (m_last && m_last->connected)
            return m_last;
        return std::nullopt;
    }

    // The monitor's waits: on the stop signal.
    bool Wait(std::chrono::milliseconds time)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_stopSignal.wait_for(lock, time, [this] { return m_stop; });
    }
    void Stop()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
        m_stopSignal.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::condition_variable m_stopSignal;
    std::optional<DeviceStatusRecord> m_last;
    bool m_stop = false;
};

class StagedControllerManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        run.emplace("scm");  // short: the socket paths must fit a socket address
        ASSERT_TRUE(run->Ready());
        folder = run->Folder();
        ipc = run->SocketFolder();
        watch = platform::UniqueFd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
        ASSERT_GE(watch.get(), 0);
        ASSERT_GE(::inotify_add_watch(watch.get(), ipc.c_str(), IN_CREATE), 0);
    }
    void TearDown() override
    {
        // Whatever still serves the sockets of this folder goes.
        if (run)
            run->Stop();
        if (spawned > 0) {
            ::kill(spawned, SIGKILL);
            ::waitpid(spawned, nullptr, 0);
        }
        run.reset();
    }

    static std::string Stage() { return LEDSUITE_STAGE_DIR; }

    // Waits (bounded, on the socket folder) until `done` holds.
    bool WaitUntil(const std::function<bool()>& done, std::chrono::seconds limit = kStartLimit)
    {
        const auto end = Clock::now() + limit;
        while (!done()) {
            if (Clock::now() >= end)
                return false;
            pollfd p{watch.get(), POLLIN, 0};
            if (::poll(&p, 1, 250) > 0) {
                char events[4096];
                [[maybe_unused]] const ssize_t n = ::read(watch.get(), events, sizeof events);
            }
        }
        return true;
    }

    // A program folder of the controller manager below the test's folder: the
    // programs, the user settings and the module registry copied, the rest linked to
    // the staged one, so that what it keeps on closing stays out of the staged
    // folder. Its registry has the trace plug-in on: the trace goes to standard error.
    fs::path CopyControllerFolder()
    {
        const fs::path copy = run->CopyProgramFolder();
        const fs::path registry = copy / "Mouleconfig" / "modules.xml";
        std::string text = LogText(registry);
        const size_t trace = text.find("<Url>Lunthrop.so</Url>");
        const size_t active = trace == std::string::npos ? trace : text.find("<Active>0</Active>", trace);
        EXPECT_NE(active, std::string::npos) << "the trace plug-in is listed in " << registry;
        if (active != std::string::npos)
            text.replace(active, 18, "<Active>1</Active>");
        std::ofstream(registry, std::ios::trunc) << text;
        return copy;
    }

    // Starts the launcher with `extra` arguments after --simulated-card, its standard
    // error (where the trace goes) into `log`.
    pid_t Spawn(const fs::path& launcher, const std::vector<std::string>& extra, const fs::path& log)
    {
        return StagedControllerRun::Spawn(launcher, extra, log);
    }

    static std::string LogText(const fs::path& log)
    {
        std::ifstream in(log);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    static bool LogHas(const fs::path& log, const std::string& text) { return LogText(log).find(text) != std::string::npos; }

    // Waits (bounded) for `pid` to end and collects it; its exit status, or nothing.
    std::optional<int> WaitForExit(pid_t pid, std::chrono::seconds limit)
    {
        int status = 0;
        if (!WaitUntil([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, limit))
            return std::nullopt;
        if (pid == spawned)
            spawned = -1;
        return status;
    }

    fs::path folder, ipc;
    std::optional<StagedControllerRun> run;
    platform::UniqueFd watch;
    pid_t spawned = -1;
};

}  // namespace

// The controller plug-in's summary as the main window hands it on, read back by the
// player's own decoder.
TEST(StatusRecordFromSummary, ThePlayerReadsWhatThePanelSummed)
{
    namespace sum = halvernsummary;
    Bytes summary(sum::kSize, 0);
    uint8_t* s = summary.data();
    halvernpipe::PutU16(s, sum::kStatusAt, 200);
    s[sum::kListedAt] = 1;
    halvernpipe::PutU16(s, sum::kCountAt, 2);
    for (size_t i = 0; i < 2; ++i) {
        uint8_t* entry = s + sum::kEntriesAt + sum::kEntrySize * i;
        for (size_t b = 0; b < 8; ++b)
            entry[sum::kKeyAt + b] = static_cast<uint8_t>(0x10 * (i + 1) + b);
        entry[sum::kRunModeAt] = static_cast<uint8_t>(1 - i);
        for (size_t c = 0; c < 3; ++c)
            halvernpipe::PutU16(entry, sum::kBrightnessAt + 2 * c, static_cast<uint16_t>(10 * (c + 1) + i));
        halvernpipe::PutU32(entry, sum::kRefreshAt, 60);
    }
    halvernpipe::PutU16(s, sum::kTotalsAt, 7);
    halvernpipe::PutU16(s, sum::kTotalsAt + 2, 2);
    halvernpipe::PutU16(s, sum::kTotalsAt + 4, 1);
    const uint16_t video[3] = {60, 1920, 1080};
    const uint16_t fixed[3] = {11, 22, 33};
    for (size_t c = 0; c < 3; ++c) {
        halvernpipe::PutU16(s, sum::kVideoAt + 2 * c, video[c]);
        halvernpipe::PutU16(s, sum::kFixedLumAt + 2 * c, fixed[c]);
    }
    halvernpipe::PutU32(s, sum::kFlagsAt, 1);
    halvernpipe::PutU32(s, sum::kFlagsAt + 8, 1);

    const std::optional<DeviceStatusRecord> record =
        DecodeDeviceStatusRecord(appframe::StatusRecordPipe::RecordFromSummary(summary.data()));
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->header, 200);
    EXPECT_EQ(record->screenCount, 2);
    EXPECT_TRUE(record->connected);
    ASSERT_EQ(record->deviceCount, 2);
    EXPECT_EQ(record->devices[1].id, (DeviceId{0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27}));
    EXPECT_EQ(record->devices[0].state, 1);
    EXPECT_EQ(record->devices[1].brightness, (std::array<uint16_t, 3>{11, 21, 31}));
    EXPECT_EQ(record->devices[0].display, 1);
    EXPECT_EQ(record->devices[0].value, 60u);
    EXPECT_EQ(record->receiversConnected, 7);
    EXPECT_EQ(record->receiversInitializing, 0);
    EXPECT_EQ(record->receiversDisconnected, 2);
    EXPECT_TRUE(record->DviSignal());
    EXPECT_EQ(record->busy, 0u);
    EXPECT_EQ(record->fixLumEnabled, 1u);
    EXPECT_EQ((std::array<uint16_t, 3>{record->fixLumRed, record->fixLumGreen, record->fixLumBlue}),
              (std::array<uint16_t, 3>{11, 22, 33}));
    EXPECT_EQ(record->timerLumEnabled, 0u);
    EXPECT_EQ(record->autoSwitchScreen, 1u);

    // No controller: no card connected, nothing listed.
    const std::optional<DeviceStatusRecord> empty =
        DecodeDeviceStatusRecord(appframe::StatusRecordPipe::RecordFromSummary(Bytes(sum::kSize, 0).data()));
    ASSERT_TRUE(empty.has_value());
    EXPECT_FALSE(empty->connected);
    EXPECT_EQ(empty->deviceCount, 0);
}

TEST_F(StagedControllerManagerTest, ThePlayerStartsWatchesAndEndsIt)
{
    CControllerManagerProcess manager(Stage() + "/player/");
    ASSERT_TRUE(fs::exists(manager.ExecutablePath())) << manager.ExecutablePath();
    EXPECT_EQ(fs::canonical(manager.ExecutablePath()), fs::canonical(Stage() + "/controller/Dravenholt"))
        << "the staged player finds the staged controller manager";
    EXPECT_FALSE(manager.IsRunning());

    ASSERT_TRUE(manager.Start());
    ASSERT_TRUE(WaitUntil([&] { return platform::LocalEndpointServer(kStatusPipeEndpoint) > 0; }))
        << "the main window serves the device status pipe";
    EXPECT_TRUE(manager.IsRunning());
    const pid_t running = platform::LocalEndpointServer(HALVERN_COMMAND_PIPE);
    EXPECT_EQ(running, platform::LocalEndpointServer(kStatusPipeEndpoint)) << "one process serves both";

    // Raw requests as the layouts give them: 22 is answered with the 556-byte
    // record, another code not at all (the connection stays open).
    {
        platform::UniqueFd status = platform::ConnectLocalEndpoint(kStatusPipeEndpoint);
        ASSERT_TRUE(status.valid());
        namespace rec = halvernpipe::statusrecord;
        const Bytes query{22, 0, 0, 0};
        std::optional<Bytes> record;
        ASSERT_TRUE(WaitUntil([&] {
            record = Ask(status.get(), query, rec::kSize, 2000);
            return record && (*record)[rec::kConnectedAt] == 1;
        })) << "the simulated card is listed";
        EXPECT_EQ(halvernpipe::GetU16(record->data(), rec::kHeaderAt), 200);
        EXPECT_EQ(halvernpipe::GetU16(record->data(), rec::kDeviceCountAt), 1);
        const Bytes key(record->begin() + rec::kEntriesAt, record->begin() + rec::kEntriesAt + 8);
        EXPECT_NE(key, Bytes(8, 0)) << "the card's key in its entry";
        EXPECT_EQ(Ask(status.get(), Bytes{9, 0, 0, 0}, 1, 300), std::nullopt) << "only 22 is answered";
        const std::optional<Bytes> again = Ask(status.get(), query, rec::kSize, 2000);
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ((*again)[rec::kConnectedAt], 1);
    }

    // The player's monitor on its own pipes.
    CLocalControllerPipes pipes;
    RecordingFrame frame;
    MonitorClock clock;
    clock.now = [] { return std::chrono::system_clock::now(); };
    clock.localTime = [](std::chrono::system_clock::time_point at) {
        const std::time_t t = std::chrono::system_clock::to_time_t(at);
        std::tm local{};
        localtime_r(&t, &local);
        return local;
    };
    clock.wait = [&frame](std::chrono::milliseconds time) { return frame.Wait(time); };
    std::thread monitor([&] { CDeviceMonitor(pipes, &manager, frame, clock, std::chrono::system_clock::now()).Run(); });
    const std::optional<DeviceStatusRecord> seen = frame.WaitForCard(kStartLimit);
    frame.Stop();
    monitor.join();
    ASSERT_TRUE(seen.has_value()) << "the monitor saw the sending card";
    EXPECT_EQ(seen->deviceCount, 1);
    EXPECT_EQ(platform::LocalEndpointServer(HALVERN_COMMAND_PIPE), running) << "nobody restarted it";

    // The terminate step ends the very process.
    ASSERT_TRUE(manager.Terminate());
    EXPECT_TRUE(WaitUntil([&] { return !manager.IsRunning(); })) << "ended";
    EXPECT_EQ(::kill(running, 0), -1) << "and collected";
}

TEST_F(StagedControllerManagerTest, OneStartedElsewhereIsRecognisedAndEnded)
{
    const std::string launcher = Stage() + "/controller/Dravenholt";
    std::vector<std::string> args = {launcher, "--simulated-card"};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    ASSERT_EQ(::posix_spawn(&spawned, launcher.c_str(), nullptr, nullptr, argv.data(), environ), 0);
    ASSERT_TRUE(WaitUntil([] { return platform::LocalEndpointServer(HALVERN_COMMAND_PIPE) > 0; }));
    EXPECT_EQ(platform::LocalEndpointServer(HALVERN_COMMAND_PIPE), spawned) << "the launcher became the host";

    // A player of the same installation sees it and would start no second one.
    CControllerManagerProcess manager(Stage() + "/player/");
    EXPECT_TRUE(manager.IsRunning());
    ASSERT_TRUE(manager.Terminate());
    int status = 0;
    ASSERT_EQ(::waitpid(spawned, &status, 0), spawned);
    spawned = -1;
    // The player's SIGTERM closes it as the player's closing message would: it ends
    // by itself, and its sockets are gone.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "ended by itself after the request";
    EXPECT_FALSE(manager.IsRunning());
    EXPECT_LT(platform::LocalEndpointServer(HALVERN_COMMAND_PIPE), 0) << "its command socket gone";
}

// The command line the host hands on tells whether the player started it.
TEST(ControllerManagerEndpointTest, StartedByThePlayerOnlyWithBindPlayerAfterTheProgram)
{
    const struct {
        QStringList arguments;
        bool byPlayer;
    } rows[] = {
        {{"Container", "bind", "-player"}, true},
        {{"Container", "--other", "bind", "-player"}, true},
        {{"Container"}, false},
        {{"Container", "bind"}, false},
        {{"Container", "-player"}, false},
        {{"Container", "-player", "bind"}, false},
        {{"bind", "-player"}, false},  // the program's own name is no argument
        {{"Container", "bind", "player"}, false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(appframe::ControllerManagerEndpoint::StartedByPlayer(row.arguments), row.byPlayer)
            << row.arguments.join(' ').toStdString();
}

// Only the player's closing message, and only in a controller manager the player
// started, closes the application.
TEST(ControllerManagerEndpointTest, OnlyThePlayersClosingMessageClosesOneItStarted)
{
    const struct {
        bool byPlayer;
        uint32_t code;
        bool closes;
    } rows[] = {
        {true, localmessage::kPlayerClosing, true},
        {false, localmessage::kPlayerClosing, false},
        {true, localmessage::kAdvancedSettings, false},
        {true, 0, false},
        {false, 7, false},
    };
    for (const auto& row : rows) {
        const appframe::ControllerManagerEndpoint endpoint(row.byPlayer, [] {});
        platform::PeerCredentials peer;
        peer.pid = 1234;
        EXPECT_EQ(endpoint.Take({row.code, {}}, peer), row.closes) << row.byPlayer << " " << row.code;
    }
}

// The staged controller manager on its endpoint: another code is traced and
// changes nothing; the player's closing message ends one started with
// "bind -player", which exits 0, and one started by hand stays and goes on
// reading its messages.
TEST_F(StagedControllerManagerTest, ThePlayersClosingMessageEndsOnlyOneThePlayerStarted)
{
    const fs::path program = CopyControllerFolder();
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        bool ends;
    } rows[] = {{"started by the player", {"bind", "-player"}, true}, {"started by hand", {}, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const fs::path log = folder / "trace.txt";
        spawned = Spawn(program / "Dravenholt", row.arguments, log);
        ASSERT_GT(spawned, 0);
        ASSERT_TRUE(WaitUntil([] { return platform::LocalEndpointServer(platform::kControllerManagerEndpoint) > 0; }))
            << "the main window opens the controller manager's endpoint\n" << LogText(log);
        EXPECT_EQ(platform::LocalEndpointServer(platform::kControllerManagerEndpoint), spawned);

        ASSERT_TRUE(platform::SendLocalMessage(platform::kControllerManagerEndpoint, {localmessage::kAdvancedSettings, {}}));
        ASSERT_TRUE(WaitUntil([&] { return LogHas(log, "message 40 from process"); })) << LogText(log);
        EXPECT_EQ(::waitpid(spawned, nullptr, WNOHANG), 0) << "another code changes nothing";

        ASSERT_TRUE(platform::SendLocalMessage(platform::kControllerManagerEndpoint, {localmessage::kPlayerClosing, {}}));
        if (row.ends) {
            const std::optional<int> status = WaitForExit(spawned, std::chrono::seconds(30));
            ASSERT_TRUE(status.has_value()) << "it closes with the player\n" << LogText(log);
            EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status << "\n" << LogText(log);
            EXPECT_FALSE(platform::IsLocalEndpointServed(platform::kControllerManagerEndpoint));
            continue;
        }
        ASSERT_TRUE(WaitUntil([&] { return LogHas(log, "was not started by it and stays"); })) << LogText(log);
        // It goes on: a later message is still read, and it still runs.
        ASSERT_TRUE(platform::SendLocalMessage(platform::kControllerManagerEndpoint, {41, {}}));
        ASSERT_TRUE(WaitUntil([&] { return LogHas(log, "message 41 from process"); })) << LogText(log);
        EXPECT_EQ(::waitpid(spawned, nullptr, WNOHANG), 0) << "it keeps running";
        EXPECT_EQ(platform::LocalEndpointServer(platform::kControllerManagerEndpoint), spawned);
        ::kill(spawned, SIGTERM);
        ASSERT_TRUE(WaitForExit(spawned, std::chrono::seconds(30)).has_value());
    }
}

// A second controller manager finds the endpoint served: it goes on without it.
TEST_F(StagedControllerManagerTest, ASecondControllerManagerGoesOnWithoutTheEndpoint)
{
    platform::LocalEndpoint first;
    ASSERT_TRUE(first.Open(platform::kControllerManagerEndpoint));
    const fs::path log = folder / "trace.txt";
    spawned = Spawn(CopyControllerFolder() / "Dravenholt", {"bind", "-player"}, log);
    ASSERT_GT(spawned, 0);
    ASSERT_TRUE(WaitUntil([&] { return LogHas(log, "endpoint is not available, it goes on without it"); }))
        << LogText(log);
    ASSERT_TRUE(WaitUntil([&] { return platform::LocalEndpointServer(kStatusPipeEndpoint) == spawned; }))
        << "its window goes on serving the device status pipe\n" << LogText(log);
    EXPECT_EQ(::waitpid(spawned, nullptr, WNOHANG), 0) << "it runs";
    EXPECT_EQ(platform::LocalEndpointServer(platform::kControllerManagerEndpoint), ::getpid()) << "the first keeps it";
}

// End to end: the player's side starts it and tells it that the player closes.
TEST_F(StagedControllerManagerTest, ThePlayerStartsItAndItsClosingMessageEndsIt)
{
    const fs::path program = CopyControllerFolder();
    fs::create_directories(folder / "player");
    CControllerManagerProcess manager(folder.string() + "/player/");
    ASSERT_EQ(fs::canonical(manager.ExecutablePath()), fs::canonical(program / "Dravenholt"));
    ASSERT_TRUE(manager.Start());
    ASSERT_TRUE(WaitUntil([] { return platform::LocalEndpointServer(platform::kControllerManagerEndpoint) > 0; }));
    const pid_t running = platform::LocalEndpointServer(platform::kControllerManagerEndpoint);
    EXPECT_EQ(platform::LocalEndpointServer(HALVERN_COMMAND_PIPE), running);

    EXPECT_TRUE(manager.TellPlayerClosing());
    EXPECT_TRUE(WaitUntil([&] { return !manager.IsRunning(); }, std::chrono::seconds(30))) << "it ended with the player";
    EXPECT_EQ(::kill(running, 0), -1) << "and was collected";
}

// The staged player, run from a copy of its program folder beside the controller
// manager's copy (the staged layout, where the player finds the controller manager),
// is ended by SIGTERM sent to it alone, as a service manager or `kill` does. It
// closes as its user would close it: the controller manager it started hears that
// the player goes and ends too.
TEST_F(StagedControllerManagerTest, APlayerEndedBySigtermEndsTheControllerManagerItStarted)
{
    CopyControllerFolder();
    const fs::path stage = fs::path(Stage()) / "player";
    const fs::path player =
        staged_test::MakeProgramFolder(stage, folder / "player", {"Startup", "Container", "userdata", "runinfo.ini"});
    const fs::path log = folder / "player.log";
    std::string launcher = (player / "Startup").string();
    char* argv[] = {launcher.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_EQ(::posix_spawn(&spawned, launcher.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);

    CControllerManagerProcess manager(player.string() + "/");
    ASSERT_TRUE(WaitUntil([] { return platform::LocalEndpointServer(platform::kControllerManagerEndpoint) > 0; }))
        << "the player started no controller manager\n" << LogText(log);
    const pid_t running = platform::LocalEndpointServer(platform::kControllerManagerEndpoint);
    ASSERT_NE(running, spawned);
    // Its window's mark is up: the player runs its main window.
    ASSERT_TRUE(WaitUntil([&] { return platform::LocalEndpointServer(platform::kPlayerEndpoint) == spawned; }))
        << LogText(log);

    ASSERT_EQ(::kill(spawned, SIGTERM), 0);
    const std::optional<int> status = WaitForExit(spawned, std::chrono::seconds(30));
    ASSERT_TRUE(status) << "the player did not end\n" << LogText(log);
    EXPECT_TRUE(WIFEXITED(*status)) << "the signal ended the player before it could close\n" << LogText(log);
    EXPECT_TRUE(WaitUntil([&] { return !manager.IsRunning(); }, std::chrono::seconds(30)))
        << "the controller manager " << running << " outlived the player\n" << LogText(log);
}
