// Fuzz harness of the box-number list reader (".SNL"): any bytes are read as the
// list; a list that reads holds at least one number, one that does not holds none.
//
// Also a plain program that runs over fuzz/corpus/box_number_list (every seed must read).

#include "Halvern/carddata/BoxNumberListImport.h"
#include "InputFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

fuzzcorpus::InputFile& File()
{
    static fuzzcorpus::InputFile file("numbers.SNL");
    return file;
}

bool Reads(const std::string& bytes, std::vector<std::wstring>& numbers)
{
    return BoxNumberListImport::ReadList(File().Write(bytes), numbers);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::wstring> numbers{L"left from before"};
    const bool read = Reads(std::string(reinterpret_cast<const char*>(data), size), numbers);
    if (read == numbers.empty())
        __builtin_trap();
    return 0;
}

#ifndef FUZZ_WITH_LIBFUZZER
#include "CorpusRunner.h"

namespace {

bool SeedReads(const std::string& bytes)
{
    std::vector<std::wstring> numbers;
    return Reads(bytes, numbers);
}

}  // namespace

int main(int argc, char** argv) { return fuzzcorpus::RunCorpus(argc, argv, SeedReads); }
#endif
