// The plug-in as the design tool's frame meets it: the panel made in a plain
// window through IBaseUIPlugin::Create, its toolbar, the document's title and
// states, saving and opening with what the user is told, and the canvas picture.

#include "Morvessa/CParsePhysicsScreenData.h"
#include "Renquist/model/PortChains.h"
#include "Renquist/model/ScreenFields.h"
#include "Renquist/ui/CRenquistImpl.h"
#include "Renquist/ui/CanvasPainter.h"
#include "Renquist/ui/ManualCreateDialog.h"
#include "Renquist/ui/PhysicsScreenPanel.h"
#include "Renquist/ui/PromptedWork.h"
#include "Renquist/ui/NewPhysicsScreenDialog.h"
#include "Renquist/ui/PhysicsScreenToolbar.h"
#include "RenquistFixtures.h"
#include "Tiberlin/CParseLargeScreenData.h"
#include "common/widgets/CGdipButton.h"
#include "platform/Folders.h"
#include "platform/WindowHandle.h"
#include "support/DesignFiles/LdtBuilder.h"
#include "support/PluginModalRun.h"
#include "support/ScriptedPrompts.h"

#include <QComboBox>
#include <functional>
#include <optional>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

using namespace renquist;
using namespace renquist_test;

namespace {

// Answers as a user would (Yes unless told otherwise), and records what the user was
// told; the prompted work's texts are kept with the notices.
class ScriptedPrompts final : public testsupport::ScriptedPromptsOf<PanelPrompts> {
public:
    // Tests that need No or Cancel overwrite `anyAnswer` after MakePanel or ComposedPanel, because
    // MakePanel installs a new object of this class and with it this default.
    ScriptedPrompts() { anyAnswer = Answer::Yes; }

    // The real worker and prompt, without the waits.
    void RunPrompted(const PromptedWork::Work& work) override
    {
        // The texts come back in the order they were shown and are appended, so a test can compare
        // the whole list. A test that runs several prompted commands clears `noticed` in between
        // to see one command's texts alone.
        for (const std::wstring& text : PromptedWork::Run(nullptr, work, 0.0))
            noticed.push_back(QString::fromStdWString(text));
    }
    // The manual creation as a user makes it, unless `fillDialog` makes it: each file
    // of `largeScreens` browsed for and loaded with ">>", then OK.
    int Run(QDialog& dialog) override
    {
        // With `fillDialog` set the base class's Run takes the dialog and `largeScreens` is not
        // looked at, so a test uses one way or the other for each command.
        if (fillDialog)
            return ScriptedPromptsOf::Run(dialog);
        // The cast to a reference throws std::bad_cast if another kind of dialog arrives, so a
        // wrong dialog cannot pass as a manual creation.
        auto& manual = dynamic_cast<ManualCreateDialog&>(dialog);
        for (const std::wstring& path : largeScreens) {
            manual.SetFileChooser([path] { return std::optional<QString>(QString::fromStdWString(path)); });
            manual.BrowseButton()->click();
            // ">>" loads the selected row, and the file just browsed for is expected as the last
            // one. For good, cut, good the passes select rows 0, 1 and 2, as a loaded or refused
            // file stays in the file list.
            manual.FileList()->setCurrentRow(manual.FileList()->count() - 1);
            manual.LoadButton()->click();
        }
        // The dialog is driven without exec(), so no event loop blocks the test. OK is refused
        // while nothing is loaded, and result() then still gives QDialog's initial value,
        // rejected.
        manual.OkButton()->click();
        return manual.result();
    }
    bool NewScreen(PhysicalScreenHeader& header) override
    {
        // Answers with the header that MakePanel filled. A test that installs its own prompts has
        // to fill `newHeader` itself before it calls New.
        header = newHeader;
        return true;
    }

    bool AutoCreate(AutoCreateRequest& request) override
    {
        // The request is copied at the time of the command, so `autoRequest` has to be set before
        // RunCommand(kCommandAuto) and can be changed between two commands.
        request = autoRequest;
        return true;
    }

    AutoCreateRequest autoRequest;
    std::vector<std::wstring> largeScreens;
    PhysicalScreenHeader newHeader;
};

// Deleter for a std::unique_ptr to an object that ends through its Release() and not through
// delete.
struct Releaser {
    void operator()(IBaseInterface* object) const { object->Release(); }
};

// QRgb is laid out as alpha, red, green, blue, so the bytes 91, 92, 94 turn round to 94, 92, 91
// and the opaque alpha FF goes in front.
constexpr QRgb kFrame = 0xFF949291;  // the frame colour 0x919294 (blue, green, red)

// Gives each test a fresh plug-in, a host window of 800 x 600 and a temporary folder. MakePanel
// and ComposedPanel build on these, and both may be called more than once in a test, since they
// use the plug-in that `plugin` points to at that time.
class PanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plugin = new CRenquistImpl();
        parent.resize(800, 600);
    }
    // Runs before the fixture's members are destroyed, so `parent` still exists while the plug-in
    // gives up the windows it has in it.
    void TearDown() override { plugin->Release(); }

    // Creates the panel inside `parent`, then replaces its prompts and its file reader, so that no
    // real message box or file dialog waits for a user. No document is made: the caller calls New.
    PhysicsScreenPanel* MakePanel()
    {
        EXPECT_EQ(plugin->Create(platform::ToHandle(&parent), 0, 0, 800, 600), 1);
        void* out = nullptr;
        EXPECT_TRUE(plugin->QueryInterface(IID_DESIGN_UI_PLUGIN, &out));
        // A void* carries no type, so it is read as IBaseInterface* first and cast down from
        // there. A direct cast to the panel would skip the address change that a class with
        // several bases can need.
        auto* panel = dynamic_cast<PhysicsScreenPanel*>(static_cast<IDesignUIPlugin*>(static_cast<IBaseInterface*>(out)));
        auto scripted = std::make_unique<ScriptedPrompts>();
        // The plain pointer is taken before the move, because the panel owns the object afterwards
        // and `scripted` is empty. Calling this method again gives new prompts whose lists start
        // empty.
        prompts = scripted.get();
        prompts->newHeader.name = L"Hall";
        prompts->newHeader.controller.strName = L"TQ";
        // Two sockets, numbered 0 and 1. ComposedPanel wires socket 0, and the check test relies
        // on there being two sockets once the screen is deleted.
        prompts->newHeader.controller.lstSockets = {{L"GN", 0}, {L"GN", 1}};
        panel->SetPrompts(std::move(scripted));
        panel->SetReaders([] { return static_cast<ILogicLargeScreenDataInterface*>(new tiberlin::CParseLargeScreenData()); });
        // The first number comes back as the major version when a saved file is read in
        // TitleAndStateFollowTheDocument.
        panel->SetVersion(FileVersion{2, 5, 7});
        return panel;
    }

    // New, then one large screen added from a file and wired to socket 0.
    PhysicsScreenPanel* ComposedPanel()
    {
        // EXPECT is used and not ASSERT, since ASSERT returns without a value and cannot stand in
        // a function that returns one. That is why the size is tested once more before screens[0]
        // is touched.
        PhysicsScreenPanel* panel = MakePanel();
        EXPECT_EQ(panel->New(), 0);
        WriteFile(folder / "hall.LDT", designfiles::BuildLdt(designfiles::SampleLdt()).bytes);
        prompts->largeScreens = {(folder / "hall.LDT").wstring()};
        panel->RunCommand(kCommandManual);
        // The wiring below is written straight into the document, without DesignChanged. The
        // Changed state that tests see after this method comes from the manual creation command.
        auto& doc = panel->Session().Document();
        EXPECT_EQ(doc.screens.size(), 1u);
        if (!doc.screens.empty()) {
            // A connection is recorded on both sides: the screen's point 1 names socket 0, and
            // line board 0 names the screen's id. The two have to agree, so change them together.
            SetPointSocket(doc.screens[0], 1, 0);
            doc.lineBoards[0].screenId = ScreenId(doc.screens[0]);
            doc.lineBoards[0].kind = 1;
        }
        return panel;
    }

    // The fixture holds one reference, which TearDown releases. A test that releases the plug-in
    // earlier has to put a new one here, or TearDown would release it twice.
    CRenquistImpl* plugin = nullptr;
    QWidget parent;
    // Owned by the panel. It is null until MakePanel has run, and it changes with each further
    // call of MakePanel, so values set before such a call are lost.
    ScriptedPrompts* prompts = nullptr;
    TempFolder folder;
};

}  // namespace

