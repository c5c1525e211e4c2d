// A program the Restart test starts: it appends its process id to "probe.log" in
// its own folder and, while a file "hold" lies there, stays running (at most ten
// seconds), so that Restart has something to wait for.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

int main()
{
    const std::filesystem::path folder = std::filesystem::canonical("/proc/self/exe").parent_path();
    std::ofstream(folder / "probe.log", std::ios::app) << ::getpid() << "\n";
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::filesystem::exists(folder / "hold") && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return 0;
}
