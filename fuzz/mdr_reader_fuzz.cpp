// Fuzz harness of the module driver file (.MDR) reader; the same bytes are also read
// as a socket file (.mjk), whose layout is the module file's socket section.

#include "DesignRecordsetWalk.h"
#include "Ulvenor/CModuleDesignImpl.h"
#include "Ulvenor/CSocketData.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    platform::CArchive archive = platform::CArchive::ForLoading(bytes);
    auto* module = new ulvenor::CModuleDesignImpl();
    if (module->LoadFromArchive(archive) == 0) {
        // The getter hands over an array that the caller must free with delete[]; its contents are
        // not looked at.
        delete[] module->GetExecPointGroupValues();
        // Index 63 needs a trailer of at least 64 elements after every successful load.
        fuzzwalk::Sink(module->GetSocketChecksum() + module->GetSpecification()[0] + module->GetTrailer()[63]);
        IExecPointDataRecordset* points = module->GetExecPointData();
        // No row is read when MoveFirst returns false, as the body is then skipped.
        for (bool on = points->MoveFirst(); on; on = points->MoveNext())
            fuzzwalk::Sink(points->GetParam4());
        ILayoutDataRecordset* layout = module->GetLayoutData();
        for (bool on = layout->MoveFirst(); on; on = layout->MoveNext()) {
            // Fetched inside the loop, once per layout row, and walked to its end before the
            // layout moves on.
            ILEDDataRecordset* leds = layout->GetLEDList();
            for (bool l = leds->MoveFirst(); l; l = leds->MoveNext())
                fuzzwalk::Sink(leds->GetParam15());
        }
        fuzzwalk::WalkBitmaps(module->GetBitmapList());
        fuzzwalk::WalkBitmaps(module->GetBitmap());
        fuzzwalk::WalkBitmaps(module->GetBackgroundBitmap());
    }
    module->Release();

    // A fresh archive lets the socket reader start at the first byte, whatever the module reader
    // consumed; this part runs even when the module load failed.
    platform::CArchive socketArchive = platform::CArchive::ForLoading(bytes);
    auto* socket = new ulvenor::CSocketData();
    if (socket->LoadFromArchive(socketArchive) == 0)
        delete[] socket->GetPinCodes();
    socket->Release();
    return 0;
}