TEST_F(PanelTest, InterfacesAsTheFrameAsksForThem)
{
    // Starts as a non-null value, so that the null seen after the refused query shows that
    // QueryInterface cleared it.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_FALSE(plugin->QueryInterface(IID_DESIGN_UI_PLUGIN, &out)) << "no panel before its window exists";
    EXPECT_EQ(out, nullptr);
    void* sink = nullptr;
    // The sink is asked for before Create and compared with the panel afterwards: the object
    // exists from the start, and it is the panel interface that waits for the window.
    ASSERT_TRUE(plugin->QueryInterface(IID_NOTIFY_SINK, &sink));
    void* toolbar = nullptr;
    ASSERT_TRUE(plugin->QueryInterface(IID_DESIGN_TOOLBAR, &toolbar));
    EXPECT_FALSE(plugin->QueryInterface(12345, &out));
    EXPECT_EQ(plugin->GetKind(), PLUGIN_KIND_UI);
    EXPECT_STREQ(plugin->GetClsid(), "5C7AD3F1-4756-46b0-9A49-E6F7A2D4C26C");

    EXPECT_EQ(plugin->Create(platform::ToHandle(&parent), 10, 20, 640, 480), 1);
    void* panel = nullptr;
    ASSERT_TRUE(plugin->QueryInterface(IID_DESIGN_UI_PLUGIN, &panel));
    EXPECT_EQ(panel, sink) << "panel and sink are one object";
    // The four numbers given to Create are x, y, width and height within the host, so 10, 20, 640,
    // 480 must come back as the window's geometry.
    EXPECT_EQ(plugin->Panel()->Window()->geometry(), QRect(10, 20, 640, 480));
    EXPECT_EQ(plugin->Panel()->Window()->parentWidget(), &parent);
    EXPECT_STREQ(static_cast<IDesignUIPlugin*>(static_cast<IBaseInterface*>(panel))->GetTitle(), L"工程大屏设计");
}

TEST_F(PanelTest, DestroyTakesTheWindowOutOfTheHostsAndKeepsTheDesign)
{
    PhysicsScreenPanel* panel = ComposedPanel();
    // A QPointer turns null when its widget is deleted, which lets the checks after Destroy tell a
    // window that was taken out from one that was deleted.
    QPointer<QWidget> window = panel->Window();
    ASSERT_TRUE(window);
    plugin->Destroy();
    void* out = nullptr;
    EXPECT_FALSE(plugin->QueryInterface(IID_DESIGN_UI_PLUGIN, &out)) << "no panel out of a window";
    ASSERT_TRUE(window) << "the window is kept, not deleted";
    EXPECT_EQ(window->parentWidget(), nullptr);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(panel->Session().Document().screens.size(), 1u) << "the design as it was";

    QWidget second;
    second.resize(500, 400);
    EXPECT_EQ(plugin->Create(platform::ToHandle(&second), 5, 6, 300, 200), 1);
    EXPECT_EQ(panel->Window(), window.data()) << "the same window again";
    EXPECT_EQ(window->parentWidget(), &second);
    EXPECT_EQ(window->geometry(), QRect(5, 6, 300, 200));
    EXPECT_TRUE(plugin->QueryInterface(IID_DESIGN_UI_PLUGIN, &out));
    EXPECT_TRUE(panel->IsDocumentOpen());
    // `second` is destroyed at the end of this test, before TearDown, and a QWidget deletes its
    // children. Taking the window out first keeps it from going with its host.
    plugin->Destroy();
}

// Run on its own, the panel's window fills a modal dialog of 1024 x 768 titled as the
// designer and is the panel served meanwhile; closing the dialog gives its answer and
// takes the window out of it with the design kept.
TEST_F(PanelTest, RunOnItsOwnThePanelFillsAModalDialog)
{
    PhysicsScreenPanel* panel = ComposedPanel();
    // ComposedPanel left the window inside `parent`. Destroy takes it out, so the run begins with
    // a panel that has no host but holds a design.
    plugin->Destroy();
    // The window is handed over as a function, so the helper can ask for it when it needs it and
    // not just before the run.
    fixture::ExpectPanelFillsModalDialog(*plugin, [panel] { return panel->Window(); }, QSize(1024, 768),
                                         QStringLiteral("工程大屏设计"), panel);
    EXPECT_EQ(panel->Session().Document().screens.size(), 1u) << "the design as it was";
}

