// The launchers' --set-password option, run as an installer runs it: the real
// launcher in a program folder of its own, the password from a pipe or typed on a
// terminal (a pseudo-terminal here).
#include "common/gate/PasswordGate.h"
#include "tests/support/ScopedEnv.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <vector>
#include <termios.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int exitCode = -1;
    std::string output;  // standard error and output together
};

class LauncherFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("set-password-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "player");
        // No host beside the launcher: starting it would fail with exit code 1.
        fs::copy_file(LAUNCHER_PATH, m_folder / "player/Startup");
        fs::copy_file(DRAVENHOLT_PATH, m_folder / "player/Dravenholt");
        m_config.emplace("XDG_CONFIG_HOME", (m_folder / "config").string());
    }
    void TearDown() override
    {
        // The program folder holds the launchers only: the password is the user's.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_folder / "player"))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"Dravenholt", "Startup"}));
        m_config.reset();
        fs::remove_all(m_folder);
    }

    // The user's file of the program folder's name (its user settings).
    QString File(const char* name) const
    {
        return QString::fromStdString((m_folder / "config/ledsuite/player" / name).string());
    }

    // Runs a launcher of the folder with `input` on a pipe as its standard input.
    Outcome RunWithInput(const std::string& launcher, const std::vector<std::string>& args, const std::string& input) const
    {
        const fs::path inputFile = m_folder / "input.txt";
        std::ofstream(inputFile, std::ios::binary) << input;
        std::string command = "cat '" + inputFile.string() + "' | '" + (m_folder / "player" / launcher).string() + "'";
        for (const std::string& arg : args)
            command += " '" + arg + "'";
        command += " 2>&1";
        Outcome outcome;
        std::FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe)
            return outcome;
        char buffer[256];
        while (const size_t n = std::fread(buffer, 1, sizeof(buffer), pipe))
            outcome.output.append(buffer, n);
        const int status = ::pclose(pipe);
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        fs::remove(inputFile);
        return outcome;
    }

    fs::path m_folder;
    std::optional<testsupport::ScopedEnv> m_config;
};

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

passwordgate::CheckResult Check(const QString& file, const char* entry)
{
    return passwordgate::CheckEntry(passwordgate::LoadPasswordFile(file, passwordgate::kDefaultLegacyKey),
                                    QString::fromUtf8(entry));
}

TEST_F(LauncherFolder, PasswordFromAPipeSetsAndReplacesEachGatesPasswordWithoutStartingTheHost)
{
    struct Case {
        const char* launcher;
        const char* gate;
        const char* file;
    };
    for (const Case& c : {Case{"Startup", "advanced", "advancesetting_auth.dat"},
                          Case{"Startup", "hardware", "hardsetting_auth.dat"},
                          Case{"Dravenholt", "colour-space", "cst_auth.dat"}}) {
        SCOPED_TRACE(c.gate);
        const QString file = File(c.file);
        Outcome set = RunWithInput(c.launcher, {"--set-password", c.gate}, "Fïrst pw\n");
        EXPECT_EQ(set.exitCode, 0) << set.output;
        EXPECT_EQ(set.output.find("Fïrst"), std::string::npos) << set.output;
        EXPECT_TRUE(passwordgate::IsPasswordHash(ReadFile(file)));
        EXPECT_EQ(QFile::permissions(file) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        EXPECT_EQ(Check(file, "Fïrst pw"), passwordgate::CheckResult::Accepted);

        // Replacing: a carriage return before the line end is no part of it.
        set = RunWithInput(c.launcher, {"--set-password", c.gate}, "second\r\nignored\n");
        EXPECT_EQ(set.exitCode, 0) << set.output;
        EXPECT_EQ(Check(file, "second"), passwordgate::CheckResult::Accepted);
        EXPECT_EQ(Check(file, "Fïrst pw"), passwordgate::CheckResult::Wrong);
    }
}

TEST_F(LauncherFolder, NoPasswordOrAnUnknownGateChangesNothing)
{
    const QString file = File("advancesetting_auth.dat");
    ASSERT_EQ(RunWithInput("Startup", {"--set-password", "advanced"}, "kept\n").exitCode, 0);

    struct Case {
        const char* launcher;
        std::vector<std::string> args;
        const char* input;
        int exitCode;
        const char* says;
    };
    const Case cases[] = {
        {"Startup", {"--set-password", "advanced"}, "", 1, "no password given"},
        {"Startup", {"--set-password", "advanced"}, "\n", 1, "no password given"},
        {"Startup", {"--set-password", "colour-space"}, "x\n", 2, "advanced|hardware"},  // the controller's gate
        {"Startup", {"--set-password"}, "x\n", 2, "advanced|hardware"},
        {"Dravenholt", {"--set-password", "advanced"}, "x\n", 2, "colour-space"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.launcher) + " " + (c.args.size() > 1 ? c.args[1] : "-") + " [" + c.input + "]");
        const Outcome outcome = RunWithInput(c.launcher, c.args, c.input);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.output;
        EXPECT_NE(outcome.output.find(c.says), std::string::npos) << outcome.output;
    }
    EXPECT_EQ(Check(file, "kept"), passwordgate::CheckResult::Accepted);
    EXPECT_FALSE(fs::exists(File("cst_auth.dat").toStdString()));

    const Outcome help = RunWithInput("Startup", {"--help"}, "");
    EXPECT_NE(help.output.find("--set-password advanced|hardware"), std::string::npos) << help.output;
}

