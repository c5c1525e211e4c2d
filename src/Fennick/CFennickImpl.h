#pragma once
// The chip library editor's plug-in object: it serves no interface; the host runs
// its panel modally or as a child window.

#include "Fennick/CWindowPanelDlg.h"
#include "common/design/DesignPluginIds.h"
#include "common/widgets/ChildPanelPlugin.h"

#include <memory>
#include <string>

namespace fennick {

inline constexpr const char* kFennickClsid = design_ids::kFennickClsid;

class CFennickImpl final : public ChildPanelPlugin<CFennickImpl, CWindowPanelDlg> {
public:
    // `libraryPath` replaces the library file below the program folder (tests).
    explicit CFennickImpl(std::wstring libraryPath = {}) : m_libraryPath(std::move(libraryPath)) {}

    const char* GetClsid() override { return kFennickClsid; }
    CWindowPanelDlg* Panel() const { return PanelWindow(); }

private:
    friend ChildPanelPlugin;
    ~CFennickImpl() = default;

    std::unique_ptr<CWindowPanelDlg> MakePanel();
    QWidget* MakeModalEditor(QWidget* dialog);
    static QString ModalTitle() { return QStringLiteral("芯片管理"); }

    std::wstring m_libraryPath;
};

}  // namespace fennick