// The frame's window may go first, with the panel's window and the toolbar's in it:
// the plug-in then serves no panel, a later Create makes the panel a new window with
// the design kept, and the release deletes that window once.
TEST_F(PanelTest, TheFramesWindowMayGoFirstAndTheReleaseDeletesTheRestOnce)
{
    // Held by pointer so that the test chooses the moment it is deleted, while the plug-in is
    // still alive.
    auto frame = std::make_unique<QWidget>();
    frame->resize(800, 600);
    // The frame's 600 pixels are shared out: the toolbar takes rows 0 to 33 and the panel begins
    // at 34 with 566 rows. Plugin and toolbar report success differently, Create giving 1 here and
    // 0 for the toolbar below.
    ASSERT_EQ(plugin->Create(platform::ToHandle(frame.get()), 0, 34, 800, 566), 1);
    PhysicsScreenPanel* panel = plugin->Panel();
    ASSERT_NE(panel, nullptr);
    PhysicsScreenToolbar* toolbar = plugin->Toolbar();
    ASSERT_EQ(toolbar->Create(platform::ToHandle(frame.get()), 0, 0, 800, 34), 0);
    // MakePanel would put the panel into `parent`, so the prompts are made here. The fixture's
    // `prompts` stays null in this test.
    auto scripted = std::make_unique<ScriptedPrompts>();
    scripted->newHeader.name = L"Hall";
    scripted->newHeader.controller.strName = L"TQ";
    panel->SetPrompts(std::move(scripted));
    ASSERT_EQ(panel->New(), 0);
    const auto state = panel->Session().GetState();
    QPointer<QWidget> first = panel->Window();
    // Deleting the frame deletes its child widgets, among them the panel's window and the
    // toolbar's. Both objects have to notice this and report a null Window() from now on.
    frame.reset();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(panel->Window(), nullptr);
    EXPECT_EQ(toolbar->Window(), nullptr);
    void* out = nullptr;
    EXPECT_FALSE(plugin->QueryInterface(IID_DESIGN_UI_PLUGIN, &out)) << "no panel without its window";

    ASSERT_EQ(plugin->Create(platform::ToHandle(&parent), 0, 0, 800, 600), 1);
    EXPECT_EQ(plugin->Panel(), panel) << "the same panel";
    QPointer<QWidget> second = panel->Window();
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(second->parentWidget(), &parent);
    EXPECT_TRUE(plugin->QueryInterface(IID_DESIGN_UI_PLUGIN, &out));
    EXPECT_EQ(panel->Session().GetState(), state) << "the design as it was";
    EXPECT_EQ(panel->Session().Document().header.name, L"Hall");
    // Released in the test and not left to TearDown, so that the effect on `second` and on the
    // children of `parent` can be checked while `parent` still lives.
    plugin->Release();
    plugin = new CRenquistImpl();  // for TearDown
    EXPECT_TRUE(second.isNull()) << "the release deletes the panel's window";
    EXPECT_TRUE(parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty());
}

TEST_F(PanelTest, ToolbarButtonsInTheirRow)
{
    PhysicsScreenToolbar* toolbar = plugin->Toolbar();
    MakePanel();
    // A null host handle is refused with -1, and the refusal leaves the toolbar usable: the Create
    // with a real frame below must succeed.
    EXPECT_EQ(toolbar->Create(nullptr, 0, 0, 400, 34), -1);
    QWidget frame;
    frame.resize(400, 40);
    ASSERT_EQ(toolbar->Create(platform::ToHandle(&frame), 0, 0, 400, 34), 0);
    EXPECT_TRUE(toolbar->IsVisible() || !frame.isVisible());
    const auto buttons = toolbar->Window()->findChildren<CGdipButton*>();
    ASSERT_EQ(buttons.size(), 6);
    QStringList tips;
    for (int k = 0; k < 6; ++k) {
        // Buttons are 28 pixels wide with gaps of 5, so each starts 33 after the one before: k = 0
        // at x 5, k = 5 at x 170. Three pixels above and below fill the toolbar's height of 34.
        EXPECT_EQ(buttons[k]->geometry(), QRect(5 + 33 * k, 3, 28, 28)) << k;
        EXPECT_FALSE(buttons[k]->FaceImage(CGdipButton::NormalFace).isNull()) << "the picture " << k << " is in the module folder";
        tips << buttons[k]->toolTip();
    }
    EXPECT_EQ(tips, (QStringList{"手动添加大屏", "自动添加大屏", "连线", "显示大屏信息", "删除", "检查大屏连接"}));
    EXPECT_FALSE(toolbar->AddButton("again", kCommandDelete, "toolbar_del.png")) << "an id is there once";
}

// After a toolbar command the keys go to the main window again, not to the button
// pressed or the field that had them before.
TEST_F(PanelTest, AToolbarCommandGivesTheFocusBackToTheMainWindow)
{
    PhysicsScreenToolbar* toolbar = plugin->Toolbar();
    MakePanel();
    QWidget frame;
    // 80 pixels high, so that the field at y 40 lies below the 34 rows of the toolbar.
    frame.resize(400, 80);
    auto* field = new QLineEdit(&frame);
    field->setGeometry(0, 40, 200, 30);
    ASSERT_EQ(toolbar->Create(platform::ToHandle(&frame), 0, 0, 400, 34), 0);
    frame.show();
    field->setFocus();
    // focusWidget() names the widget that has the focus within its window even when the window is
    // not the active one, so the test does not depend on the desktop activating the frame.
    ASSERT_EQ(frame.focusWidget(), field);
    const auto buttons = toolbar->Window()->findChildren<CGdipButton*>();
    ASSERT_EQ(buttons.size(), 6);
    // Index 4 is the fifth tip in ToolbarButtonsInTheirRow. No document was made either, so the
    // click has nothing to change and the focus is all there is to see.
    buttons[4]->click();  // delete, with nothing selected
    EXPECT_EQ(frame.focusWidget(), &frame);
}

