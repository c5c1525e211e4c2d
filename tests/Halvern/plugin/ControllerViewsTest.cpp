// The controller manager's views over sending cards on the simulated bus: the
// splitter's drag, one tab per attached card with its view, the view switch of a
// double click, the device list commands, the property grid filled after a
// driver switch, and the main panel's notifications.

#include "Caltrin/send/LayoutTestSession.h"
#include "Halvern/dialogs/CStatusBarMgr.h"
#include "Halvern/files/DeviceDriverAssociationFile.h"
#include "Halvern/pipes/PipeCommandDispatcher.h"
#include "Halvern/models/PhysicsScreenPropertyModel.h"
#include "Halvern/plugin/CMCBPhysicsScreenCtrl.h"
#include "Halvern/plugin/CMCBPhysicsScreenManPanelDlg.h"
#include "Halvern/plugin/CMasterControlBoardManPanel.h"
#include "Halvern/plugin/CMasterControlBoardManagerDlg.h"
#include "Halvern/plugin/ControllerSession.h"
#include "Halvern/ui/MCBPhysicsScreenManControlDlg.h"
#include "Halvern/ui/PropertyGridWidget.h"
#include "common/chrome/ViewSplitter.h"
#include "Morvessa/CParsePhysicsScreenData.h"
#include "Sorrent/CMultiDeviceMgr.h"
#include "support/DesignFiles/PdtBuilder.h"
#include "Tesmara/layout/WalkPointCommand.h"
#include "Tesmara/layout/WalkPointLink.h"
#include "Tesmara/wizard/TestPatternChannel.h"
#include "common/HalvernDeviceRequest.h"
#include "common/HalvernPipe.h"
#include "common/usb/sim/SimulatedUsbBus.h"
#include "outside/AppFrame/controller/ControllerManagerEndpoint.h"
#include "platform/LocalIpc.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTabBar>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <future>
#include <map>
#include <thread>

