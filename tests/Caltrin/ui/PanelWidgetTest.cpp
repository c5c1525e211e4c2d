// The box design panel hosted as the design tool's frame hosts it (the plug-in
// object's Create in a plain widget, offscreen): a new box, a module from a module
// driver file read through the module data plug-in, a drag with the mouse, what
// the canvas shows, and the saved file read back by the box reader.

#include "BoxFixtures.h"

#include "Caltrin/ui/BoxDesignToolbarDlg.h"
#include "Caltrin/ui/CBoxDesignCtrl.h"
#include "Caltrin/ui/CBoxDesignPanelDlg.h"
#include "Caltrin/ui/CCaltrinImpl.h"
#include "Ulvenor/CUlvenorImpl.h"
#include "common/design/lib/BoxFileReader.h"
#include "common/widgets/CGdipButton.h"
#include "platform/Folders.h"
#include "platform/WindowHandle.h"
#include "support/DesignFiles/MdrBuilder.h"
#include "support/InProcessHost.h"
#include "support/ScriptedPrompts.h"

#include <QApplication>
#include <QAbstractButton>
#include <QMouseEvent>
#include <QWidget>
#include "Caltrin/pages/CBoxSettingParameterCtrl.h"

#include <gtest/gtest.h>

#include <deque>
#include <iterator>

using namespace caltrin;
using namespace caltrin_test;

namespace {

class ScriptedPrompts final : public testsupport::ScriptedPromptsOf<BoxDesignPrompts> {
public:
    explicit ScriptedPrompts(std::vector<std::wstring>* told) : m_told(told)
    {
        // The display parameter page before each write, taken with OK.
        fillDialog = [](QDialog& dialog) {
            if (auto* page = dynamic_cast<CBoxSettingParameterCtrl*>(&dialog))
                page->OnOk();
        };
    }
    NewBoxRequest newBox;
    std::deque<std::wstring> savePaths;

    bool AskNewBox(NewBoxRequest& request) override
    {
        request = newBox;
        return true;
    }
    std::wstring AskOpenPath() override { return {}; }
    std::wstring AskSavePath(const std::wstring&) override
    {
        if (savePaths.empty())
            return {};
        std::wstring p = savePaths.front();
        savePaths.pop_front();
        return p;
    }
    std::wstring AskModulePath() override { return {}; }
    std::vector<std::wstring> AskModulePaths() override { return modulePaths; }
    std::vector<std::wstring> modulePaths;  // the module library page's choice
    bool AskGrid(GridRequest& request) override
    {
        request = grid;
        return !grid.modulePath.empty();
    }
    int AskHubPlug(const std::vector<std::pair<int, bool>>& plugs, bool) override
    {
        offeredPlugs = plugs;
        return hubPlug;
    }
    GridRequest grid;
    std::vector<std::pair<int, bool>> offeredPlugs;
    int hubPlug = -1;
    void Tell(QWidget* parent, const QString& text) override
    {
        ScriptedPromptsOf::Tell(parent, text);
        m_told->push_back(text.toStdWString());
    }

private:
    std::vector<std::wstring>* m_told;
};

std::string HubFileBytes()
{
    std::string b = ".HDR";
    b += std::string(12, '\0');
    b += "B80B16B7-269C-4271-B0A2-3D89B99AC56A";
    // One plug of the sample module's socket kind (its two pin bytes 5 and 7), so
    // that the module may go on it.
    b += std::string("\x01\x00", 2);          // one pin socket
    b += std::string("\x02\x00\x02\x00", 4);  // two pins, second value 2
    b += std::string("\x34\x05\x05\x00", 4);  // b, a, value
    b += std::string("\x00\x07\x00\x00", 4);
    return b;
}

std::wstring Wide(const std::filesystem::path& p)
{
    const std::string s = p.string();
    return std::wstring(s.begin(), s.end());
}

void Send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// A HUB file of one plug and a module file in a folder of the test's, and the box
// designer hosted beside the module data plug-in that reads modules for it.
struct HostedBoxDesigner {
    TempFolder dir;
    InProcessHost host;
    CCaltrinImpl* plugin = new CCaltrinImpl();
    HostedBoxDesigner()
    {
        // The shipped display choices (Config.xml) that the parameter page lists, alone
        // in the program folder.
        std::filesystem::create_directories(dir / "Modules" / "Caltrin");
        std::filesystem::copy_file(SHIPPED_DATA_DIR "/design/Modules/Caltrin/Config.xml", dir / "Modules" / "Caltrin" / "Config.xml");
        platform::SetProgramFolderOverride((dir / "").string());
        TempFolder::Write(dir / "hub.HDR", HubFileBytes());
        TempFolder::Write(dir / "module.MDR", designfiles::BuildMdr(designfiles::SampleMdr()).bytes);
        host.Load(new ulvenor::CUlvenorImpl());
        host.Load(plugin);
    }
    ~HostedBoxDesigner()
    {
        platform::SetProgramFolderOverride("");
        plugin->Destroy();
        host.ReleaseAll();
    }
};

}  // namespace