// The toolbar shows the picture of its module folder behind the buttons, its rows as
// high as the toolbar stretched over the toolbar's width; without the picture it is
// plain grey. The shipped strip's rows 0, 16 and 33 show in a toolbar 34 pixels
// high; of a picture whose left half is red and right half blue, 400 pixels show
// both halves squeezed.
TEST(PhysicsScreenToolbarTest, ShowsTheBackgroundPictureOfItsModuleFolder)
{
    const TempFolder halves;
    std::filesystem::create_directories(halves / "Modules/Renquist");
    QImage picture(1800, 34, QImage::Format_RGB32);
    picture.fill(qRgb(255, 0, 0));
    // The painter is a temporary and ends with this statement, so the painting is finished before
    // the picture is saved.
    QPainter(&picture).fillRect(900, 0, 900, 34, QColor(0, 0, 255));
    ASSERT_TRUE(picture.save(QString::fromStdString((halves / "Modules/Renquist/toolbar_background.bmp").string())));

    const QRgb grey = qRgb(100, 100, 100);
    // The points follow from the scale 1800 / 400 = 4.5: x 2 shows picture column 9, which is red,
    // x 300 shows column 1350 and x 399 about column 1797, both in the blue half that starts at
    // 900. Unscaled, all three would be red.
    const struct {
        std::string programFolder;  // empty: the test program's own, with the module folder
        std::vector<std::pair<QPoint, QRgb>> shown;  // left of the first button, right of it, the far end
    } cases[] = {
        {"", {{{2, 0}, qRgb(150, 150, 150)}, {{300, 16}, qRgb(103, 103, 103)}, {{399, 33}, qRgb(60, 60, 60)}}},
        {"/nonexistent", {{{2, 0}, grey}, {{300, 16}, grey}, {{399, 33}, grey}}},
        {halves.Path().string(), {{{2, 0}, qRgb(255, 0, 0)}, {{300, 16}, qRgb(0, 0, 255)}, {{399, 33}, qRgb(0, 0, 255)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.programFolder);
        // Set before the toolbar is made, so that its button picture and its background are both
        // looked for under this folder.
        platform::SetProgramFolderOverride(c.programFolder);
        PhysicsScreenToolbar toolbar;
        // Must succeed in all three cases, though the second and third folders hold no picture for
        // the button.
        ASSERT_TRUE(toolbar.AddButton("t", kCommandManual, "toolbar_manual.png"));
        QWidget frame;
        frame.resize(400, 40);
        ASSERT_EQ(toolbar.Create(platform::ToHandle(&frame), 0, 0, 400, 34), 0);
        // grab() renders the widget without showing it. The size is asserted next, since pixel()
        // needs coordinates inside the image.
        const QImage shown = toolbar.Window()->grab().toImage();
        ASSERT_EQ(shown.size(), QSize(400, 34));
        for (const auto& [at, colour] : c.shown)
            EXPECT_EQ(shown.pixel(at), colour) << at.x() << "," << at.y();
    }
    // The override applies to the whole program, so it is put back for the tests that run later.
    platform::SetProgramFolderOverride("");
}

TEST_F(PanelTest, TitleAndStateFollowTheDocument)
{
    PhysicsScreenPanel* panel = ComposedPanel();
    EXPECT_EQ(panel->Session().GetState(), PhysicsScreenSession::State::Changed) << "a screen was added";
    // Before the first save the title is built from the header's name, Hall, with .PDT added. The
    // star stands for unsaved changes and goes when the design is saved.
    EXPECT_STREQ(panel->GetTitle(), L"Hall.PDT* - 工程大屏设计");
    EXPECT_TRUE(panel->IsDocumentOpen());

    const auto path = folder / "saved.PDT";
    prompts->anyPath = QString::fromStdWString(path.wstring());
    ASSERT_EQ(panel->Save(), 0);
    EXPECT_EQ(prompts->proposals, QStringList{"Hall.PDT"});
    EXPECT_EQ(prompts->noticed, (QStringList{"正在保存中...", "保存成功."})) << "in the prompt, one after the other";
    EXPECT_EQ(panel->Session().GetState(), PhysicsScreenSession::State::Saved);
    EXPECT_STREQ(panel->GetTitle(), L"saved.PDT - 工程大屏设计");
    // IsDocumentOpen() tells of unsaved work, not of a loaded document: it is false here although
    // the design is still held and can be changed and saved again below.
    EXPECT_FALSE(panel->IsDocumentOpen());

    // What was saved is what the controller side reads.
    std::unique_ptr<morvessa::CParsePhysicsScreenData, Releaser> reader(
        new morvessa::CParsePhysicsScreenData([](const std::string&) {}));
    ASSERT_EQ(reader->Load(path.wstring().c_str()), 0);
    EXPECT_EQ(reader->GetMajorVersion(), 2);
    EXPECT_STREQ(reader->GetName(), L"Hall");
    EXPECT_EQ(reader->GetParam1(), 256);

    // Stands for an edit made by the user: the state goes back to Changed and the star returns,
    // now behind the file's own name.
    panel->DesignChanged();
    EXPECT_EQ(panel->Session().GetState(), PhysicsScreenSession::State::Changed);
    EXPECT_STREQ(panel->GetTitle(), L"saved.PDT* - 工程大屏设计");
    ASSERT_EQ(panel->Save(), 0);
    EXPECT_EQ(prompts->proposals.size(), 1) << "the document's own path is used again";

    // The design was saved just before, so nothing is at risk when the file is opened. The state
    // afterwards is Opened, which is distinct from Saved.
    ASSERT_EQ(panel->Open(path.wstring().c_str()), 0);
    EXPECT_EQ(panel->Session().GetState(), PhysicsScreenSession::State::Opened);
    EXPECT_EQ(panel->Session().Document().screens.size(), 1u);
}

TEST_F(PanelTest, BadSavesAndOpensTellTheUserAndKeepTheWork)
{
    PhysicsScreenPanel* panel = MakePanel();
    ASSERT_EQ(panel->New(), 0);
    const auto path = folder / "incomplete.PDT";
    prompts->anyPath = QString::fromStdWString(path.wstring());
    // The design has no screen yet. The refusal is an ordinary message in `told`, while failures
    // during the writing, as in the next part, arrive in `noticed` through the prompt.
    EXPECT_EQ(panel->Save(), -1);
    EXPECT_EQ(prompts->told, QStringList{"设计未完成."});
    EXPECT_FALSE(std::filesystem::exists(path)) << "an incomplete design writes nothing";
    EXPECT_TRUE(panel->IsDocumentOpen());

    // Runs on the same plug-in but installs new prompts, so the message about the incomplete
    // design is no longer in `told` and `noticed` holds the next save's texts alone.
    panel = ComposedPanel();
    // The folder in the middle of the path is never made, so the file cannot be opened for
    // writing.
    prompts->anyPath = QString::fromStdWString((folder / "no-such-folder" / "x.PDT").wstring());
    EXPECT_EQ(panel->Save(), -1);
    EXPECT_EQ(prompts->noticed, (QStringList{"正在保存中...", "打开文件失败."})) << "told in the prompt";
    EXPECT_EQ(panel->Session().GetState(), PhysicsScreenSession::State::Changed)
        << "a failed save leaves the document unsaved, so closing still offers to save";
    EXPECT_TRUE(panel->IsDocumentOpen());

    // The zero bytes are added as a counted std::string, because a string literal with zeros in it
    // would end at the first one. The file keeps the marker at its start, so the failure comes
    // from what follows it.
    WriteFile(folder / "damaged.PDT", std::string(".PDT") + std::string(12, '\0') + "not a header marker at all....");
    prompts->anyAnswer = DesignDocumentPanel::Answer::No;  // do not save the work before opening
    EXPECT_EQ(panel->Open((folder / "damaged.PDT").wstring().c_str()), -1);
    EXPECT_EQ(prompts->told.back(), "文件解析失败.");
    EXPECT_EQ(panel->Session().Document().screens.size(), 1u) << "the open document stays";
    EXPECT_EQ(panel->GetStatus(), 1);
}

TEST_F(PanelTest, ManualCreationTakesTheGoodFilesAndNamesTheBadOnes)
{
    PhysicsScreenPanel* panel = MakePanel();
    ASSERT_EQ(panel->New(), 0);
    const designfiles::BuiltFile file = designfiles::BuildLdt(designfiles::SampleLdt());
    WriteFile(folder / "good.LDT", file.bytes);
    // The file ends ten bytes after the position named `design.0`, so its beginning is intact and
    // the reader runs out of data later on.
    WriteFile(folder / "cut.LDT", file.CutAt(file.At("design.0") + 10));
    // The damaged file stands between two good ones, which shows that loading goes on after a
    // failure. The same file twice makes two screens, with the ids 1 and 2: the refused file uses
    // up no id.
    prompts->largeScreens = {(folder / "good.LDT").wstring(), (folder / "cut.LDT").wstring(),
                             (folder / "good.LDT").wstring()};
    panel->RunCommand(kCommandManual);
    const auto& doc = panel->Session().Document();
    ASSERT_EQ(doc.screens.size(), 2u);
    EXPECT_EQ(std::make_pair(ScreenId(doc.screens[0]), ScreenId(doc.screens[1])), std::make_pair(1, 2));
    EXPECT_EQ(std::make_pair(doc.screens[1].lX, doc.screens[1].lY), std::make_pair(0, 0));
    EXPECT_EQ(prompts->told, QStringList{"文件错误."}) << "the damaged file is named when it is loaded";
    EXPECT_EQ(panel->Session().GetState(), PhysicsScreenSession::State::Changed);
}

TEST_F(PanelTest, TheManualCreationDialogLoadsFilesFromOneListIntoTheOther)
{
    PhysicsScreenPanel* panel = MakePanel();
    ASSERT_EQ(panel->New(), 0);
    const designfiles::BuiltFile file = designfiles::BuildLdt(designfiles::SampleLdt());
    WriteFile(folder / "good.LDT", file.bytes);
    WriteFile(folder / "cut.LDT", file.CutAt(file.At("design.0") + 10));
    const auto texts = [](const QListWidget* list) {
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        return shown;
    };

    // Set inside the function that fills the dialog, so it stays false also when the command never
    // brings up a dialog.
    bool stayedOpenWhenEmpty = false;
    prompts->fillDialog = [&](QDialog& dialog) {
        auto& manual = dynamic_cast<ManualCreateDialog&>(dialog);
        // Shown so that isVisible() can tell whether OK closed the dialog or left it open.
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), "增加大屏");
        // OK with nothing loaded is refused and the dialog stays.
        manual.OkButton()->click();
        stayedOpenWhenEmpty = dialog.isVisible() && prompts->told == QStringList{"参数错误"};
        for (const char* name : {"good.LDT", "cut.LDT"}) {
            const QString path = QString::fromStdWString((folder / name).wstring());
            manual.SetFileChooser([path] { return std::optional<QString>(path); });
            manual.BrowseButton()->click();
        }
        // An empty optional is the chooser's way to say that the user cancelled.
        manual.SetFileChooser([] { return std::optional<QString>(); });
        manual.BrowseButton()->click();  // cancelled: nothing added
        EXPECT_EQ(texts(manual.FileList()), (QStringList{"good.LDT", "cut.LDT"})) << "file names, not paths";

        // Browsing adds rows without selecting one, so ">>" has no file to load yet and must do
        // nothing.
        manual.LoadButton()->click();  // nothing selected
        EXPECT_EQ(manual.LoadedList()->count(), 0);
        manual.FileList()->setCurrentRow(0);
        manual.LoadButton()->click();
        manual.LoadButton()->click();  // the same file once more
        manual.FileList()->setCurrentRow(1);
        manual.LoadButton()->click();  // the damaged one
        EXPECT_EQ(prompts->told.back(), "文件错误.");
        EXPECT_EQ(texts(manual.LoadedList()), (QStringList{"good.LDT", "good.LDT"}))
            << "a file that cannot be read stays in the file list only";
        // Loaded() and the visible list must keep the same length: a refused file is in neither,
        // and "<<" below takes the entry out of both.
        EXPECT_EQ(manual.Loaded().size(), 2u);

        // "<<" takes the selected loaded screen out again.
        manual.LoadedList()->setCurrentRow(1);
        manual.UnloadButton()->click();
        EXPECT_EQ(texts(manual.LoadedList()), QStringList{"good.LDT"});
        EXPECT_EQ(manual.Loaded().size(), 1u);
        manual.FileList()->setCurrentRow(0);
        manual.LoadButton()->click();
        manual.OkButton()->click();
        EXPECT_FALSE(dialog.isVisible());
    };
    panel->RunCommand(kCommandManual);
    EXPECT_TRUE(stayedOpenWhenEmpty);
    // The reference is used again after the second command, so the cancelled dialog is checked
    // against the same document.
    const auto& doc = panel->Session().Document();
    ASSERT_EQ(doc.screens.size(), 2u) << "one large screen per loaded entry";
    EXPECT_EQ(std::make_pair(ScreenId(doc.screens[0]), ScreenId(doc.screens[1])), std::make_pair(1, 2));
    for (const auto& s : doc.screens) {
        EXPECT_EQ(std::make_pair(s.lX, s.lY), std::make_pair(0, 0)) << "at the canvas origin";
        EXPECT_FALSE(HasSocket(s, 1) || HasSocket(s, 2)) << "unwired";
    }
    // Both screens come from the same file and share its box design, so the document stores that
    // design once and not once per screen.
    EXPECT_EQ(doc.boxDesigns.size(), 1u) << "their one box design once";

    // Cancel adds nothing, whatever was loaded.
    prompts->fillDialog = [&](QDialog& dialog) {
        auto& manual = dynamic_cast<ManualCreateDialog&>(dialog);
        const QString path = QString::fromStdWString((folder / "good.LDT").wstring());
        manual.SetFileChooser([path] { return std::optional<QString>(path); });
        manual.BrowseButton()->click();
        manual.FileList()->setCurrentRow(0);
        manual.LoadButton()->click();
        dialog.reject();
    };
    panel->RunCommand(kCommandManual);
    EXPECT_EQ(doc.screens.size(), 2u);
}

