// Fuzz harness of the box serial-number file reader (".MSN"): any bytes are read
// as the file; the rows of a file that reads, saved again as the writer composes
// them, read back the same.
//
// Also a plain program that runs over fuzz/corpus/box_serial_numbers (every seed
// must read, with at least one row).

#include "Halvern/carddata/BoxSerialNumberFile.h"
#include "FuzzCheck.h"
#include "InputFile.h"
#include "common/XmlDocument.h"
#include "platform/WidePath.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using fuzzcorpus::Check;

fuzzcorpus::InputFile& File()
{
    static fuzzcorpus::InputFile file("box.MSN");
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<ModuleRowInfo> rows;
    if (!BoxSerialNumberFile::Read(File().Write(data, size), rows)) {
        Check(rows.empty());
        return 0;
    }
    Check(CXmlDocument::WriteFileText(platform::WideFromPath(File().Path()), BoxSerialNumberFile::Compose(L"box", rows)));
    std::vector<ModuleRowInfo> again;
    Check(BoxSerialNumberFile::Read(File().Path(), again));
    Check(again == rows);
    return 0;
}

#ifndef FUZZ_WITH_LIBFUZZER
#include "CorpusRunner.h"

namespace {

bool SeedReads(const std::string& bytes)
{
    std::vector<ModuleRowInfo> rows;
    return BoxSerialNumberFile::Read(File().Write(bytes), rows) && !rows.empty();
}

}  // namespace

int main(int argc, char** argv) { return fuzzcorpus::RunCorpus(argc, argv, SeedReads); }
#endif
