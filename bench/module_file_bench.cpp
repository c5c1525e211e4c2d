// Open and save of the largest module the module designer makes (64 x 64 points,
// three LEDs per cell, a finished walk of 4096 points, 10 lamp pictures of 64 x 64
// pixels and a 512 x 512 background), beside a plain read and a plain write of the
// same bytes; with the peak of memory each takes above what was live before.
// Target: well under a second for either.

#include "../tests/Tesmara/ModuleSamples.h"

#include "Tesmara/document/ModuleDocument.h"
#include "platform/AtomicFile.h"

#include "BenchSupport.h"
#include "CountingAllocator.h"

#include <QColor>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

tesmara::ModuleDocument LargestModule()
{
    tesmara::ModuleDocument doc = tesmaratest::SampleModule(64, 64, 0);
    for (int i = 0; i < 10; ++i)
        doc.layout.lamps.push_back({1, static_cast<uint16_t>(i), L"lamp" + std::to_wstring(i) + L".png",
                                    tesmaratest::PngBytes(64, 64, QColor::fromHsv(36 * i, 255, 255))});
    QString error;
    doc.background.SetPicture(L"module_bkground.png", tesmaratest::PngBytes(512, 512, QColor(20, 60, 20)), 0, &error);
    return doc;
}

struct Measured {
    double ms = 0;
    long long peak = 0;
};

template <typename Run>
Measured Measure(int runs, Run&& run)
{
    benchmemory::SetCounting(true);
    const long long live = benchmemory::ResetPeak();
    run();
    const long long peak = benchmemory::PeakBytes() - live;
    benchmemory::SetCounting(false);
    return {benchsupport::BestMs(runs, run), peak};
}

}  // namespace

int main()
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "module_file_bench";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "largest.MDR";
    const std::filesystem::path plain = folder / "plain.MDR";
    const tesmara::ModuleDocument doc = LargestModule();
    QString error;
    if (!tesmara::ModuleDriverFile::Save(file, doc, &error)) {
        std::fprintf(stderr, "the largest module was not saved: %s\n", error.toUtf8().constData());
        return 1;
    }
    std::string bytes;
    platform::ReadWholeFile(file, bytes);
    std::printf("largest module: %u x %u points, %zu lamps, %zu bytes\n", doc.info.width, doc.info.height,
                doc.layout.lamps.size(), bytes.size());
    constexpr int kRuns = 10;

    const Measured save = Measure(kRuns, [&] { tesmara::ModuleDriverFile::Save(file, doc, nullptr); });
    const Measured write = Measure(kRuns, [&] { platform::WriteFileAtomically(plain, bytes); });
    const Measured open = Measure(kRuns, [&] {
        tesmara::ModuleDocument read;
        if (tesmara::ModuleDriverFile::Open(file, read, nullptr) != 0)
            std::fprintf(stderr, "the largest module did not open\n");
    });
    const Measured read = Measure(kRuns, [&] {
        std::string again;
        platform::ReadWholeFile(file, again);
    });

    benchsupport::PrintRatio("save (encode + atomic write)", save.ms, "plain atomic write", write.ms);
    benchsupport::PrintRatio("open (read + decode + pictures)", open.ms, "plain read", read.ms);
    benchsupport::PrintRatio("save peak memory", save.peak / 1048576.0, "file size", bytes.size() / 1048576.0, "MiB");
    benchsupport::PrintRatio("open peak memory", open.peak / 1048576.0, "file size", bytes.size() / 1048576.0, "MiB");
    std::filesystem::remove_all(folder);
    return 0;
}
