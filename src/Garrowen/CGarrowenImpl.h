#pragma once
// The hub designer's plug-in object: it owns the document panel and the toolbar,
// each made on first need, and serves them to the design tool's frame.

#include "Garrowen/CHubDesignDlg.h"
#include "Garrowen/CHubDesignToolbarDlg.h"
#include "common/PluginBase.h"
#include "common/widgets/ChildPanel.h"

#include <functional>
#include <memory>

namespace garrowen {

class CGarrowenImpl final : public PluginBase<IBaseUIPlugin> {
public:
    using PanelFactory = std::function<std::unique_ptr<CHubDesignDlg>(CHubDesignToolbarDlg*)>;

    // `makePanel` replaces the panel's construction (tests give it scripted prompts).
    explicit CGarrowenImpl(PanelFactory makePanel = {});

    int Release() override;
    int GetKind() override { return PLUGIN_KIND_UI; }
    int Initialize() override { return 0; }
    const char* GetClsid() override;
    bool QueryInterface(int iid, void** out) override;

    int RunModal() override;
    int Create(HWND parent, int x, int y, int cx, int cy) override;
    void Move(int x, int y, int cx, int cy, bool repaint) override;
    int Hide() override;
    void Destroy() override;

    CHubDesignDlg* Panel() const { return m_panel.Get(); }

private:
    ~CGarrowenImpl();
    CHubDesignToolbarDlg* EnsureToolbar();

    PanelFactory m_makePanel;
    std::unique_ptr<CHubDesignToolbarDlg> m_toolbar;
    // The panel lives as every designer's child panel does; its address window
    // follows it.
    ChildPanel<CHubDesignDlg> m_panel;
};

}  // namespace garrowen
