#pragma once
// What the benchmarks of file loads share: the best of several timed runs, the plain
// baseline every load is held against (one fread of the whole file into a fresh
// buffer), and the line that prints a figure beside its baseline with the ratio.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace benchsupport {

// The shortest of `runs` runs of `run`, in milliseconds.
template <typename Run>
double BestMs(int runs, Run&& run)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        const auto end = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::milli>(end - start).count());
    }
    return best;
}

// The real limit of any load: the file's bytes into a new buffer with one fread.
inline double PlainFreadMs(const std::string& path, int runs)
{
    return BestMs(runs, [&path] {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (!f)
            std::abort();
        std::fseek(f, 0, SEEK_END);
        const long size = std::ftell(f);
        std::fseek(f, 0, SEEK_SET);
        char* buffer = static_cast<char*>(std::malloc(static_cast<size_t>(size) + 1));
        const size_t got = std::fread(buffer, 1, static_cast<size_t>(size), f);
        std::fclose(f);
        if (got != static_cast<size_t>(size))
            std::abort();
        asm volatile("" : : "r"(buffer) : "memory");  // the bytes count as used
        std::free(buffer);
    });
}

inline void PrintRatio(const char* figure, double value, const char* baseline, double base, const char* unit = "ms")
{
    std::printf("%-44s %10.3f %s   %-28s %10.3f %s   ratio %6.2f\n", figure, value, unit, baseline, base, unit,
                base > 0 ? value / base : 0.0);
}

}  // namespace benchsupport