TEST_F(PanelTest, ClosingAsksYesNoCancelAndAClosedPanelHoldsNothing)
{
    using Answer = DesignDocumentPanel::Answer;
    // Each row gives whether the design can be saved, the user's answer, the value OnNotify
    // returns, whether a file is written, and the messages shown. Yes to an incomplete design ends
    // like Cancel, because the save that should come first is refused.
    const struct {
        const char* name;
        bool complete;
        Answer answer;
        int result;
        bool written;
        QStringList shown;
    } cases[] = {
        {"Yes saves the design", true, Answer::Yes, 0, true, {}},
        {"No gives it up unwritten", true, Answer::No, 0, false, {}},
        {"Cancel keeps it", true, Answer::Cancel, DESIGN_CLOSE_KEPT, false, {}},
        {"Yes to an incomplete design tells why and keeps it", false, Answer::Yes, DESIGN_CLOSE_KEPT, false,
         {"设计未完成."}},
        {"No to an incomplete design gives it up", false, Answer::No, 0, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts with a new plug-in, as a case that closed its document would leave
        // nothing for the next one to ask about. ComposedPanel then sets `prompts` to the new
        // panel's object.
        plugin->Release();
        plugin = new CRenquistImpl();
        PhysicsScreenPanel* panel = ComposedPanel();
        // Deleting the one screen, whose id is 1, leaves a design that cannot be saved.
        if (!c.complete) {
            panel->Canvas()->Select(1);
            panel->RunCommand(kCommandDelete);
        }
        ASSERT_TRUE(panel->IsDocumentOpen());
        const auto file = folder / "closing.PDT";
        // The temporary folder is shared by the cases, and the file written in the Yes case would
        // make the later checks of `written` fail. Removing a file that is not there is no error.
        std::filesystem::remove(file);
        prompts->anyPath = QString::fromStdWString(file.wstring());
        // Set after ComposedPanel, whose prompts would otherwise bring back the answer Yes.
        prompts->anyAnswer = c.answer;
        EXPECT_EQ(panel->OnNotify(DESIGN_NOTIFY_APP_CLOSING, 0, 0), c.result);
        EXPECT_EQ(prompts->asked, QStringList{"是否保存当前编辑的工程大屏设计 ?"});
        EXPECT_EQ(std::filesystem::exists(file), c.written);
        EXPECT_EQ(prompts->told, c.shown);
        if (c.result == DESIGN_CLOSE_KEPT) {
            EXPECT_TRUE(panel->IsDocumentOpen());
            EXPECT_EQ(panel->Session().Document().screens.size(), c.complete ? 1u : 0u) << "the design as it was";
            continue;
        }
        EXPECT_FALSE(panel->IsDocumentOpen());
        EXPECT_TRUE(panel->Session().Document().screens.empty());
        EXPECT_TRUE(panel->Canvas()->isHidden());
        EXPECT_STREQ(panel->GetTitle(), L"工程大屏设计");
        // A second closing returns 0 without a question, so the number of questions stays at the
        // one asked before.
        EXPECT_EQ(panel->OnNotify(DESIGN_NOTIFY_APP_CLOSING, 0, 0), 0);
        EXPECT_EQ(prompts->asked.size(), 1) << "nothing left to ask about";
    }
}

TEST_F(PanelTest, AutomaticCreationReplacesTheDesign)
{
    PhysicsScreenPanel* panel = ComposedPanel();
    // 2 by 2 makes four screens. The last value turns on the wiring step, which here gives two
    // lines; the second request, 3 by 1 without it, gives three screens and no such step.
    // ComposedPanel has already written hall.LDT.
    prompts->autoRequest = {(folder / "hall.LDT").wstring(), 2, 2, true};
    panel->RunCommand(kCommandAuto);
    // Read again after the second and third command, so the test relies on commands changing the
    // document in place and not putting another object in its stead.
    const auto& doc = panel->Session().Document();
    ASSERT_EQ(doc.screens.size(), 4u);
    EXPECT_EQ(doc.lines.size(), 2u);
    EXPECT_EQ(prompts->noticed, (QStringList{"开始创建大屏 ...", "创建大屏 1 ...", "创建大屏 2 ...", "创建大屏 3 ...",
                                              "创建大屏 4 ...", "开始默认连线 ..."}))
        << "each step in the prompt";
    EXPECT_EQ(panel->Session().GetState(), PhysicsScreenSession::State::Changed);
    prompts->noticed.clear();
    prompts->autoRequest = {(folder / "hall.LDT").wstring(), 3, 1, false};
    panel->RunCommand(kCommandAuto);
    EXPECT_EQ(prompts->noticed, (QStringList{"开始创建大屏 ...", "创建大屏 1 ...", "创建大屏 2 ...", "创建大屏 3 ..."}))
        << "no lines, no line step";
    EXPECT_EQ(doc.screens.size(), 3u);
    // On the canvas, the three side by side along the top, each 256 pixels wide.
    PhysicsScreenCanvas* canvas = panel->Canvas();
    parent.show();
    // ZoomOut() returns false at the smallest zoom, which ends the loop. The points to check go
    // through ToWindow, so they hold at whatever zoom that is.
    while (canvas->ZoomOut()) {
    }
    const QImage shown = canvas->grab().toImage();
    // The left edges lie at 0, 256 and 512. Row 60 is inside the screens, and row 138 is ten below
    // their height of 128, where the plain background must show.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shown.pixel(canvas->ToWindow(256 * i, 60)), kFrame) << "the left edge of screen " << i + 1;
        EXPECT_EQ(shown.pixel(canvas->ToWindow(256 * i, 128 + 10)), CanvasPainter::kBackground) << "below it";
    }
    prompts->noticed.clear();
    EXPECT_EQ(doc.lineBoards[0].screenId, 0) << "the old design's wiring is gone";
    // A file that cannot be read is found out before the old design is touched: the three screens
    // from the request before are still there at the end.
    prompts->autoRequest = {(folder / "missing.LDT").wstring(), 2, 2, true};
    panel->RunCommand(kCommandAuto);
    EXPECT_EQ(prompts->told.back(), "文件错误.");
    EXPECT_TRUE(prompts->noticed.isEmpty()) << "no prompt for a file that cannot be read";
    EXPECT_EQ(doc.screens.size(), 3u);
}

