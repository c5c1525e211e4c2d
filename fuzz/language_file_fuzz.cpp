// Fuzz harness of the language files (*.lang): any bytes are decoded and parsed as
// the language service loads them, and texts are looked up: the language's own
// name, a key taken from the input, and one that no file has.
//
// Built with g++ it is a plain program too, run by CTest over
// fuzz/corpus/language; every seed must name its language.

#include "Ketteril/LangItemLookup.h"
#include "common/XmlDocument.h"
#include "platform/Utf8Codec.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::wstring text =
        platform::DecodeUtf8(std::string_view(reinterpret_cast<const char*>(data), size), platform::Utf8Source::Text);
    CXmlDocument doc;
    doc.SetDocument(text.c_str());
    (void)ketteril::FindItemText(doc, L"IDS_MAIN_LANGUAGE_NAME");
    (void)ketteril::FindItemText(doc, L"IDS_NOT_IN_ANY_FILE");
    const size_t at = text.find(L"name=\"");
    if (at != std::wstring::npos) {
        const std::wstring key = text.substr(at + 6, text.find(L'"', at + 6) - (at + 6));
        (void)ketteril::FindItemText(doc, key.c_str());
    }
    return 0;
}

#ifndef FUZZ_WITH_LIBFUZZER
#include "CorpusRunner.h"

namespace {

bool SeedNamesItsLanguage(const std::string& bytes)
{
    CXmlDocument doc;
    doc.SetDocument(platform::DecodeUtf8(bytes, platform::Utf8Source::Text).c_str());
    const std::optional<std::wstring> name = ketteril::FindItemText(doc, L"IDS_MAIN_LANGUAGE_NAME");
    return name && !name->empty();
}

}  // namespace

int main(int argc, char** argv) { return fuzzcorpus::RunCorpus(argc, argv, SeedNamesItsLanguage); }
#endif
