// Fuzz harness of the box driver file (.BDT) reader.

#include "DesignRecordsetWalk.h"
#include "Praxon/CBoxDesignDataImpl.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Loads one box straight from the bytes and reads it only when LoadFromArchive returns 0; a
// refused input goes directly to Release. It covers fewer getters than WalkBoxDesigns but adds
// GetTrailer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::CArchive archive = platform::CArchive::ForLoading(std::string(reinterpret_cast<const char*>(data), size));
    // Ends through Release below, on the refused path as well, and never through delete.
    auto* box = new praxon::CBoxDesignDataImpl();
    if (box->LoadFromArchive(archive) == 0) {
        delete[] box->GetSDRAMTemplateData();
        delete[] box->GetRegisterTable();
        uint8_t* block = nullptr;
        box->GetValueOrBlock(&block);
        delete[] block;
        box->GetExtraData(&block);
        delete[] block;
        fuzzwalk::Sink(box->GetName()[0] + box->GetTrailer()[63] + box->GetMCBName()[0]);
        fuzzwalk::Hold<IHUBListDataInterface> hubs(box->GetHUBList());
        // MoveFirst is called on the hub list here, while the module and layout lists start at
        // their current row.
        for (bool h = hubs.p != nullptr && hubs.p->MoveFirst(); h; h = hubs.p->MoveNext()) {
            fuzzwalk::Hold<IModuleDataInterface> modules(hubs.p->GetModuleList());
            for (bool m = modules.p != nullptr; m; m = modules.p->MoveNext()) {
                delete[] modules.p->GetBytes();
                delete[] modules.p->GetWords();
            }
        }
        fuzzwalk::Hold<IModuleLayoutDataInterface> layouts(box->GetModuleLayoutList());
        for (bool l = layouts.p != nullptr; l; l = layouts.p->MoveNext()) {
            // Each call releases the bitmap list it is given.
            fuzzwalk::WalkBitmaps(layouts.p->GetBitmapList());
            fuzzwalk::WalkBitmaps(layouts.p->GetBitmapA());
            fuzzwalk::WalkBitmaps(layouts.p->GetBitmapB());
        }
    }
    // The hub and layout holders ended with the block above, so the child lists are released
    // before the box.
    box->Release();
    return 0;
}