TEST_F(PanelTest, CheckAndDeleteCommands)
{
    PhysicsScreenPanel* panel = ComposedPanel();
    // The waits are queued here and run one by one: no time passes in the test.
    std::vector<std::pair<int, std::function<void()>>> waits;
    // The player hands over a delay and the step to run after it. Keeping the delays beside the
    // steps lets the test stop at a certain kind of step.
    panel->Check().SetScheduler([&waits](int ms, std::function<void()> next) { waits.emplace_back(ms, std::move(next)); });
    const auto runWaits = [&waits] {
        while (!waits.empty()) {
            // The step is moved out and its entry erased before it runs, because it may queue the
            // next one: the vector can then grow and move its entries while the step is still
            // running.
            auto next = std::move(waits.front().second);
            waits.erase(waits.begin());
            next();
        }
    };
    panel->RunCommand(kCommandCheck);
    ASSERT_TRUE(panel->Check().Running());
    // Run up to the walk of the screen: its boxes are marked while it is walked.
    while (!waits.empty() && waits.front().first != CheckPlayer::kWalkStepMs) {
        // Takes one step at a time, as runWaits does, but stops with the first walk step still in
        // the queue. The marks seen next were therefore set before that step's wait is over.
        auto next = std::move(waits.front().second);
        waits.erase(waits.begin());
        next();
    }
    // Valid as long as the screen is in the document. It is not used after the delete command
    // further down.
    const auto& screen = panel->Session().Document().screens[0];
    EXPECT_EQ(screen.lstBoxes[0].byFlag, 1) << "marked during its walk";
    EXPECT_EQ(panel->Canvas()->SelectedScreen(), 1);
    runWaits();
    EXPECT_FALSE(panel->Check().Running());
    EXPECT_EQ(prompts->noticed, (QStringList{"开始检测 ...", "显示屏连接正确. 开始排序...", "检测完成."}));
    EXPECT_EQ(screen.lstBoxes[0].byFlag, 0) << "every mark cleared at the end";
    EXPECT_EQ(panel->Canvas()->SelectedScreen(), 0);

    panel->Canvas()->Select(1);
    panel->RunCommand(kCommandDelete);
    EXPECT_TRUE(panel->Session().Document().screens.empty());
    EXPECT_EQ(panel->Session().Document().lineBoards[0].screenId, 0) << "its socket is free again";
    prompts->noticed.clear();
    // The design is now empty while the controller still has two sockets, so the check ends with
    // the wiring rule as its last text instead of walking a screen.
    panel->RunCommand(kCommandCheck);
    runWaits();
    EXPECT_EQ(prompts->noticed.back(), QString::fromWCharArray(PortChains::kWiringRule))
        << "no half-connected screen for two sockets";
}

