// Fuzz harness of the INI reader: any bytes are read as an INI file; writing the
// document back unchanged must give the same bytes, and the names it lists must be
// found again. An edit must read back after writing and reading the file again.
//
// Built with g++ it is a plain program too, run by CTest over fuzz/corpus/ini.

#include "FuzzCheck.h"
#include "platform/IniDocument.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using fuzzcorpus::Check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    platform::IniDocument doc = platform::IniDocument::FromBytes(bytes);
    Check(doc.ToBytes() == bytes);

    for (const std::wstring& section : doc.SectionNames()) {
        for (const std::wstring& key : doc.KeyNames(section))
            Check(doc.Value(section, key).has_value());
    }

    doc.SetValue(L"Fuzz", L"Key", L"value 1");
    const platform::IniDocument again = platform::IniDocument::FromBytes(doc.ToBytes());
    const std::optional<std::wstring> value = again.Value(L"Fuzz", L"Key");
    Check(value && *value == L"value 1");
    return 0;
}

#ifndef FUZZ_WITH_LIBFUZZER
#include "CorpusRunner.h"

int main(int argc, char** argv) { return fuzzcorpus::RunCorpus(argc, argv); }
#endif
