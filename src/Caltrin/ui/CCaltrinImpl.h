#pragma once
// The box designer's plug-in object: it serves the box design panel (as the design
// tool's document panel and as notification sink), the box design toolbar and the
// box settings page of the settings dialog (made on the first query, kept for the
// life of the plug-in), and owns them.

#include "Caltrin/ui/CBoxDesignPanelDlg.h"
#include "common/PluginBase.h"
#include "common/widgets/ChildPanel.h"

#include <QPointer>

#include <memory>

class QWidget;

namespace caltrin {

class BoxDesignToolbarDlg;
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
    // Notification 23 (flags, the wide path of a box component file): to the box
    // settings page. 0, or -1 without a path or for a file the page refused.
    int ComponentAnnounced(WPARAM flags, LPARAM path);
    BoxDesignToolbarDlg& EnsureToolbar();

    // The toolbar becomes a child of the frame's window, which may be destroyed
    // before the plug-in is released: the guarded pointer then reads null and nothing
    // is deleted twice. The panel lives as every designer's child panel does.
    QPointer<BoxDesignToolbarDlg> m_toolbar;
    std::unique_ptr<CBoxSettingPage> m_settingPage;
    ChildPanel<CBoxDesignPanelDlg> m_panel;
};

}  // namespace caltrin