namespace {

// Paints the document into an image without a widget. The view is taken by value, so that its
// missing sizes can be filled in here without changing the caller's.
QImage Picture(const PhysicsScreenDocument& doc, CanvasView view, QSize size = {400, 300})
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(0xFF0000FF);  // blue where nothing is painted
    // A width or height of 0 means the size of the image. A test that sets one keeps it, as the
    // narrow view of 15 pixels does.
    view.width = view.width ? view.width : size.width();
    view.height = view.height ? view.height : size.height();
    QPainter painter(&image);
    CanvasPainter::Paint(painter, doc, view);
    return image;
}

int CountColour(const QImage& image, QRect area, QRgb colour)
{
    int count = 0;
    // QRect's bottom() and right() are the last row and column inside it, hence <=. QRect(28, 45,
    // 60, 14) covers columns 28 to 87 and rows 45 to 58.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    return count;
}

// One large screen of 100 x 50 at (20, 30) with one box filling it, its points at
// its left and right middle, socket 0 at point 1.
PhysicsScreenDocument OneScreen(bool withBoard)
{
    PhysicsScreenDocument doc;
    if (withBoard)
        doc.header.controller.lstSockets = {{L"GN", 0}};
    // Comes after the sockets are set, since line board 0, filled in at the end, is there because
    // the controller has a socket. Without one, line boards are left alone.
    doc.RebuildLineBoards();
    auto& s = doc.AddScreen();
    s.lX = 20;
    s.lY = 30;
    Width(s) = 100;
    Height(s) = 50;
    s.strName = L"Hall";
    design::ScreenBoxItem box;
    box.sWidth = 100;
    box.sHeight = 50;
    s.lstBoxes.push_back(box);
    // Points are relative to the screen's corner at (20, 30): point 1 lies at (20, 55) on the
    // canvas and point 2 at (120, 55).
    SetPoint(s, 1, 0, 25);
    SetPoint(s, 2, 100, 25);
    // Set in both variants. Without a board the point names a socket that the controller lacks,
    // which is the case where no label may be drawn.
    SetPointSocket(s, 1, 0);
    if (withBoard) {
        doc.lineBoards[0].kind = 1;
        doc.lineBoards[0].screenId = ScreenId(s);
    }
    return doc;
}

