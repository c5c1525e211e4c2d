#pragma once
// The lamp library editor's plug-in object: it serves no interface; the host runs
// its panel modally or as a child window.

#include "Oakhurn/CLightPanelDlg.h"
#include "common/design/DesignPluginIds.h"
#include "common/widgets/ChildPanelPlugin.h"

#include <memory>
#include <string>

namespace oakhurn {

inline constexpr const char* kOakhurnClsid = design_ids::kOakhurnClsid;

class COakhurnImpl final : public ChildPanelPlugin<COakhurnImpl, CLightPanelDlg> {
public:
    // Replacements of the library file and the picture folder below the program
    // folder (tests).
    explicit COakhurnImpl(std::wstring libraryPath = {}, std::wstring pictureFolder = {})
        : m_libraryPath(std::move(libraryPath)), m_pictureFolder(std::move(pictureFolder))
    {
    }

    const char* GetClsid() override { return kOakhurnClsid; }
    CLightPanelDlg* Panel() const { return PanelWindow(); }

private:
    friend ChildPanelPlugin;
    ~COakhurnImpl() = default;

    std::unique_ptr<CLightPanelDlg> MakePanel();
    QWidget* MakeModalEditor(QWidget* dialog);
    static QString ModalTitle() { return QStringLiteral("灯库管理"); }

    std::wstring m_libraryPath;
    std::wstring m_pictureFolder;
};

}  // namespace oakhurn
