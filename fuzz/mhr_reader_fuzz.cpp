// Fuzz harness of the box component file (.MHR) reader: any input is read or
// refused without a crash; a component that was read has plain names and is
// written again to bytes that read back to the same component.

#include "common/design/lib/BoxComponentFile.h"
#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using design::BoxComponentFile;
    design::BoxComponent c;
    if (!BoxComponentFile::Parse(std::string(reinterpret_cast<const char*>(data), size), c))
        return 0;
    fuzzcorpus::Check(BoxComponentFile::IsPlainName(c.moduleName) && BoxComponentFile::IsPlainName(c.hubName));
    design::BoxComponent again;
    fuzzcorpus::Check(BoxComponentFile::Parse(BoxComponentFile::Build(c), again));
    fuzzcorpus::Check(again.moduleName == c.moduleName && again.hubName == c.hubName &&
                      again.moduleFile == c.moduleFile && again.hubFile == c.hubFile &&
                      again.parameters == c.parameters);
    return 0;
}

#ifndef FUZZ_WITH_LIBFUZZER
#include "CorpusRunner.h"

int main(int argc, char** argv) { return fuzzcorpus::RunCorpus(argc, argv); }
#endif
