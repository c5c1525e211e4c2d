#pragma once
// The chip library editor's plug-in object: it serves no interface; the host runs
// its panel modally or as a child window.

#include "Fennick/CWindowPanelDlg.h"
#include "common/PluginBase.h"

#include <memory>

namespace fennick {

inline constexpr const char* kFennickClsid = "F5AF7B84-6419-4245-A7E9-895C5EB825B6";

class CFennickImpl final : public PluginBase<IBaseUIPlugin> {
public:
    // `libraryPath` replaces the library file below the program folder (tests).
    explicit CFennickImpl(std::wstring libraryPath = {}) : m_libraryPath(std::move(libraryPath)) {}

    int Release() override;
    int GetKind() override { return PLUGIN_KIND_UI; }
    int Initialize() override { return 0; }
    const char* GetClsid() override { return kFennickClsid; }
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

    CWindowPanelDlg* Panel() const { return m_panel.get(); }

private:
    ~CFennickImpl() = default;
    CWindowPanelDlg* EnsurePanel();

    std::wstring m_libraryPath;
    std::unique_ptr<CWindowPanelDlg> m_panel;
};

}  // namespace fennick
