/*
 * Checks the object through which the editor reaches its views: a settings page, the solution tree
 * bar, table rendering and notification managers. Pages and panels are created on first request
 * and then kept, whereas each accepted request for a notification manager adds another one. Table
 * requests travel as an address inside an LPARAM, and the result is written back into the same
 * record.
 */
#include "Dunmoray/views/DockSolutionTreeCtrl.h"
#include "Dunmoray/views/EditorViewServices.h"

#include "ViewsTestEnvironment.h"
#include "common/PardoqueIds.h"
#include "common/content/TableBlockRequest.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace dunmoray;

namespace {

TEST(EditorViewServicesTest, PagesAndPanelsAreMadeOnceOnDemand)
{
    ViewsTestEnvironment env;
    EditorViewServices services;
    ISettingBase* page = services.PlaySettingPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(services.PlaySettingPage(), page);
    IDockBarCtrlBase* bar = services.SolutionTreeBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(services.SolutionTreeBar(), bar);
    EXPECT_EQ(bar->GetPanelId(), DOCK_PANEL_SOLUTION_TREE);
    // The static Current is read after SolutionTreeBar has made the panel, and it must name the
    // same object that the services hold.
    EXPECT_EQ(CDockSolutionTreeCtrl::Current(), services.SolutionTree());
}

TEST(EditorViewServicesTest, TableNotificationsReachTheRenderer)
{
    ViewsTestEnvironment env;
    EditorViewServices services;
    TableBlockRequest request;
    request.rows = 1;
    request.columns = 2;
    // One row of two columns needs two cells.
    request.cells = {L"a", L"b"};
    EXPECT_EQ(services.PrepareTable(reinterpret_cast<LPARAM>(&request)), 1);
    // The picture comes back in request.imageBytes, so the record has to outlive the call.
    EXPECT_EQ(services.RenderTable(reinterpret_cast<LPARAM>(&request)), 1);
    EXPECT_FALSE(request.imageBytes.empty());
    EXPECT_EQ(services.RenderTable(0), 0) << "no record";
}

TEST(EditorViewServicesTest, NotificationManagers)
{
    ViewsTestEnvironment env;
    QWidget main;
    EditorViewServices services;
    // The return value is the number of open managers, so a refused request leaves it at 0.
    EXPECT_EQ(services.OpenNotifyManager(0, &main), 0) << "no screens, no manager";
    EXPECT_EQ(services.OpenNotifyManager(2, &main), 1);
    EXPECT_EQ(services.OpenNotifyManager(2, &main), 2) << "one new manager per request";
    services.CloseNotifyManagers();
    // Qt holds back deferred deletes until control returns to an event loop, and none runs here,
    // so they are delivered by hand before the count is read.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(services.OpenNotifyManagers(), 0) << "closed ones are forgotten";
}

}  // namespace
