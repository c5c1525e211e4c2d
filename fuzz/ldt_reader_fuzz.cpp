// Fuzz harness of the large-screen (.LDT) reader.

#include "DesignRecordsetWalk.h"
#include "Tiberlin/CParseLargeScreenData.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Only a load result of 0 leads to the walks; Release is called after a refused input too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::CArchive archive = platform::CArchive::ForLoading(std::string(reinterpret_cast<const char*>(data), size));
    auto* reader = new tiberlin::CParseLargeScreenData();
    if (reader->LoadFromArchive(archive) == 0) {
        fuzzwalk::WalkBoxDesigns(reader->GetBoxDesignDataList());
        fuzzwalk::WalkScreenBoxes(reader->GetBoxDataList());
        fuzzwalk::WalkLines(reader->GetLineList());
        // The holder lives only to the end of this block, so it is gone before the reader is
        // released below.
        fuzzwalk::Hold<IMCBSocketDataInterface> sockets(reader->GetMCBSocketData());
    }
    reader->Release();
    return 0;
}
