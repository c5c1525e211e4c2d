// Fuzz harness of the verify data file reader (".MVD"): any bytes are read as the
// file; a file that reads must have the data and one CRC per 1024-byte block of the
// length it stated, and what it read, written again, reads back the same.
//
// Also a plain program that runs over fuzz/corpus/verify_data (every seed must read).

#include "Halvern/carddata/VerifyDataFile.h"
#include "FuzzCheck.h"
#include "InputFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using fuzzcorpus::Check;

fuzzcorpus::InputFile& File()
{
    static fuzzcorpus::InputFile file("0123456789ABCDEF.MVD");
    return file;
}

bool Reads(const std::string& bytes, VerifyDataRecord& record)
{
    return VerifyDataFile::Read(File().Write(bytes), record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VerifyDataRecord record;
    if (!Reads(std::string(reinterpret_cast<const char*>(data), size), record)) {
        Check(!record.loaded && record.data.empty() && record.blockCrcs.empty());
        return 0;
    }
    Check(record.loaded);
    Check(VerifyDataRecord::kHeaderLength + record.data.size() <= size);
    Check(record.blockCrcs.size() == (record.data.size() + VerifyDataRecord::kBlockSize - 1) / VerifyDataRecord::kBlockSize);
    if (record.blockCrcs.size() > 0xFFFF)
        return 0;  // more blocks than the count field holds: no file states them
    VerifyDataRecord again;
    Check(Reads(VerifyDataFile::Compose(record.moduleSerial, record.moduleParamA, record.moduleParamB, record.created,
                                        record.data),
                again));
    Check(again.moduleSerial == record.moduleSerial && again.moduleParamA == record.moduleParamA &&
          again.moduleParamB == record.moduleParamB && again.created == record.created && again.data == record.data &&
          again.blockCrcs == record.blockCrcs);
    return 0;
}

#ifndef FUZZ_WITH_LIBFUZZER
#include "CorpusRunner.h"

namespace {

bool SeedReads(const std::string& bytes)
{
    VerifyDataRecord record;
    return Reads(bytes, record);
}

}  // namespace

int main(int argc, char** argv) { return fuzzcorpus::RunCorpus(argc, argv, SeedReads); }
#endif
