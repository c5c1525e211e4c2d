// Writers at the same time: threads of one process sharing the service, and a
// process killed in the middle of a write.

#include "Jasmor/ConfigFileImpl.h"
#include "SettingsFolder.h"
#include "common/XmlDocument.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kThreads = 8;
constexpr int kKeysPerThread = 10;

// The leading letter is needed because an XML tag cannot start with a digit. Thread 3, index 7
// gives K3_7 with the value 3007; as indices stay below 1000, no two keys share a value and a
// mix-up shows.
std::wstring KeyName(int thread, int index) { return L"K" + std::to_wstring(thread) + L"_" + std::to_wstring(index); }
std::wstring ValueOf(int thread, int index) { return std::to_wstring(thread * 1000 + index); }

// Every key of every thread, read through `service`.
void ExpectAllKeys(CConfigFileImpl& service, int scope, const wchar_t* path, const char* what)
{
    // ASSERT_TRUE leaves this helper at the first lost key, not the calling test.
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kKeysPerThread; ++i) {
            wchar_t buffer[32] = L"";
            ASSERT_TRUE(service.GetString(L"Load", KeyName(t, i).c_str(), buffer, 32, scope, path))
                << what << ": key of thread " << t << ", number " << i << " is lost";
            EXPECT_EQ(std::wstring(buffer), ValueOf(t, i)) << what;
        }
    }
}

// The parameter is the scope the threads write to.
class ConcurrentWritersTest : public ::testing::TestWithParam<int> {
protected:
    SettingsFolder m_folder;
};

TEST_P(ConcurrentWritersTest, EightThreadsWritingDifferentKeysLoseNothing)
{
    const int scope = GetParam();
    const fs::path named = m_folder.Root() / "shared.xml";
    // The named file has to exist beforehand, as a write does not create it. The user file is
    // absent at the start, so in that scope the threads also compete for its creation.
    SettingsFolder::Put(named, SettingsText({"<OrvaneDoc>", "</OrvaneDoc>"}));
    const std::wstring path = m_folder.Wide(named);

    CConfigFileImpl service;
    std::vector<std::thread> writers;
    // One counter per thread, sized before the threads start, so no two threads write the same
    // element and no lock is needed.
    std::vector<int> failures(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        // `t` is captured by value because the loop goes on changing it; the rest is captured by
        // reference and outlives the threads, which are joined below.
        writers.emplace_back([&, t] {
            for (int i = 0; i < kKeysPerThread; ++i) {
                // Were two changes to overlap, the file written last could lack the other thread's
                // key.
                if (!service.SetString(L"Load", KeyName(t, i).c_str(), ValueOf(t, i).c_str(), scope, path.c_str()))
                    ++failures[t];
            }
        });
    }
    for (std::thread& writer : writers)
        writer.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(failures[t], 0) << "thread " << t;

    ExpectAllKeys(service, scope, path.c_str(), "the writing service");
    // This service holds no document from the writes, so finding all 80 keys here shows that they
    // reached the file and not just the first service's memory.
    CConfigFileImpl fromDisk;
    ExpectAllKeys(fromDisk, scope, path.c_str(), "a service reading the file afresh");
}

INSTANTIATE_TEST_SUITE_P(UserAndNamedFile, ConcurrentWritersTest,
                         ::testing::Values(SETTING_SCOPE_USER, SETTING_SCOPE_PATH));

// A value large enough that writing the file takes a while.
std::wstring BigValue(wchar_t fill) { return std::wstring(256 * 1024, fill); }

// The child: writes one of two large values into the user settings, for ever, and
// tells the parent through `done` after each write.
[[noreturn]] void WriteForEver(int done)
{
    CConfigFileImpl service;
    // The two values differ in every character, so a file mixing an old and a new write would
    // match neither.
    const std::wstring values[2] = {BigValue(L'a'), BigValue(L'b')};
    for (unsigned n = 0;; ++n) {
        // _exit ends the child without running the exit handlers and buffers it inherited from the
        // test process. Codes 3 and 2 tell a failed settings write from a failed pipe write.
        if (!service.SetString(L"S", L"K", values[n % 2].c_str(), SETTING_SCOPE_USER, nullptr))
            ::_exit(3);
        const char tick = 1;
        // Sent after SetString has returned, so a byte read by the parent stands for one finished
        // write.
        if (::write(done, &tick, 1) != 1)
            ::_exit(2);
    }
}

