#pragma once
// What the benchmarks share. The machine they run on is busy, so a figure is never a
// best time held against another best time taken minutes apart: the subject and its
// baseline are timed in pairs, one right after the other (the order alternating from
// pair to pair), and the figure is the median of the per-pair ratios, printed beside
// their spread. The plain read every file load is held against reads the file into a
// buffer that is already touched, so that the page faults of a fresh allocation count
// on neither side, and that starts on a page: the kernel's copy into a destination a
// few bytes past a page start runs several times slower, and the heap hands out large
// blocks just there. Its rate is printed with it, so a slow baseline shows.

#include "platform/PageAlignedBuffer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace benchsupport {

inline double NowMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The time of one run of `run`, in milliseconds.
template <typename Run>
double TimeMs(Run&& run)
{
    const double start = NowMs();
    run();
    return NowMs() - start;
}

// The shortest of `runs` runs of `run`, in milliseconds.
template <typename Run>
double BestMs(int runs, Run&& run)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i)
        best = std::min(best, TimeMs(run));
    return best;
}

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// A subject timed in pairs beside its baseline.
struct Paired {
    double subject = 0;   // median of the subject's times
    double baseline = 0;  // median of the baseline's times
    double ratio = 0;     // median of the per-pair ratios subject / baseline
    double lowest = 0;    // the spread of the per-pair ratios
    double highest = 0;
    int pairs = 0;
};

// `subject` and `baseline` each return the time of one measurement (any unit, the
// same for both). The pair's order alternates so that neither side always runs on
// caches the other warmed or cooled.
template <typename Subject, typename Baseline>
Paired TimePairs(int pairs, Subject&& subject, Baseline&& baseline)
{
    std::vector<double> subjects, baselines, ratios;
    for (int i = 0; i < pairs; ++i) {
        double s = 0, b = 0;
        if (i % 2 == 0) {
            s = subject();
            b = baseline();
        } else {
            b = baseline();
            s = subject();
        }
        subjects.push_back(s);
        baselines.push_back(b);
        ratios.push_back(b > 0 ? s / b : 0.0);
    }
    Paired result;
    result.subject = Median(subjects);
    result.baseline = Median(baselines);
    result.ratio = Median(ratios);
    result.lowest = *std::min_element(ratios.begin(), ratios.end());
    result.highest = *std::max_element(ratios.begin(), ratios.end());
    result.pairs = pairs;
    return result;
}

// One fread of the whole file into a page-aligned buffer that was written before,
// the real limit of any load.
class PlainRead {
public:
    explicit PlainRead(std::string path) : m_path(std::move(path)), m_bytes(FileSize(m_path)), m_buffer(m_bytes)
    {
        std::memset(m_buffer.data(), 1, m_buffer.size());  // every page touched
    }
    double Ms()
    {
        return TimeMs([this] {
            std::FILE* f = std::fopen(m_path.c_str(), "rb");
            if (!f)
                std::abort();
            std::setvbuf(f, nullptr, _IONBF, 0);  // straight into the buffer, as a read(2)
            const size_t got = std::fread(m_buffer.data(), 1, m_bytes, f);
            std::fclose(f);
            if (got != m_bytes)
                std::abort();
            asm volatile("" : : "r"(m_buffer.data()) : "memory");  // the bytes count as used
        });
    }
    size_t Bytes() const { return m_bytes; }

private:
    static size_t FileSize(const std::string& path)
    {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (!f)
            std::abort();
        std::fseek(f, 0, SEEK_END);
        const auto size = static_cast<size_t>(std::ftell(f));
        std::fclose(f);
        return size;
    }

    std::string m_path;
    size_t m_bytes;
    platform::PageAlignedBuffer m_buffer;
};

// One plain copy of a width x height frame of 32-bit pixels between two buffers that
// were written before: the baseline of everything that draws whole frames.
class FrameCopy {
public:
    FrameCopy(int width, int height) : m_source(size_t(width) * size_t(height), 0x5a5a5a5au), m_target(m_source.size()) {}
    // The mean of `rounds` copies, in milliseconds.
    double Ms(int rounds = 20)
    {
        const double start = NowMs();
        for (int i = 0; i < rounds; ++i) {
            m_source[size_t(i) * 7919 % m_source.size()] = uint32_t(i);
            std::memcpy(m_target.data(), m_source.data(), m_source.size() * sizeof(uint32_t));
        }
        const double ms = (NowMs() - start) / rounds;
        asm volatile("" : : "r"(m_target.data()) : "memory");  // the copies count as used
        return ms;
    }

private:
    std::vector<uint32_t> m_source;
    std::vector<uint32_t> m_target;
};

inline double PlainFreadMs(const std::string& path, int runs)
{
    PlainRead read(path);
    double best = 1e300;
    for (int i = 0; i < runs; ++i)
        best = std::min(best, read.Ms());
    return best;
}

inline void PrintRatio(const char* figure, double value, const char* baseline, double base, const char* unit = "ms")
{
    std::printf("%-44s %10.3f %s   %-28s %10.3f %s   ratio %6.2f\n", figure, value, unit, baseline, base, unit,
                base > 0 ? value / base : 0.0);
}

// The subject's line with the median of the per-pair ratios and their spread; with
// `baselineBytes` (a baseline in ms that moves that many bytes) also the baseline's rate.
inline void PrintPaired(const char* figure, const Paired& paired, const char* baseline, const char* unit = "ms",
                        double baselineBytes = 0)
{
    std::printf("%-44s %10.3f %s   %-28s %10.3f %s   ratio %6.2f   (median of %d pairs, spread %.2f-%.2f)", figure,
                paired.subject, unit, baseline, paired.baseline, unit, paired.ratio, paired.pairs, paired.lowest,
                paired.highest);
    if (baselineBytes > 0 && paired.baseline > 0)
        std::printf("   baseline %.2f GB/s", baselineBytes / (paired.baseline * 1e6));
    std::printf("\n");
}

}  // namespace benchsupport
