#pragma once
// What the editor plug-in hands out of this library, kept together so that the
// plug-in object and its panel only forward to it:
//  - the play-settings page (interface id 0x1001) and the solution tree's dock bar
//    (IID_DOCK_BAR), each made on first demand and kept;
//  - the hidden table renderer for the office-to-image service (NOTIFY_TABLE_LAYOUT
//    and NOTIFY_TABLE_RENDER with a TableBlockRequest* in lparam);
//  - the text-notification managers the main frame opens, closed when the
//    application closes.

#include "common/IDockBarCtrlBase.h"
#include "common/PluginInterfaces.h"

#include <QPointer>

#include <memory>
#include <vector>

class QWidget;

namespace dunmoray {

class CDockSolutionTreeCtrl;
class CPlaySettingDlg;
class CTabelToImageDlg;
class CTextNotifyMangerDlg;

class EditorViewServices {
public:
    EditorViewServices();
    ~EditorViewServices();
    EditorViewServices(const EditorViewServices&) = delete;
    EditorViewServices& operator=(const EditorViewServices&) = delete;

    ISettingBase* PlaySettingPage();
    CDockSolutionTreeCtrl* SolutionTree();
    IDockBarCtrlBase* SolutionTreeBar();

    // The answers of the two table notifications: the renderer's, 0 or 1.
    int PrepareTable(LPARAM request);
    int RenderTable(LPARAM request);

    // Opens a new manager for that many screens (none for 0), after forgetting the
    // ones whose windows were closed; answers the open managers.
    int OpenNotifyManager(int screenCount, QWidget* mainWindow);
    void CloseNotifyManagers();
    int OpenNotifyManagers();

private:
    std::unique_ptr<CPlaySettingDlg> m_playSettings;
    std::unique_ptr<CDockSolutionTreeCtrl> m_tree;
    std::unique_ptr<CTabelToImageDlg> m_table;
    std::vector<QPointer<CTextNotifyMangerDlg>> m_managers;
};

}  // namespace dunmoray