// Kills and reaps the child on every way out of a round.
class ChildProcess {
public:
    // Takes over the duty to end and reap `pid`.
    explicit ChildProcess(pid_t pid) : m_pid(pid) {}
    ~ChildProcess()
    {
        // Kill() sets m_pid to 0, so a child already reaped is not signalled again; kill() with
        // pid 0 would hit the whole process group, the test included.
        if (m_pid > 0)
            Kill();
    }
    // A copy would kill and wait for the same process a second time.
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Kills the child and returns its wait status.
    int Kill()
    {
        ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = 0;
        return status;
    }

private:
    pid_t m_pid;
};

TEST(KilledWriterTest, FileIsEitherTheOldOrTheNewOne)
{
    SettingsFolder folder;
    const std::string initial = SettingsText({"<OrvaneDoc>", "<S>", "<K>initial</K>", "</S>", "</OrvaneDoc>"});
    const std::wstring path = folder.Wide(folder.UserFile());

    // Random so that runs hit different moments; the trace puts the seed into failure messages.
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));

    for (int round = 0; round < 16; ++round) {
        // Each round starts from a small intact file, whatever the last kill left behind.
        SettingsFolder::Put(folder.UserFile(), initial);
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            WriteForEver(pipeFds[1]);
        }
        ::close(pipeFds[1]);
        // Created before the first assertion, because a failing ASSERT returns from the test and
        // the child would otherwise write on.
        ChildProcess writer(child);

        // Two finished writes give the length of one write; the kill then lands at a
        // random moment of the next one.
        char tick = 0;
        // The parent has closed its own write end, so a child that ends early makes read() return
        // 0 instead of blocking.
        ASSERT_EQ(::read(pipeFds[0], &tick, 1), 1) << "round " << round << ": the writer ended early";
        const auto first = std::chrono::steady_clock::now();
        ASSERT_EQ(::read(pipeFds[0], &tick, 1), 1) << "round " << round << ": the writer ended early";
        const auto second = std::chrono::steady_clock::now();
        const auto cycle = std::chrono::duration_cast<std::chrono::microseconds>(second - first).count();
        // With ticks at 1000 and 5000 microseconds the cycle is 4000, and the kill falls between
        // 5000 and 9000.
        const auto at = second + std::chrono::microseconds(std::uniform_int_distribution<long>(0, cycle)(random));
        // Spins because a sleep may overshoot by more than the moment aimed at.
        while (std::chrono::steady_clock::now() < at) {
        }
        const int status = writer.Kill();
        ::close(pipeFds[0]);
        // A child that exited by itself was not killed by the signal; its exit code is then 2 or
        // 3.
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the writer failed with " << WEXITSTATUS(status);

        CXmlDocument doc;
        if (!doc.Load(path)) {
            const std::wstring error = doc.GetError();
            FAIL() << "round " << round << ": the file no longer parses: " << std::string(error.begin(), error.end());
        }
        CConfigFileImpl reader;
        // 262144 characters and one more for the terminating zero, without which GetString
        // refuses.
        std::vector<wchar_t> buffer(BigValue(L'a').size() + 1);
        // Reads the user file by its path, so the check does not go through the loading of user
        // settings.
        ASSERT_TRUE(reader.GetString(L"S", L"K", buffer.data(), static_cast<unsigned>(buffer.size()), SETTING_SCOPE_PATH,
                                     path.c_str()))
            << "round " << round;
        const std::wstring value(buffer.data());
        // "initial" does not pass either: two writes had finished before the kill, so one of the
        // large values must be there.
        EXPECT_TRUE(value == BigValue(L'a') || value == BigValue(L'b'))
            << "round " << round << ": a value of " << value.size() << " characters is neither old nor new";
    }
}

}  // namespace
