// Restart <program file name>: waits until the named program of this program folder
// has ended, then starts it again. The player runs it after a language change.

#include "platform/Folders.h"
#include "platform/Process.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kWaitForEndMs = 30000;

bool IsPlainFileName(const std::string& name)
{
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || !IsPlainFileName(argv[1])) {
        std::fprintf(stderr, "usage: Restart <program file name in this folder>\n");
        return 2;
    }
    const std::string program = platform::ProgramFolder() + argv[1];
    for (pid_t pid : platform::FindProcessesByExecutable(program)) {
        if (platform::WaitForProcess(pid, kWaitForEndMs) != platform::WaitResult::Ended) {
            std::fprintf(stderr, "Restart: %s is still running; it is not started a second time\n", program.c_str());
            return 1;
        }
    }
    const platform::ProcessStart started = platform::StartProcess(program, {}, platform::ProgramFolder());
    if (!started.ok()) {
        std::fprintf(stderr, "Restart: %s\n", started.error.c_str());
        return 1;
    }
    return 0;
}
