// What the launchers and the host tell someone who starts them: the options, and a
// fatal start error on stderr and, with a display, in a message box.
#include "host/StartReport.h"
#include "host/WindowSnapshot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

TEST(StartReport, DisplayIsPresentOnlyWhenNamedAndNotTurnedOff)
{
    const struct {
        const char* qpa;
        const char* display;
        const char* wayland;
        bool present;
    } cases[] = {
        {nullptr, ":0", nullptr, true},      {nullptr, nullptr, "wayland-0", true}, {"xcb", ":1", nullptr, true},
        {nullptr, nullptr, nullptr, false},  {nullptr, "", "", false},            {"offscreen", ":0", nullptr, false},
        {"minimal", nullptr, "wayland-0", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(host::DisplayPresent(c.qpa, c.display, c.wayland), c.present)
            << (c.qpa ? c.qpa : "-") << " " << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-");
}

std::string ReadAll(std::FILE* file)
{
    std::rewind(file);
    std::string text;
    char buffer[256];
    while (const size_t n = std::fread(buffer, 1, sizeof(buffer), file))
        text.append(buffer, n);
    return text;
}

TEST(StartReport, FatalErrorGoesToStderrAndIntoABoxWhenADisplayIsPresent)
{
    for (const bool display : {true, false}) {
        std::vector<std::string> boxes;
        std::FILE* err = std::tmpfile();
        ASSERT_NE(err, nullptr);
        host::ReportStartError("Container", "the main plug-in X is not loaded", display,
                               [&](const std::string& title, const std::string& text) {
                                   boxes.push_back(title + "|" + text);
                               },
                               err);
        EXPECT_EQ(ReadAll(err), "Container: the main plug-in X is not loaded\n");
        std::fclose(err);
        if (display)
            EXPECT_EQ(boxes, (std::vector<std::string> {"Container|the main plug-in X is not loaded"}));
        else
            EXPECT_TRUE(boxes.empty()) << "a box without a display";
    }
}

// Runs a program and gives its standard output and exit status.
std::string RunProgram(const std::string& command, int& status)
{
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return {};
    std::string text;
    char buffer[256];
    while (const size_t n = std::fread(buffer, 1, sizeof(buffer), pipe))
        text.append(buffer, n);
    status = ::pclose(pipe);
    return text;
}

TEST(StartReport, LaunchersAndTheHostPrintTheirOptionsWithoutStarting)
{
    for (const char* program : {LAUNCHER_PATH, CONTAINER_PATH}) {
        int status = -1;
        const std::string out = RunProgram(std::string("QT_QPA_PLATFORM=offscreen ") + program + " --help", status);
        ASSERT_TRUE(WIFEXITED(status)) << program;
        EXPECT_EQ(WEXITSTATUS(status), 0) << program << ": " << out;
        EXPECT_NE(out.find("usage: "), std::string::npos) << out;
        EXPECT_NE(out.find("--screenshot FILE"), std::string::npos) << out;
        EXPECT_NE(out.find("--help"), std::string::npos) << out;
        // Where the list of loaded plug-ins (and every other trace line) can be read.
        EXPECT_NE(out.find("<Active>1</Active> for the module Lunthrop"), std::string::npos) << out;
        EXPECT_NE(out.find("standard\nerror"), std::string::npos) << out;
    }
}

// Each launcher offers the options of its own application: only the player opens
// solutions; the controller manager sets its colour-space password; the help ends
// with where the trace goes and a line end.
TEST(StartReport, EachLauncherOffersItsOwnOptions)
{
    const struct {
        const char* path;
        bool solution;
        const char* ownOption;
    } rows[] = {
        {LAUNCHER_PATH, true, "--set-password advanced|hardware"},
        {DRAVENHOLT_PATH, false, "--set-password colour-space"},
        {CONTAINER_PATH, true, "--simulated-card[=TYPE]"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        int status = -1;
        const std::string out = RunProgram(std::string("QT_QPA_PLATFORM=offscreen ") + row.path + " --help", status);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << out;
        EXPECT_EQ(out.find("--solution") != std::string::npos, row.solution) << out;
        EXPECT_NE(out.find(row.ownOption), std::string::npos) << out;
        EXPECT_NE(out.find("--simulated-card[=TYPE]"), std::string::npos) << out;
        ASSERT_FALSE(out.empty());
        EXPECT_EQ(out.back(), '\n') << "ends with a line end";
        EXPECT_GT(out.rfind("trace: "), out.rfind("  --")) << "the options first, then the trace";
    }
}

}  // namespace

TEST(WindowSnapshotTest, ScreenPicturesTakeTheScreenNumberBeforeTheExtension)
{
    struct Case {
        const char* path;
        int number;
        const char* expected;
    };
    const Case cases[] = {
        {"player.png", 1, "player1.png"},
        {"/tmp/shots/player.png", 12, "/tmp/shots/player12.png"},
        {"/tmp/my.shots/player", 2, "/tmp/my.shots/player2"},
        {"a.b.png", 3, "a.b3.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host::WindowSnapshot::NumberedPath(QString::fromLatin1(c.path), c.number).toStdString(), c.expected)
            << c.path;
}
