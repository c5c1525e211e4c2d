// Fuzz harness of the physical-screen (.PDT) reader: any bytes are read as a file;
// the reader fails cleanly or succeeds, and everything a successful read serves is
// walked through its recordsets.

#include "DesignRecordsetWalk.h"
#include "Morvessa/CParsePhysicsScreenData.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::CArchive archive = platform::CArchive::ForLoading(std::string(reinterpret_cast<const char*>(data), size));
    auto* reader = new morvessa::CParsePhysicsScreenData([](const std::string&) {});
    if (reader->LoadFromArchive(archive) == 0) {
        fuzzwalk::WalkBoxDesigns(reader->GetBoxDesignDataList());
        fuzzwalk::WalkLineBoards(reader->GetLineboardData());
        fuzzwalk::Hold<IMCBSocketDataInterface> sockets(reader->GetMCBSocketData());
    }
    reader->Release();
    return 0;
}
