#pragma once
// The plug-in object of a library service (the chip library, the lamp library):
// every query of the served interface reads the library file anew into a new
// recordset that the caller releases.
//
//   Owner      the plug-in class (final), with `kClsid` and `kServedIid`
//   Served     the interface a query hands out
//   Recordset  the recordset class, built from what `Loader::Load(path)` returns
//   Loader     gives `Load(path)` and `DefaultPath()`

#include "DesignData/CDesignServicePlugin.h"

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
        return AnswerQuery(iid, out, ServeInterface<Served>(Owner::kServedIid, [this] {
                               const std::wstring path = m_libraryPath.empty() ? Loader::DefaultPath() : m_libraryPath;
                               return new Recordset(Loader::Load(path));
                           }));
    }

protected:
    ~CLibraryServicePlugin() = default;

private:
    std::wstring m_libraryPath;
};

}  // namespace design
