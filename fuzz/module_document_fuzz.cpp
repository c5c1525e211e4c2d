// Fuzz harness of the module designer's reader of module driver files (.MDR): a file
// it accepts is written again, and that file reads back and writes the same bytes.

#include "FuzzCheck.h"
#include "Tesmara/document/ModuleDocument.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    tesmara::ModuleDocument document;
    if (tesmara::ModuleDriverFile::Decode(bytes, document, nullptr) != tesmara::ModuleDriverFile::kOk)
        return 0;
    const std::array<uint32_t, 3> versions = {1, 4, 2};
    const std::array<uint8_t, 64> identity{};
    std::string written;
    try {
        written = tesmara::ModuleDriverFile::Encode(document, versions, identity);
    } catch (...) {
        // A name longer than the designer writes is read but not written again.
        return 0;
    }
    tesmara::ModuleDocument again;
    fuzzcorpus::Check(tesmara::ModuleDriverFile::Decode(written, again, nullptr) == tesmara::ModuleDriverFile::kOk);
    fuzzcorpus::Check(tesmara::ModuleDriverFile::Encode(again, versions, identity) == written);
    return 0;
}
