// Fuzz harness of the device type file reader ("BoxDeviceTypeInfo.xml",
// "ModuleDeviceTypeInfo.xml"): any bytes are read as the file; every model read
// has a name and a type, and reading adds to what the table held.
//
// Also a plain program that runs over fuzz/corpus/device_type_info (every seed must
// give at least one model).

#include "Halvern/files/DeviceTypeInfoFile.h"
#include "InputFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

fuzzcorpus::InputFile& File()
{
    static fuzzcorpus::InputFile file("ModuleDeviceTypeInfo.xml");
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DeviceTypeInfoFile::Table table{{L"\x1F", L"kept"}};
    DeviceTypeInfoFile::Read(File().Write(data, size), table);
    for (const auto& [name, type] : table)
        if (name.empty() || type.empty())
            __builtin_trap();
    if (table.count(L"\x1F") == 0)
        __builtin_trap();
    return 0;
}

#ifndef FUZZ_WITH_LIBFUZZER
#include "CorpusRunner.h"

namespace {

bool SeedReads(const std::string& bytes)
{
    DeviceTypeInfoFile::Table table;
    DeviceTypeInfoFile::Read(File().Write(bytes), table);
    return !table.empty();
}

}  // namespace

int main(int argc, char** argv) { return fuzzcorpus::RunCorpus(argc, argv, SeedReads); }
#endif
