// Children left to be collected: collected as they end, by a thread that ends with
// the module that started them, so a module unloaded while its child runs leaves no
// thread running its unmapped code.

#include "platform/ChildCollector.h"
#include "platform/Process.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <signal.h>
#include <sys/wait.h>

namespace {

size_t ThreadsOfThisProcess()
{
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

TEST(ChildCollectorTest, AChildIsCollectedAsItEndsAndTheWatchEndsWithTheCollector)
{
    const size_t before = ThreadsOfThisProcess();
    const platform::ProcessStart quick = platform::StartProcess("/bin/true", {});
    const platform::ProcessStart running = platform::StartProcess("/bin/sleep", {"30"});
    ASSERT_TRUE(quick.ok() && running.ok());
    {
        platform::ChildCollector collector;
        collector.Add(quick.pid);
        collector.Add(running.pid);
        // Collected by the collector, not looked for here: waiting would collect it.
        for (int i = 0; i < 1000000 && collector.Watched() > 1; ++i)
            sched_yield();
        EXPECT_EQ(collector.Watched(), 1u) << "the ended child is collected";
        EXPECT_FALSE(std::filesystem::exists("/proc/" + std::to_string(quick.pid))) << "no zombie";
    }
    EXPECT_EQ(ThreadsOfThisProcess(), before) << "the collector's thread ends with it";
    // Still a child of this process, never collected by the ended collector.
    ASSERT_EQ(::kill(running.pid, SIGKILL), 0);
    EXPECT_EQ(::waitpid(running.pid, nullptr, 0), running.pid);
}

TEST(ChildCollectorTest, AModuleUnloadedWhileItsChildRunsLeavesNoThreadBehind)
{
    using Start = pid_t (*)(const char*, const char*);
    const size_t before = ThreadsOfThisProcess();
    void* module = ::dlopen(CHILD_COLLECTING_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << ::dlerror();
    const auto start = reinterpret_cast<Start>(::dlsym(module, "StartAChildLeftToBeCollected"));
    ASSERT_NE(start, nullptr) << ::dlerror();
    const pid_t child = start("/bin/sleep", "30");
    ASSERT_GT(child, 0);
    ASSERT_EQ(::dlclose(module), 0);
    // A thread left watching the child would run the module's unmapped code the
    // moment the child ends.
    EXPECT_EQ(ThreadsOfThisProcess(), before) << "a thread of the unloaded module still runs";
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    EXPECT_EQ(::waitpid(child, nullptr, 0), child) << "the child is this process's to collect: " << std::strerror(errno);
}

}  // namespace
