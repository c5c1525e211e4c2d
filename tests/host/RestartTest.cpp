#include "platform/Process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A program folder holding Restart and the probe program it restarts.
class RestartFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("restart-test-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        fs::copy_file(RESTART_PATH, m_folder / "Restart");
        fs::copy_file(RESTART_PROBE_PATH, m_folder / "RestartProbe");
    }
    void TearDown() override { fs::remove_all(m_folder); }

    std::vector<std::string> ProbeLog() const
    {
        std::vector<std::string> lines;
        std::ifstream in(m_folder / "probe.log");
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // Waits (bounded) until the probe has written `count` lines.
    bool WaitForProbeLines(size_t count) const
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (ProbeLog().size() < count) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    int RunRestart(const std::vector<std::string>& args) const
    {
        const platform::ProcessStart restart = platform::StartProcess((m_folder / "Restart").string(), args);
        EXPECT_TRUE(restart.ok()) << restart.error;
        int code = -1;
        EXPECT_EQ(platform::WaitForProcess(restart.pid, 20000, &code), platform::WaitResult::Ended);
        return code;
    }

    fs::path m_folder;
};

TEST_F(RestartFolder, WaitsForTheProgramToEndThenStartsItAgain)
{
    std::ofstream(m_folder / "hold").put('x');
    const platform::ProcessStart first = platform::StartProcess((m_folder / "RestartProbe").string(), {});
    ASSERT_TRUE(first.ok()) << first.error;
    ASSERT_TRUE(WaitForProbeLines(1));

    const platform::ProcessStart restart = platform::StartProcess((m_folder / "Restart").string(), {"RestartProbe"});
    ASSERT_TRUE(restart.ok()) << restart.error;
    // Restart is waiting for the first probe; let it end.
    EXPECT_EQ(platform::WaitForProcess(restart.pid, 0), platform::WaitResult::TimedOut);
    fs::remove(m_folder / "hold");
    EXPECT_EQ(platform::WaitForProcess(first.pid, 10000), platform::WaitResult::Ended);

    int code = -1;
    ASSERT_EQ(platform::WaitForProcess(restart.pid, 20000, &code), platform::WaitResult::Ended);
    EXPECT_EQ(code, 0);
    ASSERT_TRUE(WaitForProbeLines(2));
    const std::vector<std::string> log = ProbeLog();
    EXPECT_NE(log[0], log[1]) << "the second start is a new process";
}

TEST_F(RestartFolder, StartsAProgramThatIsNotRunning)
{
    EXPECT_EQ(RunRestart({"RestartProbe"}), 0);
    EXPECT_TRUE(WaitForProbeLines(1));
}

TEST_F(RestartFolder, RefusesNamesOutsideItsFolderAndMissingPrograms)
{
    struct Case {
        std::vector<std::string> args;
        int code;
    };
    const Case cases[] = {
        {{}, 2},
        {{"../RestartProbe"}, 2},
        {{".."}, 2},
        {{"RestartProbe", "extra"}, 2},
        {{"NoSuchProgram"}, 1},
    };
    for (const Case& c : cases) {
        const std::string name = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(RunRestart(c.args), c.code) << name;
    }
    EXPECT_TRUE(ProbeLog().empty());
}

}  // namespace
