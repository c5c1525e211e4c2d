#pragma once
#include "common/PluginBase.h"

#include <string>

namespace nimrelle {

// The plug-in object of the lamp library service: every query reads the library
// file anew into a recordset that the caller releases.
class CNimrelleImpl final : public PluginBase<IBasePlugins> {
public:
    // `libraryPath` replaces the library file below the program folder (tests).
    explicit CNimrelleImpl(std::wstring libraryPath = {}) : m_libraryPath(std::move(libraryPath)) {}
    virtual ~CNimrelleImpl() = default;

    int Release() override;
    int GetKind() override { return PLUGIN_KIND_SERVICE; }
    int Initialize() override { return 0; }
    const char* GetClsid() override;
    bool QueryInterface(int iid, void** out) override;

private:
    std::wstring m_libraryPath;
};

}  // namespace nimrelle
