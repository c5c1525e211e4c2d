// The main window with the real solution editor and the real property panel docked
// in it (the player service and the other services stand-ins), driven as a user
// drives them: the window's own buttons under the mouse, at the default width and
// maximised.

#include "EditorFakes.h"
#include "FrameFixture.h"

#include "Brenvik/BrenvikImpl.h"
#include "Dunmoray/model/PicturePropertyImpl.h"
#include "Dunmoray/model/SolutionFile.h"
#include "Dunmoray/ui/DunmorayImpl.h"
#include "Dunmoray/ui/LayoutMainDlg.h"
#include "Dunmoray/ui/LayoutMainPanelDlg.h"
#include "Dunmoray/views/DockPanelManCtrl.h"
#include "Dunmoray/views/DockSolutionTreeCtrl.h"
#include "Ostrelle/FrameCore.h"
#include "Ostrelle/OstrelleIds.h"
#include "Ostrelle/commands/MainMenuModel.h"
#include "Ostrelle/window/MainFrame.h"
#include "Silvaro/PropertyPanel.h"
#include "Silvaro/SilvaroImpl.h"
#include "common/AnnodelIds.h"
#include "common/IDockBarCtrlBase.h"
#include "common/OstrelleIds.h"
#include "support/ServicePlugin.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTabBar>
#include <gtest/gtest.h>

using namespace ostrelle;

namespace {

class FrameWithEditorTest : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        WriteRunInfo("[monitor]\r\nmonitor=false\r\n[StartupSplash]\r\nshow=false\r\n");
        // The real bus, so that the editor's notifications reach the frame.
        host.Load(&bus);
        host.Register(&framePlugin);
        host.SetMainPluginClsid(CLSID_MAIN_FRAME);
        host.Register(&playerPlugin);
        editorPlugin->SetHost(&host);
        panelPlugin->SetHost(&host);
        host.Register(editorPlugin.get());  // in place of the fake editor
        host.Register(panelPlugin.get());
        config.user[{L"CurrentProject", L"Temp1"}] = WriteSolution();
        core = std::make_unique<CFrameCore>(nullptr);
        frame = MakeStartedFrame(*core);
        // The solution the user opens from File > recent files.
        frame->RunCommand(menu::kFirstRecentFile, 0);
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // The editor's window lives in the frame: the editor lets it go first.
        editorPlugin->Destroy();
        frame.reset();
        core.reset();
        bus.Release();
        host.Unregister(editorPlugin->GetClsid());
        host.Unregister(panelPlugin->GetClsid());
        editorPlugin.release()->Release();
        panelPlugin.release()->Release();
        FrameFixture::TearDown();
    }

    // "Hall": one screen with a programme, a window and a picture.
    std::wstring WriteSolution()
    {
        SolutionContent content;
        AddOneWindowScreen(content, L"Hall").items.push_back(std::make_unique<CPicturePropertyImpl>());
        const std::wstring path = QString::fromStdString(ProgramFolder() + "Hall.slw").toStdWString();
        EXPECT_TRUE(CSolutionFile::Save(path, content, SolutionFileVersion{1, 6, 8}));
        return path;
    }

    void Click(QPoint at)
    {
        FrameFixture::Click(*frame, at);
        QCoreApplication::processEvents();  // the queued relayout of the editor's views
    }
    // Where the tab lies in the tool band: the point in its middle that the frame's
    // own hit test gives it for.
    QPoint TabCentre(int id)
    {
        int first = -1, last = -1;
        const int y = 44;  // the middle of the tool band
        for (int x = 0; x < frame->width(); ++x)
            if (frame->SkinView()->Mouse().HitTestButton(0, QPoint(x, y)) == id) {
                if (first < 0)
                    first = x;
                last = x;
            }
        EXPECT_GE(first, 0) << "the tab " << id << " is under no point of the tool band";
        return QPoint((first + last) / 2, y);
    }
    CLayoutMainPanelDlg& Editor() { return *static_cast<CLayoutMainPanelDlg*>(editorPlugin->Panel()); }
    dunmoray::CDockPanelManCtrl& Dock() { return *Editor().Dialog()->DockPanels(); }
    // The panel of that id as its widget in the dock.
    QWidget* PanelWidget(int panelId)
    {
        for (IDockBarCtrlBase* panel : Dock().Panels())
            if (panel->GetPanelId() == panelId)
                return panelId == DOCK_PANEL_PROPERTIES ? static_cast<QWidget*>(panelPlugin->Panel())
                                                        : static_cast<QWidget*>(Editor().Dialog()->Tree());
        return nullptr;
    }

    FakeEngine engine;
    FakeScreenMan players{engine};
    ServicePlugin playerPlugin{CLSID_ANNODEL, IID_VELMORA_SCREEN_MAN, &players};
    std::unique_ptr<CDunmorayImpl> editorPlugin = std::make_unique<CDunmorayImpl>();
    std::unique_ptr<silvaro::CSilvaroImpl> panelPlugin = std::make_unique<silvaro::CSilvaroImpl>();
    std::unique_ptr<CFrameCore> core;
    std::unique_ptr<CMainFrame> frame;
    CBrenvikImpl& bus = *new CBrenvikImpl;  // released by itself
    ServicePlugin framePlugin{CLSID_MAIN_FRAME, IID_NOTIFY_SINK, [this] { return static_cast<IBaseInterface*>(core.get()); },
                              PLUGIN_KIND_UI};
};

}  // namespace

