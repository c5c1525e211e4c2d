/*
 * Makes, keeps and hands out the editor's helper views, and turns integer message parameters into
 * calls on them. The settings page and the solution tree are built on first request and owned
 * here, so the raw pointers handed out die with this object. Notification managers delete
 * themselves on close; m_managers watches them through QPointers, which turn null when that
 * happens.
 */
#include "Dunmoray/views/EditorViewServices.h"

#include "Dunmoray/views/DockSolutionTreeCtrl.h"
#include "Dunmoray/views/PlaySettingDlg.h"
#include "Dunmoray/views/TabelToImageDlg.h"
#include "Dunmoray/views/TextNotifyMangerDlg.h"

#include <QScreen>

#include <algorithm>

namespace dunmoray {

EditorViewServices::EditorViewServices() : m_table(std::make_unique<CTabelToImageDlg>()) {}

EditorViewServices::~EditorViewServices()
{
    // A manager that is already gone yields a null pointer, and deleting null does nothing.
    for (const QPointer<CTextNotifyMangerDlg>& manager : m_managers)
        delete manager.data();
}

ISettingBase* EditorViewServices::PlaySettingPage()
{
    if (!m_playSettings)
        m_playSettings = std::make_unique<CPlaySettingDlg>();
    return m_playSettings.get();
}

CDockSolutionTreeCtrl* EditorViewServices::SolutionTree()
{
    if (!m_tree)
        m_tree = std::make_unique<CDockSolutionTreeCtrl>();
    return m_tree.get();
}

IDockBarCtrlBase* EditorViewServices::SolutionTreeBar() { return SolutionTree(); }

int EditorViewServices::PrepareTable(LPARAM request)
{
    if (!request)
        return 0;
    // The request is taken as the address of a TableBlockRequest, so any value other than zero
    // must point to a live one.
    return m_table->PrepareTable(*reinterpret_cast<const TableBlockRequest*>(request)) ? 1 : 0;
}

int EditorViewServices::RenderTable(LPARAM request)
{
    if (!request)
        return 0;
    return m_table->RenderTable(*reinterpret_cast<TableBlockRequest*>(request)) ? 1 : 0;
}

int EditorViewServices::OpenNotifyManager(int screenCount, QWidget* mainWindow)
{
    // Closed managers deleted themselves.
    m_managers.erase(std::remove_if(m_managers.begin(), m_managers.end(),
                                    [](const QPointer<CTextNotifyMangerDlg>& m) { return m.isNull(); }),
                     m_managers.end());
    if (screenCount <= 0)
        return OpenNotifyManagers();
    auto* manager = new CTextNotifyMangerDlg(mainWindow, ScreenNotifyControl::ThroughEditor());
    manager->setAttribute(Qt::WA_DeleteOnClose);
    manager->SetScreenCount(screenCount);
    manager->InitDialog();
    manager->adjustSize();
    if (const QScreen* screen = mainWindow ? mainWindow->screen() : manager->screen()) {
        // Centre goes on centre: over an area centred at (499, 399), a manager whose own centre is
        // (199, 149) moves to (300, 250). adjustSize has to come first, since rect() supplies that
        // offset.
        const QRect area = mainWindow ? mainWindow->geometry() : screen->availableGeometry();
        manager->move(area.center() - manager->rect().center());
    }
    manager->show();
    m_managers.emplace_back(manager);
    return OpenNotifyManagers();
}

void EditorViewServices::CloseNotifyManagers()
{
    // With WA_DeleteOnClose the objects go later, from the event loop, so OpenNotifyManagers may
    // still count them right after this.
    for (const QPointer<CTextNotifyMangerDlg>& manager : m_managers)
        if (manager)
            manager->close();
}

int EditorViewServices::OpenNotifyManagers()
{
    return static_cast<int>(std::count_if(m_managers.begin(), m_managers.end(),
                                          [](const QPointer<CTextNotifyMangerDlg>& m) { return !m.isNull(); }));
}

}  // namespace dunmoray
