// The correction data tool's whole job for a box of 512 x 512 pixels and 64 modules
// of 64 x 64 pixels (8 hub rows of 8): load of its box driver file and of its 8.6 MB
// correction data, packing of the correction words and numbering of the modules,
// and export of the 64 .MVD files and the .MSN. Beside it, from the same run: a
// plain read of the same two input files and a plain write of the same output
// bytes into the same number of files, each flushed to disk as the tool's writes
// are (and, for reference, the same writes without the flush).

#include "BenchSupport.h"

#include "common/correction/BoxLayout.h"
#include "Korvane/BoxPixelArray.h"
#include "common/correction/BoxSerialNumberFile.h"
#include "common/correction/CorrectionDataFile.h"
#include "Korvane/ModuleSerialNumbers.h"
#include "Korvane/ModuleVerifyFile.h"
#include "support/DesignFiles/BdtBuilder.h"
#include "support/FixtureHelpers.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;
using namespace korvane;
using namespace correction;

namespace {

constexpr int kBox = 512;
constexpr int kModule = 64;

std::string BoxFile()
{
    designfiles::BdtFile file = designfiles::SampleBdt();
    file.socket.pictureWidth = kBox;
    file.socket.pictureHeight = kBox;
    designfiles::BdtHubPlug plug = file.layout.hubs.front();
    const designfiles::BdtPlacedModule sample = plug.modules.front();
    file.layout.hubs.clear();
    for (int row = 0; row < kBox / kModule; ++row) {
        plug.plugNumber = static_cast<int16_t>(row + 1);
        plug.modules.clear();
        for (int column = 0; column < kBox / kModule; ++column) {
            designfiles::BdtPlacedModule m = sample;
            m.width = m.height = kModule;
            m.x = static_cast<int16_t>(column * kModule);
            m.y = static_cast<int16_t>(row * kModule);
            plug.modules.push_back(m);
        }
        file.layout.hubs.push_back(plug);
    }
    return designfiles::BuildBdt(file).bytes;
}

std::string CorrectionFile()
{
    const size_t n = size_t{kBox} * kBox;
    std::string out(24 + 33 * n, '\0');
    const int32_t size = kBox;
    std::memcpy(&out[4], &size, 4);
    std::memcpy(&out[8], &size, 4);
    std::mt19937 random(55);
    std::uniform_real_distribution<float> spread(0.5f, 1.0f);
    for (size_t i = 0; i < 3 * n; ++i) {
        const float v = spread(random);
        std::memcpy(&out[24 + 12 * n + 4 * i], &v, 4);
    }
    return out;
}

void WriteFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

struct Job {
    double load = 0, pack = 0, write = 0;
};

Job RunTool(const fs::path& box, const fs::path& data, const fs::path& out)
{
    Job job;
    std::optional<BoxLayout> layout;
    CorrectionData correction;
    job.load = benchsupport::TimeMs([&] {
        layout = BoxLayoutFile::Load(box);
        if (!layout || CorrectionDataFile::Read(data, correction) != CorrectionDataFile::Result::Read)
            std::abort();
    });
    std::optional<BoxPixelArray> pixels;
    job.pack = benchsupport::TimeMs([&] {
        pixels.emplace(layout->width, layout->height);
        pixels->Place(correction, true);
        if (ModuleSerialNumbers::Assign("123456789012", *layout) != ModuleSerialNumbers::Result::Assigned)
            std::abort();
    });
    job.write = benchsupport::TimeMs([&] {
        const verifydata::WriteTime now = verifydata::LocalTimeNow();
        for (const BoxModuleRow& row : layout->rows)
            for (const BoxModule& m : row.modules)
                if (!ModuleVerifyFile::Write(out / (m.serial + ".MVD"), m, *pixels, now))
                    std::abort();
        if (BoxSerialNumberFile::Write(out / "123456789012.MSN", "123456789012", *layout) !=
            BoxSerialNumberFile::Result::Written)
            std::abort();
    });
    return job;
}

// The same output bytes written plainly, one file each, flushed or not.
double PlainWriteMs(const fs::path& out, const std::vector<std::pair<std::string, std::string>>& files, bool flush)
{
    return benchsupport::TimeMs([&] {
        for (const auto& [name, bytes] : files) {
            const int fd = ::open((out / name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
                std::abort();
            if (flush)
                ::fsync(fd);
            ::close(fd);
        }
    });
}

}  // namespace

int main()
{
    const fs::path dir = fixture::MakeTemporaryFolder("korvane-bench");
    const fs::path box = dir / "box.BDT";
    const fs::path data = dir / "box.vu1";
    const fs::path out = dir / "out";
    const fs::path plain = dir / "plain";
    fs::create_directories(out);
    fs::create_directories(plain);
    WriteFile(box, BoxFile());
    WriteFile(data, CorrectionFile());

    RunTool(box, data, out);  // warm-up, and the output whose bytes the plain write copies
    std::vector<std::pair<std::string, std::string>> written;
    for (const auto& entry : fs::directory_iterator(out)) {
        std::ifstream in(entry.path(), std::ios::binary);
        written.emplace_back(entry.path().filename().string(),
                             std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    benchsupport::PlainRead readBox(box.string());
    benchsupport::PlainRead readData(data.string());

    std::vector<double> loads, packs, writes;
    const benchsupport::Paired total = benchsupport::TimePairs(
        9,
        [&] {
            const Job job = RunTool(box, data, out);
            loads.push_back(job.load);
            packs.push_back(job.pack);
            writes.push_back(job.write);
            return job.load + job.pack + job.write;
        },
        [&] { return readBox.Ms() + readData.Ms() + PlainWriteMs(plain, written, true); });
    const double unflushed = benchsupport::BestMs(5, [&] {
        readBox.Ms();
        readData.Ms();
        PlainWriteMs(plain, written, false);
    });

    std::printf("512 x 512 box, 64 modules: %zu output files, %.1f MB in, %.1f MB out\n", written.size(),
                (fs::file_size(box) + fs::file_size(data)) / 1e6,
                [&] { size_t s = 0; for (const auto& f : written) s += f.second.size(); return s / 1e6; }());
    std::printf("  load %.3f ms, pack and number %.3f ms, export %.3f ms (medians)\n", benchsupport::Median(loads),
                benchsupport::Median(packs), benchsupport::Median(writes));
    benchsupport::PrintPaired("load + pack + export", total, "plain read + flushed write");
    benchsupport::PrintRatio("load + pack + export", total.subject, "plain read + unflushed write", unflushed);
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return 0;
}
