// The staged controller manager started with the simulated sending card: headless
// (offscreen), in a private runtime folder, it lists the one simulated card with
// its receiving cards on its command pipe, then closes by itself
// once it has taken its window's picture.

#include "common/HalvernIds.h"
#include "common/HalvernPipe.h"
#include "common/usb/sim/StandInBus.h"
#include "platform/LocalBlockServer.h"
#include "platform/LocalIpc.h"

#include <QImage>

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <cstdio>
#include <sstream>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

using namespace halvernpipe;

namespace {

// One command on a fresh connection: the block-sized request and its reply.
std::optional<std::vector<uint8_t>> Ask(uint32_t code)
{
    platform::UniqueFd fd(platform::ConnectLocalEndpoint(HALVERN_COMMAND_PIPE));
    if (fd.get() < 0)
        return std::nullopt;
    std::vector<uint8_t> block(kBlockSize, 0);
    PutU32(block.data(), 0, code);
    if (::send(fd.get(), block.data(), block.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(block.size()))
        return std::nullopt;
    size_t done = 0;
    while (done < block.size()) {
        pollfd p{fd.get(), POLLIN, 0};
        if (::poll(&p, 1, 10000) <= 0)
            return std::nullopt;
        const ssize_t n = ::recv(fd.get(), block.data() + done, block.size() - done, 0);
        if (n <= 0)
            return std::nullopt;
        done += static_cast<size_t>(n);
    }
    return block;
}

class SimulatedCardStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Short: the socket path must fit a socket address.
        std::string pattern = (std::filesystem::temp_directory_path() / "hvs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        ipc = folder / "ledsuite" / "ipc";
        std::filesystem::create_directories(ipc);
        ::chmod((folder / "ledsuite").c_str(), 0700);
        ::chmod(ipc.c_str(), 0700);
        platform::SetLocalIpcFolderOverride(ipc.string() + "/");
    }
    void TearDown() override
    {
        if (child > 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        platform::SetLocalIpcFolderOverride("");
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }

    // Waits (bounded) for the command socket to appear in the runtime folder.
    bool WaitForCommandPipe(int watch, std::chrono::steady_clock::time_point limit)
    {
        while (std::chrono::steady_clock::now() < limit) {
            platform::UniqueFd probe(platform::ConnectLocalEndpoint(HALVERN_COMMAND_PIPE));
            if (probe.get() >= 0)
                return true;
            pollfd p{watch, POLLIN, 0};
            if (::poll(&p, 1, 1000) > 0) {
                char events[4096];
                [[maybe_unused]] const ssize_t n = ::read(watch, events, sizeof events);
            }
            int status = 0;
            if (::waitpid(child, &status, WNOHANG) == child) {
                child = -1;
                return false;
            }
        }
        return false;
    }

    // The staged controller manager's environment: headless, the private runtime
    // folder, and a home of its own, so that it starts from its program folder's
    // files as shipped whatever the other tests of this program left in theirs (the
    // user's copies of a program folder's files are named after the folder's name).
    std::vector<std::string> Environment() const
    {
        static constexpr const char* kReplaced[] = {"XDG_RUNTIME_DIR=", "QT_QPA_PLATFORM=", "LEDSUITE_SENDING_CARD=", "HOME=",
                                                    "XDG_DATA_HOME=",   "XDG_CONFIG_HOME=", "XDG_CACHE_HOME="};
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (std::none_of(std::begin(kReplaced), std::end(kReplaced),
                             [&entry](const char* name) { return entry.rfind(name, 0) == 0; }))
                env.push_back(entry);
        }
        const std::filesystem::path home = folder / "home";
        env.push_back("XDG_RUNTIME_DIR=" + folder.string());
        env.push_back("QT_QPA_PLATFORM=offscreen");
        env.push_back("HOME=" + home.string());
        env.push_back("XDG_DATA_HOME=" + (home / ".local/share").string());
        env.push_back("XDG_CONFIG_HOME=" + (home / ".config").string());
        env.push_back("XDG_CACHE_HOME=" + (home / ".cache").string());
        return env;
    }

    // Starts the staged controller manager with the simulated card, headless, in the
    // private runtime folder, with `extra` arguments.
    void StartControllerManager(const std::vector<std::string>& extra)
    {
        const std::string launcher = std::string(HALVERN_STAGE_DIR) + "/controller/Dravenholt";
        ASSERT_TRUE(std::filesystem::exists(launcher)) << launcher;
        std::vector<std::string> env = Environment();
        std::vector<char*> envp;
        for (std::string& entry : env)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        std::vector<std::string> args = {launcher, "--simulated-card"};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        ASSERT_EQ(::posix_spawn(&child, launcher.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);
    }

    // Waits (bounded) for the child to end; true when it ended by itself with status 0.
    bool WaitForExit(std::chrono::seconds limit)
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            int status = 0;
            const pid_t done = ::waitpid(child, &status, WNOHANG);
            if (done == child) {
                child = -1;
                return WIFEXITED(status) && WEXITSTATUS(status) == 0;
            }
            pollfd none{-1, 0, 0};
            ::poll(&none, 0, 100);
        }
        return false;
    }

