// Fuzz harness of the large-screen designer's connection chart file (.BCN): any
// bytes are opened as a chart file whose name and box folder are Chinese, as a
// user's are. Opening never throws; the box files it writes stay in the box folder;
// a chart that opens keeps the page's bounds and has its default box.
//
// Also a plain program that runs over fuzz/corpus/bcn (every seed must open; one of
// them names its boxes in Chinese, which once ended the design tool).

#include "FuzzCheck.h"
#include "InputFile.h"
#include "Vesperon/model/ConnectionChartFile.h"
#include "platform/WidePath.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;
using fuzzcorpus::Check;
using vesperon::ConnectionChart;
using vesperon::ConnectionChartFile;

fuzzcorpus::InputFile& File()
{
    static fuzzcorpus::InputFile file("连接图.BCN");
    return file;
}

bool InFolder(const std::wstring& path, const fs::path& folder)
{
    return platform::PathFromWide(path).parent_path() == folder;
}

ConnectionChartFile::OpenResult Open(const std::string& bytes)
{
    const fs::path& file = File().Write(bytes);
    const fs::path boxes = file.parent_path() / "箱体";
    std::error_code error;
    fs::remove_all(boxes, error);
    ConnectionChart chart;
    const auto result = ConnectionChartFile::Open(file, boxes, chart);
    // Nothing beside the input and its box folder: no name from the file led out of it.
    for (const auto& entry : fs::directory_iterator(file.parent_path(), error))
        Check(entry.path() == file || entry.path() == boxes);
    if (result == ConnectionChartFile::OpenResult::Opened) {
        Check(chart.Columns() <= ConnectionChartFile::kMaxColumns && chart.Rows() <= ConnectionChart::kMaxVertical);
        Check(chart.DefaultBox().design != nullptr && InFolder(chart.DefaultBox().path, boxes));
        for (const vesperon::BoxDriverEntry& entry : chart.BoxDrivers())
            Check(InFolder(entry.path, boxes));
    }
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Open(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}

#ifndef FUZZ_WITH_LIBFUZZER
#include "CorpusRunner.h"

namespace {

bool SeedReads(const std::string& bytes) { return Open(bytes) == ConnectionChartFile::OpenResult::Opened; }

}  // namespace

int main(int argc, char** argv) { return fuzzcorpus::RunCorpus(argc, argv, SeedReads); }
#endif
