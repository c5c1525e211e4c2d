#pragma once
// The plug-in object of a library service (the chip library, the lamp library):
// every query of the served interface reads the library file anew into a new
// recordset that the caller releases.
//
//   Owner      the plug-in class (final), with `kClsid` and `kServedIid`
//   Served     the interface a query hands out
//   Recordset  the recordset class, built from what `Loader::Load(path)` returns
//   Loader     gives `Load(path)` and `DefaultPath()`

#include "common/design/lib/CDesignServicePlugin.h"

#include <new>
#include <string>
#include <utility>

namespace design {

template <typename Owner, typename Served, typename Recordset, typename Loader>
class CLibraryServicePlugin : public CDesignServicePlugin<Owner> {
public:
    // `libraryPath` replaces the library file below the program folder (tests).
    explicit CLibraryServicePlugin(std::wstring libraryPath) : m_libraryPath(std::move(libraryPath)) {}

    bool QueryInterface(int iid, void** out) override
    {
        if (out == nullptr)
            return false;
        *out = nullptr;
        if (iid != Owner::kServedIid)
            return false;
        try {
            const std::wstring path = m_libraryPath.empty() ? Loader::DefaultPath() : m_libraryPath;
            Served* served = new Recordset(Loader::Load(path));
            *out = static_cast<IBaseInterface*>(served);
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }

protected:
    ~CLibraryServicePlugin() = default;

private:
    std::wstring m_libraryPath;
};

}  // namespace design
