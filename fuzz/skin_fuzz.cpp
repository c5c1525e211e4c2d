// Fuzz harness of the skin file reader ("skin.xml"): any bytes are read as the file
// over the default texts and colours; whatever it reads stays within what the
// painter expects: texts of at most 259 characters, a bold flag of 0 or 1, one of
// the four gradient directions.
//
// Also a plain program that runs over fuzz/corpus/skin (every seed must change the
// first label's text).

#include "FuzzCheck.h"
#include "InputFile.h"
#include "Ostrelle/skin/SkinCustomization.h"
#include "platform/WidePath.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using fuzzcorpus::Check;

fuzzcorpus::InputFile& File()
{
    static fuzzcorpus::InputFile file("skin.xml");
    return file;
}

void CheckLabel(const ostrelle::SkinLabel& label)
{
    Check(label.text.size() <= 259 && label.font.size() <= 259);
    Check(label.bold == 0 || label.bold == 1);
    Check(label.drawmode >= 0 && label.drawmode <= 3);
}

ostrelle::SkinCustomization Read(const std::string& bytes)
{
    ostrelle::SkinCustomization skin;
    ostrelle::LoadSkinCustomization(platform::WideFromPath(File().Write(bytes)), skin);
    return skin;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ostrelle::SkinCustomization skin = Read(std::string(reinterpret_cast<const char*>(data), size));
    CheckLabel(skin.label1);
    CheckLabel(skin.label2);
    return 0;
}

#ifndef FUZZ_WITH_LIBFUZZER
#include "CorpusRunner.h"

namespace {

bool SeedReads(const std::string& bytes) { return !Read(bytes).label1.text.empty(); }

}  // namespace

int main(int argc, char** argv) { return fuzzcorpus::RunCorpus(argc, argv, SeedReads); }
#endif
