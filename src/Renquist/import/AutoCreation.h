#pragma once
// A physical screen filled with a grid of copies of one large screen, created row
// by row in a serpentine: left to right in even rows, right to left in odd ones.
// With connected rows, each row becomes one chain of default lines in creation
// order; rows are not joined to each other and no socket is wired.
//
//     row 0:  (0,0) ─▶ (1,0) ─▶ (2,0)
//     row 1:  (0,1) ◀─ (1,1) ◀─ (2,1)

#include "Renquist/import/PortScreenImport.h"

namespace renquist {

class AutoCreation {
public:
    static constexpr const wchar_t* kFileError = L"文件错误.";

    // Fewer than 256 screens; negative counts, taken as unsigned, are refused.
    static bool Accepts(int columns, int rows);
    // Replaces the design with the grid. 0 done; -1 no large-screen reader; -2 the
    // file cannot be loaded (the design then stays as it was).
    static int Create(PhysicsScreenDocument& doc, const PortScreenImport::ReaderFactory& readers,
                      const std::wstring& path, int columns, int rows, bool connectRows);
};

}  // namespace renquist
