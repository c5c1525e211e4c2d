// Two threads write one plain integer without a lock: the thread sanitizer must
// report the race.
#include <cstdio>
#include <thread>

int main()
{
    int shared = 0;
    std::thread other([&shared] { for (int i = 0; i < 1000; ++i) ++shared; });
    for (int i = 0; i < 1000; ++i)
        ++shared;
    other.join();
    std::printf("shared %d\n", shared);
    return 0;
}