TEST(PanelWidgetTest, ABoxIsMadeEditedWithTheMouseAndSavedForTheBoxReader)
{
    HostedBoxDesigner hosted;
    TempFolder& dir = hosted.dir;
    CCaltrinImpl* plugin = hosted.plugin;
    void* out = nullptr;
    ASSERT_TRUE(plugin->QueryInterface(IID_DESIGN_TOOLBAR, &out));
    EXPECT_FALSE(plugin->QueryInterface(IID_DESIGN_UI_PLUGIN, &out)) << "no panel window yet";
    EXPECT_EQ(out, nullptr);

    QWidget frame;
    frame.resize(900, 700);
    ASSERT_EQ(plugin->Create(platform::ToHandle(&frame), 0, 0, 800, 600), 1);
    ASSERT_TRUE(plugin->QueryInterface(IID_DESIGN_UI_PLUGIN, &out));
    auto* ui = static_cast<IDesignUIPlugin*>(static_cast<IBaseInterface*>(out));
    CBoxDesignPanelDlg* panel = plugin->Panel();
    ASSERT_EQ(static_cast<IDesignUIPlugin*>(panel), ui);
    std::vector<std::wstring> told;
    auto prompts = std::make_unique<ScriptedPrompts>(&told);
    ScriptedPrompts& script = *prompts;
    panel->SetPrompts(std::move(prompts));
    frame.show();

    EXPECT_STREQ(ui->GetTitle(), L"箱体设计");
    script.newBox = {L"Box", Wide(dir / "hub.HDR"), {}};
    ASSERT_EQ(ui->New(), 0);
    EXPECT_TRUE(ui->IsDocumentOpen());
    EXPECT_STREQ(ui->GetTitle(), L"Box.BDT* - 箱体设计");
    ASSERT_EQ(panel->Document().layout.HubPlugs().size(), 1u);
    EXPECT_EQ(panel->Document().layout.HubPlugs()[0].pins[0].first, 0x05);

    // A module file that is missing: a message that names it, the box unchanged.
    EXPECT_EQ(panel->AddModuleFile(Wide(dir / "gone.MDR")), 6);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(L"gone.MDR"), std::wstring::npos);
    EXPECT_TRUE(panel->Document().layout.Modules().empty());
    EXPECT_EQ(panel->State(), CBoxDesignPanelDlg::Fresh);

    ASSERT_EQ(panel->AddModuleFile(Wide(dir / "module.MDR")), 0);
    ASSERT_EQ(panel->Document().layout.Modules().size(), 1u);
    const PlacedModuleRecord& placed = panel->Document().layout.Modules()[0];
    EXPECT_EQ(placed.width, 2);
    EXPECT_EQ(placed.height, 1);
    EXPECT_EQ(panel->State(), CBoxDesignPanelDlg::Changed);

    // Drag the module by the mouse: 2.5 LEDs right at zoom 16 moves it 2 LEDs.
    CBoxDesignCtrl* canvas = panel->Canvas();
    ASSERT_TRUE(canvas->isVisible());
    ASSERT_EQ(canvas->View().Zoom(), 16);
    const QPoint grab(16 + 20, 16 + 8);
    Send(canvas, QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
    Send(canvas, QEvent::MouseMove, grab + QPoint(40, 0), Qt::NoButton, Qt::LeftButton);
    Send(canvas, QEvent::MouseButtonRelease, grab + QPoint(40, 0), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(placed.x, 2);
    EXPECT_EQ(placed.y, 0);

    // What the canvas shows: the module body over LEDs 2-3 of row 0, background around.
    QImage view(400, 200, QImage::Format_RGB32);
    canvas->RenderView(view);
    EXPECT_EQ(view.pixelColor(2 * 16 + 2, 2), QColor(0xFF, 0xFF, 0xFF)) << "the selected module's name label at its corner";
    canvas->ToggleLabels();
    canvas->RenderView(view);
    EXPECT_EQ(view.pixelColor(2 * 16 + 20, 12), QColor(0x4A, 0x6F, 0xA5)) << "inside the module";
    EXPECT_EQ(view.pixelColor(5, 12), QColor(0x33, 0x33, 0x33)) << "left of the module";
    EXPECT_EQ(view.pixelColor(2 * 16 + 20, 40), QColor(0x33, 0x33, 0x33)) << "below the module";

    // Not in a chain yet: the save is refused and writes nothing.
    script.savePaths = {Wide(dir / "box.BDT")};
    EXPECT_EQ(ui->Save(), -1);
    EXPECT_EQ(told.back(), L"箱体未设计完成.\n未连接到HUB插头的模块: 1") << "the refusal names the module";
    EXPECT_FALSE(std::filesystem::exists(dir / "box.BDT"));

    // The module goes on HUB plug 1 through the HUB address command.
    panel->Document().layout.SelectModule(placed.number);
    script.hubPlug = 1;
    ASSERT_EQ(panel->Command(CMD_HUB_ADDRESS), 0);
    EXPECT_EQ(script.offeredPlugs, (std::vector<std::pair<int, bool>>{{1, false}}));
    EXPECT_EQ(placed.hubPlug, 1);
    ASSERT_EQ(ui->Save(), 0);
    EXPECT_FALSE(ui->IsDocumentOpen());
    EXPECT_STREQ(ui->GetTitle(), L"box.BDT - 箱体设计");

    platform::CArchive archive = *platform::CArchive::LoadFile(dir / "box.BDT");
    const auto box = design::BoxFileReader::Read(archive);
    ASSERT_TRUE(box);
    EXPECT_EQ(std::wstring(box->wszName.data()), L"Box");
    ASSERT_EQ(box->lstHUBs.size(), 1u);
    ASSERT_EQ(box->lstHUBs[0].lstModules.size(), 1u);
    EXPECT_EQ(box->lstHUBs[0].lstModules[0].sParam3, 2) << "the dragged x";
    EXPECT_EQ(box->lstHUBs[0].lstModules[0].sParam18, 1) << "the HUB plug";
    ASSERT_EQ(box->lstModuleLayouts.size(), 1u);
    EXPECT_FALSE(box->lstModuleLayouts[0].lstExecPoints.empty()) << "the module's walk came along";

    // Opening it again in the panel gives the same box; a damaged file is refused
    // with a message and the box shown stays.
    TempFolder::Write(dir / "bad.BDT", "not a box");
    EXPECT_EQ(ui->Open(Wide(dir / "bad.BDT").c_str()), -1);
    EXPECT_EQ(panel->Document().layout.Modules().size(), 1u);
    ASSERT_EQ(ui->Open(Wide(dir / "box.BDT").c_str()), 0);
    EXPECT_EQ(panel->Document().layout.Modules()[0].x, 2);

    // Automatic placement on a filled canvas asks first: No keeps the box. Then a
    // grid the one HUB plug cannot take is refused and the box stays; one row of
    // three replaces the box.
    script.grid = {Wide(dir / "module.MDR"), 3, 1, 0};
    ASSERT_EQ(panel->Command(CMD_AUTO), 0);
    EXPECT_EQ(panel->Document().layout.Modules().size(), 1u);
    EXPECT_EQ(panel->Document().layout.Modules()[0].x, 2);
    script.anyAnswer = BoxDesignPrompts::Answer::Yes;
    script.grid.rows = 2;
    const size_t toldBefore = told.size();
    ASSERT_EQ(panel->Command(CMD_AUTO), 0);
    EXPECT_EQ(told.size(), toldBefore + 1);
    EXPECT_EQ(panel->Document().layout.Modules().size(), 1u);
    script.grid.rows = 1;
    ASSERT_EQ(panel->Command(CMD_AUTO), 0);
    ASSERT_EQ(panel->Document().layout.Modules().size(), 3u);
    EXPECT_TRUE(panel->Document().layout.RebuildChains());
    EXPECT_TRUE(ui->IsDocumentOpen());
    script.anyAnswer = BoxDesignPrompts::Answer::No;
}

TEST(PanelWidgetTest, ModulesAddedAtOnePlaceLineUpAndTheRefusedSaveNamesThoseNoPlugReaches)
{
    HostedBoxDesigner hosted;
    TempFolder& dir = hosted.dir;
    CCaltrinImpl* plugin = hosted.plugin;
    QWidget frame;
    frame.resize(900, 700);
    void* out = nullptr;
    ASSERT_TRUE(plugin->QueryInterface(IID_DESIGN_TOOLBAR, &out));
    ASSERT_EQ(plugin->Create(platform::ToHandle(&frame), 0, 0, 800, 600), 1);
    plugin->Toolbar()->Create(platform::ToHandle(&frame), 0, 600, 800, 34);
    CBoxDesignPanelDlg* panel = plugin->Panel();
    std::vector<std::wstring> told;
    auto prompts = std::make_unique<ScriptedPrompts>(&told);
    ScriptedPrompts& script = *prompts;
    panel->SetPrompts(std::move(prompts));
    frame.show();
    script.newBox = {L"Box", Wide(dir / "hub.HDR"), {}};
    ASSERT_EQ(panel->New(), 0);

    // ">>" twice on the same module, then once more: the toolbar's "添加模块" puts each
    // beside the ones already at the view's corner, none hidden under another.
    const auto addModules = [&](size_t count) {
        script.modulePaths.assign(count, Wide(dir / "module.MDR"));
        QAbstractButton* add = plugin->Toolbar()->Button(CMD_ADD_MODULE);
        ASSERT_TRUE(add && add->isEnabled());
        add->click();
    };
    addModules(2);
    addModules(1);
    const std::vector<PlacedModuleRecord>& modules = panel->Document().layout.Modules();
    ASSERT_EQ(modules.size(), 3u);
    for (size_t i = 0; i < modules.size(); ++i) {
        EXPECT_EQ(modules[i].x, static_cast<int16_t>(2 * i)) << "module " << modules[i].number;
        EXPECT_EQ(modules[i].y, 0) << "module " << modules[i].number;
    }

    script.savePaths = {Wide(dir / "box.BDT")};
    EXPECT_EQ(panel->Save(), -1);
    EXPECT_EQ(told.back(), L"箱体未设计完成.\n未连接到HUB插头的模块: 1, 2, 3");
    panel->Document().layout.SelectModule(1);
    script.hubPlug = 1;
    ASSERT_EQ(panel->Command(CMD_HUB_ADDRESS), 0);
    script.savePaths = {Wide(dir / "box.BDT")};
    EXPECT_EQ(panel->Save(), -1);
    EXPECT_EQ(told.back(), L"箱体未设计完成.\n未连接到HUB插头的模块: 2, 3");
    EXPECT_FALSE(std::filesystem::exists(dir / "box.BDT"));
}

TEST(PanelWidgetTest, ToolbarButtonsExistOnlyAfterCreateAndForwardTheirCommand)
{
    BoxDesignToolbarDlg toolbar;
    int got = 0;
    toolbar.AddButtonGroup(&got, [&got](int id) {
        got = id;
        return 7;
    });
    ASSERT_TRUE(toolbar.AddButton(L"删除", CMD_DELETE, L"ToolbarDel.png", false));
    EXPECT_FALSE(toolbar.AddButton(L"again", CMD_DELETE, L"ToolbarDel.png", true)) << "one entry per id";
    EXPECT_FALSE(toolbar.EnableButton(CMD_DELETE, true)) << "no button before Create";
    QWidget frame;
    EXPECT_EQ(toolbar.Create(nullptr, 0, 0, 300, 34), -1);
    ASSERT_EQ(toolbar.Create(platform::ToHandle(&frame), 0, 0, 300, 34), 0);
    ASSERT_NE(toolbar.Button(CMD_DELETE), nullptr);
    EXPECT_FALSE(toolbar.Button(CMD_DELETE)->isEnabled()) << "the first flag holds";
    EXPECT_TRUE(toolbar.EnableButton(CMD_DELETE, true));
    EXPECT_TRUE(toolbar.Button(CMD_DELETE)->isEnabled());
    toolbar.Button(CMD_DELETE)->click();
    EXPECT_EQ(got, CMD_DELETE);
    EXPECT_EQ(toolbar.Click(0x20009), 0) << "an id in no entry is not forwarded";
    toolbar.setParent(nullptr);
}

TEST(PanelWidgetTest, ToolbarButtonsArePlacedBeforeTheToolbarIsShown)
{
    // The frame builds and moves its toolbar before its window is shown: the buttons
    // stand in their places all the same, 28 x 28 every 33 pixels from 5, centred in
    // the toolbar's height.
    BoxDesignToolbarDlg toolbar;
    toolbar.AddButtonGroup(&toolbar, [](int) { return 0; });
    const int ids[] = {CMD_ADD_MODULE, CMD_AUTO, CMD_DELETE};
    for (int id : ids)
        ASSERT_TRUE(toolbar.AddButton(L"", id, L"ToolbarDel.png", true));
    QWidget frame;  // never shown
    ASSERT_EQ(toolbar.Create(platform::ToHandle(&frame), 0, 0, 300, 34), 0);
    ASSERT_FALSE(toolbar.isVisible());
    for (size_t i = 0; i < std::size(ids); ++i) {
        ASSERT_NE(toolbar.Button(ids[i]), nullptr);
        EXPECT_EQ(toolbar.Button(ids[i])->geometry(), QRect(5 + 33 * static_cast<int>(i), 3, 28, 28)) << i;
    }
    ASSERT_EQ(toolbar.Move(0, 0, 300, 48, true), 0);
    EXPECT_EQ(toolbar.Button(CMD_DELETE)->geometry(), QRect(71, 10, 28, 28)) << "a taller toolbar centres them again";
    toolbar.setParent(nullptr);
}

TEST(PanelWidgetTest, ToolbarButtonsAreTheSharedImageButtonWithTheirPicture)
{
    TempFolder dir;
    std::filesystem::create_directories(dir / "Modules/Caltrin");
    QImage red(24, 24, QImage::Format_ARGB32);
    red.fill(QColor(200, 0, 0));
    ASSERT_TRUE(red.save(QString::fromStdString((dir / "Modules/Caltrin/ToolbarDel.png").string())));
    platform::SetProgramFolderOverride((dir / "").string());
    {
        BoxDesignToolbarDlg toolbar;
        toolbar.AddButtonGroup(&toolbar, [](int) { return 0; });
        ASSERT_TRUE(toolbar.AddButton(L"删除", CMD_DELETE, L"ToolbarDel.png", false));
        QWidget frame;
        ASSERT_EQ(toolbar.Create(platform::ToHandle(&frame), 0, 0, 300, 34), 0);
        auto* button = qobject_cast<CGdipButton*>(toolbar.Button(CMD_DELETE));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->ButtonType(), CGdipButton::HighlightType);
        EXPECT_EQ(button->size(), QSize(28, 28));
        EXPECT_EQ(button->x(), 5) << "the box's strip starts at 5";
        EXPECT_EQ(button->CurrentFace(), CGdipButton::DisabledFace);
        const QImage normal = button->FaceImage(CGdipButton::NormalFace);
        ASSERT_FALSE(normal.isNull());
        EXPECT_EQ(normal.pixelColor(normal.width() / 2, normal.height() / 2), QColor(200, 0, 0));
        const QImage grey = button->FaceImage(CGdipButton::DisabledFace);
        const QColor g = grey.pixelColor(grey.width() / 2, grey.height() / 2);
        EXPECT_EQ(g.red(), g.green()) << "the disabled face is grey";
        EXPECT_NEAR(g.red(), 60, 1) << "0.3 x 200";
        toolbar.setParent(nullptr);
    }
    platform::SetProgramFolderOverride("");
}
