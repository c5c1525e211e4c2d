// Fuzz harness of the solution file reader: any bytes are read as a .slw file; the
// reader must fail cleanly (no crash, no unbounded allocation) or succeed, and what it
// read must write back without failing.
//
// Built with g++ it is a plain program too: given folders or files, it runs the
// harness over every file in them (the seed corpus is fuzz/corpus/solution).

#include "Dunmoray/SolutionFile.h"
#include "platform/Archive.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::CArchive ar =
        platform::CArchive::ForLoading(std::string(reinterpret_cast<const char*>(data), size));
    SolutionContent content;
    SolutionFileVersion version;
    if (CSolutionFile::Read(ar, content, version)) {
        platform::CArchive out = platform::CArchive::ForStoring();
        if (!CSolutionFile::Write(out, content, version))
            __builtin_trap();
    }
    return 0;
}

#ifndef SOLUTION_FUZZ_WITH_LIBFUZZER
namespace {

// 1 when the seed itself reads as a solution file, 0 otherwise.
int RunFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    platform::CArchive ar = platform::CArchive::ForLoading(bytes);
    SolutionContent content;
    SolutionFileVersion version;
    std::string error;
    const bool seedReads = CSolutionFile::Read(ar, content, version, &error);
    if (!seedReads)
        std::cerr << file << ": the seed does not read: " << error << "\n";
    // Every prefix of a seed as well: the reader meets truncated files at every byte.
    for (size_t cut = 0; cut < bytes.size(); ++cut)
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), cut);
    return seedReads ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    int files = 0;
    int inputs = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path)) {
            for (const auto& entry : std::filesystem::directory_iterator(path))
                if (entry.is_regular_file()) {
                    ++inputs;
                    files += RunFile(entry.path());
                }
        } else {
            ++inputs;
            files += RunFile(path);
        }
    }
    std::cout << "solution_reader_fuzz: " << inputs << " seeds, " << files << " read\n";
    return inputs > 0 && files == inputs ? 0 : 1;
}
#endif
