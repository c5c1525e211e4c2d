// Load of a large physical-screen driver file (two ports of 254 boxes each, four box
// designs with 256 KB SDRAM templates and 64 x 32 module layouts) with the peak of
// memory the load allocates, beside a plain read of the same file; and the recordset
// queries the controller manager makes per detection cycle (box designs, line
// boards, logic screens, boxes and their module positions), beside a walk over the
// same records without recordsets.
//
// Memory is counted by replacing the global allocation functions of this program
// (CountingAllocator.cpp): the live bytes and their peak, and the number of
// allocations.
//
// First a summary: the load timed in pairs beside a plain one-read fread of the same
// file into a touched buffer (the median of the per-pair ratios and their spread), and its peak of memory above what was live before against the file size,
// with the ratios; then the Google Benchmark runs.
//
// The load is timed on two files of the same bytes: one this program has just
// written, and one a child process wrote at the program's start, with other files
// written after it (the file a user opens was most often written by another program,
// a while ago): each through the load as it is, and through both ways the archive
// can stream a file (its mapping, and a window read with pread).

#include "Morvessa/CParsePhysicsScreenData.h"
#include "Morvessa/PhysicsScreenFileReader.h"
#include "platform/Archive.h"
#include "support/DesignFiles/PdtBuilder.h"

#include "BenchSupport.h"
#include "CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

using namespace designfiles;

designfiles::PdtFile LargeScreen()
{
    PdtFile file = SamplePdt();
    file.boxDesigns.clear();
    for (int d = 0; d < 4; ++d) {
        ScreenBoxDesign design = SampleBoxDesign(d, 256 * 1024);
        ScreenLayout& layout = design.layouts.front();
        layout.placements.assign(64 * 32, Placement{{1, 2, 3}, 4, {5, 6, 7, 8, 9}});
        const Group cell = layout.groups.front();
        layout.groups.assign(64 * 32, cell);
        for (Group& g : layout.groups)
            g.entries.assign(3, cell.entries.front());
        file.boxDesigns.push_back(design);
    }
    file.lineBoards.clear();
    for (uint16_t port = 0; port < 2; ++port) {
        PdtScreen screen;
        screen.xywh = {0, port * 1024, 4064, 1024};
        screen.name = "Port " + std::to_string(port);
        for (uint16_t i = 0; i < 254; ++i) {
            PdtBox box;
            box.name = "Box" + std::to_string(i);
            box.boxId = i + 1;
            box.geometry = {static_cast<uint16_t>((i % 32) * 128), static_cast<uint16_t>((i / 32) * 128), 128, 128};
            for (uint16_t m = 0; m < 8; ++m)
                box.points.push_back(PdtBoxPoint{m, {static_cast<uint16_t>((m % 4) * 32), static_cast<uint16_t>((m / 4) * 64), 32, 64}});
            box.boxText = "{BOX-IDENTITY-" + std::to_string(i % 4) + "}";
            screen.boxes.push_back(box);
        }
        PdtLineBoard board;
        board.socketIndex = port;
        board.screens = {screen};
        board.plnn.assign(254, 1);
        file.lineBoards.push_back(board);
    }
    return file;
}

bool WriteBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// The screen file written by a child process at the start, then other files
// written after it.
const std::filesystem::path& OlderScreenFile()
{
    static const std::filesystem::path path = [] {
        const std::filesystem::path file = std::filesystem::temp_directory_path() / "design_load_bench_older.PDT";
        std::string exe = "/proc/self/exe", flag = "--write-screen-file", target = file.string();
        char* args[] = {exe.data(), flag.data(), target.data(), nullptr};
        pid_t child = 0;
        int status = 0;
        if (::posix_spawn(&child, exe.c_str(), nullptr, nullptr, args, environ) != 0 ||
            ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::printf("the child could not write %s\n", target.c_str());
            std::exit(1);
        }
        const std::string other(8 << 20, 'x');
        for (int k = 0; k < 8; ++k) {
            const std::filesystem::path filler =
                std::filesystem::temp_directory_path() / ("design_load_bench_other" + std::to_string(k));
            WriteBytes(filler, other);
            std::filesystem::remove(filler);
        }
        return file;
    }();
    return path;
}

const std::filesystem::path& LargeScreenFile()
{
    static const std::filesystem::path path = [] {
        const std::filesystem::path file = std::filesystem::temp_directory_path() / "design_load_bench.PDT";
        WriteBytes(file, BuildPdt(LargeScreen()).bytes);
        return file;
    }();
    return path;
}

std::wstring WidePath(const std::filesystem::path& path)
{
    const std::string text = path.string();
    return std::wstring(text.begin(), text.end());
}

