#pragma once
#include "common/PluginBase.h"

#include <string>

namespace wovent {

// The plug-in object of the chip library service: every query reads the library
// file anew into a recordset that the caller releases.
class CWoventImpl final : public PluginBase<IBasePlugins> {
public:
    // `libraryPath` replaces the library file below the program folder (tests).
    explicit CWoventImpl(std::wstring libraryPath = {}) : m_libraryPath(std::move(libraryPath)) {}
    virtual ~CWoventImpl() = default;

    int Release() override;
    int GetKind() override { return PLUGIN_KIND_SERVICE; }
    int Initialize() override { return 0; }
    const char* GetClsid() override;
    bool QueryInterface(int iid, void** out) override;

private:
    std::wstring m_libraryPath;
};

}  // namespace wovent
