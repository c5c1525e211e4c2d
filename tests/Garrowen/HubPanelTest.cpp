// The hub panel as the design tool's frame drives it: documents, titles, the
// board the user sees, selection and addresses, and the plug-in object's seams.
#include "Garrowen/CGarrowenImpl.h"
#include "common/design/DesignLibrary.h"
#include "Garrowen/CHubDesignDlg.h"
#include "Garrowen/GarrowenIds.h"
#include "HubFixture.h"
#include "support/PluginModalRun.h"
#include "support/ServicePlugin.h"
#include "support/SilentNotifyService.h"
#include "platform/WindowHandle.h"

#include <QScrollBar>

#include <gtest/gtest.h>

#include <fstream>

using namespace garrowen;

namespace {

// Drives the hub panel and its plug-in object as the design tool's frame would, and checks titles,
// states, messages, files and drawn pixels. The HubPanel fixture registers a notify service that
// records what the panel sends, then shows a panel of 800 x 600 with scripted prompts. A test
// queues its answers first, because the panel asks for them during the call, then creates a hub,
// clicks pins and assigns addresses. Positions on the board image become panel positions by
// subtracting Origin(), which moves with scrolling and resizing. The plug-in tests create and
// destroy the object inside frames of their own.
constexpr const char* kFrameClsid = "367C3469-8F0D-4DED-8AB6-4BBA2C0C7A85";

class RecordingNotify final : public SilentNotifyService {
public:
    int Send(const char* target, int msg, WPARAM, LPARAM) override
    {
        // A null target is stored as empty text, since a std::string cannot be built from a null
        // pointer.
        sent.push_back({target ? target : "", msg});
        return 0;
    }
    std::vector<std::pair<std::string, int>> sent;
};

// Returns a string so that the tests compare the text of titles and not their addresses.
std::wstring Title(CHubDesignDlg& panel) { return panel.GetTitle(); }

bool HasColour(const QImage& image, const QRect& area, QRgb colour)
{
    // QRect's bottom() and right() are the last row and column inside the area, hence <=. The
    // masks leave out the alpha byte.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return true;
    return false;
}

}  // namespace

class HubPanel : public HubFixture {
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        // The frame's id and the notify service are in place before the panel is built, so its
        // first notice already has somewhere to go.
        m_host.SetMainPluginClsid(kFrameClsid);
        m_notifyPlugin = std::make_unique<ServicePlugin>("9E00A4D5-3048-43e6-83AA-6F424EFE5265", IID_NOTIFY_SERVICE,
                                                         static_cast<IBaseInterface*>(&notify));
        m_host.Register(m_notifyPlugin.get());
        panel = std::make_unique<CHubDesignDlg>(nullptr, std::move(scripted), QString());
        panel->resize(800, 600);
        panel->show();
    }
    void TearDown() override
    {
        // The panel goes first, while the host and the notify service still exist. The notify
        // plug-in belongs to this fixture, so it is taken out of the host before the base class
        // releases what the host holds.
        panel.reset();
        m_host.Unregister("9E00A4D5-3048-43e6-83AA-6F424EFE5265");
        HubFixture::TearDown();
    }
    // Clicks the pin of socket 0 as the user would, at the panel point over it.
    void ClickPin(int pinCount, int number)
    {
        // The grid's corner plus the middle of the pin's cell gives a point on the board image;
        // the origin is read at each click because the view may have moved.
        const QPoint board = HubGeometry::PinGrid(0, pinCount).topLeft() + HubGeometry::CellInGrid(number).center();
        panel->SelectPinAt(board - panel->Origin());
    }
    int ChangeNotices() const
    {
        // Counts message 6 to the frame, which the panel sends for a changed document; messages to
        // other targets do not count.
        return static_cast<int>(std::count(notify.sent.begin(), notify.sent.end(),
                                           std::pair<std::string, int>{kFrameClsid, 6}));
    }

    // Declared before the plug-in that keeps its address, so it is destroyed after it.
    RecordingNotify notify;
    std::unique_ptr<ServicePlugin> m_notifyPlugin;
    std::unique_ptr<ScriptedHubPrompts> scripted = std::make_unique<ScriptedHubPrompts>();
    ScriptedHubPrompts& script = *scripted;  // owned by the panel
    std::unique_ptr<CHubDesignDlg> panel;
};