// Reads what the program writes to the terminal until `expected` has come (or the
// program ended, or a generous bound passed).
bool ReadUntil(int master, std::string& seen, const std::string& expected)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (seen.find(expected) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd fd{master, POLLIN, 0};
        if (::poll(&fd, 1, static_cast<int>(left.count())) <= 0)
            return false;
        char buffer[256];
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        seen.append(buffer, static_cast<size_t>(n));
    }
    return true;
}

bool EchoIsOn(int master)
{
    termios settings{};
    return ::tcgetattr(master, &settings) == 0 && (settings.c_lflag & ECHO) != 0;
}

TEST_F(LauncherFolder, OnATerminalThePasswordIsAskedTwiceWithoutEcho)
{
    struct Case {
        const char* first;
        const char* second;
        int exitCode;
    };
    for (const Case& c : {Case{"Typed-S3cret", "Typed-S3cret", 0}, Case{"Typed-0ne", "Typed-Tw0", 1}}) {
        SCOPED_TRACE(c.second);
        const std::string launcher = (m_folder / "player/Startup").string();
        int master = -1;
        const pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::execl(launcher.c_str(), launcher.c_str(), "--set-password", "hardware", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        std::string seen;
        ASSERT_TRUE(EchoIsOn(master));
        ASSERT_TRUE(ReadUntil(master, seen, "password for the hardware settings: ")) << seen;
        EXPECT_FALSE(EchoIsOn(master));
        ASSERT_EQ(::write(master, c.first, std::strlen(c.first)), static_cast<ssize_t>(std::strlen(c.first)));
        ASSERT_EQ(::write(master, "\n", 1), 1);
        ASSERT_TRUE(ReadUntil(master, seen, "again: ")) << seen;
        EXPECT_FALSE(EchoIsOn(master));
        ASSERT_EQ(::write(master, c.second, std::strlen(c.second)), static_cast<ssize_t>(std::strlen(c.second)));
        ASSERT_EQ(::write(master, "\n", 1), 1);
        ReadUntil(master, seen, "\x01");  // everything up to the end of the program
        int status = -1;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ::close(master);

        ASSERT_TRUE(WIFEXITED(status)) << seen;
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << seen;
        EXPECT_EQ(seen.find("Typed-"), std::string::npos) << "the terminal showed the password: " << seen;
        const QString file = File("hardsetting_auth.dat");
        if (c.exitCode == 0) {
            EXPECT_EQ(Check(file, c.first), passwordgate::CheckResult::Accepted);
            // No runinfo.ini switches the hardware gate on: the launcher says when it is asked.
            EXPECT_NE(seen.find("[hardsetting] pwd"), std::string::npos) << seen;
        } else {
            EXPECT_NE(seen.find("differ"), std::string::npos) << seen;
            EXPECT_EQ(Check(file, c.second), passwordgate::CheckResult::NoPassword);
        }
        fs::remove(file.toStdString());
    }
}

}  // namespace
