// Fuzz harness of the module registry reader: any bytes are read as modules.xml.
// A registry that is read must be a well-formed document, and every module it
// lists has a module file name.
//
// Built with g++ it is a plain program too, run by CTest over
// fuzz/corpus/registry; every seed must read.

#include "common/ModuleRegistry.h"
#include "common/XmlDocument.h"
#include "platform/CodePage.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    registry::ModuleRegistry read;
    std::string error;
    if (registry::ParseModuleRegistry(bytes, "modules.xml", read, error)) {
        CXmlDocument doc;
        if (!doc.SetDocument(platform::Utf8ToWide(bytes).c_str()))
            __builtin_trap();
        for (const registry::ModuleEntry& module : read.modules) {
            if (module.url.empty())
                __builtin_trap();
        }
    } else if (error.find("modules.xml") == std::string::npos) {
        __builtin_trap();  // a refusal names the file
    }
    return 0;
}

#ifndef FUZZ_WITH_LIBFUZZER
#include "CorpusRunner.h"

#include <iostream>

namespace {

bool SeedReads(const std::string& bytes)
{
    registry::ModuleRegistry read;
    std::string error;
    const bool ok = registry::ParseModuleRegistry(bytes, "seed", read, error) && !read.modules.empty();
    if (!ok)
        std::cerr << "module_registry_fuzz: " << error << "\n";
    return ok;
}

}  // namespace

int main(int argc, char** argv) { return fuzzcorpus::RunCorpus(argc, argv, SeedReads); }
#endif