TEST_F(HubPanel, WithoutDocumentNothingIsSaved)
{
    EXPECT_EQ(panel->Save(), -1);
    EXPECT_EQ(panel->SaveAs(), -1);
    EXPECT_EQ(panel->SaveCurrent(), -1);
    EXPECT_TRUE(script.said.empty()) << "no message without a document";
    EXPECT_EQ(Title(*panel), L"HUB设计");
    EXPECT_FALSE(panel->IsDocumentOpen());
}

TEST_F(HubPanel, NewHubAddressedSavedAndOpenedAgain)
{
    // Two sockets with two STR pins each: four addresses are needed before this hub can be saved.
    script.sockets.push_back(Choices({15, 15, 16}, 2));
    ASSERT_EQ(panel->New(), 0);
    EXPECT_EQ(Title(*panel), L"未命名.HDR* - HUB设计");
    EXPECT_TRUE(panel->IsDocumentOpen());
    EXPECT_EQ(ChangeNotices(), 1);

    // The user sees the red mark on the clicked pin's cell.
    ClickPin(3, 0);
    // The first cell of socket 0 starts at (1050, 640) on the board. The mark is an outline, so
    // its top edge 6 pixels down is red and the middle of the cell is not.
    const QPoint markTop = QPoint(1050 + 16, 640 + 6) - panel->Origin();
    const QImage shown = panel->grab().toImage();
    EXPECT_EQ(shown.pixel(markTop) & 0xFFFFFF, 0xFF0000u);
    EXPECT_NE(shown.pixel(QPoint(1050 + 16, 640 + 16) - panel->Origin()) & 0xFFFFFF, 0xFF0000u) << "inside the mark";

    // The strip left of the pins. It is looked at before and after the address is given, so the
    // colour found later can only be the label's.
    const QRect label(1007, 653, 25, 14);
    EXPECT_FALSE(HasColour(panel->Images().Board(), label, HubBoardImages::kLabelColour));
    ASSERT_EQ(panel->AssignStrAddress(0), 0);
    EXPECT_TRUE(HasColour(panel->Images().Board(), label, HubBoardImages::kLabelColour)) << "label [0] beside pin 0";
    EXPECT_EQ(ChangeNotices(), 2) << "the first change tells the frame";
    ClickPin(3, 1);
    // The same spot as markTop, but in the board image itself, so no origin is subtracted.
    EXPECT_NE(panel->Images().Board().pixel(1066, 646) & 0xFFFFFF, 0xFF0000u) << "mark left pin 0";
    ASSERT_EQ(panel->AssignStrAddress(1), 0);
    EXPECT_EQ(ChangeNotices(), 2) << "already modified";

    EXPECT_EQ(panel->Save(), -1) << "socket 1 has unaddressed STR pins";
    EXPECT_EQ(script.said.back(), QStringLiteral("HUB定义错误."));
    // A point inside the first cell of socket 1; 32 pixels further right lies its second pin.
    const QPoint socket1 = HubGeometry::PinGrid(1, 3).topLeft() + QPoint(5, 5) - panel->Origin();
    panel->SelectPinAt(socket1);
    ASSERT_EQ(panel->AssignStrAddress(2), 0);
    panel->SelectPinAt(socket1 + QPoint(32, 0));
    ASSERT_EQ(panel->AssignStrAddress(3), 0);

    const auto file = Root() / "A.HDR";
    script.paths.push_back(QString::fromStdWString(Wide(file)));
    ASSERT_EQ(panel->Save(), 0);
    EXPECT_EQ(Title(*panel), L"A.HDR - HUB设计");
    EXPECT_EQ(panel->State(), CHubDesignDlg::kSaved);

    // A second panel with an empty script: whatever it shows came from the file, and opening needs
    // no answer.
    CHubDesignDlg reopened(nullptr, std::make_unique<ScriptedHubPrompts>(), QString());
    reopened.resize(800, 600);
    ASSERT_EQ(reopened.Open(Wide(file).c_str()), 0);
    EXPECT_EQ(Title(reopened), L"A.HDR - HUB设计");
    ASSERT_EQ(reopened.Board().Sockets().size(), 2u);
    EXPECT_EQ(reopened.Board().Sockets()[1].record.pins[1], (HubPin{15, 3, 1}));
    EXPECT_EQ(reopened.Board().UsedAddresses(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(HasColour(reopened.Images().Board(), label, HubBoardImages::kLabelColour));
}

// A new hub's Save proposes its file in the user's box library, not the program folder.
TEST_F(HubPanel, SaveProposesTheUsersBoxLibrary)
{
    script.sockets.push_back(Choices({15, 16}, 1));
    ASSERT_EQ(panel->New(), 0);
    // The only STR pin gets its address, otherwise the hub would be refused as incomplete before a
    // path is asked for.
    ClickPin(2, 0);
    ASSERT_EQ(panel->AssignStrAddress(0), 0);
    // No path is queued, which counts as Cancel; the proposed path is recorded all the same.
    EXPECT_EQ(panel->SaveAs(), -1) << "cancelled";
    ASSERT_FALSE(script.proposals.isEmpty());
    EXPECT_EQ(script.proposals.back().toStdString(),
              (designlib::UserPlace(designlib::Library::Boxes) / "").string() + "未命名.HDR");
}

TEST_F(HubPanel, CancelledNewLeavesTheDocumentAndAsksNothing)
{
    script.sockets.push_back(Choices({15, 16}, 1));
    ASSERT_EQ(panel->New(), 0);
    // An empty entry is a cancelled dialog. The sockets are chosen before the question about
    // giving up the work, so after a Cancel that question must not appear.
    script.sockets.push_back(std::nullopt);
    EXPECT_EQ(panel->New(), -1);
    EXPECT_TRUE(script.said.empty());
    EXPECT_EQ(panel->Board().Sockets().size(), 1u);
}

TEST_F(HubPanel, IncompleteWorkIsOfferedToGiveUpButNotToSave)
{
    script.sockets.push_back(Choices({15, 16}, 1));
    ASSERT_EQ(panel->New(), 0);
    // Closing: Yes cannot save an incomplete hub, the user is told why and the work
    // stays; Cancel keeps it too.
    script.answers = {DesignDocumentPanel::Answer::Yes, DesignDocumentPanel::Answer::Cancel};
    EXPECT_EQ(panel->OnNotify(DESIGN_NOTIFY_APP_CLOSING, 0, 0), DESIGN_CLOSE_KEPT);
    EXPECT_EQ(panel->OnNotify(DESIGN_NOTIFY_APP_CLOSING, 0, 0), DESIGN_CLOSE_KEPT);
    // The first closing asks and then reports the incomplete hub; the second only asks, as Cancel
    // does not try to save.
    EXPECT_EQ(script.said, (QStringList{QStringLiteral("是否保存当前编辑的HUB设计 ?"), QStringLiteral("HUB定义错误."),
                                                  QStringLiteral("是否保存当前编辑的HUB设计 ?")}));
    EXPECT_TRUE(panel->IsModified());
    script.said.clear();

    script.sockets.push_back(Choices({15, 16}, 3));
    script.answers.push_back(DesignDocumentPanel::Answer::No);
    EXPECT_EQ(panel->New(), -1);
    EXPECT_EQ(script.said, (QStringList{QStringLiteral("是否放弃当前编辑的HUB设计 ?")}));
    EXPECT_EQ(panel->Board().Sockets().size(), 1u);

    // The refused attempt has used up its sockets, so they are queued again.
    script.sockets.push_back(Choices({15, 16}, 3));
    script.answers.push_back(DesignDocumentPanel::Answer::Yes);
    EXPECT_EQ(panel->New(), 0);
    EXPECT_EQ(panel->Board().Sockets().size(), 3u);
}

TEST_F(HubPanel, ClosedWorkIsSavedOrGivenUpAndThePanelThenHoldsNothing)
{
    using Answer = DesignDocumentPanel::Answer;
    // Both answers run on one panel, so the second round also shows that a closed panel can start
    // a new hub.
    for (const Answer answer : {Answer::Yes, Answer::No}) {
        const bool yes = answer == Answer::Yes;
        SCOPED_TRACE(yes ? "Yes" : "No");
        script.sockets.push_back(Choices({16}, 1));  // no STR pin: complete at once
        ASSERT_EQ(panel->New(), 0);
        ASSERT_EQ(panel->OnCommand(kCmdShowAddressWindow), 0);
        ASSERT_NE(panel->AddressWindow(), nullptr);
        // Each round has a file of its own, so a file from the Yes round cannot be taken for one
        // written after No.
        const auto file = Root() / (yes ? "yes.HDR" : "no.HDR");
        script.answers = {answer};
        script.paths.push_back(QString::fromStdWString(Wide(file)));
        script.said.clear();
        // 0 lets the application close, unlike DESIGN_CLOSE_KEPT.
        EXPECT_EQ(panel->OnNotify(DESIGN_NOTIFY_APP_CLOSING, 0, 0), 0);
        EXPECT_EQ(script.said, (QStringList{QStringLiteral("是否保存当前编辑的HUB设计 ?")}));
        EXPECT_EQ(design::HubBoardFile::Read(file).has_value(), yes);
        EXPECT_EQ(panel->State(), CHubDesignDlg::kNoDocument);
        EXPECT_TRUE(panel->Board().Empty());
        EXPECT_EQ(panel->AddressWindow(), nullptr) << "the address window went with its board";
        EXPECT_EQ(Title(*panel), L"HUB设计");
        EXPECT_EQ(panel->OnNotify(DESIGN_NOTIFY_APP_CLOSING, 0, 0), 0);
        EXPECT_EQ(script.said.size(), 1u) << "nothing left to ask about";
        // After No the queued path was not asked for, so it is dropped here.
        script.paths.clear();
    }
}

TEST_F(HubPanel, AFileThatCannotBeReadIsNamedAndTheBoardShownStays)
{
    const auto good = Root() / "good.HDR";
    design::HubBoardRecord record;
    // One socket with a single STR pin at address 4, easy to recognise when the bad file has been
    // refused.
    record.sockets.push_back({0, {HubPin{15, 4, 0}}});
    ASSERT_TRUE(design::HubBoardFile::Write(good, record));
    ASSERT_EQ(panel->Open(Wide(good).c_str()), 0);

    std::string bytes = ReadBytes(good);
    bytes[20] = 'b';  // marker "B80B..." becomes "b80B..."
    const auto bad = Root() / "bad.HDR";
    std::ofstream(bad, std::ios::binary) << bytes;
    EXPECT_EQ(panel->Open(Wide(bad).c_str()), -1);
    // The failed file may replace neither the board nor the name, path and state; a panel that
    // cleared itself before reading would fail here.
    ASSERT_EQ(panel->Board().Sockets().size(), 1u) << "the board shown stays";
    EXPECT_EQ(panel->Board().Sockets()[0].record.pins[0], (HubPin{15, 4, 0}));
    EXPECT_EQ(panel->DocumentName(), L"good.HDR");
    EXPECT_EQ(panel->Path(), Wide(good));
    EXPECT_EQ(panel->State(), CHubDesignDlg::kOpened);
    EXPECT_EQ(script.said, QStringList{QStringLiteral("HUB文件无法读取: ") + QString::fromStdWString(Wide(bad))});
}

TEST_F(HubPanel, ToolbarCommandsNeedAnOpenBoard)
{
    // Without a board the command is still answered with 0, but no window opens.
    EXPECT_EQ(panel->OnCommand(kCmdShowAddressWindow), 0);
    EXPECT_EQ(panel->AddressWindow(), nullptr);
    script.sockets.push_back(Choices({15, 15}, 1));
    ASSERT_EQ(panel->New(), 0);
    ClickPin(2, 1);
    ASSERT_EQ(panel->AssignStrAddress(9), 0);
    panel->OnCommand(kCmdShowAddressWindow);
    ASSERT_NE(panel->AddressWindow(), nullptr);
    EXPECT_FALSE(panel->AddressWindow()->Cells()[9].available);
    // Clears the address of the selected pin, here pin 1, and the open window must follow without
    // being opened again.
    panel->OnCommand(kCmdClearAddress);
    EXPECT_EQ(panel->Board().Sockets()[0].record.pins[1].address, 64);
    EXPECT_TRUE(panel->AddressWindow()->Cells()[9].available) << "the window shows 9 free again";
}

TEST(HubPlugin, ServesThePanelOnlyOnceItsWindowExists)
{
    InProcessHost host;
    auto* plugin = new CGarrowenImpl();
    host.Load(plugin);
    // Starts as a value other than null, so the next check proves that a refused query writes
    // null.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_FALSE(plugin->QueryInterface(IID_DESIGN_UI_PLUGIN, &out));
    EXPECT_EQ(out, nullptr);
    // The notify sink and the toolbar are served before the window exists; only the panel's
    // interface has to wait for Create.
    EXPECT_TRUE(plugin->QueryInterface(IID_NOTIFY_SINK, &out));
    EXPECT_NE(out, nullptr);
    void* toolbar = nullptr;
    EXPECT_TRUE(plugin->QueryInterface(IID_DESIGN_TOOLBAR, &toolbar));
    EXPECT_FALSE(plugin->QueryInterface(12345, &out));

    QWidget frame;
    frame.resize(900, 700);
    EXPECT_EQ(plugin->Create(platform::ToHandle(&frame), 0, 40, 900, 660), 1);
    void* ui = nullptr;
    ASSERT_TRUE(plugin->QueryInterface(IID_DESIGN_UI_PLUGIN, &ui));
    // The void pointer is taken back to IBaseInterface first and only then cast down, since a
    // direct cast would skip any pointer adjustment between the two types.
    auto* design = static_cast<IDesignUIPlugin*>(static_cast<IBaseInterface*>(ui));
    EXPECT_EQ(std::wstring(design->GetTitle()), L"HUB设计");
    EXPECT_EQ(plugin->Panel()->parentWidget(), &frame);
    EXPECT_EQ(plugin->Panel()->geometry(), QRect(0, 40, 900, 660));
    EXPECT_EQ(plugin->Hide(), 1);
    EXPECT_TRUE(plugin->Panel()->isHidden());
    plugin->Destroy();
    EXPECT_FALSE(plugin->QueryInterface(IID_DESIGN_UI_PLUGIN, &ui));
    host.ReleaseAll();
}

// Run on its own, the panel fills a modal dialog of 900 x 700 titled as its document
// and is the panel served meanwhile; closing the dialog gives its answer and takes
// the panel out of it with its board kept.
TEST_F(HubFixture, RunOnItsOwnThePanelFillsAModalDialogTitledAsItsDocument)
{
    auto scripted = std::make_unique<ScriptedHubPrompts>();
    scripted->sockets.push_back(Choices({15, 15}, 2));  // two sockets of two pins
    // The factory moves the prompts out of the local variable it refers to, so it can build one
    // panel only. The sockets are queued before that.
    auto* plugin = new CGarrowenImpl([&scripted](CHubDesignToolbarDlg* toolbar) {
        return std::make_unique<CHubDesignDlg>(toolbar, std::move(scripted), QString());
    });
    m_host.Load(plugin);
    void* out = nullptr;
    ASSERT_TRUE(plugin->QueryInterface(IID_NOTIFY_SINK, &out));
    CHubDesignDlg* panel = plugin->Panel();
    ASSERT_EQ(panel->New(), 0);
    const QString title = QString::fromWCharArray(panel->GetTitle());
    // With the plain title, the dialog's title would not show whether it follows the document.
    ASSERT_NE(title, QStringLiteral("HUB设计")) << "the document's title";
    fixture::ExpectPanelFillsModalDialog(*plugin, [plugin] { return plugin->Panel(); }, QSize(900, 700), title, panel);
    EXPECT_EQ(plugin->Panel(), panel) << "the panel is kept";
    EXPECT_EQ(panel->Board().Sockets().size(), 2u) << "the board as it was";
    // TearDown releases the host's plug-ins once more, so a second ReleaseAll must find nothing
    // left to do.
    m_host.ReleaseAll();
}

TEST(HubPlugin, FrameWindowThatDeletesThePanelAndToolbarFirst)
{
    InProcessHost host;
    auto* plugin = new CGarrowenImpl();
    host.Load(plugin);
    void* toolbar = nullptr;
    ASSERT_TRUE(plugin->QueryInterface(IID_DESIGN_TOOLBAR, &toolbar));
    // Held by pointer so that the frame can be destroyed before the plug-in. Qt deletes child
    // widgets with their parent, so the plug-in must notice that its panel is gone.
    auto frame = std::make_unique<QWidget>();
    ASSERT_EQ(plugin->Create(platform::ToHandle(frame.get()), 0, 40, 600, 400), 1);
    static_cast<IToobarInterface*>(static_cast<IBaseInterface*>(toolbar))
        ->Create(platform::ToHandle(frame.get()), 0, 0, 600, 34);
    frame.reset();  // the frame's window goes first, with the panel and toolbar in it
    EXPECT_EQ(plugin->Panel(), nullptr);
    void* ui = nullptr;
    EXPECT_FALSE(plugin->QueryInterface(IID_DESIGN_UI_PLUGIN, &ui));
    host.ReleaseAll();  // releasing the plug-in deletes nothing twice
}

TEST_F(HubPanel, ScrollBarsFollowTheBoardAndTheWindow)
{
    script.sockets.push_back(Choices(std::vector<uint8_t>(8, 15), 2));
    ASSERT_EQ(panel->New(), 0);
    EXPECT_TRUE(panel->HorizontalBar()->isHidden()) << "two sockets (328 pixels) fit in 800";
    EXPECT_TRUE(panel->VerticalBar()->isHidden()) << "four rows fit in 600";
    // The board is 2328 wide, so 2328 - 800 = 1528 can be scrolled. The view starts at (328 + 1984
    // - 800) / 2 = 756, with the sockets near the middle.
    EXPECT_EQ(panel->HorizontalBar()->maximum(), 2328 - 800);
    EXPECT_EQ(panel->Origin().x(), (2 * 164 + 1984 - 800) / 2);

    // 2400 exceeds the 2328 of the board, so nothing is left to scroll and the view returns to 0.
    panel->resize(2400, 600);  // wider than the whole board
    EXPECT_EQ(panel->Origin().x(), 0);
    EXPECT_FALSE(panel->HorizontalBar()->isEnabled());

    // Now neither direction fits: the two sockets need 328 and the four rows 4 x 32 = 128. The
    // bars appear for hidden pins, not for the empty margin, which was already out of view at 800.
    panel->resize(300, 100);
    EXPECT_FALSE(panel->HorizontalBar()->isHidden()) << "328 pixels of sockets in 300";
    EXPECT_FALSE(panel->VerticalBar()->isHidden()) << "128 pixels of pins in 100";
    EXPECT_EQ(panel->VerticalBar()->value(), panel->Origin().y());
    panel->HorizontalBar()->setValue(1100);
    EXPECT_EQ(panel->Origin().x(), 1100) << "the thumb moves the view";
}

TEST_F(HubPanel, FailedSaveKeepsTheWorkMarkedUnsaved)
{
    // A hub without STR pins is complete, so the save gets as far as writing and fails there,
    // because the folder does not exist.
    script.sockets.push_back(Choices({16}, 1));
    ASSERT_EQ(panel->New(), 0);
    script.paths.push_back(QString::fromStdWString(Wide(Root() / "no" / "such" / "folder" / "A.HDR")));
    EXPECT_EQ(panel->Save(), -1);
    EXPECT_EQ(panel->State(), CHubDesignDlg::kNew);
    EXPECT_EQ(Title(*panel), L"未命名.HDR* - HUB设计") << "the close question will still offer to save";
    // The path that failed is not taken over as the document's path.
    EXPECT_TRUE(panel->Path().empty());
}

TEST_F(HubPanel, PinTypePicturesComeFromTheModuleDesignersFolder)
{
    const auto folder = Root() / "Modules" / "Tesmara";
    std::filesystem::create_directories(folder);
    QImage frame(32, 32, QImage::Format_RGB32);
    frame.fill(QColor(0x40, 0x40, 0x40));
    ASSERT_TRUE(frame.save(QString::fromStdString((folder / "frame_background.bmp").string()), "BMP"));
    // Smaller than the 32-pixel cell, so the frame picture stays visible around it: (2, 2) shows
    // the frame and (16, 16) the type picture.
    QImage str(22, 22, QImage::Format_RGB32);
    str.fill(Qt::blue);
    ASSERT_TRUE(str.save(QString::fromStdString((folder / "socket_frame_background_0.bmp").string()), "BMP"));

    // A panel of its own, built after the pictures are saved; the fixture's panel was already
    // there before them.
    auto drawnScript = std::make_unique<ScriptedHubPrompts>();
    drawnScript->sockets.push_back(Choices({15, 200}, 1));
    CHubDesignDlg drawn(nullptr, std::move(drawnScript));  // pictures below the program folder
    drawn.resize(800, 600);
    ASSERT_EQ(drawn.New(), 0);
    const QImage& board = drawn.Images().Board();
    EXPECT_EQ(board.pixel(1050 + 16, 640 + 16) & 0xFFFFFF, 0x0000FFu) << "STR pin: picture 0";
    EXPECT_EQ(board.pixel(1050 + 2, 640 + 2) & 0xFFFFFF, 0x404040u) << "the cell's frame picture";
    // The second pin starts at 1050 + 32 = 1082. With no picture for its type, the frame's grey
    // shows even in the middle of the cell.
    EXPECT_EQ(board.pixel(1082 + 16, 640 + 16) & 0xFFFFFF, 0x404040u) << "type 200 has no picture 255";
}

// The address window opens beside the sockets, not over the pins the user picks.
TEST_F(HubPanel, TheAddressWindowOpensClearOfThePins)
{
    script.sockets.push_back(Choices({16}, 1));
    ASSERT_EQ(panel->New(), 0);
    ASSERT_EQ(panel->OnCommand(kCmdShowAddressWindow), 0);
    ASSERT_NE(panel->AddressWindow(), nullptr);
    QRect pins;
    // Grids are in board positions, so they are moved by the origin to where the panel shows them.
    for (const garrowen::HubSocket& socket : panel->Board().Sockets())
        pins |= socket.Grid().translated(-panel->Origin());
    // An empty rectangle intersects nothing, and the check below would then pass without proving
    // anything.
    ASSERT_FALSE(pins.isNull());
    // The window's position is on the screen and is mapped into the panel, so both rectangles use
    // the same coordinates.
    const QRect shown(panel->mapFromGlobal(panel->AddressWindow()->pos()), panel->AddressWindow()->size());
    EXPECT_FALSE(shown.intersects(pins)) << "window " << shown.top() << ".." << shown.bottom() << ", pins " << pins.top()
                                         << ".." << pins.bottom();
}