namespace {

// Sends one left-button event synchronously, so its effects can be checked on the next line. The
// button state is empty for a release, because it describes the buttons after the event. `local`
// is in the widget's own coordinates, and the global position is worked out from where the widget
// stands at that moment.
void Mouse(QWidget& widget, QEvent::Type type, QPoint local)
{
    const QPointF global = widget.mapToGlobal(QPointF(local));
    QMouseEvent event(type, QPointF(local), global, Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// Hands the panel a new parser on each call, with a callback that ignores the text it is given.
class DesignReader final : public IScreenDataSource {
public:
    IPhysicsScreenDataInterface* CreateScreenData() override
    {
        return new morvessa::CParsePhysicsScreenData([](const std::string&) {});
    }
};

}  // namespace

// The range limits the centre of the bar, not its left edge. From the start centre 101 the three
// cases report 150 - 101 = 49, 390 - 101 = 289 and 5 - 101 = -96: the distance comes from the
// clamped position and not from where the mouse was let go.
TEST(ViewSplitterTest, DragStopsAtTheEndsOfItsRangeAndReportsTheDistanceFromItsStart)
{
    struct Case {
        const char* name;
        int releaseX;  // in the parent
        int expectedCentre;
    };
    const Case cases[] = {
        {"within the range", 150, 150},
        {"beyond the maximum", 500, 390},
        {"beyond the minimum", -40, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget parent;
        parent.resize(400, 300);
        CViewSplitter splitter(false, &parent);
        splitter.setGeometry(100, 0, 2, 300);
        splitter.SetRange(5, 390);
        const int start = 101;  // the centre of a 2-pixel bar at 100
        int reported = 0;
        int reports = 0;
        QObject::connect(&splitter, &CViewSplitter::moved, [&](int distance) {
            reported = distance;
            ++reports;
        });
        // The press at local x 1 is parent x 101, exactly the bar's centre, so no grip offset
        // enters the expected positions.
        Mouse(splitter, QEvent::MouseButtonPress, {1, 10});
        EXPECT_TRUE(splitter.Tracking());
        // The bar's left edge is at 100, so parent x 150 is local x 50. The release uses the same
        // conversion, which holds because the bar itself stays in place while only the tracking
        // line moves.
        Mouse(splitter, QEvent::MouseMove, {c.releaseX - 100, 10});
        EXPECT_EQ(splitter.TrackPosition(), c.expectedCentre) << "the tracking line stops at the end";
        Mouse(splitter, QEvent::MouseButtonRelease, {c.releaseX - 100, 10});
        EXPECT_FALSE(splitter.Tracking());
        // One report for the whole drag: the move in between must not emit the signal.
        EXPECT_EQ(reports, 1);
        EXPECT_EQ(reported, c.expectedCentre - start);
        EXPECT_EQ(splitter.x() + splitter.width() / 2, c.expectedCentre);
        EXPECT_EQ(splitter.geometry().top(), 0) << "a vertical bar moves along x only";
    }
    QWidget window;
    window.setGeometry(10, 20, 100, 50);
    CViewSplitter::ResizeWindowEdge(CViewSplitter::kRightEdge, &window, 15);
    EXPECT_EQ(window.geometry(), QRect(10, 20, 115, 50));
    // The left edge goes out by 5 while the right one stays: 10 + 115 and 5 + 120 are both 125.
    CViewSplitter::ResizeWindowEdge(CViewSplitter::kLeftEdge, &window, 5);
    EXPECT_EQ(window.geometry(), QRect(5, 20, 120, 50));
}

// Row positions, scrolling and hit tests depend on one another here, so the steps build on the
// state left by those before them. The view is used without a panel, and the keys are made up.
TEST(DeviceListViewTest, RowsFollowTheCardsAndScrollWithinTheirRange)
{
    CMasterControlBoardManagerDlg view;
    view.resize(800, 300);
    const DeviceKey a{1, 1, 1, 1, 1, 1, 1, 1}, b{2, 2, 2, 2, 2, 2, 2, 2}, c{3, 3, 3, 3, 3, 3, 3, 3};
    // The first argument 0 is an arrival and 1 a departure. An arrival returns 1 when it adds a
    // row, and 0 for a null id or a card already listed.
    EXPECT_EQ(view.OnDeviceChange(0, nullptr), 0);
    for (const DeviceKey* key : {&a, &b, &c})
        EXPECT_EQ(view.OnDeviceChange(0, key->data()), 1);
    EXPECT_EQ(view.OnDeviceChange(0, a.data()), 0) << "a second arrival adds no row";
    ASSERT_EQ(view.Rows().size(), 3u);
    // With rows 80 high below a 23-pixel offset the tops are 23, 103 and 183. The width 760 is the
    // 800 of the view less 20 on both sides.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(view.Rows()[i].rect, QRect(20, 23 + 80 * static_cast<int>(i), 760, 80)) << i;
    EXPECT_EQ(view.Rows()[1].idLink.text, QStringLiteral("22222222"));

    // 3 rows: 353 pixels of content in a 300-pixel window.
    struct Step {
        int by;
        int position;
    };
    // The furthest position is 353 - 300 = 53. So 50 + 10 stops at 53, the step back by 20 starts
    // from there and gives 33, and -1000 stops at 0. The last step also brings the list back to
    // its top, on which the hit tests below rely.
    for (const Step step : {Step{10, 10}, Step{20, 30}, Step{20, 50}, Step{10, 53}, Step{-20, 33}, Step{-1000, 0}}) {
        view.ScrollBy(step.by);
        EXPECT_EQ(view.ScrollPosition(), step.position) << step.by;
    }

    // Hit tests: a global link, a row's id link and command links, and a gap.
    const CMasterControlBoardManagerDlg::Link& stopAll = view.GlobalLinks().front();
    // A hit carries the link and, for a link inside a row, that card's id. A global link has no
    // id.
    const auto global = view.HitTest(stopAll.rect.center());
    ASSERT_TRUE(global);
    EXPECT_EQ(global->first.code, 0);
    EXPECT_FALSE(global->second);
    EXPECT_EQ(view.GlobalLinks()[3].code, 4) << "start all P0 image commands";
    // Row rectangles count from the top of the list, and link rectangles from the top left of
    // their row. A window point is therefore the list's top plus the row's top, here 103 for the
    // second row, plus the link's own position. No scroll offset is added because the list is at
    // 0.
    const QPoint rowB(20, CMasterControlBoardManagerDlg::kListTop + 103);  // row b's top left in the window
    const auto id = view.HitTest(rowB + view.Rows()[1].idLink.rect.center());
    ASSERT_TRUE(id && id->second);
    EXPECT_EQ(id->first.code, 6);
    EXPECT_EQ(*id->second, b);
    const auto stopP1 = view.HitTest(rowB + view.Rows()[1].links[4].rect.center());
    ASSERT_TRUE(stopP1);
    EXPECT_EQ(stopP1->first.code, 10);
    EXPECT_FALSE(view.HitTest(rowB + QPoint(100, 40))) << "the time stamp is no link";

    // A departure returns 1 even when no row has the id, unlike a second arrival, which returns 0.
    EXPECT_EQ(view.OnDeviceChange(1, a.data()), 1);
    ASSERT_EQ(view.Rows().size(), 2u);
    EXPECT_EQ(view.Rows()[0].id, b);
    EXPECT_EQ(view.Rows()[0].rect.top(), 23) << "the rows after it move up";
    EXPECT_EQ(view.Rows()[1].rect.top(), 103);
    EXPECT_EQ(view.OnDeviceChange(1, a.data()), 1) << "an id without a row";
}

// Two sending cards on a simulated bus, their device manager, and a panel that each test makes for
// itself, so that it can pass its own setup or store a driver association before the first
// refresh.
class ControllerViewsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "hvv-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        bus = std::make_shared<sim::SimulatedUsbBus>();
        for (uint8_t i = 0; i < 2; ++i) {
            sim::SimulatedSendingCard& card = bus->AddCard();
            // The serials differ in the last byte alone, 01 and 02, so the titles and ids of the
            // two cards end in 5A1 and 5A2.
            card.SetSerial({0x10, 0x20, 0x30, 0x40, 0x5A, static_cast<uint8_t>(i + 1)});
            card.PresentModel(1);
            // One receiving card behind each of the two ports; the register checks read the one on
            // port 0.
            card.Port(0).AddCard();
            card.Port(1).AddCard();
        }
        // The manager's wait callback returns at once, so a pause it asks for costs the test no
        // time.
        manager = std::make_unique<CMultiDeviceMgr>(
            bus, (std::filesystem::path(HALVERN_DATA_DIR) / "SenderConf.xml").wstring(), [](std::chrono::milliseconds) {});
    }
    void TearDown() override
    {
        // The panel holds plain pointers to the manager and the reader, so it goes first. The
        // folder is removed last, when nothing works in it any longer.
        panel.reset();
        manager.reset();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    // The fields set here replace the caller's values; others, such as userGammaDialog, pass
    // through. The setup is moved into the panel, so it is used up afterwards.
    void MakePanel(CMasterControlBoardManPanel::Setup setup = {})
    {
        setup.programFolder = folder;
        // The panel serves no pipes of its own here. The tests that need a connection open the
        // endpoint themselves.
        setup.startPipes = false;
        setup.manager = manager.get();
        // The tests call RefreshDevices after changing the bus, so the moment at which the panel
        // learns of a card is fixed.
        setup.devicePollMs = 0;
        setup.screenData = &reader;
        // A missing key returns false and leaves `value` as it was. Entries are named
        // "section/key", and the writer below uses the same form, so a setting the panel stores
        // can be read back at once.
        auto read = [this](const wchar_t* section, const wchar_t* key, std::wstring& value) {
            const auto found = settings.find(std::wstring(section) + L"/" + key);
            if (found == settings.end())
                return false;
            value = found->second;
            return true;
        };
        setup.settings = std::make_unique<PanelBrightnessSettings>(
            read, read, [this](const wchar_t* section, const wchar_t* key, const wchar_t* value) {
                settings[std::wstring(section) + L"/" + key] = value;
                return true;
            });
        panel = std::make_unique<CMasterControlBoardManPanel>(std::move(setup));
        panel->resize(900, 600);
    }
    CMCBPhysicsScreenManPanelDlg& Tabs() { return panel->Tabs(); }
    QStringList Titles()
    {
        QStringList titles;
        for (int i = 0; i < Tabs().TabStrip()->count(); ++i)
            titles << Tabs().TabStrip()->tabText(i);
        return titles;
    }

    std::filesystem::path folder;
    std::shared_ptr<sim::SimulatedUsbBus> bus;
    std::unique_ptr<CMultiDeviceMgr> manager;
    std::map<std::wstring, std::wstring> settings;
    // Declared before the panel, which keeps its address, and so destroyed after it.
    DesignReader reader;
    std::unique_ptr<CMasterControlBoardManPanel> panel;
};

TEST_F(ControllerViewsTest, OneTabPerAttachedCard)
{
    // Both cards are on the bus already, yet no tab exists before the first refresh.
    MakePanel();
    EXPECT_TRUE(Tabs().TabStrip()->isHidden()) << "no card: no tab strip";
    panel->RefreshDevices();
    ASSERT_EQ(Tabs().TabStrip()->count(), 2);
    const QStringList both = Titles();
    for (const QString& title : both)
        EXPECT_TRUE(title.startsWith(QStringLiteral("[102030405A"))) << title.toStdString();
    EXPECT_EQ(Tabs().TabStrip()->currentIndex(), 1) << "the newest card's tab is current";
    EXPECT_FALSE(Tabs().TabStrip()->isHidden());
    // Six of the key's bytes are printed in hexadecimal without padding: 00, 1A, 02, 0B, 00 and FF
    // give 0, 1A, 2, B, 0 and FF. The final 7 does not appear. Since a byte takes one or two
    // digits, the length of the title varies.
    EXPECT_EQ(CMCBPhysicsScreenManPanelDlg::TabTitle({0, 0x00, 0x1A, 0x02, 0x0B, 0x00, 0xFF, 7}, L"hall"),
              QStringLiteral("[01A2B0FF] - hall"));

    CMCBPhysicsScreenCtrl* first = Tabs().CollectScreenControls().front();
    // The session comes from a view that has its tab already, so the key is a duplicate: -1 is
    // returned and no tab is added.
    EXPECT_EQ(Tabs().OnDeviceArrived(first->SessionPtr(), L""), -1) << "a second arrival of a key";
    EXPECT_EQ(Tabs().TabStrip()->count(), 2);
    EXPECT_EQ(first->geometry().top(), CMCBPhysicsScreenManPanelDlg::kTabStripHeight);

    // Unplug takes the position on the bus. Card 1 has the current tab, so its departure also
    // tests that the remaining tab is selected and its view shown.
    bus->Unplug(1);
    panel->RefreshDevices();
    ASSERT_EQ(Titles(), QStringList{both[0]});
    EXPECT_EQ(Tabs().TabStrip()->currentIndex(), 0) << "the new last tab";
    EXPECT_FALSE(Tabs().CollectScreenControls().front()->isHidden());
    bus->Unplug(0);
    panel->RefreshDevices();
    EXPECT_EQ(Tabs().TabStrip()->count(), 0);
    EXPECT_TRUE(Tabs().TabStrip()->isHidden()) << "the idle picture again";
    // The card returns with its old serial and therefore gets the title it had before.
    bus->Replug(0);
    panel->RefreshDevices();
    EXPECT_EQ(Titles(), QStringList{both[0]});

    // Here the strip is hidden by choice while a tab still exists, unlike the hidden strip of an
    // empty panel above. The view then starts at 0 instead of below the strip.
    Tabs().ToggleTabBar();
    EXPECT_TRUE(Tabs().TabStrip()->isHidden());
    EXPECT_EQ(Tabs().CollectScreenControls().front()->geometry().top(), 0) << "the view fills the panel";
    Tabs().ToggleTabBar();
    EXPECT_FALSE(Tabs().TabStrip()->isHidden());
}

TEST_F(ControllerViewsTest, DoubleClickSwitchesBetweenTheScreenAndTheEnvironmentView)
{
    MakePanel();
    // The factory is set before the refresh, so that both entries have an environment widget by
    // the time shows() dereferences it.
    Tabs().SetEnvironmentFactory([](CMCBPhysicsScreenCtrl&, QWidget* parent) { return new QLabel(parent); });
    panel->RefreshDevices();
    ASSERT_EQ(Tabs().Entries().size(), 2u);
    auto shows = [&](size_t entry) {
        const CMCBPhysicsScreenManPanelDlg::Entry& e = Tabs().Entries()[entry];
        // isHidden() tells whether a widget was hidden explicitly. isVisible() would be false
        // throughout, as this test does not show the panel's window.
        return std::make_pair(!e.screen->isHidden(), !e.environment->isHidden());
    };
    Tabs().OnTabDoubleClicked(0);
    // Mode 0 is the environment view and mode 1 the screen. The mode belongs to the entry, so it
    // outlasts a change to another tab.
    EXPECT_EQ(Tabs().Entries()[0].viewMode, 0);
    EXPECT_EQ(shows(0), std::make_pair(false, true));
    EXPECT_EQ(shows(1), std::make_pair(false, false)) << "the other tab's views are hidden";
    Tabs().OnTabPressed(0);
    EXPECT_EQ(shows(0), std::make_pair(false, true)) << "pressing the tab keeps its view";
    Tabs().OnTabPressed(1);
    // The second tab was not double-clicked and so comes up with its screen.
    EXPECT_EQ(shows(1), std::make_pair(true, false));
    EXPECT_EQ(shows(0), std::make_pair(false, false));
    Tabs().OnTabDoubleClicked(0);
    EXPECT_EQ(Tabs().Entries()[0].viewMode, 1);
    EXPECT_EQ(shows(0), std::make_pair(true, false));
}

TEST_F(ControllerViewsTest, DeviceListCommands)
{
    MakePanel();
    std::vector<SenderSettingsRecord> records;
    // Without controllers the query returns false and adds no record.
    EXPECT_FALSE(Tabs().QuerySenderSettingsAll(records)) << "no controller";
    EXPECT_TRUE(records.empty());
    panel->RefreshDevices();
    const std::vector<CMCBPhysicsScreenCtrl*> screens = Tabs().CollectScreenControls();
    ASSERT_EQ(screens.size(), 2u);
    const DeviceKey first = screens[0]->Key();
    const DeviceKey unknown{9, 9, 9, 9, 9, 9, 9, 9};
    struct Row {
        int code;
        const DeviceKey* id;
        bool result;
        std::array<bool, 2> paused;
    };
    // `paused` is the state of both cards after the row's command, and the rows build on one
    // another. Code 0 pauses both and 1 resumes both; 7 pauses the card named and 8 resumes it; 2
    // and 9 leave the pauses alone. An unknown id, a missing id for a card's own command and the
    // code 13 return false and change nothing, so the order of the rows must be kept.
    const Row rows[] = {
        {0, nullptr, true, {true, true}},   {1, nullptr, true, {false, false}}, {7, &first, true, {true, false}},
        {2, nullptr, true, {true, false}},  {9, &first, true, {true, false}},   {8, &first, true, {false, false}},
        {7, &unknown, false, {false, false}}, {7, nullptr, false, {false, false}}, {13, &first, false, {false, false}},
        {6, &unknown, false, {false, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(Tabs().RunDeviceListCommand(row.code, row.id ? row.id->data() : nullptr), row.result);
        EXPECT_EQ(screens[0]->Session().PatrolPaused(), row.paused[0]);
        EXPECT_EQ(screens[1]->Session().PatrolPaused(), row.paused[1]);
    }
    // The failed selection of the unknown card, the last row, left the current tab as it was.
    EXPECT_EQ(Tabs().TabStrip()->currentIndex(), 1);
    DeviceKey selected{};
    QObject::connect(&Tabs(), &CMCBPhysicsScreenManPanelDlg::deviceSelected, [&](const DeviceKey& key) { selected = key; });
    // Code 6 selects a card: its tab becomes current, its view replaces the other one, and the
    // signal carries its key.
    EXPECT_TRUE(Tabs().RunDeviceListCommand(6, first.data()));
    EXPECT_EQ(Tabs().TabStrip()->currentIndex(), 0);
    EXPECT_EQ(selected, first);
    EXPECT_FALSE(screens[0]->isHidden());
    EXPECT_TRUE(screens[1]->isHidden());

    EXPECT_TRUE(Tabs().QuerySenderSettingsAll(records));
    ASSERT_EQ(records.size(), 2u) << "one record per controller";
    EXPECT_EQ(records[0].deviceId, first);
}

TEST_F(ControllerViewsTest, PropertyGridShowsTheSwitchedDriver)
{
    const std::filesystem::path driver = folder / "stage.PDT";
    // The unnamed stream is closed at the end of the statement, so the whole file is on disk
    // before the panel opens it.
    std::ofstream(driver, std::ios::binary) << designfiles::BuildPdt(designfiles::SamplePdt()).bytes;
    MakePanel();
    // The first card ran with this driver before: it is loaded on arrival.
    ASSERT_TRUE(panel->Associations().SetDeviceDriverAssociation(bus->Card(0).Id(), driver.wstring(), true));
    panel->RefreshDevices();
    QApplication::processEvents();
    QApplication::processEvents();
    const std::vector<CMCBPhysicsScreenCtrl*> screens = Tabs().CollectScreenControls();
    ASSERT_EQ(screens.size(), 2u);
    const PropertyGridItems& loaded = screens[0]->Property().Items();
    ASSERT_TRUE(screens[0]->Session().Dialog().DriverLoaded()) << screens[0]->Session().Dialog().SystemStatusCode();
    // The serial's last byte 01 appears as a single 1, as in the tab titles. Items() is held by
    // reference, so the checks below read the grid's own items and not a copy.
    EXPECT_EQ(loaded.Find(PhysicsScreenPropertyModel::kDeviceId)->value, L"102030405A1");
    const std::string name = designfiles::SamplePdt().screenName;
    EXPECT_EQ(loaded.Find(PhysicsScreenPropertyModel::kScreenName)->value, std::wstring(name.begin(), name.end()));
    EXPECT_EQ(loaded.Find(PhysicsScreenPropertyModel::kScreenCount)->value, L"2") << "one logic screen per line board";
    EXPECT_TRUE(loaded.Find(PhysicsScreenPropertyModel::kScreenCount)->shown) << "a loaded screen";
    EXPECT_EQ(screens[0]->Property().ScreenMode(), 1);
    EXPECT_FALSE(loaded.Find(PhysicsScreenPropertyModel::kScreenCount)->value.empty());
    EXPECT_GE(loaded.Find(PhysicsScreenPropertyModel::kPortChoice)->options.size(), 2u);

    // The device list and the tabs keep the cards in the same order here, so row 0 belongs to
    // screens[0].
    const std::vector<CMasterControlBoardManagerDlg::DeviceRow>& rows = panel->DeviceListView().Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].status.toStdWString(), screens[0]->Session().Dialog().DriverFilePath())
        << "the device list shows the loaded driver";
    EXPECT_TRUE(rows[1].status.isEmpty());

    const PropertyGridItems& bare = screens[1]->Property().Items();
    EXPECT_EQ(screens[1]->Property().ScreenMode(), 0) << "no driver: no screen";
    // Without a driver the item still exists and is merely not shown, which is why Find can be
    // dereferenced for it.
    EXPECT_FALSE(bare.Find(PhysicsScreenPropertyModel::kScreenCount)->shown);
    EXPECT_EQ(bare.Find(PhysicsScreenPropertyModel::kDeviceId)->value, L"102030405A2");
}

// Goes through the panel's notifications in one sequence. The results differ by kind: view
// commands return 0, a missing presentation window gives -1, and device commands answer 200 when
// taken and 100 when refused.
TEST_F(ControllerViewsTest, MainPanelNotifications)
{
    int gammaRuns = 0;
    CMasterControlBoardManPanel::Setup setup;
    setup.userGammaDialog = [&](QWidget*) { return ++gammaRuns; };
    MakePanel(std::move(setup));
    using Panel = CMasterControlBoardManPanel;
    EXPECT_TRUE(Tabs().isHidden());
    EXPECT_TRUE(panel->DeviceListView().isHidden()) << "both views start hidden";
    EXPECT_EQ(panel->OnNotify(Panel::kNotifyShowTabs, 0, 0), 0);
    EXPECT_FALSE(Tabs().isHidden());
    EXPECT_TRUE(panel->DeviceListView().isHidden());
    EXPECT_EQ(panel->OnNotify(Panel::kNotifyShowDeviceList, 0, 0), 0);
    EXPECT_TRUE(Tabs().isHidden());
    EXPECT_FALSE(panel->DeviceListView().isHidden());

    // The refusal must not leave the panel bound, hence the check that follows.
    EXPECT_EQ(panel->OnNotify(Panel::kNotifyPresentation, 0, 0), -1) << "no presentation window yet";
    EXPECT_FALSE(panel->Bound());
    QWidget presentation;
    panel->SetPresentationWindow(&presentation);
    EXPECT_EQ(panel->OnNotify(Panel::kNotifyPresentation, 0, 0), 0);
    EXPECT_TRUE(panel->Bound());
    EXPECT_FALSE(presentation.isHidden());
    // With the second argument 0 the notification shows the window and binds the panel; with 1 it
    // hides the window.
    EXPECT_EQ(panel->OnNotify(Panel::kNotifyPresentation, 1, 0), 0);
    EXPECT_TRUE(presentation.isHidden());
    EXPECT_EQ(panel->OnNotify(Panel::kNotifyUnbind, 0, 0), 0);
    EXPECT_FALSE(panel->Bound());
    // The dialog function returns 1 here, yet the notification still answers 0: the dialog's
    // result is not passed on.
    EXPECT_EQ(panel->OnNotify(Panel::kNotifyUserGamma, 0, 0), 0);
    EXPECT_EQ(gammaRuns, 1);
    EXPECT_EQ(panel->SenderQueryDialog(), nullptr) << "made on first use";
    EXPECT_EQ(panel->OnNotify(Panel::kNotifySenderQuery, 0, 0), 0);
    QWidget* query = panel->SenderQueryDialog();
    ASSERT_NE(query, nullptr);
    EXPECT_FALSE(query->isHidden());
    // Hidden first, so that the second notification has to show the same dialog again and not
    // merely find it open.
    query->hide();
    EXPECT_EQ(panel->OnNotify(Panel::kNotifySenderQuery, 0, 0), 0);
    EXPECT_EQ(panel->SenderQueryDialog(), query) << "one query dialog";
    EXPECT_FALSE(query->isHidden());
    query->hide();

    // The request travels as a pointer inside LPARAM. The local variable is enough because
    // OnNotify has finished with it when it returns.
    auto start = [&](uint32_t command) {
        Panel::StartRequest request{command, 1, 2};
        return panel->OnNotify(Panel::kNotifyStartDevice, 0, reinterpret_cast<LPARAM>(&request));
    };
    for (const uint32_t command : {9u, 17u, 19u, 20u})
        EXPECT_EQ(start(command), 100) << command << " without a device";
    panel->RefreshDevices();
    // Attached cards are not enough: these commands need a current device, and command 9 makes
    // one. That is why 9 is missing from this loop and comes next.
    for (const uint32_t command : {17u, 19u, 20u})
        EXPECT_EQ(start(command), 100) << command << " without a current device";
    EXPECT_EQ(start(9), 200) << "receiving card 0 answers: the first device starts and becomes current";
    EXPECT_EQ(start(17), 200);
    EXPECT_EQ(start(19), 200) << "the current controller's cards take the two words";
    // The request's words 1 and 2 stand in the card's registers with the low byte first, as 01 00
    // 00 00 and 02 00 00 00.
    EXPECT_EQ(bus->Card(0).Port(0).Card(0)->Registers(0xCA00002C, 8),
              (std::vector<uint8_t>{1, 0, 0, 0, 2, 0, 0, 0}));
    EXPECT_EQ(start(21), 100) << "a command the panel does not know";
    // Card 0 is the device that command 9 made current. The other card stays attached but does not
    // take its place.
    bus->Unplug(0);
    panel->RefreshDevices();
    EXPECT_EQ(start(17), 100) << "the current device left the list";
    bus->Replug(0);
    panel->RefreshDevices();

    EXPECT_EQ(panel->ControllerPanel().ConnectedControllers().size(), 2u) << "the settings page sees the attached cards";
    // Filled with 0xEE beforehand, so a zero found later was written by the panel and is not left
    // over. The 16-bit fields are read with the low byte first: C8 00 is 200.
    std::vector<uint8_t> record(Panel::kSummarySize, 0xEE);
    EXPECT_EQ(panel->OnNotify(Panel::kNotifySummary, 0, reinterpret_cast<LPARAM>(record.data())), 0);
    EXPECT_EQ(record[0] | record[1] << 8, 200);
    EXPECT_EQ(record[516], 1);
    EXPECT_EQ(record[518] | record[519] << 8, 2) << "two devices";
    const std::vector<CMCBPhysicsScreenCtrl*> screens = Tabs().CollectScreenControls();
    // The device entries start at byte 4 and take 32 bytes each, so the two keys are at 4 and 36.
    // The space up to byte 516 holds 512 / 32 = 16 entries, of which the 14 from byte 68 on are
    // unused.
    for (size_t i = 0; i < 2; ++i)
        EXPECT_TRUE(std::equal(screens[i]->Key().begin(), screens[i]->Key().end(), record.begin() + 4 + 32 * i)) << i;
    EXPECT_TRUE(std::all_of(record.begin() + 4 + 64, record.begin() + 516, [](uint8_t b) { return b == 0; }))
        << "the unused entries are zero-filled";
    EXPECT_EQ(record[536] | record[537] << 8, 128) << "the fixed brightness values";
    EXPECT_EQ(record[544], 0);
    // The field lies 16 bytes into the first entry, at 4 + 16 = 20, and 0xFFFF stands for a value
    // that is not common.
    EXPECT_EQ(record[4 + 16] | record[4 + 17] << 8, 0xFFFF) << "no common brightness";
    // Fixed brightness on: its values and flag reach the record.
    settings.clear();
    panel->Settings().SetFixedBrightness(true, nullptr);
    // The same buffer is filled again, so byte 544 has to change from the 0 checked above to 1.
    panel->OnNotify(Panel::kNotifySummary, 0, reinterpret_cast<LPARAM>(record.data()));
    EXPECT_EQ(record[544], 1);
    EXPECT_EQ(record[548], 0);

    EXPECT_EQ(panel->OnNotify(Panel::kNotifyStopAll, 0, 0), 0);
    // Checked with no event processing in between: the threads have ended by the time the
    // notification returns.
    for (CMCBPhysicsScreenCtrl* screen : screens)
        EXPECT_FALSE(screen->Session().Dialog().LinkThreadRunning()) << "every link stopped";
}

// The list's clicks act on the tabs through the panel, so the effects are read from the sessions
// and the tab strip and not from the list.
TEST_F(ControllerViewsTest, DeviceListViewRunsItsCommandsOnTheTabs)
{
    MakePanel();
    panel->RefreshDevices();
    CMasterControlBoardManagerDlg& list = panel->DeviceListView();
    ASSERT_EQ(list.Rows().size(), 2u) << "the list shows the attached cards";
    panel->OnNotify(CMasterControlBoardManPanel::kNotifyShowDeviceList, 0, 0);
    list.resize(900, 600);
    const std::vector<CMCBPhysicsScreenCtrl*> screens = Tabs().CollectScreenControls();
    // The first global link is the stop for all cards, code 0 in the command table, and pauses
    // both patrols.
    EXPECT_TRUE(list.Click(list.GlobalLinks()[0].rect.center()));
    EXPECT_TRUE(screens[0]->Session().PatrolPaused());
    EXPECT_TRUE(screens[1]->Session().PatrolPaused());

    // This id is given to the list alone. It gets row 2 there but no tab, which makes the command
    // behind its link fail.
    const DeviceKey unknown{9, 9, 9, 9, 9, 9, 9, 9};
    list.OnDeviceChange(0, unknown.data());
    // Adds the list's top, the row's top and the link's place in its row. This is right only while
    // the list is not scrolled. The row is looked up at each call, so the result follows changes
    // to the list.
    auto idLink = [&](size_t row) {
        return QPoint(20, CMasterControlBoardManagerDlg::kListTop + list.Rows()[row].rect.top()) +
               list.Rows()[row].idLink.rect.center();
    };
    EXPECT_FALSE(list.Click(idLink(2))) << "a card the tabs do not have";
    EXPECT_FALSE(list.isHidden()) << "the list stays";
    EXPECT_TRUE(list.Click(idLink(0)));
    EXPECT_EQ(Tabs().TabStrip()->currentIndex(), 0);
    EXPECT_TRUE(list.isHidden()) << "the chosen card's tab is shown in place of the list";
    EXPECT_FALSE(Tabs().isHidden());
    bus->Unplug(1);
    panel->RefreshDevices();
    // Three rows less the unplugged card's leave two: the first card and the made-up one, which
    // the refresh does not remove.
    EXPECT_EQ(list.Rows().size(), 2u) << "the left card's row went";
}

// An error text stays for a number of status requests before the plain inspection text may replace
// it, so that it can be read. The test counts those requests one by one.
TEST_F(ControllerViewsTest, StatusTextFollowsTheDialogsStatus)
{
    MakePanel();
    panel->RefreshDevices();  // no driver anywhere: no cycle asks for the inspection text
    CMCBPhysicsScreenCtrl* screen = Tabs().CollectScreenControls().front();
    // The hold counter is shared and not part of the screen object, so requests counted by an
    // earlier test would shift the numbers below.
    SystemStatus::ResetHoldCounterForTest();
    QStringList shown;
    QObject::connect(screen, &CMCBPhysicsScreenCtrl::statusTextChanged, [&](const QString& text) { shown << text; });
    // The relay delivers the update through the event loop, so the events are run before the text
    // is read.
    auto post = [&](int code) {
        screen->Session().ViewRelay().Post({ControlDialogViewUpdate::Kind::Status, code, {}});
        QApplication::processEvents();
    };
    post(2);
    EXPECT_EQ(screen->StatusText(), QStringLiteral("Driver failed to load"));
    // These requests are all swallowed by the hold, and the one after the loop is the first to
    // change the text.
    for (int i = 0; i < SystemStatus::kHoldRequests; ++i)
        post(0);
    EXPECT_EQ(screen->StatusText(), QStringLiteral("Driver failed to load")) << "held for five requests";
    post(0);
    EXPECT_EQ(screen->StatusText(), QStringLiteral("System inspection..."));
    // Two signals for the whole run: the requests that left the text unchanged emitted none.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Driver failed to load"), QStringLiteral("System inspection...")}));
    QApplication::processEvents();
    EXPECT_EQ(screen->StatusBar()->Pane(0).text, L"System inspection...") << "the status bar shows it";
}

// Checks the geometry against the measured width of the property column, since that depends on the
// font. With a view 900 wide and a column of 210, the splitter is at 210 and the dialog at 212
// with a width of 688.
TEST_F(ControllerViewsTest, ViewLayout)
{
    MakePanel();
    panel->OnNotify(CMasterControlBoardManPanel::kNotifyShowTabs, 0, 0);
    // Shown for real, unlike in the tests that only ask isHidden(), because isVisible() needs a
    // shown parent chain.
    panel->show();
    panel->RefreshDevices();
    QApplication::processEvents();
    CMCBPhysicsScreenCtrl* screen = Tabs().CollectScreenControls().back();  // the current tab's
    ASSERT_TRUE(screen->isVisible());
    EXPECT_EQ(screen->geometry(), Tabs().ViewRect()) << "the view fills the panel below the tab strip";
    const int w = screen->width();
    // The status band takes the lowest 25 pixels, and the other parts share what is above it.
    const int above = screen->height() - 25;
    ASSERT_GT(w, 300);
    // The left column is at least 210 wide, wide enough for the property names in full.
    const int column = screen->PropertyGrid()->width();
    EXPECT_EQ(column, std::max(210, screen->PropertyGrid()->sizeHint().width()));
    EXPECT_EQ(screen->PropertyGrid()->geometry(), QRect(0, 0, column, above)) << "the left column above the status band";
    EXPECT_EQ(screen->Splitter()->geometry(), QRect(column, 0, 2, above));
    EXPECT_EQ(screen->Dialog()->geometry(), QRect(column + 2, 0, w - column - 2, above));
    EXPECT_EQ(screen->StatusBar()->geometry(), QRect(0, above, w, 25));
    ASSERT_NE(screen->SystemCardPanel(), nullptr);
    EXPECT_TRUE(screen->SystemCardPanel()->isHidden()) << "shown only for the cards that have a configuration page";
    screen->ShowSystemCardPanel(true);
    // The card panel takes 250 pixels from the bottom of the left column. The dialog beside it is
    // not affected.
    EXPECT_EQ(screen->SystemCardPanel()->geometry(), QRect(0, above - 250, column, 250));
    EXPECT_EQ(screen->PropertyGrid()->geometry(), QRect(0, 0, column, above - 250)) << "the grid above the card panel";
    screen->ShowSystemCardPanel(false);
    screen->ShowPropertyColumn(false);
    EXPECT_EQ(screen->Dialog()->geometry(), QRect(0, 0, w, above)) << "without the column the dialog takes the width";
    EXPECT_TRUE(screen->PropertyGrid()->isHidden());
    screen->ShowPropertyColumn(true);
    // The argument is a distance like the one the splitter reports, not a position: the column
    // grows by 40, and the dialog starts 2 pixels further on, at column + 42.
    screen->SplitterMoved(40);
    EXPECT_EQ(screen->PropertyGrid()->width(), column + 40);
    EXPECT_EQ(screen->Dialog()->geometry().left(), column + 42);
    // The added 100 pixels all go to the dialog. With the widths 900 and 210 it has 648 after the
    // move and 1000 - 252 = 748 now.
    panel->resize(panel->width() + 100, panel->height());
    QApplication::processEvents();
    EXPECT_EQ(screen->PropertyGrid()->width(), column + 40) << "a moved column keeps its width";
    EXPECT_EQ(screen->Dialog()->geometry(), QRect(column + 42, 0, screen->width() - column - 42, above));
    EXPECT_EQ(screen->width(), w + 100);
}

TEST_F(ControllerViewsTest, OffsetsFromTheOffsetDialogReachTheGridAndTheCard)
{
    MakePanel();
    panel->RefreshDevices();
    CMCBPhysicsScreenCtrl* screen = Tabs().CollectScreenControls().front();
    const ControlDialogState& state = screen->Session().Core().DialogState();
    // The pointer is kept across both calls below, so the changes have to be made in the item
    // itself and not by building new items.
    const PropertyGridItem* shown = screen->Property().Items().Find(PhysicsScreenPropertyModel::kOffset);
    ASSERT_NE(shown, nullptr);
    // A real-time change: kept, shown, not written.
    const std::vector<uint8_t> before = bus->Card(0).Memory().Read(0xA70800, 12);
    // The arguments are the row, P0 X, P0 Y, P1 X, P1 Y and a last one that decides on writing: 0
    // updates the state and the grid, 1 writes to the card as well. The grid shows the row last
    // although it is passed first.
    screen->ApplyOffsets(5, 10, 20, 30, 40, 0);
    EXPECT_EQ(state.offsetRow, 5);
    EXPECT_EQ(state.offsetP1Y, 40);
    EXPECT_EQ(shown->value, L"10,20,30,40,5") << "P0 X, P0 Y, P1 X, P1 Y, row";
    EXPECT_EQ(bus->Card(0).Memory().Read(0xA70800, 12), before) << "nothing written";
    // Applied: written to the card, high byte first after the frame mode.
    screen->ApplyOffsets(6, 11, 21, 31, 0x0129, 1);
    // The first two bytes are the frame mode and are skipped. The card keeps Y before X: row 6, P0
    // Y 21, P0 X 11, P1 Y 297 as 01 29, P1 X 31. The value 0x0129 needs both bytes, so a swapped
    // byte order would show.
    const std::vector<uint8_t> block = bus->Card(0).Memory().Read(0xA70800, 12);
    EXPECT_EQ(std::vector<uint8_t>(block.begin() + 2, block.end()),
              (std::vector<uint8_t>{0, 6, 0, 21, 0, 11, 0x01, 0x29, 0, 31}));
    EXPECT_EQ(shown->value, L"11,21,31,297,6");
}

namespace {

// The local socket folder of a test that serves the controller manager's endpoint.
struct IpcFolder {
    // The parent folder has to exist, since create_directory makes a single level. The override is
    // set last, when the folder is there and open to its owner alone.
    explicit IpcFolder(const std::filesystem::path& folder)
    {
        std::filesystem::create_directory(folder);
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
        platform::SetLocalIpcFolderOverride(folder.string() + "/");
    }
    // The tests declare this object first, so it is destroyed last and the override stays in force
    // while the endpoint and its clients shut down.
    ~IpcFolder() { platform::SetLocalIpcFolderOverride(""); }
    IpcFolder(const IpcFolder&) = delete;
    IpcFolder& operator=(const IpcFolder&) = delete;
};

}  // namespace

// The module designer's walking-point command on its way to a card: the design
// tool's link sends it over the real local socket to the controller manager's
// endpoint, which hands it to the controller panel; the panel's selected controller
// writes the two words to its receiving cards on the simulated bus, and the answer
// tells the designer whether the point was lit.
TEST_F(ControllerViewsTest, TheDesignersWalkingPointReachesTheSelectedControllersCards)
{
    const IpcFolder ipc(folder / "ipc");
    MakePanel();
    panel->RefreshDevices();
    appframe::ControllerManagerEndpoint endpoint(false, {});
    // The sink's return value is the answer sent back to the client. The request's address is good
    // for the length of the call, in which OnNotify handles it.
    endpoint.SetRequestSink([this](const halvernrequest::DeviceRequest& request) {
        return panel->OnNotify(halvernrequest::kNotification, 0, reinterpret_cast<LPARAM>(&request));
    });
    ASSERT_TRUE(endpoint.Open());

    tesmara::WalkPointState state;
    state.nextPoint = 5;
    state.passLength = 4;
    state.rowStarts = 2;
    state.scans = 8;
    state.driverPolarity = 0x0E;
    state.scanPolarity = 0x30;
    const auto command = tesmara::EncodeWalkPointCommand(state, tesmara::WalkPointVariant::Step);
    // A generous time-out: the answer comes from this thread's event loop.
    tesmara::WalkPointLink link([](std::function<void()> result) { result(); }, std::chrono::seconds(10));
    auto walk = [&] {
        // A promise cannot be copied, but a shared pointer to it can, so the callback may be
        // copied, and it keeps the promise alive until it has run.
        auto result = std::make_shared<std::promise<bool>>();
        std::future<bool> answered = result->get_future();
        link.Send({command.begin(), command.end()}, [result](bool delivered) { result->set_value(delivered); });
        // The endpoint is read on this thread: run its events until the answer is back.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Blocking on the future here would stall the exchange, because the endpoint answers from
        // this thread's events. The loop therefore polls without waiting and runs events in
        // between.
        while (answered.wait_for(std::chrono::seconds(0)) != std::future_status::ready &&
               std::chrono::steady_clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        EXPECT_EQ(answered.wait_for(std::chrono::seconds(0)), std::future_status::ready);
        return answered.get();
    };
    sim::SimulatedReceiverCard& first = *bus->Card(0).Port(0).Card(0);
    // Read before the first command, so that the refused one can be shown to have left the
    // registers as they were.
    const std::vector<uint8_t> before = first.Registers(0xCA00002C, 8);

    EXPECT_FALSE(walk()) << "no controller selected: the controller manager answers 100";
    EXPECT_EQ(first.Registers(0xCA00002C, 8), before) << "nothing written";

    // The status pipe's device query (the player and the design tool poll it) selects the first controller.
    PipeCommandDispatcher statusPipe(panel->Devices(), panel->Settings());
    ASSERT_FALSE(statusPipe.Status({uint8_t(halvernpipe::PIPE_CMD_QUERY_DEVICE), 0, 0, 0}).empty());
    EXPECT_TRUE(walk()) << "the selected controller took the point";
    // The eight bytes after the first four are the two words that go into the registers.
    const std::vector<uint8_t> words(command.begin() + 4, command.end());
    EXPECT_EQ(words, (std::vector<uint8_t>{0xA3, 0, 0, 0x3E, 0, 1, 0x08, 0xF1})) << "point 1 of pass 3";
    EXPECT_EQ(first.Registers(0xCA00002C, 8), words) << "the card holds the walked point as the designer sent it";
    EXPECT_NE(bus->Card(1).Port(0).Card(0)->Registers(0xCA00002C, 8), words) << "only the selected controller's cards";

    // A malformed command is refused without reaching the cards.
    EXPECT_EQ(endpoint.Answer({10, {20, 0, 0, 0, 1, 2}}), std::optional<uint32_t>(100));
    // An empty optional means that no reply is sent at all, which is not the same as the refusal
    // 100.
    EXPECT_EQ(endpoint.Answer({39, {}}), std::nullopt) << "the player's closing wants no answer";
}

// The intelligent-setting wizard's test pattern on its way to a card: the wizard's
// channel sends each command over the real local socket to the controller manager's
// endpoint; the link check starts the first controller, whose cards then take the
// pattern's two words as the wizard laid them out, and the end command is taken too.
TEST_F(ControllerViewsTest, TheWizardsTestPatternReachesTheFirstControllersCards)
{
    const IpcFolder ipc(folder / "ipc");
    MakePanel();
    panel->RefreshDevices();
    appframe::ControllerManagerEndpoint endpoint(false, {});
    endpoint.SetRequestSink([this](const halvernrequest::DeviceRequest& request) {
        return panel->OnNotify(halvernrequest::kNotification, 0, reinterpret_cast<LPARAM>(&request));
    });
    // Made before the endpoint opens, so the change from not found to found shows that the channel
    // looks afresh on each call.
    tesmara::ControllerManagerChannel channel({}, std::chrono::seconds(10));
    EXPECT_FALSE(channel.Found());
    ASSERT_TRUE(endpoint.Open());
    EXPECT_TRUE(channel.Found());
    // The wizard waits for each answer; the endpoint is read on this thread.
    auto send = [&](const tesmara::TestPatternCommand& command) {
        // Send blocks until the answer is there, so it runs on another thread while this one
        // serves the endpoint. The references it captures stay valid because get() waits for it
        // before the lambda returns.
        std::future<bool> taken = std::async(std::launch::async, [&] { return channel.Send(command); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (taken.wait_for(std::chrono::seconds(0)) != std::future_status::ready &&
               std::chrono::steady_clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        EXPECT_EQ(taken.wait_for(std::chrono::seconds(0)), std::future_status::ready);
        return taken.get();
    };
    sim::SimulatedReceiverCard& first = *bus->Card(0).Port(0).Card(0);
    const std::vector<uint8_t> before = first.Registers(0xCA00002C, 8);
    const tesmara::TestPatternCommand pattern{19, 0xA000503E, 0x03FF04F6};
    // Refused for want of a current controller, just as the panel refuses command 19 when it is
    // asked directly.
    EXPECT_FALSE(send(pattern)) << "no controller selected yet";
    EXPECT_EQ(first.Registers(0xCA00002C, 8), before) << "nothing written";

    EXPECT_TRUE(send({9, 0, 0})) << "the link check starts the first controller";
    EXPECT_TRUE(send(pattern));
    // The word 0xA000503E is held as A0 00 50 3E, the opposite of the order in which a plain 1
    // sent straight to the panel arrives.
    EXPECT_EQ(first.Registers(0xCA00002C, 8), (std::vector<uint8_t>{0xA0, 0, 0x50, 0x3E, 0x03, 0xFF, 0x04, 0xF6}))
        << "the card holds the pattern's words high byte first";
    EXPECT_TRUE(send({17, 0x503E, 0x03FF04F6}));
    // The payload has the full 12 bytes, so the refusal is due to the command number 18 and not to
    // its length.
    EXPECT_EQ(endpoint.Answer({10, {18, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}), std::optional<uint32_t>(100))
        << "a command the controller manager does not know is refused";
}

// The box settings page's layout test on its way to the cards: the commands go over
// the real local socket to the controller manager's endpoint, which hands them to
// the controller panel; the first controller switches its display for the test and
// its receiving cards hold the component's control parameter while the layout
// dialog runs, and its first byte 0 once the dialog has ended.
TEST_F(ControllerViewsTest, TheLayoutTestsControlParameterReachesTheCardsWhileTheDialogRuns)
{
    const IpcFolder ipc(folder / "ipc");
    MakePanel();
    panel->RefreshDevices();
    appframe::ControllerManagerEndpoint endpoint(false, {});
    std::vector<uint32_t> commands;
    endpoint.SetRequestSink([&](const halvernrequest::DeviceRequest& request) {
        // Recorded before the panel handles it, and on this thread, where the endpoint is read.
        // The vector therefore needs no lock.
        commands.push_back(request.command);
        return panel->OnNotify(halvernrequest::kNotification, 0, reinterpret_cast<LPARAM>(&request));
    });
    ASSERT_TRUE(endpoint.Open());

    design::ComponentParameterBlock layout;
    layout.horizontalPoints = 512;
    layout.verticalPoints = 256;
    layout.driverPolarity = 0x00120000;
    layout.scanPolarity = 0x00003400;
    layout.dataLineGroups = 7;
    layout.scanInterval = 0x21;
    layout.hubPlugCount = 9;
    const caltrin::LayoutTestSession::ControlParameter parameter = caltrin::LayoutTestSession::ControlParameterOf(layout);
    // Worked through: 0x00120000 | 0x00003400 is 0x00123400, whose first byte becomes A0, giving
    // A0 12 34 00; then follow 03 FF, the interval 21 and F3.
    EXPECT_EQ(parameter, (caltrin::LayoutTestSession::ControlParameter{0xA0, 0x12, 0x34, 0x00, 0x03, 0xFF, 0x21, 0xF3}))
        << "(driver | scan polarity) with its first byte 0xA0, then 0x03, 0xFF, the scan interval, 0xF3";

    // The session runs on a thread of its own; the endpoint is read on this one. The
    // dialog waits until this thread has looked at the cards.
    std::promise<void> inDialog, dialogEnds;
    // Written by the session's thread and read after both threads have been joined, so it needs no
    // lock.
    bool answered = false;
    std::thread session([&] {
        caltrin::LayoutTestSession test(caltrin::LayoutTestSession::LocalEndpoint(std::chrono::seconds(10)));
        answered = test.Run(parameter, [&] {
            // The two promises form a handshake: the first says that the parameter has been sent,
            // the second holds the dialog open until this thread has read the registers. Without
            // it the session could clear the first byte before the check.
            inDialog.set_value();
            dialogEnds.get_future().wait();
        });
    });
    // Returns whether the future became ready in time, so a stuck session makes a check fail
    // instead of blocking the loop for good.
    auto runEventsUntil = [](std::future<void>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (done.wait_for(std::chrono::seconds(0)) != std::future_status::ready &&
               std::chrono::steady_clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        return done.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    };
    std::future<void> dialogRuns = inDialog.get_future();
    const bool reachedDialog = runEventsUntil(dialogRuns);
    sim::SimulatedReceiverCard& first = *bus->Card(0).Port(0).Card(0);
    const std::vector<uint8_t> during = first.Registers(0xCA00002C, 8);
    std::promise<void> ended;
    std::future<void> sessionEnded = ended.get_future();
    // The session sends two more commands after the dialog, and they are answered from this
    // thread's events. Joining it here would stop those events, so a second thread lets the dialog
    // end and does the join.
    std::thread waiter([&] {
        dialogEnds.set_value();
        session.join();
        ended.set_value();
    });
    EXPECT_TRUE(runEventsUntil(sessionEnded));
    waiter.join();
    // Checked only now because a failed ASSERT returns from the test, and destroying a std::thread
    // that is still joinable ends the whole process.
    ASSERT_TRUE(reachedDialog);

    EXPECT_TRUE(answered) << "the first controller switched its display";
    // In order: 9 starts the first controller, 19 sets the parameter, the second 19 sends it with
    // its first byte 0, and 17 ends the test.
    EXPECT_EQ(commands, (std::vector<uint32_t>{9, 19, 19, 17}));
    EXPECT_EQ(during, std::vector<uint8_t>(parameter.begin(), parameter.end())) << "the cards hold the parameter";
    std::vector<uint8_t> off(parameter.begin(), parameter.end());
    off[0] = 0;
    EXPECT_EQ(first.Registers(0xCA00002C, 8), off) << "after the dialog its first byte is 0";

    // Without a controller manager the dialog runs without the test.
    endpoint.SetRequestSink({});
    int dialogs = 0;
    // This transport gives no answer to any command. Run then returns false but still calls the
    // dialog exactly once.
    caltrin::LayoutTestSession alone([](const std::vector<uint8_t>&) { return std::optional<uint32_t>(); });
    EXPECT_FALSE(alone.Run(parameter, [&] { ++dialogs; }));
    EXPECT_EQ(dialogs, 1);
}
