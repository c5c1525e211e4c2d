/*
 * Drives the docked panel manager against fake panels that record what is done to them, with no
 * real plugins involved. The fixture serves four fakes through the test environment and then
 * creates the manager on a 200 by 400 area. The tests change which panels are shown and read the
 * result from both sides: the manager's counts, tabs and current panel, and the fakes' own
 * visibility and size. One test leaves the environment out and checks that the manager copes with
 * an empty list.
 */
#include "Dunmoray/views/DockPanelManCtrl.h"

#include "ViewsTestEnvironment.h"

#include <QApplication>
#include <QTabBar>
#include <gtest/gtest.h>

using namespace dunmoray;

namespace {

// Two states are kept apart here. The flag behind GetFlag and SetFlag says whether a panel is
// meant to be shown, while visible says whether its window is up right now. Two panels can have
// the flag set while only the current one is visible.
class FakePanel final : public IDockBarCtrlBase {
public:
    FakePanel(int id, std::wstring title, bool shown, bool dockable = true)
        : id(id), title(std::move(title)), shown(shown), dockable(dockable)
    {
    }
    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    const wchar_t* GetIconPath() override { return nullptr; }
    const wchar_t* GetTitle() override { return title.c_str(); }
    bool IsDockable() override { return dockable; }
    int InitContent() override { return 0; }
    int Create(HWND, int, int, int cx, int cy) override
    {
        visible = true;
        size = {cx, cy};
        ++creates;
        return 0;
    }
    // The size stays as last set, so a test can still read it after the panel is hidden.
    int Hide() override
    {
        visible = false;
        return 0;
    }
    void Move(int, int, int cx, int cy, bool) override { size = {cx, cy}; }
    int GetPanelId() override { return id; }
    bool GetFlag() override { return shown; }
    // Returns the flag as it was before the call, not the new one.
    bool SetFlag(bool on) override
    {
        const bool previous = shown;
        shown = on;
        return previous;
    }

    int id;
    std::wstring title;
    bool shown;
    bool dockable;
    bool visible = false;
    QSize size;
    int creates = 0;
};

class DockPanelManTest : public ::testing::Test {
protected:
    // The panels are served before Create so that they are there when the manager builds its list.
    // Their order here is the order the first test expects back.
    DockPanelManTest()
    {
        env.Serve("TREE", IID_DOCK_BAR, &tree, PLUGIN_KIND_UI);
        env.Serve("SERVICE-WITH-BAR", IID_DOCK_BAR, &serviceBar, PLUGIN_KIND_SERVICE);
        env.Serve("NOT-DOCKABLE", IID_DOCK_BAR, &hidden, PLUGIN_KIND_UI);
        env.Serve("PROPERTIES", IID_DOCK_BAR, &properties, PLUGIN_KIND_UI);
        parent.resize(300, 500);
        manager.Create(&parent, QRect(0, 0, 200, 400));
    }

