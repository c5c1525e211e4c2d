#pragma once
// The box designer's plug-in object: it serves the box design panel (as the design
// tool's document panel and as notification sink), the box design toolbar and the
// box settings page of the settings dialog (made on the first query, kept for the
// life of the plug-in), and owns them.

#include "common/PluginBase.h"

#include <QPointer>

#include <memory>

class QWidget;

namespace caltrin {

class BoxDesignToolbarDlg;
class CBoxDesignPanelDlg;
class CBoxSettingPage;

class CCaltrinImpl final : public PluginBase<IBaseUIPlugin> {
public:
    static constexpr const char* kClsid = "C81E004A-AE93-43a0-8B75-358576608381";

    CCaltrinImpl();
    virtual ~CCaltrinImpl();

    int Release() override;
    int GetKind() override { return PLUGIN_KIND_UI; }
    int Initialize() override { return 0; }
    const char* GetClsid() override { return kClsid; }
    bool QueryInterface(int iid, void** out) override;

    int RunModal() override;
    int Create(HWND parent, int x, int y, int cx, int cy) override;
    void Move(int x, int y, int cx, int cy, bool repaint) override;
    int Hide() override;
    void Destroy() override;

    CBoxDesignPanelDlg* Panel() const;
    BoxDesignToolbarDlg* Toolbar() const;
    CBoxSettingPage* SettingPage() const { return m_settingPage.get(); }

private:
    CBoxDesignPanelDlg& EnsurePanel(QWidget* parent);
    BoxDesignToolbarDlg& EnsureToolbar();

    // Both become children of the frame's windows, which may be destroyed before the
    // plug-in is released: the guarded pointers then read null and nothing is
    // deleted twice.
    QPointer<BoxDesignToolbarDlg> m_toolbar;
    QPointer<CBoxDesignPanelDlg> m_panel;
    bool m_panelWindow = false;  // Create made the panel's window
    std::unique_ptr<CBoxSettingPage> m_settingPage;
};

}  // namespace caltrin