    std::filesystem::path folder, ipc;
    pid_t child = -1;
};

}  // namespace

TEST_F(SimulatedCardStartTest, TheStagedControllerManagerListsTheSimulatedCard)
{
    const std::string launcher = std::string(HALVERN_STAGE_DIR) + "/controller/Dravenholt";
    ASSERT_TRUE(std::filesystem::exists(launcher)) << launcher;
    const std::string shot = (folder / "shot.png").string();

    platform::UniqueFd watch(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    ASSERT_GE(watch.get(), 0);
    ASSERT_GE(::inotify_add_watch(watch.get(), ipc.c_str(), IN_CREATE), 0);

    std::vector<std::string> env = Environment();
    std::vector<char*> envp;
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = {launcher, "--simulated-card", "--screenshot", shot, "--screenshot-delay", "3000"};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    ASSERT_EQ(::posix_spawn(&child, launcher.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);

    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    ASSERT_TRUE(WaitForCommandPipe(watch.get(), limit)) << "the controller manager serves its command pipe";

    // The card is attached a moment after the pipes are served. Port 1 is counted
    // once the link thread has read the card's port target flags, which it does not
    // while these counts keep the card busy (the session tests cover it).
    std::array<uint16_t, 2> counts{};
    uint16_t controllers = 0;
    while (std::chrono::steady_clock::now() < limit) {
        const std::optional<std::vector<uint8_t>> reply = Ask(PIPE_CMD_COUNT_RECEIVER_CARDS);
        ASSERT_TRUE(reply) << "last reply: " << controllers << " controllers, " << counts[0] << " and " << counts[1]
                           << " cards";
        controllers = GetU16(reply->data(), 4);
        if (controllers == 1) {
            counts = {GetU16(reply->data(), 14), GetU16(reply->data(), 16)};
            if (counts[0] == sim::kStandInCardsPort0)
                break;
        }
    }
    EXPECT_EQ(controllers, 1) << "one simulated sending card";
    EXPECT_EQ(counts[0], sim::kStandInCardsPort0);

    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    child = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "it closed after its picture";
    EXPECT_TRUE(std::filesystem::exists(shot));
}

namespace {

// The lines of a widget report (host/WidgetReport.h) without their indentation.
std::vector<std::string> ReportLines(const std::filesystem::path& file)
{
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line.substr(line.find_first_not_of(' ')));
    return lines;
}

// The line of the first widget of `className` (and `name`, when given).
std::string WidgetLine(const std::vector<std::string>& lines, const std::string& className, const std::string& name = {})
{
    for (const std::string& line : lines)
        if (line.rfind(className + " \"" + name, 0) == 0)
            return line;
    return {};
}

// "x,y wxh" of a widget line.
std::string Geometry(const std::string& line)
{
    std::istringstream in(line.substr(line.find("\" ") + 2));
    std::string at, size;
    in >> at >> size;
    return at + " " + size;
}

}  // namespace

// What a user sees of the controller manager with the simulated card: the panel is
// the main window's whole content, every text is a text (no raw key), the status
// bar shows its three counts, and the grid lists the simulated screen's boxes.
TEST_F(SimulatedCardStartTest, TheMainWindowIsThePanelWithTheSimulatedScreensBoxes)
{
    const std::filesystem::path shot = folder / "shot.png";
    const std::filesystem::path report = folder / "report.txt";
    StartControllerManager({"--screenshot", shot.string(), "--widget-report", report.string(), "--screenshot-delay",
                            "8000"});
    ASSERT_TRUE(WaitForExit(std::chrono::seconds(60))) << "it closed by itself after its picture";
    const std::vector<std::string> lines = ReportLines(report);
    ASSERT_FALSE(lines.empty()) << report;

    // The main window, titled with the application's name in the shipped language
    // (Chinese), is the panel below its menu bar.
    ASSERT_EQ(lines.front().rfind("appframe::AppFrameWindow", 0), 0u) << lines.front();
    EXPECT_NE(lines.front().find("text=\"\u63a7\u5236\u5668\u7ba1\u7406\""), std::string::npos) << lines.front();
    const std::string menus = WidgetLine(lines, "QMenuBar", "AppFrameMenuBar");
    ASSERT_FALSE(menus.empty()) << "the window's menus";
    int windowWidth = 0, windowHeight = 0, barWidth = 0, barHeight = 0;
    ASSERT_EQ(std::sscanf(Geometry(lines.front()).c_str(), "%*d,%*d %dx%d", &windowWidth, &windowHeight), 2);
    ASSERT_EQ(std::sscanf(Geometry(menus).c_str(), "%*d,%*d %dx%d", &barWidth, &barHeight), 2);
    EXPECT_EQ(barWidth, windowWidth);
    const std::string below = "0," + std::to_string(barHeight) + " " + std::to_string(windowWidth) + "x" +
                              std::to_string(windowHeight - barHeight);
    const std::string area = WidgetLine(lines, "QWidget", "AppFramePanelArea");
    ASSERT_FALSE(area.empty());
    EXPECT_EQ(Geometry(area), below) << "the panel area fills the main window below its menus";
    const std::string panel = Geometry(WidgetLine(lines, "CMasterControlBoardManPanel"));
    EXPECT_EQ(panel.substr(panel.find(' ')), below.substr(below.find(' '))) << "and the panel fills it";
    EXPECT_TRUE(WidgetLine(lines, "QListWidget").empty()) << "no list of plug-in ids on screen";
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("IDS_"), std::string::npos) << "a raw text key on screen: " << line;
        EXPECT_EQ(line.find("367C3469"), std::string::npos) << "a plug-in id on screen: " << line;
    }

    // The status bar: its text and three counts; every box of the screen is counted
    // as connected or not, and no healthy card as faulty.
    const std::string bar = WidgetLine(lines, "CStatusBarMgr");
    ASSERT_FALSE(bar.empty());
    const size_t from = bar.find("description=\"");
    ASSERT_NE(from, std::string::npos) << bar;
    std::vector<std::string> panes;
    std::istringstream texts(bar.substr(from + 13, bar.rfind('"') - from - 13));
    for (std::string pane; std::getline(texts, pane, '|');) {
        const size_t first = pane.find_first_not_of(' ');
        panes.push_back(first == std::string::npos ? std::string() : pane.substr(first, pane.find_last_not_of(' ') + 1 - first));
    }
    ASSERT_EQ(panes.size(), 4u) << bar;
    EXPECT_FALSE(panes[0].empty()) << "the status text";
    const auto number = [](const std::string& text) {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos ? std::stoi(text) : -1;
    };
    EXPECT_EQ(number(panes[1]) + number(panes[2]), sim::kStandInCardsPort0 + sim::kStandInCardsPort1) << bar;
    EXPECT_EQ(number(panes[3]), 0) << "the simulated cards are healthy: none is faulty\n" << bar;

    // The grid: the boxes of the simulated screen's driver file, four behind port 0
    // and three behind port 1, under their header texts.
    const auto grid = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("QTableView \"MCBViewGridCtrl\"", 0) == 0;
    });
    ASSERT_NE(grid, lines.end());
    ASSERT_LT(grid + 9, lines.end());
    EXPECT_EQ(grid[1].rfind("header: ", 0), 0u) << grid[1];
    EXPECT_EQ(grid[1].find("header: 1|"), std::string::npos) << "header texts, not numbers: " << grid[1];
    EXPECT_EQ(grid[2], "rows: 7");
    std::vector<std::string> names;
    for (int row = 0; row < 7; ++row)
        names.push_back(grid[3 + row].substr(grid[3 + row].find(": ") + 2));
    EXPECT_EQ(names, (std::vector<std::string>{"P0-1", "P0-2", "P0-3", "P0-4", "P1-3", "P1-2", "P1-1"}));

    // The picture shows the three counts beside each other at the status bar's right
    // end: their pictures and their texts in the connected (yellow), disconnected
    // (grey) and faulty (red) colours.
    const QImage picture(QString::fromStdString(shot.string()));
    ASSERT_FALSE(picture.isNull());
    const auto seen = [&picture](QColor colour, int fromX) {
        for (int y = picture.height() - 25; y < picture.height(); ++y)
            for (int x = fromX; x < picture.width(); ++x)
                if (picture.pixelColor(x, y) == colour)
                    return x;
        return -1;
    };
    const int right = picture.width() - 150;
    EXPECT_GE(seen(QColor(255, 255, 0), right), right) << "the connected count";
    EXPECT_GE(seen(QColor(153, 153, 153), right), right) << "the disconnected count";
    EXPECT_GE(seen(QColor(255, 0, 0), right), right) << "the faulty count";
}

