// Fuzz harness of the sending-card types reader ("SenderConf.xml"): any bytes are
// read as the file; cards of one code classify as one type, and nothing classifies
// when the table is empty.
//
// Also a plain program that runs over fuzz/corpus/sender_types (every seed must give
// at least one type).

#include "FuzzCheck.h"
#include "InputFile.h"
#include "Sorrent/SenderTypeTable.h"
#include "platform/WidePath.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using fuzzcorpus::Check;

fuzzcorpus::InputFile& File()
{
    static fuzzcorpus::InputFile file("SenderConf.xml");
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CSenderTypeTable table;
    table.Load(platform::WideFromPath(File().Write(data, size)));
    // The versions are taken from the input too, so the fuzzer can make them match.
    for (size_t at = 0; at + 8 <= size && at < 64; at += 8) {
        uint64_t version = 0;
        for (size_t i = 0; i < 8; ++i)
            version = (version << 8) | data[at + i];
        const SenderCardKind kind = table.Classify(version);
        if (table.Size() == 0)
            Check(kind.type == 0 && kind.name.empty());
        // A card is known by its code (the top half): the newest version of the code
        // is the same type with the same name, only never marked beta for being older.
        const SenderCardKind newest = table.Classify(version | 0xFFFFFFFFu);
        Check(newest.type == kind.type);
        Check(kind.name == newest.name || kind.name == newest.name + L" - beta");
    }
    return 0;
}

#ifndef FUZZ_WITH_LIBFUZZER
#include "CorpusRunner.h"

namespace {

bool SeedReads(const std::string& bytes)
{
    CSenderTypeTable table;
    table.Load(platform::WideFromPath(File().Write(bytes)));
    return table.Size() > 0;
}

}  // namespace

int main(int argc, char** argv) { return fuzzcorpus::RunCorpus(argc, argv, SeedReads); }
#endif