constexpr QRgb kGold = 0xFFFFD700;

}  // namespace

TEST(CanvasPictureTest, WhatTheUserSeesOfAScreen)
{
    PhysicsScreenDocument empty;
    const QImage blank = Picture(empty, {});
    EXPECT_EQ(CountColour(blank, blank.rect(), CanvasPainter::kBackground), 400 * 300) << "an empty design";
    // While a check runs the background has a colour of its own, even for an empty design.
    CanvasView checking;
    checking.checkRunning = true;
    EXPECT_EQ(Picture(empty, checking).pixel(10, 10), CanvasPainter::kCheckBackground);

    const PhysicsScreenDocument doc = OneScreen(true);
    const QImage image = Picture(doc, {});
    EXPECT_EQ(image.pixel(300, 200), CanvasPainter::kBackground);
    EXPECT_EQ(image.pixel(70, 70), 0xFF000000u) << "the box filled with the screen's box colour";
    EXPECT_EQ(image.pixel(20 + 100 - 1, 45), kFrame) << "the screen's frame";
    // Point 1 is at x 20 and point 2 at x 120. Three pixels further out, at 17 and 123, the
    // crosses are clear of the box and the frame.
    EXPECT_EQ(image.pixel(17, 55), 0xFFFF0000u) << "red cross at point 1";
    EXPECT_EQ(image.pixel(123, 55), 0xFF008000u) << "green cross at point 2";
    // Counted over an area and against a low limit, because the exact pixels of a text depend on
    // the font.
    EXPECT_GT(CountColour(image, QRect(28, 45, 60, 14), kGold), 10) << "the label P0 Mas right above point 1";

    EXPECT_EQ(CountColour(Picture(OneScreen(false), {}), QRect(28, 45, 60, 14), kGold), 0)
        << "no label for a socket the controller does not have";

    CanvasView names;
    names.showNames = false;
    const QImage without = Picture(doc, names);
    int differing = 0;
    QRect changed;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            if (without.pixel(x, y) != image.pixel(x, y)) {
                ++differing;
                // Uniting with an empty QRect gives the other one, so `changed` grows from nothing
                // to the smallest rectangle around all pixels that differ. It must lie in the top
                // 20 rows of the screen, where the name is.
                changed |= QRect(x, y, 1, 1);
            }
    EXPECT_GT(differing, 20) << "the name is gone";
    EXPECT_TRUE(QRect(20, 30, 100, 20).contains(changed)) << "and nothing else: " << changed.x() << "," << changed.y();

    // A box outside the visible area is not drawn, the frame still is.
    CanvasView narrow;
    // The screen starts at x 20, so with a visible width of 15 its box lies outside. The blue fill
    // seen at (70, 70) shows that the painter left that place untouched.
    narrow.width = 15;
    narrow.height = 300;
    const QImage culled = Picture(doc, narrow);
    EXPECT_EQ(culled.pixel(70, 70), 0xFF0000FFu) << "not filled";
    EXPECT_EQ(culled.pixel(20 + 100 - 1, 45), kFrame);

    CanvasView zoomed;
    // Canvas places are multiplied by the zoom: point 1 at (20, 55) shows at (40, 110), and (200,
    // 130) is canvas place (100, 65), inside the box.
    zoomed.zoom = 2;
    zoomed.selectedScreen = 1;
    const QImage twice = Picture(doc, zoomed, {600, 400});
    EXPECT_EQ(twice.pixel(40, 110), 0xFFFF0000u) << "the selection frame and point 1 at twice the place";
    EXPECT_EQ(twice.pixel(200, 130), 0xFF000000u);
}

TEST(NewPhysicsScreenDialogTest, NameLimitsAndModels)
{
    NewPhysicsScreenDialog dialog(RENQUIST_DATA_DIR L"/Modules/Vesperon/CMBConfig.xml");
    testsupport::ScriptedPrompts prompts;
    dialog.SetPrompts(prompts);
    const QStringList& shown = prompts.told;
    ASSERT_EQ(dialog.ModelBox()->count(), 2);
    EXPECT_EQ(dialog.ModelBox()->currentIndex(), 0);
    // The limit of 24 counts bytes, and each of these characters takes two: 13 make 26 and are
    // refused, while the 12 tried next make exactly 24 and pass.
    dialog.NameEdit()->setText(QString(13, QChar(0x5C4F)));  // 13 Chinese characters, 26 GBK bytes
    EXPECT_FALSE(dialog.TryAccept());
    EXPECT_EQ(shown, QStringList{"大屏规格型号在0~24字符，或者是0~12汉字之间."});
    PhysicalScreenHeader header;
    // Result() gives nothing until TryAccept() has succeeded, so a refused dialog cannot hand out
    // a header.
    EXPECT_FALSE(dialog.Result(header)) << "not accepted";
    dialog.NameEdit()->setText(QString(12, QChar(0x5C4F)));
    // The second model is chosen, not the one preselected, so that the header's controller must
    // come from the user's choice.
    dialog.ModelBox()->setCurrentIndex(1);
    ASSERT_TRUE(dialog.TryAccept());
    ASSERT_TRUE(dialog.Result(header));
    EXPECT_EQ(header.name, std::wstring(12, L'屏'));
    EXPECT_EQ(header.controller.strName, dialog.ModelBox()->itemText(1).toStdWString());
    EXPECT_EQ(header.controller.lstSockets.size(), 2u);

    renquist_test::TempFolder folder;
    // Without a readable configuration the dialog still opens, with no models to choose from, and
    // accepting it is refused with a message.
    NewPhysicsScreenDialog empty((folder / "missing.xml").wstring());
    testsupport::ScriptedPrompts emptyPrompts;
    empty.SetPrompts(emptyPrompts);
    const QStringList& refused = emptyPrompts.told;
    EXPECT_EQ(empty.ModelBox()->count(), 0);
    EXPECT_FALSE(empty.TryAccept());
    EXPECT_EQ(refused, QStringList{"参数错误"});
}
