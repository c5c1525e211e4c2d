// Fuzz harness of the box designer's reading of box driver files (.BDT): any input
// is read or refused without a crash, and a box that was read is written again and
// reads back to the same bytes.

#include "Caltrin/file/BoxFile.h"
#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    caltrin::BoxDocument doc;
    if (!caltrin::BoxFile::LoadBytes(std::string(reinterpret_cast<const char*>(data), size), doc))
        return 0;
    caltrin::SdramTemplate sdram;
    const std::string written = caltrin::BoxFile::Build(doc, &sdram);
    caltrin::BoxDocument again;
    fuzzcorpus::Check(caltrin::BoxFile::LoadBytes(written, again));
    caltrin::SdramTemplate second;
    fuzzcorpus::Check(caltrin::BoxFile::Build(again, &second) == written);
    return 0;
}

#ifndef FUZZ_WITH_LIBFUZZER
#include "CorpusRunner.h"

int main(int argc, char** argv) { return fuzzcorpus::RunCorpus(argc, argv); }
#endif