    ViewsTestEnvironment env;
    FakePanel tree {4096, L"Explorer", true};
    FakePanel serviceBar {1, L"service", true};
    FakePanel hidden {2, L"hidden", true, false};
    FakePanel properties {4097, L"Properties", false};
    QWidget parent;
    // Declared last so that it is destroyed first, while the parent widget and the panels it
    // points to still exist.
    CDockPanelManCtrl manager;
};

TEST_F(DockPanelManTest, CollectsTheDockableUserInterfacePanelsInOrder)
{
    // Two of the four drop out for different reasons: serviceBar is served as a service plugin,
    // and hidden answers false to IsDockable although its flag is set.
    ASSERT_EQ(manager.Panels(), (std::vector<IDockBarCtrlBase*> {&tree, &properties}));
    // Properties has a tab although its flag is off, so the tab count is not the count of shown
    // panels.
    ASSERT_EQ(manager.TabStrip()->count(), 2);
    EXPECT_EQ(manager.TabStrip()->tabText(1), QStringLiteral("Properties"));
    EXPECT_EQ(manager.CurrentPanel(), &tree);
    EXPECT_TRUE(tree.visible);
    EXPECT_FALSE(properties.visible);
    EXPECT_EQ(manager.CountShownPanels(), 1);
    EXPECT_TRUE(manager.IsPanelShown(4096));
    EXPECT_FALSE(manager.IsPanelShown(4097));
    EXPECT_FALSE(manager.IsPanelShown(9)) << "no such panel";
}

TEST_F(DockPanelManTest, ShowingAndHidingPanels)
{
    // The return value is the number of shown panels after the change, here Explorer and
    // Properties. The panel just shown also becomes the current one.
    EXPECT_EQ(manager.ShowPanel(4097, true), 2);
    EXPECT_EQ(manager.CurrentPanel(), &properties);
    // With two panels shown, the 20 pixel title band and the 20 pixel tab strip leave 360 of the
    // 400 pixels.
    EXPECT_EQ(properties.size, QSize(200, 400 - 40)) << "the strip takes the bottom";
    EXPECT_FALSE(tree.visible);
    // The strip gets its place through a posted event, so its geometry is right only after the
    // queue has run.
    QApplication::processEvents();
    EXPECT_EQ(manager.TabStrip()->geometry(), QRect(0, 380, 200, 20));
    EXPECT_FALSE(manager.TabStrip()->isHidden());

    // Showing a shown panel changes nothing and posts no size.
    const int posted = manager.PostedSizes();
    EXPECT_EQ(manager.ShowPanel(4097, true), 2);
    EXPECT_EQ(manager.PostedSizes(), posted);

    // Hiding one: the other fills the area, the strip goes.
    EXPECT_EQ(manager.ShowPanel(4097, false), 1);
    EXPECT_EQ(manager.CurrentPanel(), &tree);
    // With one panel left only the title band is taken off, which leaves 380.
    EXPECT_EQ(tree.size, QSize(200, 400 - 20));
    EXPECT_TRUE(manager.TabStrip()->isHidden());
    EXPECT_FALSE(properties.visible);

    EXPECT_EQ(manager.ShowPanel(4096, false), 0) << "the last one";
    // An unknown id still returns the current count, which is 0 by now.
    EXPECT_EQ(manager.ShowPanel(77, true), 0) << "unknown ids change nothing";
}

TEST_F(DockPanelManTest, PropertyPanelToTheFront)
{
    // Properties starts with its flag off, so this call has to bring up a panel that was not shown
    // before.
    manager.ActivatePropertyPanel();
    EXPECT_EQ(manager.CurrentPanel(), &properties);
    EXPECT_TRUE(properties.visible);
    EXPECT_FALSE(tree.visible);
    EXPECT_EQ(manager.BandText(), L"Properties");
}

TEST_F(DockPanelManTest, TitleBand)
{
    EXPECT_EQ(manager.BandText(), L"Explorer");
    EXPECT_EQ(manager.BandTextColor(), QColor(Qt::black));
    manager.OnActivityChanged(true);
    EXPECT_EQ(manager.BandTextColor(), QColor(0x44, 0x33, 0x44));

    // Ten pixels per character makes the widths exact: "Explorer" needs 80. It is cut at a width
    // of 80, so a text must be narrower than the space, not equal to it. "Explo..." would be 80
    // again, which leaves "Expl..." at 70. The bare dots are the shortest result, even where they
    // do not fit.
    const auto measure = [](const std::wstring& t) { return 10 * static_cast<int>(t.size()); };
    struct Case {
        const wchar_t* text;
        int width;
        const wchar_t* shown;
    } cases[] = {
        {L"Explorer", 100, L"Explorer"},
        {L"Explorer", 80, L"Expl..."},
        {L"Explorer", 30, L"..."},
        {L"Explorer", 10, L"..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDockPanelManCtrl::ShortenTitle(c.text, c.width, measure), c.shown) << c.width;

    const QImage band = manager.grab(QRect(0, 0, 200, 20)).toImage();
    EXPECT_EQ(band.pixelColor(199, 1), QColor(211, 211, 211));
}

TEST(DockPanelManNoHostTest, NoPanelsWithoutAHost)
{
    QWidget parent;
    CDockPanelManCtrl manager;
    ASSERT_TRUE(manager.Create(&parent, QRect(0, 0, 100, 100)));
    EXPECT_TRUE(manager.Panels().empty());
    EXPECT_EQ(manager.CountShownPanels(), 0);
    EXPECT_EQ(manager.BandText(), L"");
    EXPECT_EQ(manager.ShowPanel(4096, true), 0);
    // Nothing is checked afterwards; the call just has to return when there is no panel to
    // activate.
    manager.ActivatePropertyPanel();
}

}  // namespace
