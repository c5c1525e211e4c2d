// Fuzz harness of the correction data (.vu1) reader of the correction data tool:
// any bytes are read; a file that reads must be exactly 24 + 33N bytes long, and
// its data is placed on a box of 16 x 8 pixels both ways and exported as the
// verify data of a module covering the box.
//
// Built with g++ it is a plain program too, run by CTest over fuzz/corpus/vu1.

#include "Korvane/BoxPixelArray.h"
#include "common/correction/CorrectionDataFile.h"
#include "Korvane/ModuleVerifyFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    correction::CorrectionData read;
    if (correction::CorrectionDataFile::Parse(bytes, read) != correction::CorrectionDataFile::Result::Read) {
        Check(read.coefficients.empty() && read.width == 0 && read.height == 0);
        return 0;
    }
    Check(read.width >= 0 && read.height >= 0);
    Check(size == 24 + 33 * read.PixelCount() && read.coefficients.size() == 3 * read.PixelCount());
    const correction::BoxModule module{16, 8, 0, 0, "0000000000000001"};
    for (const bool zeroFill : {true, false}) {
        korvane::BoxPixelArray box(16, 8);
        box.Place(read, zeroFill);
        for (int32_t y = 0; y < 8; ++y)
            for (int32_t x = 0; x < 16; ++x)
                Check((box.At(x, y) >> 27) == 0);
        const auto file = korvane::ModuleVerifyFile::Compose(module, box, {2026, 1, 1, 0, 0, 0});
        Check(file && file->size() == verifydata::FileLength(16 * 8 * 8));
    }
    return 0;
}

#ifndef FUZZ_WITH_LIBFUZZER
#include "CorpusRunner.h"

#include <iostream>

namespace {

bool SeedReads(const std::string& bytes)
{
    correction::CorrectionData read;
    const auto result = correction::CorrectionDataFile::Parse(bytes, read);
    if (result != correction::CorrectionDataFile::Result::Read)
        std::cerr << "vu1_reader_fuzz: seed refused: " << correction::CorrectionDataFile::Reason(result) << "\n";
    return result == correction::CorrectionDataFile::Result::Read;
}

}  // namespace

int main(int argc, char** argv) { return fuzzcorpus::RunCorpus(argc, argv, SeedReads); }
#endif
