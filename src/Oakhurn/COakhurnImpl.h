#pragma once
// The lamp library editor's plug-in object: it serves no interface; the host runs
// its panel modally or as a child window.

#include "Oakhurn/CLightPanelDlg.h"
#include "common/PluginBase.h"

#include <memory>

namespace oakhurn {

inline constexpr const char* kOakhurnClsid = "750C8261-FE6D-4943-9FEC-D6C6193AF0A4";

class COakhurnImpl final : public PluginBase<IBaseUIPlugin> {
public:
    // Replacements of the library file and the picture folder below the program
    // folder (tests).
    explicit COakhurnImpl(std::wstring libraryPath = {}, std::wstring pictureFolder = {})
        : m_libraryPath(std::move(libraryPath)), m_pictureFolder(std::move(pictureFolder))
    {
    }

    int Release() override;
    int GetKind() override { return PLUGIN_KIND_UI; }
    int Initialize() override { return 0; }
    const char* GetClsid() override { return kOakhurnClsid; }
    bool QueryInterface(int, void** out) override
    {
        if (out)
            *out = nullptr;
        return false;
    }
    int RunModal() override;
    int Create(HWND parent, int x, int y, int cx, int cy) override;
    void Move(int x, int y, int cx, int cy, bool repaint) override;
    int Hide() override;
    void Destroy() override;

    CLightPanelDlg* Panel() const { return m_panel.get(); }

private:
    ~COakhurnImpl() = default;
    CLightPanelDlg* EnsurePanel();

    std::wstring m_libraryPath;
    std::wstring m_pictureFolder;
    std::unique_ptr<CLightPanelDlg> m_panel;
};

}  // namespace oakhurn
