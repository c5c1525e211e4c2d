// Fuzz harness of the large-screen designer's whole-screen correction data parser:
// any bytes as the .vu1 of a screen of two boxes, one per port, the P1 box partly
// off the data. A file is taken exactly when it is 24 + 33 W H bytes long; then
// every module file has its full length and words without the five top bits, and
// otherwise nothing is written.
//
// Built with g++ it is a plain program too, run by CTest over fuzz/corpus/vu1.

#include "InputFile.h"
#include "Vesperon/model/CorrectionDataParser.h"
#include "platform/AtomicFile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

class QuietListener : public vesperon::ICorrectionParseListener {
public:
    void StageReached(Stage) override {}
    void BoxStarted(uint16_t, const std::string&) override {}
    void BoxWritten(const vesperon::CorrectionBoxRow&) override {}
    Answer BoxFileFailed(const fs::path&) override { return Answer::Cancel; }
    void ModuleFileFailed(const fs::path&) override {}
};

uint32_t U32At(const uint8_t* data, size_t at)
{
    return uint32_t{data[at]} | uint32_t{data[at + 1]} << 8 | uint32_t{data[at + 2]} << 16 |
           uint32_t{data[at + 3]} << 24;
}

design::ModuleDataRecord Module(int16_t x, int16_t y)
{
    design::ModuleDataRecord m;
    m.sParam1 = 2;
    m.sParam2 = 4;
    m.sParam3 = x;
    m.sParam4 = y;
    return m;
}

vesperon::CorrectionParseJob Job(const fs::path& data, const fs::path& out)
{
    auto box = std::make_shared<design::BoxDesignRecord>();
    design::HUBRecord hub;
    hub.sParam1 = 1;
    hub.lstModules = {Module(0, 0), Module(2, 0)};
    box->lstHUBs = {hub};
    vesperon::CorrectionParseJob job;
    job.dataFile = data;
    job.baseNumber = L"100000000000";
    job.folder = out;
    job.defaultBox = box;
    vesperon::ReceivingCardCell p0;
    vesperon::ReceivingCardCell p1;
    p1.port = vesperon::kPortP1;
    p1.offsetX = -2;
    p1.offsetY = 1;
    job.boxesP0 = {p0};
    job.boxesP1 = {p1};
    return job;
}

const fs::path& OutputFolder()
{
    static const fs::path folder = [] {
        const fs::path shm = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        return shm / ("vu1-screen-out-" + std::to_string(::getpid()));
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzzcorpus::InputFile input("screen.vu1");
    const fs::path& out = OutputFolder();
    fs::remove_all(out);
    fs::create_directories(out);
    QuietListener listener;
    vesperon::CorrectionDataParser parser(listener);
    parser.SetClock([] { return verifydata::WriteTime{2026, 1, 1, 0, 0, 0}; });
    const auto outcome = parser.Run(Job(input.Write(data, size), out));

    bool fits = false;
    if (size >= 24) {
        const int32_t width = static_cast<int32_t>(U32At(data, 4));
        const int32_t height = static_cast<int32_t>(U32At(data, 8));
        fits = width >= 0 && height >= 0 &&
               uint64_t{24} + 33 * (uint64_t(uint32_t(width)) * uint32_t(height)) == size;
    }
    Check((outcome == vesperon::CorrectionDataParser::Outcome::Completed) == fits);
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(out)) {
        ++files;
        if (entry.path().extension() != ".MVD")
            continue;
        std::string bytes;
        Check(platform::ReadWholeFile(entry.path(), bytes));
        Check(bytes.size() == verifydata::FileLength(2 * 4 * 8));
        for (size_t at = verifydata::kHeaderLength; at < verifydata::kHeaderLength + 64; at += 8)
            Check((static_cast<uint8_t>(bytes[at]) >> 3) == 0);
    }
    // Two lists, two box files and four module files, or nothing.
    Check(files == (fits ? 8u : 0u));
    fs::remove_all(out);
    return 0;
}

#ifndef FUZZ_WITH_LIBFUZZER
#include "CorpusRunner.h"

int main(int argc, char** argv) { return fuzzcorpus::RunCorpus(argc, argv); }
#endif
