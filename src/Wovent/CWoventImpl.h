#pragma once
#include "Wovent/CChipManRecordsetImpl.h"
#include "Wovent/ChipLibraryLoader.h"
#include "common/design/DesignPluginIds.h"
#include "common/design/lib/CLibraryServicePlugin.h"

#include <string>

namespace wovent {

// The plug-in object of the chip library service: every query reads the library
// file anew into a recordset that the caller releases.
class CWoventImpl final
    : public design::CLibraryServicePlugin<CWoventImpl, IChipManRecordSet, CChipManRecordsetImpl, ChipLibraryLoader> {
public:
    static constexpr const char* kClsid = design_ids::kWoventClsid;
    static constexpr int32_t kServedIid = design_ids::IID_CHIP_MAN_RECORDSET;

    // `libraryPath` replaces the library file below the program folder (tests).
    explicit CWoventImpl(std::wstring libraryPath = {}) : CLibraryServicePlugin(std::move(libraryPath)) {}
    virtual ~CWoventImpl() = default;
};

}  // namespace wovent
