/*
 * Starts real child processes and follows them by pid through waiting, stopping, listing and
 * collecting. A helper program writes out the arguments it was given, which shows what arrives on
 * the other side of StartProcess, and its exit codes and /bin/sleep serve the other cases. A
 * started child has to be waited for or handed to CollectWhenEnded, or it stays in the process
 * table; ChildGuard sees to that when an assertion leaves a test early.
 */
#include "platform/Process.h"

#include "platform/AtomicFile.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>
#include <unistd.h>

using namespace platform;

namespace {

// Each part ends at its zero, so an empty argument stays as an empty part, while bytes after the
// last zero are dropped: a, zero, zero, b gives "a" and an empty part.
std::vector<std::string> SplitAtZeros(const std::string& bytes)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\0') {
            parts.push_back(bytes.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

bool Contains(const std::vector<pid_t>& pids, pid_t pid) { return std::find(pids.begin(), pids.end(), pid) != pids.end(); }

// Stops a started child at the end of a test that failed half way.
class ChildGuard {
public:
    explicit ChildGuard(pid_t pid) : m_pid(pid) {}
    ~ChildGuard()
    {
        // A zero timeout only asks whether the child still runs. A pid of 0 or below must not
        // reach kill, which takes 0 as the caller's process group and -1 as every process it may
        // signal.
        if (m_pid > 0 && WaitForProcess(m_pid, 0) == WaitResult::TimedOut) {
            ::kill(m_pid, SIGKILL);
            WaitForProcess(m_pid, 5000);
        }
    }
    ChildGuard(const ChildGuard&) = delete;
    ChildGuard& operator=(const ChildGuard&) = delete;

private:
    pid_t m_pid;
};

TEST(ProcessTest, ArgumentsReachTheProgramUnchanged)
{
    TempFolder temp;
    const std::string out = (temp / "args.bin").string();
    // The helper writes to the file named first. In the bytes read back, the working folder takes
    // that place, so the counts match and the arguments are compared from 1 on. Had a shell read
    // the third one, touch would have left pwned in the working folder.
    const std::vector<std::string> args = {
        out,
        "two words",
        "$(touch pwned); `id` | cat > x & echo *",
        "'single' \"double\" \\back",
        "",
        "tab\there\nnewline",
        "中文 ~ #comment",
        "--flag=value",
    };
    const ProcessStart started = StartProcess(ARGDUMP_PATH, args, temp.path().string());
    ASSERT_TRUE(started.ok()) << started.error;
    ChildGuard guard(started.pid);
    int code = -1;
    ASSERT_EQ(WaitForProcess(started.pid, 10000, &code), WaitResult::Ended);
    EXPECT_EQ(code, 0);

    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(out, bytes));
    const std::vector<std::string> seen = SplitAtZeros(bytes);
    ASSERT_EQ(seen.size(), args.size());
    EXPECT_EQ(seen[0], temp.path().string()) << "runs in the working folder";
    for (size_t i = 1; i < args.size(); ++i)
        EXPECT_EQ(seen[i], args[i]) << "argument " << i;
    EXPECT_FALSE(std::filesystem::exists(temp / "pwned")) << "no shell ran";
}

TEST(ProcessTest, ExitCodeIsReported)
{
    const ProcessStart started = StartProcess(ARGDUMP_PATH, {});
    ASSERT_TRUE(started.ok()) << started.error;
    ChildGuard guard(started.pid);
    int code = -1;
    ASSERT_EQ(WaitForProcess(started.pid, 10000, &code), WaitResult::Ended);
    EXPECT_EQ(code, 3);
    EXPECT_FALSE(IsProcessRunning(started.pid));
}

TEST(ProcessTest, StartFailuresReportTheirReason)
{
    TempFolder temp;
    const auto plain = temp / "not-a-program";
    ASSERT_TRUE(WriteFileAtomically(plain, "text"));

    // The last two rows name a program that can be started, so only the folder can be the reason.
    const struct {
        const char* name;
        std::string executable;
        std::string folder;
    } rows[] = {
        {"missing executable", "/nonexistent/program", ""},
        {"file without execute permission", plain.string(), ""},
        {"no program", "", ""},
        {"missing working folder", ARGDUMP_PATH, (temp / "missing").string()},
        {"working folder is a file", ARGDUMP_PATH, plain.string()},
    };
    for (const auto& row : rows) {
        const ProcessStart started = StartProcess(row.executable, {}, row.folder);
        EXPECT_FALSE(started.ok()) << row.name;
        EXPECT_EQ(started.pid, -1) << row.name;
        EXPECT_FALSE(started.error.empty()) << row.name;
        if (started.ok())
            WaitForProcess(started.pid, 5000);
    }
}

TEST(ProcessTest, RunningWaitAndStop)
{
    const ProcessStart started = StartProcess("/bin/sleep", {"30"});
    ASSERT_TRUE(started.ok()) << started.error;
    ChildGuard guard(started.pid);

    EXPECT_TRUE(IsProcessRunning(started.pid));
    EXPECT_EQ(WaitForProcess(started.pid, 0), WaitResult::TimedOut);
    EXPECT_TRUE(Contains(FindProcessesByExecutable("/bin/sleep"), started.pid)) << "found through the linked path";

    std::string error;
    ASSERT_TRUE(StopProcess(started.pid, &error)) << error;
    int code = -1;
    ASSERT_EQ(WaitForProcess(started.pid, 10000, &code), WaitResult::Ended);
    // SIGTERM is 15, so a child ended by it reports 143, as a shell would.
    EXPECT_EQ(code, 128 + SIGTERM);
    EXPECT_FALSE(IsProcessRunning(started.pid));
    EXPECT_FALSE(Contains(FindProcessesByExecutable("/bin/sleep"), started.pid));
}

TEST(ProcessTest, AChildLeftToBeCollectedLeavesNoZombieWhenItEnds)
{
    // A child that ends at once, and one ended by a signal while it runs.
    const ProcessStart quick = StartProcess("/bin/true", {});
    const ProcessStart stopped = StartProcess("/bin/sleep", {"30"});
    ASSERT_TRUE(quick.ok() && stopped.ok());
    // The quick child may already be over when it is handed in, while the other still runs; both
    // have to be collected.
    CollectWhenEnded(quick.pid);
    CollectWhenEnded(stopped.pid);
    ASSERT_TRUE(StopProcess(stopped.pid));
    for (const pid_t pid : {quick.pid, stopped.pid}) {
        // Gone from the process table, not a zombie in it: nobody else waits for it.
        const std::filesystem::path entry = "/proc/" + std::to_string(pid);
        bool gone = false;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!(gone = !std::filesystem::exists(entry)) && std::chrono::steady_clock::now() < limit)
            std::this_thread::yield();  // looked at only: collecting it here would hide a zombie
        EXPECT_TRUE(gone) << "process " << pid << " left in the table";
        // The child's status has been taken by then, yet the answer must be Ended and not Failed.
        EXPECT_EQ(WaitForProcess(pid, 0), WaitResult::Ended);
        EXPECT_FALSE(IsProcessRunning(pid));
    }
}

TEST(ProcessTest, InvalidPidsAreRefused)
{
    // To waitpid, 0 means any child of the caller's group and -1 any child at all, so neither may
    // be taken for a single process.
    EXPECT_FALSE(IsProcessRunning(0));
    EXPECT_FALSE(IsProcessRunning(-1));
    EXPECT_EQ(WaitForProcess(0, 0), WaitResult::Failed);
    EXPECT_EQ(WaitForProcess(-1, 0), WaitResult::Failed);
}

TEST(ProcessTest, TheCallingProcessIsNotListed)
{
    // The link leads to the test program itself, so this process does run the file asked for and
    // has to be left out.
    EXPECT_FALSE(Contains(FindProcessesByExecutable("/proc/self/exe"), ::getpid()));
}

}  // namespace
