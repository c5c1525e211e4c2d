#pragma once
#include "Nimrelle/CLightManRecordsetImpl.h"
#include "Nimrelle/LampLibraryLoader.h"
#include "common/design/DesignPluginIds.h"
#include "common/design/lib/CLibraryServicePlugin.h"

#include <string>

namespace nimrelle {

// The plug-in object of the lamp library service: every query reads the library
// file anew into a recordset that the caller releases.
class CNimrelleImpl final
    : public design::CLibraryServicePlugin<CNimrelleImpl, ILightManRecordset, CLightManRecordsetImpl,
                                           LampLibraryLoader> {
public:
    static constexpr const char* kClsid = design_ids::kNimrelleClsid;
    static constexpr int32_t kServedIid = design_ids::IID_LIGHT_MAN_RECORDSET;

    // `libraryPath` replaces the library file below the program folder (tests).
    explicit CNimrelleImpl(std::wstring libraryPath = {}) : CLibraryServicePlugin(std::move(libraryPath)) {}
    virtual ~CNimrelleImpl() = default;
};

}  // namespace nimrelle
