// Fuzz harness of the solution file reader: any bytes are read as a .slw file; the
// reader must fail cleanly (no crash, no unbounded allocation) or succeed, and what it
// read must write back without failing.
//
// Built with g++ it is a plain program too: given folders or files, it runs the
// harness over every file in them and their prefixes (the seed corpus is
// fuzz/corpus/solution), and every seed must read.

#include "Dunmoray/model/SolutionFile.h"
#include "platform/Archive.h"

#include <cstddef>
#include <cstdint>
#include <iostream>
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

#ifndef FUZZ_WITH_LIBFUZZER
#include "CorpusRunner.h"

namespace {

// Every seed of the corpus must itself read as a solution file.
bool SeedReads(const std::string& bytes)
{
    platform::CArchive ar = platform::CArchive::ForLoading(bytes);
    SolutionContent content;
    SolutionFileVersion version;
    std::string error;
    const bool read = CSolutionFile::Read(ar, content, version, &error);
    if (!read)
        std::cerr << "solution_reader_fuzz: " << error << "\n";
    return read;
}

}  // namespace

int main(int argc, char** argv) { return fuzzcorpus::RunCorpus(argc, argv, SeedReads); }
#endif
