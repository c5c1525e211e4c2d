// Fuzz harness of the hub board file reader: any bytes are read as a hub file.
// A board that is read must be written back to the same leading bytes (the reader
// takes nothing it would not write, and every value as the file holds it).
//
// Built with g++ it is a plain program too, run by CTest over fuzz/corpus/hdr.

#include "FuzzCheck.h"
#include "common/design/lib/HubBoardFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto board = design::HubBoardFile::Decode(bytes);
    if (!board)
        return 0;
    const std::string again = design::HubBoardFile::Encode(*board);
    fuzzcorpus::Check(again.size() <= bytes.size() && bytes.substr(0, again.size()) == again);
    return 0;
}

#ifndef FUZZ_WITH_LIBFUZZER
#include "CorpusRunner.h"

int main(int argc, char** argv) { return fuzzcorpus::RunCorpus(argc, argv); }
#endif