void SetMemoryCounters(benchmark::State& state, long long start, long long allocations)
{
    state.counters["peak_bytes"] = static_cast<double>(benchmemory::PeakBytes() - start);
    state.counters["allocations"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(LargeScreenFile()));
}

// Baseline: the file's bytes read into memory, nothing parsed.
void BM_ReadFileBytes(benchmark::State& state)
{
    const std::filesystem::path& file = LargeScreenFile();
    const long long start = benchmemory::LiveBytes();
    benchmemory::ResetPeak();
    const long long allocations = benchmemory::Allocations();
    for (auto _ : state) {
        std::optional<platform::CArchive> archive = platform::CArchive::LoadFile(file);
        benchmark::DoNotOptimize(archive->Size());
    }
    SetMemoryCounters(state, start, benchmemory::Allocations() - allocations);
}
BENCHMARK(BM_ReadFileBytes)->Unit(benchmark::kMillisecond);

void BM_LoadPhysicsScreen(benchmark::State& state)
{
    const std::wstring path = WidePath(LargeScreenFile());
    const long long start = benchmemory::LiveBytes();
    benchmemory::ResetPeak();
    const long long allocations = benchmemory::Allocations();
    for (auto _ : state) {
        auto* reader = new morvessa::CParsePhysicsScreenData([](const std::string&) {});
        if (reader->Load(path.c_str()) != 0)
            state.SkipWithError("the large file did not load");
        reader->Release();
    }
    SetMemoryCounters(state, start, benchmemory::Allocations() - allocations);
}
BENCHMARK(BM_LoadPhysicsScreen)->Unit(benchmark::kMillisecond);

template <typename T>
struct Hold {
    T* p;
    explicit Hold(T* object) : p(object) {}
    ~Hold()
    {
        if (p != nullptr)
            p->Release();
    }
};

void BM_RecordsetQueriesPerCycle(benchmark::State& state)
{
    auto* reader = new morvessa::CParsePhysicsScreenData([](const std::string&) {});
    if (reader->Load(WidePath(LargeScreenFile()).c_str()) != 0) {
        state.SkipWithError("the large file did not load");
        reader->Release();
        return;
    }
    const long long allocations = benchmemory::Allocations();
    long long sum = 0;
    for (auto _ : state) {
        Hold<IBoxDesignDataListInterface> designs(reader->GetBoxDesignDataList());
        for (bool on = designs.p != nullptr; on; on = designs.p->MoveNext())
            sum += designs.p->GetParam1() + designs.p->GetRegisterCount() + designs.p->GetSDRAMTemplateDataLen();
        Hold<ILineboradDataInterface> boards(reader->GetLineboardData());
        for (bool on = boards.p != nullptr; on; on = boards.p->MoveNext()) {
            sum += boards.p->GetParam2();
            Hold<ILogicScreenDataInterface> screens(boards.p->GetLogicScreenList());
            for (bool s = screens.p != nullptr; s; s = screens.p->MoveNext()) {
                sum += screens.p->GetX() + screens.p->GetY();
                Hold<ILogicLargeScreenBoxDataListInterface> boxes(screens.p->GetBoxDataList());
                for (bool b = boxes.p != nullptr; b; b = boxes.p->MoveNext()) {
                    sum += boxes.p->GetX() + boxes.p->GetY() + boxes.p->GetWidth() + boxes.p->GetHeight() +
                           boxes.p->GetParam1();
                    Hold<IModulePosDataInterface> modules(boxes.p->GetModulePosList());
                    for (bool m = modules.p != nullptr; m; m = modules.p->MoveNext())
                        sum += modules.p->GetParam3();
                }
            }
        }
    }
    benchmark::DoNotOptimize(sum);
    state.counters["allocations"] =
        static_cast<double>(benchmemory::Allocations() - allocations) / static_cast<double>(state.iterations());
    reader->Release();
}
BENCHMARK(BM_RecordsetQueriesPerCycle)->Unit(benchmark::kMicrosecond);

