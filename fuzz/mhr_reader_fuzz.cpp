// Fuzz harness of the box component file (.MHR) reader: any input is read or
// refused without a crash; a component that was read has plain names and is
// written again to bytes that read back to the same component.

#include "Caltrin/file/BoxComponentFile.h"
#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    caltrin::BoxComponent c;
    if (!caltrin::BoxComponentFile::Parse(std::string(reinterpret_cast<const char*>(data), size), c))
        return 0;
    fuzzcorpus::Check(caltrin::BoxComponentFile::IsPlainName(c.moduleName) &&
                      caltrin::BoxComponentFile::IsPlainName(c.hubName));
    caltrin::BoxComponent again;
    fuzzcorpus::Check(caltrin::BoxComponentFile::Parse(caltrin::BoxComponentFile::Build(c), again));
    fuzzcorpus::Check(again.moduleFile == c.moduleFile && again.hubFile == c.hubFile &&
                      again.layout.has_value() == c.layout.has_value());
    return 0;
}

#ifndef FUZZ_WITH_LIBFUZZER
#include "CorpusRunner.h"

int main(int argc, char** argv) { return fuzzcorpus::RunCorpus(argc, argv); }
#endif