// The Property tab shows the property panel in the dock, with the dock's tabs to
// come back to the tree, and a second click gives the dock back to the tree; at the
// default width and maximised alike.
TEST_F(FrameWithEditorTest, ThePropertyTabShowsThePropertyPanelInTheDock)
{
    ASSERT_TRUE(core->ShowLayout()) << "the solution is open";
    struct Size {
        const char* name;
        bool maximised;
    };
    for (const Size& size : {Size{"default width", false}, Size{"maximised", true}}) {
        SCOPED_TRACE(size.name);
        if (size.maximised)
            frame->setWindowState(Qt::WindowMaximized);
        else
            frame->resize(kCompactWidth, 390);
        QCoreApplication::processEvents();
        ASSERT_FALSE(Editor().IsPropertyPanelShown());
        QWidget* tree = PanelWidget(DOCK_PANEL_SOLUTION_TREE);
        ASSERT_NE(tree, nullptr);
        ASSERT_TRUE(tree->isVisible()) << "the tree is the dock's panel";

        Click(TabCentre(ID_PROPERTY_TAB));
        QWidget* properties = PanelWidget(DOCK_PANEL_PROPERTIES);
        ASSERT_NE(properties, nullptr);
        EXPECT_TRUE(Editor().IsPropertyPanelShown());
        EXPECT_TRUE(properties->isVisible()) << "the property panel is shown";
        EXPECT_TRUE(Dock().isVisible());
        EXPECT_TRUE(Dock().isAncestorOf(properties));
        EXPECT_GT(properties->width(), 100);
        EXPECT_GT(properties->height(), 100);
        EXPECT_FALSE(tree->isVisible()) << "one panel at a time";
        QTabBar* tabs = Dock().TabStrip();
        ASSERT_NE(tabs, nullptr);
        EXPECT_TRUE(tabs->isVisible());
        EXPECT_EQ(tabs->count(), 2);
        EXPECT_EQ(tabs->width(), Dock().width()) << "the dock's tabs to come back to the tree";
        EXPECT_EQ(tabs->height(), dunmoray::CDockPanelManCtrl::kBand);
        EXPECT_EQ(frame->SkinView()->Skin().TabButton(ID_PROPERTY_TAB)->state, SKIN_PRESSED);
        EXPECT_TRUE(frame->Menu().IsChecked(ID_VIEW_PROPERTY));

        // The tab again: the property panel goes, the tree is back.
        Click(TabCentre(ID_PROPERTY_TAB));
        EXPECT_FALSE(Editor().IsPropertyPanelShown());
        EXPECT_FALSE(properties->isVisible());
        EXPECT_TRUE(tree->isVisible());
        EXPECT_NE(frame->SkinView()->Skin().TabButton(ID_PROPERTY_TAB)->state, SKIN_PRESSED);
        frame->setWindowState(Qt::WindowNoState);
        QCoreApplication::processEvents();
    }
}