// Baseline: the same walk over the loaded records without recordsets.
void BM_DirectRecordWalk(benchmark::State& state)
{
    std::optional<platform::CArchive> archive = platform::CArchive::LoadFile(LargeScreenFile());
    morvessa::PhysicsScreenContent content;
    if (!archive || !morvessa::PhysicsScreenFileReader::Read(*archive, content, {})) {
        state.SkipWithError("the large file did not load");
        return;
    }
    long long sum = 0;
    for (auto _ : state) {
        for (const auto& design : *content.boxDesigns)
            sum += design.lParam1 + design.usRegisterCount + design::BlockLength(design.pSDRAMTemplateData);
        for (const auto& board : *content.lineBoards) {
            sum += board.sParam2;
            for (const auto& screen : board.lstLogicScreens) {
                sum += screen->lX + screen->lY;
                for (const auto& box : screen->lstBoxes) {
                    sum += box.sX + box.sY + box.sWidth + box.sHeight + box.lParam1;
                    for (const auto& module : box.lstModulePos)
                        sum += module.sParam3;
                }
            }
        }
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_DirectRecordWalk)->Unit(benchmark::kMicrosecond);

void Summary()
{
    const std::wstring path = WidePath(LargeScreenFile());
    const double fileBytes = static_cast<double>(std::filesystem::file_size(LargeScreenFile()));
    long long peak = 0;
    bool loaded = true;
    {
        auto* reader = new morvessa::CParsePhysicsScreenData([](const std::string&) {});
        const long long before = benchmemory::ResetPeak();
        loaded &= reader->Load(path.c_str()) == 0;
        peak = benchmemory::PeakBytes() - before;
        reader->Release();
    }
    // The load and the plain read timed in pairs without counting.
    benchmemory::SetCounting(false);
    benchsupport::PlainRead plain(LargeScreenFile().string());
    const benchsupport::Paired load = benchsupport::TimePairs(
        15,
        [&] {
            auto* reader = new morvessa::CParsePhysicsScreenData([](const std::string&) {});
            const double ms = benchsupport::TimeMs([&] { loaded &= reader->Load(path.c_str()) == 0; });
            reader->Release();
            return ms;
        },
        [&] { return plain.Ms(); });
    // The free of what a load made, beside the same plain read.
    const benchsupport::Paired freed = benchsupport::TimePairs(
        15,
        [&] {
            auto* reader = new morvessa::CParsePhysicsScreenData([](const std::string&) {});
            loaded &= reader->Load(path.c_str()) == 0;
            return benchsupport::TimeMs([&] { reader->Release(); });
        },
        [&] { return plain.Ms(); });
    benchmemory::SetCounting(true);
    if (!loaded)
        std::printf("the large file did not load\n");
    std::printf("screen file: %.2f MB\n", fileBytes / 1e6);
    benchsupport::PrintPaired("CParsePhysicsScreenData::Load", load, "plain fread (page-aligned)", "ms", fileBytes);
    benchsupport::PrintPaired("free of the loaded screen", freed, "plain fread (page-aligned)", "ms", fileBytes);
    // Each file age through the load and through both streams of the archive.
    const struct {
        const char* age;
        const std::filesystem::path& file;
    } ages[] = {{"just written here", LargeScreenFile()}, {"written before by another process", OlderScreenFile()}};
    for (const auto& [age, file] : ages) {
        std::printf("file %s:\n", age);
        benchsupport::PlainRead read(file.string());
        const std::wstring wide = WidePath(file);
        const benchsupport::Paired asItIs = benchsupport::TimePairs(
            15,
            [&] {
                auto* reader = new morvessa::CParsePhysicsScreenData([](const std::string&) {});
                const double ms = benchsupport::TimeMs([&] { loaded &= reader->Load(wide.c_str()) == 0; });
                reader->Release();
                return ms;
            },
            [&] { return read.Ms(); });
        benchsupport::PrintPaired("  CParsePhysicsScreenData::Load", asItIs, "plain fread (page-aligned)", "ms", fileBytes);
        for (const auto how : {platform::CArchive::StreamRead::Mapped, platform::CArchive::StreamRead::Window}) {
            const benchsupport::Paired streamed = benchsupport::TimePairs(
                15,
                [&] {
                    morvessa::PhysicsScreenContent content;
                    const double ms = benchsupport::TimeMs([&] {
                        std::optional<platform::CArchive> archive = platform::CArchive::StreamFile(file, nullptr, how);
                        loaded &= archive && morvessa::PhysicsScreenFileReader::Read(*archive, content, {});
                    });
                    return ms;  // the records are freed after the timing, as the load's are
                },
                [&] { return read.Ms(); });
            benchsupport::PrintPaired(how == platform::CArchive::StreamRead::Mapped ? "  read from the mapping"
                                                                                     : "  read through a pread window",
                                      streamed, "plain fread (page-aligned)", "ms", fileBytes);
        }
    }
    benchsupport::PrintRatio("peak memory above the baseline", static_cast<double>(peak) / 1e6, "file size",
                             fileBytes / 1e6, "MB");
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--write-screen-file") == 0)
        return WriteBytes(argv[2], BuildPdt(LargeScreen()).bytes) ? 0 : 1;
    OlderScreenFile();  // first, so that every file after it is written later
    Summary();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
