#pragma once
// The box designer's plug-in object: the designers' plug-in object over the box
// design panel, the box design toolbar and the box settings page of the settings
// dialog. Notification 23 (flags, the wide path of a box component file) reaching
// the panel goes to the settings page. Run on its own, the panel fills a modal
// dialog of 1024 x 768.

#include "Caltrin/pages/CBoxSettingPage.h"
#include "Caltrin/ui/BoxDesignToolbarDlg.h"
#include "Caltrin/ui/CBoxDesignPanelDlg.h"
#include "common/widgets/DesignerPlugin.h"

#include <QSize>

#include <memory>

namespace caltrin {

class CCaltrinImpl final
    : public DesignerPlugin<CCaltrinImpl, CBoxDesignPanelDlg, BoxDesignToolbarDlg, CBoxSettingPage> {
public:
    static constexpr const char* kClsid = "C81E004A-AE93-43a0-8B75-358576608381";
    static constexpr QSize kModalSize{1024, 768};

private:
    friend DesignerPlugin;
    ~CCaltrinImpl() = default;

    std::unique_ptr<CBoxDesignPanelDlg> MakePanel(BoxDesignToolbarDlg* toolbar)
    {
        return std::make_unique<CBoxDesignPanelDlg>(nullptr, toolbar);
    }
    void OnPanelMade(CBoxDesignPanelDlg& panel)
    {
        panel.SetComponentReceiver([this](WPARAM flags, LPARAM path) { return ComponentAnnounced(flags, path); });
    }
    // 0, or -1 without a path or for a file the page refused.
    int ComponentAnnounced(WPARAM flags, LPARAM path);
};

}  // namespace caltrin
