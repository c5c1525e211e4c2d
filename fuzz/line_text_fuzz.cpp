// Fuzz harness of the single-line text reader of the player engine: any bytes are
// read as the item's text file (UTF-8, else the ANSI code page); the line it gives
// holds no line break and no white space at either end.
//
// Also a plain program that runs over fuzz/corpus/line_text (every seed must give
// a line).

#include "Annodel/renderers/LineTextFile.h"
#include "InputFile.h"
#include "platform/WidePath.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

fuzzcorpus::InputFile& File()
{
    static fuzzcorpus::InputFile file("notice.txt");
    return file;
}

QString Read(const std::string& bytes) { return ReadLineText(platform::WideFromPath(File().Write(bytes))); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString line = Read(std::string(reinterpret_cast<const char*>(data), size));
    if (line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r')) || line != line.trimmed())
        __builtin_trap();
    return 0;
}

#ifndef FUZZ_WITH_LIBFUZZER
#include "CorpusRunner.h"

namespace {

bool SeedReads(const std::string& bytes) { return !Read(bytes).isEmpty(); }

}  // namespace

int main(int argc, char** argv) { return fuzzcorpus::RunCorpus(argc, argv, SeedReads); }
#endif
