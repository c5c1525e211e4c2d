// Open and save of a large solution (16 screens x 20 programmes x 8 windows x 20
// items, every item kind in turn, about 13.5 MB), beside a plain read of the same
// file; the summary also opens one of 59 such screens (about 50 MB).
//
// First a summary: the first open of the file (its items' memory mostly new to the
// process, as in a player just started) beside the plain read's median; then the
// open, and the free of what it loaded, each timed in pairs
// beside a plain one-read fread of the same file into a touched page-aligned buffer
// (the median of the per-pair ratios and their spread, and the read's rate), and the
// open's peak of memory above what was live before, against the file size, with the
// ratios; then the Google Benchmark runs (any benchmark flags apply).

#include "Dunmoray/model/ItemPropertyFactory.h"
#include "Dunmoray/model/SolutionFile.h"
#include "platform/AtomicFile.h"

#include "BenchSupport.h"
#include "CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

SolutionContent MakeLargeSolution(int screens)
{
    SolutionContent content;
    int kind = 0;
    for (int s = 0; s < screens; ++s) {
        SolutionScreenNode& screen = content.screens.emplace_back();
        screen.screen = std::make_unique<CScreenPropertyImpl>();
        screen.screen->SetName((L"Screen " + std::to_wstring(s)).c_str());
        for (int p = 0; p < 20; ++p) {
            SolutionProgramNode& program = screen.programs.emplace_back();
            program.program = std::make_unique<CProgramPropertyImpl>();
            program.program->SetName((L"Programme " + std::to_wstring(p)).c_str());
            for (int w = 0; w < 8; ++w) {
                SolutionWindowNode& window = program.windows.emplace_back();
                window.window = std::make_unique<CProgramWndPropertyImpl>();
                window.window->SetName((L"Window " + std::to_wstring(w)).c_str());
                for (int i = 0; i < 20; ++i) {
                    std::unique_ptr<IProperty> item = CItemPropertyFactory::Create(PROPERTY_TEXT + kind);
                    kind = (kind + 1) % 9;
                    item->SetName((L"Item " + std::to_wstring(i)).c_str());
                    window.items.push_back(std::move(item));
                }
            }
        }
    }
    return content;
}

class BenchFolder {
public:
    BenchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "solution-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_folder = pattern;
    }
    ~BenchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    std::filesystem::path File() const { return m_folder / "Large.slw"; }

private:
    std::filesystem::path m_folder;
};

struct Fixture {
    BenchFolder folder;
    SolutionContent content;
    explicit Fixture(int screens) : content(MakeLargeSolution(screens))
    {
        CSolutionFile::Save(folder.File().wstring(), content, {1, 6, 8});
    }
};

// The solution of the Google Benchmark runs (about 13.5 MB).
Fixture& Shared()
{
    static Fixture fixture(16);
    return fixture;
}

void BM_SolutionOpen(benchmark::State& state)
{
    Fixture& fixture = Shared();
    for (auto _ : state) {
        SolutionContent content;
        SolutionFileVersion version;
        if (!CSolutionFile::Load(fixture.folder.File().wstring(), content, version))
            state.SkipWithError("the solution did not open");
        benchmark::DoNotOptimize(content);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(fixture.folder.File())));
}
BENCHMARK(BM_SolutionOpen)->Unit(benchmark::kMillisecond);

void BM_SolutionSave(benchmark::State& state)
{
    Fixture& fixture = Shared();
    const std::wstring path = (fixture.folder.File().parent_path() / "Saved.slw").wstring();
    for (auto _ : state) {
        if (!CSolutionFile::Save(path, fixture.content, {1, 6, 8}))
            state.SkipWithError("the solution did not save");
    }
}
BENCHMARK(BM_SolutionSave)->Unit(benchmark::kMillisecond);

// The baseline: reading the same file's bytes and nothing else.
void BM_PlainRead(benchmark::State& state)
{
    Fixture& fixture = Shared();
    for (auto _ : state) {
        std::string bytes;
        platform::ReadWholeFile(fixture.folder.File(), bytes);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(fixture.folder.File())));
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

void Summary(Fixture& fixture)
{
    const std::wstring path = fixture.folder.File().wstring();
    const double fileBytes = static_cast<double>(std::filesystem::file_size(fixture.folder.File()));
    long long peak = 0;
    long long allocations = 0;
    bool opened = true;
    double firstMs = 0;
    {
        // The first open of a solution this size in the process, as a player's open
        // after its start: most of its items' memory is new to the process.
        SolutionContent content;
        SolutionFileVersion version;
        const long long before = benchmemory::ResetPeak();
        const long long allocationsBefore = benchmemory::Allocations();
        firstMs = benchsupport::TimeMs([&] { opened &= CSolutionFile::Load(path, content, version); });
        peak = benchmemory::PeakBytes() - before;
        allocations = benchmemory::Allocations() - allocationsBefore;
    }
    // The open and the plain read timed in pairs without counting, then the free of
    // an opened solution and the plain read; each is timed apart from the other.
    benchmemory::SetCounting(false);
    benchsupport::PlainRead plain(fixture.folder.File().string());
    const benchsupport::Paired open = benchsupport::TimePairs(
        9,
        [&] {
            SolutionContent content;
            SolutionFileVersion version;
            return benchsupport::TimeMs([&] { opened &= CSolutionFile::Load(path, content, version); });
        },
        [&] { return plain.Ms(); });
    const benchsupport::Paired freed = benchsupport::TimePairs(
        9,
        [&] {
            auto content = std::make_unique<SolutionContent>();
            SolutionFileVersion version;
            opened &= CSolutionFile::Load(path, *content, version);
            return benchsupport::TimeMs([&] { content.reset(); });
        },
        [&] { return plain.Ms(); });
    benchmemory::SetCounting(true);
    if (!opened)
        std::printf("the solution did not open\n");
    std::printf("solution file: %.1f MB\n", fileBytes / 1e6);
    benchsupport::PrintRatio("first open, its memory new", firstMs, "plain fread (page-aligned)", open.baseline, "ms");
    benchsupport::PrintPaired("CSolutionFile::Load (open)", open, "plain fread (page-aligned)", "ms", fileBytes);
    benchsupport::PrintPaired("free of the opened solution", freed, "plain fread (page-aligned)", "ms", fileBytes);
    std::printf("free / open: %.2f\n", open.subject > 0 ? freed.subject / open.subject : 0.0);
    benchsupport::PrintRatio("peak memory above the baseline", static_cast<double>(peak) / 1e6, "file size",
                             fileBytes / 1e6, "MB");
    std::printf("allocations of the open: %lld\n\n", allocations);
}

}  // namespace

int main(int argc, char** argv)
{
    Summary(Shared());
    {
        // The same kinds of screens, enough of them for about 50 MB.
        Fixture large(59);
        Summary(large);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
