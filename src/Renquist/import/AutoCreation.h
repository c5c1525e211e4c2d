#pragma once
// A physical screen filled with a grid of copies of one large screen, created row
// by row in a serpentine: left to right in even rows, right to left in odd ones.
// With connected rows, each row becomes one chain of default lines in creation
// order; rows are not joined to each other and no socket is wired.
//
//     row 0:  (0,0) ─▶ (1,0) ─▶ (2,0)
//     row 1:  (0,1) ◀─ (1,1) ◀─ (2,1)

#include "Renquist/import/PortScreenImport.h"

#include <functional>
#include <string>

namespace renquist {

class AutoCreation {
public:
    static constexpr const wchar_t* kFileError = L"文件错误.";

    // Fewer than 256 screens; negative counts, taken as unsigned, are refused.
    static bool Accepts(int columns, int rows);
    static constexpr const wchar_t* kStarting = L"开始创建大屏 ...";
    static constexpr const wchar_t* kCreating = L"创建大屏 %1 ...";  // %1: the screen's number, from 1
    static constexpr const wchar_t* kConnecting = L"开始默认连线 ...";

    // Each step's text, as the prompt shows it.
    using Step = std::function<void(const std::wstring& text)>;

    // The large screen to copy, read into a document of its own. 0 done; -1 no
    // large-screen reader; -2 the file cannot be loaded.
    static int LoadSource(PhysicsScreenDocument& source, const PortScreenImport::ReaderFactory& readers,
                          const std::wstring& path);
    // Replaces the design with the grid of copies of the source's screen, telling
    // each step: the start, each screen made, and the start of the default lines.
    static void Build(PhysicsScreenDocument& doc, PhysicsScreenDocument source, int columns, int rows,
                      bool connectRows, const Step& step = {});
    // Both. The design stays as it was when the file cannot be loaded.
    static int Create(PhysicsScreenDocument& doc, const PortScreenImport::ReaderFactory& readers,
                      const std::wstring& path, int columns, int rows, bool connectRows);
};

}  // namespace renquist