// Asked to end by a signal, as a session's end or Ctrl+C asks, the controller
// manager closes as the player's closing message closes it: it ends by itself and its
// four sockets (command, status, device status and its own endpoint) are gone.
TEST_F(SimulatedCardStartTest, ASignalToEndClosesItAndItsSockets)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        platform::UniqueFd watch(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
        ASSERT_GE(watch.get(), 0);
        ASSERT_GE(::inotify_add_watch(watch.get(), ipc.c_str(), IN_CREATE), 0);
        StartControllerManager({});
        ASSERT_TRUE(WaitForCommandPipe(watch.get(), std::chrono::steady_clock::now() + std::chrono::seconds(30)));
        // Up once its own endpoint, the last of the four, answers.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (platform::LocalEndpointServer(platform::kControllerManagerEndpoint) != child &&
               std::chrono::steady_clock::now() < until) {
            pollfd none{-1, 0, 0};
            ::poll(&none, 0, 50);
        }
        std::vector<std::string> sockets;
        for (const auto& entry : std::filesystem::directory_iterator(ipc))
            sockets.push_back(entry.path().filename().string());
        EXPECT_EQ(sockets.size(), 4u) << "its four sockets while it runs";
        ASSERT_EQ(::kill(child, signal), 0);
        EXPECT_TRUE(WaitForExit(std::chrono::seconds(30))) << "ended by itself, with status 0";
        for (const auto& entry : std::filesystem::directory_iterator(ipc))
            ADD_FAILURE() << "left behind: " << entry.path().filename().string();
    }
}
