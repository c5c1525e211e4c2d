// The box design panel's document: its states, the questions it asks, the
// notifications it sends to the main plug-in and the export to another plug-in.

#include "Caltrin/pages/CBoxSettingParameterCtrl.h"
#include "Caltrin/ui/CSliderCtrlEx.h"
#include "BoxFixtures.h"

#include "Caltrin/file/BoxFile.h"
#include "Caltrin/model/BoxChainCheck.h"
#include "Caltrin/model/BoxNotifications.h"
#include "Caltrin/ui/BoxDesignToolbarDlg.h"
#include "Caltrin/ui/CBoxDesignPanelDlg.h"
#include "Caltrin/ui/CBoxDesignCtrl.h"
#include "Caltrin/pages/CBoxSocketDesignCtrl.h"
#include "Caltrin/ui/CCaltrinImpl.h"
#include "Caltrin/ui/CHubItemSelectedDlg.h"
#include "Caltrin/pages/CShapeBKGroundDlg.h"
#include "common/design/lib/BoxFileReader.h"
#include "common/widgets/CGdipButton.h"
#include "platform/Folders.h"
#include "platform/WindowHandle.h"
#include "support/InProcessHost.h"
#include "support/PluginModalRun.h"
#include "support/ServicePlugin.h"
#include "support/FrameChangeBus.h"
#include "support/ScriptedPrompts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

using namespace caltrin;
using namespace caltrin_test;

namespace {

// The host and the FrameChangeBus are given this same id, so both mean the same main plug-in.
constexpr const char* kMainClsid = "367C3469-8F0D-4DED-8AB6-4BBA2C0C7A85";

// Answers the panel's questions from its fields, so no test waits for a user. The panel owns the
// object once SetPrompts has taken it; tests reach it through the fixture's raw pointer, which is
// good only as long as the panel keeps these prompts.
class CountingPrompts final : public testsupport::ScriptedPromptsOf<BoxDesignPrompts> {
public:
    CountingPrompts()
    {
        // The display parameter page before each write: `onParameterPage` may change
        // it; taken with OK unless `parameterPageOk` is off.
        fillDialog = [this](QDialog& dialog) {
            // Other dialogs may come through here too; they are left alone and not counted.
            auto* page = dynamic_cast<CBoxSettingParameterCtrl*>(&dialog);
            if (!page)
                return;
            // Counted before the page is answered, so a page that ends without OK counts as well.
            ++parameterPages;
            // Runs before OnOk, so that what a test chooses on the page is there when the OK takes
            // its values.
            if (onParameterPage)
                onParameterPage(*page);
            if (parameterPageOk)
                page->OnOk();
        };
    }
    int parameterPages = 0;
    bool parameterPageOk = true;
    std::function<void(CBoxSettingParameterCtrl&)> onParameterPage;
    // False stands for a new-box page that was cancelled, although the request has been filled in
    // by then.
    bool give = true;
    std::wstring newHubFile;  // the HUB file the new-box page names
    bool AskNewBox(NewBoxRequest& request) override
    {
        request.boxName = L"Box";
        request.hubFile = newHubFile;
        return give;
    }
    // An empty path stands for a cancelled dialog.
    std::wstring AskOpenPath() override { return {}; }
    std::wstring AskSavePath(const std::wstring&) override
    {
        // Called while the save is still waiting for its path, which lets a test look at the
        // document at that moment, before anything is written or closed.
        if (choosingSavePath)
            choosingSavePath();
        return savePath;
    }
    std::function<void()> choosingSavePath;  // the save dialog opens
    std::wstring AskModulePath() override { return {}; }
    bool AskGrid(GridRequest& request) override
    {
        request = grid;
        // The grid request is empty until a test fills it, so by default this page counts as
        // cancelled.
        return !grid.modulePath.empty();
    }
    std::wstring savePath;
    std::vector<std::wstring> told;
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
        // The base keeps its own handling of the message; the list below only adds the wording, so
        // that tests can compare the last one told.
        ScriptedPromptsOf::Tell(parent, text);
        told.push_back(text.toStdWString());
    }
};

// Loads the plug-in into an in-process host, together with a second plug-in that serves the
// notification bus. Tests drive the panel through its commands and notifications, and often change
// its layout directly; such direct changes do not pass through the panel and are not announced by
// it.
class PanelDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The shipped display choices (Config.xml) that the parameter page lists.
        platform::SetProgramFolderOverride(SHIPPED_DATA_DIR "/design/");
        host.SetMainPluginClsid(kMainClsid);
        host.Load(&busPlugin);
        plugin = new CCaltrinImpl();
        host.Load(plugin);
        // The plug-in's Create answers 1 on success, unlike the toolbar's, which answers 0. A
        // failed ASSERT here ends SetUp and googletest then skips the test body, so no test runs
        // with the null pointers below.
        ASSERT_EQ(plugin->Create(platform::ToHandle(&frame), 0, 0, 640, 480), 1);
        // Qt reports a child widget as visible only when its parents are shown too; with a hidden
        // frame the isVisible checks of the tests would fail.
        frame.show();
        panel = plugin->Panel();
        auto owned = std::make_unique<CountingPrompts>();
        // The raw pointer has to be taken before the move below empties `owned`.
        prompts = owned.get();
        panel->SetPrompts(std::move(owned));
    }
    void TearDown() override
    {
        platform::SetProgramFolderOverride("");
        // busPlugin is a member of this fixture and not a heap object like `plugin`, so it is
        // taken off the host before ReleaseAll lets go of what is still loaded.
        host.Unregister(busPlugin.GetClsid());
        host.ReleaseAll();
    }
    // One module on plug 1 of the box: a complete design.
    void PlaceOneChainedModule()
    {
        // Needs a box without modules: the module added below is then number 1, the number that is
        // selected. The layout is filled directly, so neither the panel's state nor the bus
        // counter moves.
        BoxLayout& layout = panel->Document().layout;
        HubPlugEntry hub;
        hub.plugNumber = 1;
        // AssignHubPlug refuses a plug whose value differs from the module's socket checksum.
        hub.plugValue = SampleModule(0, 0).socketChecksum;  // a plug of the module's kind
        // Replaces the whole plug list, so the box has this one plug whatever it had before.
        layout.HubPlugs() = {hub};
        layout.AddModule(SampleModule(0, 0), {}, 0, 0);
        layout.SelectModule(1);
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // with a module that is on no plug.
        ASSERT_EQ(layout.AssignHubPlug(1), BoxLayout::AssignResult::Done);
    }

    // The order of these members matters: busPlugin is given the address of `bus`, so the bus must
    // be built before it and destroyed after it.
    FrameChangeBus bus{kMainClsid};
    ServicePlugin busPlugin{"9E00A4D5-3048-43e6-83AA-6F424EFE5265", IID_NOTIFY_SERVICE, &bus};
    InProcessHost host;
    QWidget frame;
    CCaltrinImpl* plugin = nullptr;
    CBoxDesignPanelDlg* panel = nullptr;
    CountingPrompts* prompts = nullptr;
};

}  // namespace

TEST_F(PanelDocumentTest, ACancelledNewBoxLeavesNoDocumentAndAsksNothing)
{
    // With `give` off the new-box page is refused, and New has to stop before it creates or
    // announces anything.
    prompts->give = false;
    EXPECT_EQ(panel->New(), -1);
    EXPECT_EQ(panel->State(), CBoxDesignPanelDlg::NoDocument);
    EXPECT_EQ(prompts->asked.size(), 0);
    EXPECT_EQ(bus.changed, 0);
    EXPECT_EQ(panel->Save(), -1) << "nothing to save";
}

TEST_F(PanelDocumentTest, DestroyTakesThePanelOutOfTheFramesWindowAndTheBoxSurvivesThatWindow)
{
    ASSERT_EQ(panel->New(), 0);
    PlaceOneChainedModule();
    void* served = nullptr;
    auto window = std::make_unique<QWidget>();
    // A second Create moves the existing panel out of the fixture's frame into this window; no new
    // panel is made, as the parent check on the same pointer shows.
    ASSERT_EQ(plugin->Create(platform::ToHandle(window.get()), 0, 0, 320, 240), 1);
    EXPECT_EQ(panel->parentWidget(), window.get());
    EXPECT_TRUE(plugin->QueryInterface(IID_DESIGN_UI_PLUGIN, &served));

    // Must come before the window is deleted: Qt deletes child widgets with their parent, so a
    // panel still inside would go and take its box along.
    plugin->Destroy();
    EXPECT_EQ(panel->parentWidget(), nullptr);
    EXPECT_FALSE(panel->isVisible());
    // The design interface is served only while the panel sits in a window; the same query
    // succeeds before Destroy and again after the next Create.
    EXPECT_FALSE(plugin->QueryInterface(IID_DESIGN_UI_PLUGIN, &served)) << "no panel in a window";
    window.reset();  // the window it was destroyed from goes

    ASSERT_EQ(plugin->Panel(), panel) << "the panel and its box outlive the window";
    EXPECT_EQ(panel->Document().layout.Modules().size(), 1u);
    ASSERT_EQ(plugin->Create(platform::ToHandle(&frame), 0, 0, 640, 480), 1);
    EXPECT_EQ(panel->parentWidget(), &frame);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(plugin->QueryInterface(IID_DESIGN_UI_PLUGIN, &served));
    // QueryInterface hands out a void pointer, which must be compared at the exact base it was
    // made from. In a class with several bases each may have its own address, so the casts go
    // through IDesignUIPlugin to its IBaseInterface.
    EXPECT_EQ(served, static_cast<IBaseInterface*>(static_cast<IDesignUIPlugin*>(panel)));
}

TEST_F(PanelDocumentTest, TheMainPluginHearsOfANewBoxAndOfTheFirstChangeOnly)
{
    ASSERT_EQ(panel->New(), 0);
    EXPECT_EQ(bus.changed, 1);
    BoxLayout& layout = panel->Document().layout;
    // Modules added straight to the layout leave the count at 1; the next notification comes from
    // the delete command.
    layout.AddModule(SampleModule(0, 0), {}, 0, 0);
    layout.AddModule(SampleModule(0, 0), {}, 40, 0);
    layout.SelectModule(1);
    ASSERT_EQ(panel->Command(CMD_DELETE), 0);
    EXPECT_EQ(panel->State(), CBoxDesignPanelDlg::Changed);
    EXPECT_EQ(bus.changed, 2);
    // Deleting module 1 does not renumber the others: the second module is still number 2.
    layout.SelectModule(2);
    ASSERT_EQ(panel->Command(CMD_DELETE), 0);
    EXPECT_TRUE(layout.Modules().empty());
    EXPECT_EQ(bus.changed, 2) << "a document already modified is not announced again";
}

TEST_F(PanelDocumentTest, ClosingAsksAboutAnUnsavedBoxAndADiscardedBoxLeavesNothingBehind)
{
    // 0 lets the application close. With no document that is the answer at once, without a
    // question.
    EXPECT_EQ(panel->OnNotify(DESIGN_NOTIFY_APP_CLOSING, 0, 0), 0);
    EXPECT_EQ(prompts->asked.size(), 0) << "no document";

    // Cancel keeps the box as it is, even an incomplete one.
    ASSERT_EQ(panel->New(), 0);
    PlaceOneChainedModule();
    prompts->anyAnswer = BoxDesignPrompts::Answer::Cancel;
    // DESIGN_CLOSE_KEPT tells the application that the user cancelled and the box is still there.
    EXPECT_EQ(panel->OnNotify(DESIGN_NOTIFY_APP_CLOSING, 0, 0), DESIGN_CLOSE_KEPT);
    EXPECT_EQ(prompts->asked.size(), 1);
    EXPECT_TRUE(panel->IsDocumentOpen());
    EXPECT_EQ(panel->Document().layout.Modules().size(), 1u);

    // No gives the box up: the panel holds nothing that a later question could save.
    panel->ShowHubPopup();
    prompts->anyAnswer = BoxDesignPrompts::Answer::No;
    EXPECT_EQ(panel->OnNotify(DESIGN_NOTIFY_APP_CLOSING, 0, 0), 0);
    EXPECT_EQ(prompts->asked.size(), 2);
    EXPECT_EQ(panel->State(), CBoxDesignPanelDlg::NoDocument);
    EXPECT_FALSE(panel->IsDocumentOpen());
    EXPECT_TRUE(panel->Document().layout.Modules().empty());
    EXPECT_TRUE(panel->Document().header.boxName.empty());
    EXPECT_FALSE(panel->Canvas()->isVisible());
    EXPECT_EQ(panel->HubPopup(), nullptr) << "the plug popup went with its box";
    EXPECT_STREQ(panel->GetTitle(), L"箱体设计");
    EXPECT_EQ(panel->Save(), -1) << "nothing to save";
    // A Yes would start a save if the question came up again, so the unchanged count of 2 shows
    // that the panel has forgotten the box.
    prompts->anyAnswer = BoxDesignPrompts::Answer::Yes;
    EXPECT_EQ(panel->OnNotify(DESIGN_NOTIFY_APP_CLOSING, 0, 0), 0);
    EXPECT_EQ(prompts->asked.size(), 2) << "a discarded box is not asked about again";
}

TEST_F(PanelDocumentTest, ANewBoxDoesNotReplaceAModifiedBoxWhoseSaveWasNotMade)
{
    // The parent folder does not exist, so the file cannot be created and the save fails after a
    // path was chosen, a different way of failing than a cancelled dialog.
    const std::wstring unwritable = (std::filesystem::temp_directory_path() / "no-such-folder" / "Box.BDT").wstring();
    const struct {
        const char* name;
        std::wstring savePath;  // what the save dialog gives: empty when cancelled
    } cases[] = {
        {"the save dialog is cancelled", L""},
        {"the box cannot be written there", unwritable},
    };
    for (const auto& c : cases) {
        prompts->anyAnswer = BoxDesignPrompts::Answer::Yes;  // an empty box shown before is given up
        ASSERT_EQ(panel->New(), 0) << c.name;
        PlaceOneChainedModule();
        ASSERT_TRUE(panel->IsDocumentOpen()) << c.name << ": a new box is unsaved";
        prompts->anyAnswer = BoxDesignPrompts::Answer::Yes;
        prompts->savePath = c.savePath;
        // The Yes asks for a save, and the save fails; New must then give up before it clears the
        // layout, or the only copy of the box would be lost.
        EXPECT_EQ(panel->New(), -1) << c.name;
        EXPECT_EQ(panel->Document().layout.Modules().size(), 1u) << c.name << ": the unsaved box stays";
        EXPECT_TRUE(panel->IsDocumentOpen()) << c.name;
        // Giving the box up also leaves an empty new box for the next round of the loop.
        prompts->anyAnswer = BoxDesignPrompts::Answer::No;
        ASSERT_EQ(panel->New(), 0) << c.name << ": a no gives the box up";
        EXPECT_TRUE(panel->Document().layout.Modules().empty()) << c.name;
    }
}

TEST_F(PanelDocumentTest, AnotherPluginGetsTheBoxAsAFile)
{
    TempFolder dir;
    const std::string target = (dir / "export.BDT").string();
    const std::wstring wide(target.begin(), target.end());
    ASSERT_EQ(panel->New(), 0);
    // The path travels as a pointer inside the LPARAM, so `wide` must stay alive and unchanged
    // during the call.
    EXPECT_EQ(panel->OnNotify(DESIGN_NOTIFY_EXPORT_FILE, 0, reinterpret_cast<LPARAM>(wide.c_str())), -1)
        << "an incomplete box is not exported";
    EXPECT_FALSE(std::filesystem::exists(target));
    PlaceOneChainedModule();
    ASSERT_EQ(panel->OnNotify(DESIGN_NOTIFY_EXPORT_FILE, 0, reinterpret_cast<LPARAM>(wide.c_str())), 0);
    platform::CArchive archive = *platform::CArchive::LoadFile(target);
    // Read back with the design library's reader instead of this plug-in's BoxFile, since the file
    // is meant for another plug-in.
    const auto box = design::BoxFileReader::Read(archive);
    ASSERT_TRUE(box);
    ASSERT_EQ(box->lstHUBs.size(), 1u);
    EXPECT_EQ(box->lstHUBs[0].lstModules.size(), 1u);
    EXPECT_TRUE(panel->IsDocumentOpen()) << "an export is no save of the document";
}

TEST_F(PanelDocumentTest, TheBoxFileWrittenForTheSettingsPageCarriesTheVideoFrameRateInItsHeader)
{
    TempFolder dir;
    ASSERT_EQ(panel->New(), 0);
    PlaceOneChainedModule();
    ASSERT_EQ(panel->Document().header.frameRate, 60) << "a new box's own frame rate";
    const struct {
        // A rate of 0 means that the page gives none, and the box's own 60 is written; 75 and 50
        // go into the file as they are.
        WPARAM videoFrameRate;  // what the settings page passes
        uint16_t stored;        // the written header's frame rate
    } cases[] = {{75, 75}, {50, 50}, {0, 60}};
    for (const auto& c : cases) {
        const std::wstring path = (dir / ("rate-" + std::to_string(c.videoFrameRate) + ".BDT")).wstring();
        ASSERT_EQ(panel->OnNotify(kWriteBoxFileNotification, c.videoFrameRate, reinterpret_cast<LPARAM>(path.c_str())), 0)
            << c.videoFrameRate;
        BoxDocument written;
        // Loaded into a separate document, so the header checked is the one in the file and not
        // that of the open box.
        ASSERT_TRUE(BoxFile::Load(path, written)) << c.videoFrameRate;
        EXPECT_EQ(written.header.frameRate, c.stored) << c.videoFrameRate;
    }
    // The rate is set only in what is written. If it stayed in the open document, the last case
    // would have found the rate of an earlier one instead of 60.
    EXPECT_EQ(panel->Document().header.frameRate, 60) << "the open box keeps its own";

    // The page loads the box file again and finds the video frame rate it saved with.
    BoxSettingsRecord record;
    // The record goes both ways: it carries the path in, and the panel fills in the frame rate it
    // finds in the file.
    record.boxFilePath = (dir / "rate-75.BDT").wstring();
    ASSERT_EQ(panel->OnNotify(kLoadBoxFileNotification, 0, reinterpret_cast<LPARAM>(&record)), 0);
    EXPECT_EQ(record.videoFrameRate, 75);
}

TEST_F(PanelDocumentTest, TheSaveBeforeLeavingChecksTheChainsAsSaveDoes)
{
    // The one module of PlaceOneChainedModule does not match its plug's signal: a
    // save marks it (and writes the box all the same), before it asks for the file.
    // The closed box is gone; the new box fails on its HUB file and leaves the saved
    // box shown.
    TempFolder dir;
    const struct {
        const char* name;
        std::function<void(CBoxDesignPanelDlg&)> leave;
        // Whether the module is still in the layout afterwards: closing empties the document,
        // while a New that fails after the save leaves the saved box in place.
        bool stillShown;
    } cases[] = {
        {"the application closes", [](CBoxDesignPanelDlg& p) { EXPECT_EQ(p.OnNotify(DESIGN_NOTIFY_APP_CLOSING, 0, 0), 0); },
         false},
        {"a new box is asked for", [](CBoxDesignPanelDlg& p) { EXPECT_EQ(p.New(), -1); }, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the missing HUB file named by the round before; with it still set, the New two
        // lines below would fail.
        prompts->newHubFile.clear();
        // One Yes serves whatever is asked, so the box is saved in spite of its failed check.
        prompts->anyAnswer = BoxDesignPrompts::Answer::Yes;
        ASSERT_EQ(panel->New(), 0);
        PlaceOneChainedModule();
        // Changed only after the module is on the plug, because AssignHubPlug would have refused a
        // plug that does not fit.
        panel->Document().layout.HubPlugs()[0].plugValue += 1;  // a plug whose signals the module does not fit
        // The mark is set by the check and not by the change itself, so it must still be clear
        // here for the later value to prove that the save ran the check.
        ASSERT_EQ(panel->Document().layout.Modules()[0].checkError, BoxChainCheck::NoError);
        // A file name for each round, so a file left by the first cannot pass for the save of the
        // second.
        const std::filesystem::path path = dir / ("leave-" + std::to_string(++n) + ".BDT");
        prompts->savePath = path.wstring();
        prompts->newHubFile = (dir / "no-such-hub.HDR").wstring();
        uint16_t markAtSave = BoxChainCheck::NoError;
        // The mark has to be read while the save dialog is open: after the application closes the
        // layout is empty and there is no module left to look at.
        prompts->choosingSavePath = [&] { markAtSave = panel->Document().layout.Modules().at(0).checkError; };
        c.leave(*panel);
        EXPECT_TRUE(std::filesystem::exists(path)) << "the yes saved the box";
        // IsDocumentOpen is about unsaved work, not about a box being shown: after the save it is
        // false even where the module is still in the layout.
        EXPECT_FALSE(panel->IsDocumentOpen());
        EXPECT_EQ(markAtSave, BoxChainCheck::PlugSignal) << "the module that breaks the plug's signal is marked as on Save";
        EXPECT_EQ(panel->Document().layout.Modules().size(), c.stillShown ? 1u : 0u);
    }
}

// A module goes only on a HUB plug of its own socket's kind; a box whose modules
// fail the chain checks is saved only when the user, told which check failed, says so.
TEST_F(PanelDocumentTest, APlugOfAnotherKindIsRefusedAndAFailedCheckAsksBeforeTheSave)
{
    TempFolder dir;
    prompts->anyAnswer = BoxDesignPrompts::Answer::Yes;
    ASSERT_EQ(panel->New(), 0);
    BoxLayout& layout = panel->Document().layout;
    HubPlugEntry other;
    other.plugNumber = 1;
    other.plugValue = SampleModule(0, 0).socketChecksum + 1;
    layout.HubPlugs() = {other};
    layout.AddModule(SampleModule(0, 0), {}, 0, 0);
    layout.SelectModule(1);
    prompts->hubPlug = 1;
    // The command answers 0 although the plug is refused; the refusal shows only in the message
    // and in the untouched plug and module.
    ASSERT_EQ(panel->Command(CMD_HUB_ADDRESS), 0);
    ASSERT_FALSE(prompts->told.empty());
    EXPECT_EQ(prompts->told.back(), L"模块插头与HUB板插头不一致.");
    // 255 is the value of a module that is on no plug, and 0 that of a plug without a module; a
    // refusal must leave both sides as they were.
    EXPECT_EQ(layout.Modules()[0].hubPlug, 255) << "the module stays off the plug";
    EXPECT_EQ(layout.HubPlugs()[0].firstModule, 0);

    // On a plug of its kind, then the plug's signals changed under it: the check fails.
    layout.HubPlugs()[0].plugValue = SampleModule(0, 0).socketChecksum;
    ASSERT_EQ(panel->Command(CMD_HUB_ADDRESS), 0);
    ASSERT_EQ(layout.Modules()[0].hubPlug, 1);
    layout.HubPlugs()[0].plugValue += 1;
    const std::filesystem::path path = dir / "checked.BDT";
    prompts->savePath = path.wstring();
    // No has to come first: the Yes round writes the file, and the No round checks that there is
    // none.
    for (const auto answer : {BoxDesignPrompts::Answer::No, BoxDesignPrompts::Answer::Yes}) {
        const bool yes = answer == BoxDesignPrompts::Answer::Yes;
        SCOPED_TRACE(yes ? "yes" : "no");
        // Emptied for each round, so the count of 1 below means one question for this save.
        prompts->asked.clear();
        prompts->anyAnswer = answer;
        EXPECT_EQ(panel->Save(), yes ? 0 : -1);
        ASSERT_EQ(prompts->asked.size(), 1);
        // The question must name the check that failed, so its wording is looked at and not only
        // the fact that it was asked.
        EXPECT_TRUE(prompts->asked.front().contains(QStringLiteral("插头信号不一致"))) << prompts->asked.front().toStdString();
        EXPECT_EQ(layout.Modules()[0].checkError, BoxChainCheck::PlugSignal) << "the module is marked";
        EXPECT_EQ(std::filesystem::exists(path), yes) << "no writes nothing";
    }
}

// Save runs the display parameter page on the box before it writes: Cancel writes
// nothing, OK writes the clock delay and the duty chosen on it.
TEST_F(PanelDocumentTest, SaveRunsTheDisplayParameterPageAndOnlyItsOkWrites)
{
    TempFolder dir;
    prompts->anyAnswer = BoxDesignPrompts::Answer::Yes;
    ASSERT_EQ(panel->New(), 0);
    PlaceOneChainedModule();
    // A box scheduled for 60 Hz, refresh 240, 16 scan rows: its parameter block built.
    const DisplayParameterBlock::Fields f = ScheduledBlockFields();
    panel->Document().parameters.block = *DisplayParameterBlock::Build(f);
    // The first two numbers are handed to Load again below, when the saved parameters are read.
    panel->Document().versions = {1, 4, 0};
    const std::filesystem::path path = dir / "params.BDT";
    prompts->savePath = path.wstring();

    // The page comes up and is counted, but is left without OK; Save must then answer -1 and leave
    // the box unsaved.
    prompts->parameterPageOk = false;
    EXPECT_EQ(panel->Save(), -1);
    EXPECT_EQ(prompts->parameterPages, 1);
    EXPECT_FALSE(std::filesystem::exists(path)) << "Cancel writes nothing";
    EXPECT_TRUE(panel->IsDocumentOpen()) << "the box stays modified";

    prompts->parameterPageOk = true;
    int chosenDelay = -1, chosenDuty = -1;
    prompts->onParameterPage = [&](CBoxSettingParameterCtrl& page) {
        CSliderCtrlEx* delay = page.DelaySlider();
        // With a single choice, picking the last one could change nothing and the test would prove
        // nothing. A failed ASSERT in this lambda leaves only the lambda, and the save goes on.
        ASSERT_GT(delay->Count(), 1);
        delay->SetSelected(delay->Count() - 1);
        // The value is noted as well as the position, because the file is compared by the value
        // behind the chosen entry.
        chosenDelay = delay->GetItemValue(delay->Count() - 1);
        ASSERT_GT(page.DutyCombo()->count(), 1);
        page.DutyCombo()->setCurrentIndex(page.DutyCombo()->count() - 1);
        chosenDuty = page.DutyCombo()->currentData().toInt();
    };
    ASSERT_EQ(panel->Save(), 0);
    // Counts on from the cancelled save: one page for each of the two saves.
    EXPECT_EQ(prompts->parameterPages, 2);
    BoxDocument saved;
    ASSERT_TRUE(BoxFile::Load(path, saved));
    DisplayParameterSettings read;
    // The settings are decoded again from the loaded file, so the checks cover the whole way from
    // the page through the parameter block to the disk.
    read.Load(saved.parameters, saved.versions[0], saved.versions[1]);
    EXPECT_EQ(read.clockDelayCode, chosenDelay);
    EXPECT_EQ(read.dutyNumerator, chosenDuty);
}

// Run on its own, the panel fills a modal dialog of 1024 x 768 and is the panel served
// meanwhile; closing the dialog gives its answer and takes the panel out of it with
// its box kept.
TEST_F(PanelDocumentTest, RunOnItsOwnThePanelFillsAModalDialog)
{
    ASSERT_EQ(panel->New(), 0);
    PlaceOneChainedModule();
    // Takes the panel out of the fixture's frame first, so that the modal run starts with a panel
    // that is in no window.
    plugin->Destroy();
    fixture::ExpectPanelFillsModalDialog(*plugin, [this] { return plugin->Panel(); }, QSize(1024, 768), QString(), panel);
    EXPECT_EQ(plugin->Panel(), panel) << "the panel is kept";
    EXPECT_EQ(panel->Document().layout.Modules().size(), 1u) << "the box as it was";
}

// Does without the fixture, whose frame is a member and outlives the release of the plug-in; here
// the frame has to go first.
TEST(PanelLifetimeTest, TheFrameMayDestroyItsWindowsBeforeThePluginIsReleased)
{
    InProcessHost host;
    auto* plugin = new CCaltrinImpl();
    host.Load(plugin);
    void* out = nullptr;
    ASSERT_TRUE(plugin->QueryInterface(IID_NOTIFY_SINK, &out)) << "the sink exists without a window";
    ASSERT_TRUE(plugin->QueryInterface(IID_DESIGN_TOOLBAR, &out));
    // A void pointer must be turned back into the type it was handed out as, IBaseInterface,
    // before it is cast on to the toolbar's interface.
    auto* toolbar = static_cast<IToobarInterface*>(static_cast<IBaseInterface*>(out));
    auto frame = std::make_unique<QWidget>();
    ASSERT_EQ(toolbar->Create(platform::ToHandle(frame.get()), 0, 0, 400, 34), 0);
    EXPECT_NE(plugin->Toolbar()->Button(CMD_ADD_MODULE), nullptr) << "a panel made first still gets its buttons";
    ASSERT_EQ(plugin->Create(platform::ToHandle(frame.get()), 0, 34, 400, 300), 1);
    // Both widgets are children of the frame, so Qt deletes them here. The plug-in has to notice,
    // or its pointers would refer to deleted objects.
    frame.reset();  // deletes the panel and the toolbar with it
    EXPECT_EQ(plugin->Panel(), nullptr);
    EXPECT_EQ(plugin->Toolbar(), nullptr);
    host.ReleaseAll();  // must not delete them again
}

TEST_F(PanelDocumentTest, ABoxTheCardCannotHoldOrWhoseLinesLoopIsNotWritten)
{
    TempFolder dir;
    const std::string path = (dir / "box.BDT").string();
    prompts->savePath = std::wstring(path.begin(), path.end());
    ASSERT_EQ(panel->New(), 0);
    PlaceOneChainedModule();
    BoxLayout& layout = panel->Document().layout;

    // The box grows with the position of its modules: one module of 32 x 16 is enough to make it
    // too large when it is placed this far out.
    layout.Modules()[0].x = 4000;  // far beyond what the card's memory holds
    EXPECT_EQ(panel->Save(), -1);
    ASSERT_FALSE(prompts->told.empty());
    EXPECT_EQ(prompts->told.back(), L"箱体太大, 接收卡的存储放不下.");
    EXPECT_FALSE(std::filesystem::exists(dir / "box.BDT"));

    // A second module linked back to the first: every module is on the chain, but
    // the lines go round.
    layout.Modules()[0].x = 0;
    // The first module is 32 wide, so x 40 puts the second beside it without overlap.
    const int32_t second = layout.AddModule(SampleModule(0, 0), {}, 40, 0);
    // Connect answers 0 when it makes no line. This one runs from module 1 to the second module.
    ASSERT_NE(layout.Connect(1, second, {}), 0);
    // The way back is written into the layout by hand. The line in the list and the lineStarting
    // of its first module must carry the same number, here 50; together with the line above they
    // make the loop 1, second, 1.
    ConnectionLineRecord back;
    back.number = 50;
    back.startModule = second;
    back.endModule = 1;
    layout.Lines().push_back(back);
    layout.FindModule(second)->lineStarting = 50;
    EXPECT_EQ(panel->Save(), -1);
    EXPECT_EQ(prompts->told.back(), L"箱体模块的连接线形成回路.");
    EXPECT_FALSE(std::filesystem::exists(dir / "box.BDT"));

    // Mended, the box is written.
    layout.FindModule(second)->lineStarting = 0;
    layout.Lines().pop_back();
    // This also shows that the refused saves changed nothing that would stand in the way of a
    // later one.
    EXPECT_EQ(panel->Save(), 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "box.BDT"));
}

TEST_F(PanelDocumentTest, TheConnectorAndOutlinePagesTakeTheCanvasPlaceInTurn)
{
    EXPECT_EQ(panel->Command(CMD_SOCKET), -1) << "no box";
    ASSERT_EQ(panel->New(), 0);
    PlaceOneChainedModule();  // 32 x 16
    // The popup floats over the canvas, so it has to be open here for the next command to show
    // that it is hidden along with it.
    panel->ShowHubPopup();
    ASSERT_NE(panel->HubPopup(), nullptr);
    EXPECT_TRUE(panel->HubPopup()->isVisible());
    ASSERT_EQ(panel->Command(CMD_SOCKET), 0);
    EXPECT_FALSE(panel->HubPopup()->isVisible()) << "the plug popup goes with the canvas";
    EXPECT_TRUE(panel->SocketPage()->isVisible());
    EXPECT_FALSE(panel->Canvas()->isVisible());
    EXPECT_EQ(panel->Document().socket.pictureWidth, 32) << "the connector follows the box size";
    EXPECT_EQ(panel->Document().socket.bx, 28);
    EXPECT_EQ(panel->ZoomIn(), 0);
    EXPECT_EQ(panel->SocketPage()->Scale(), 2) << "zoom goes to the page shown";
    // Goes straight from one page to the other, without the canvas in between.
    ASSERT_EQ(panel->Command(CMD_OUTLINE), 0);
    EXPECT_TRUE(panel->OutlinePage()->isVisible());
    EXPECT_FALSE(panel->SocketPage()->isVisible());
    // The command of the page already shown works as a switch back to the canvas.
    ASSERT_EQ(panel->Command(CMD_OUTLINE), 0);
    EXPECT_TRUE(panel->Canvas()->isVisible());
    EXPECT_FALSE(panel->OutlinePage()->isVisible());
}

TEST_F(PanelDocumentTest, TheConnectorPageOfANewBoxShowsTheShippedConnectorPicture)
{
    platform::SetProgramFolderOverride(SHIPPED_DATA_DIR "/design");
    ASSERT_EQ(panel->New(), 0);
    PlaceOneChainedModule();
    PlacedModuleRecord& module = panel->Document().layout.Modules()[0];
    // At the picture's own size of 256 x 128 one box pixel is one picture pixel, so the points
    // sampled below can be given in the picture's coordinates.
    module.width = 256;  // the picture's own size: shown unscaled
    module.height = 128;
    module.y = 0;
    ASSERT_EQ(panel->Command(CMD_SOCKET), 0);
    // The page has its picture by now: it is still drawn below, with the folder override taken
    // away.
    platform::SetProgramFolderOverride("");
    CBoxSocketDesignCtrl* page = panel->SocketPage();
    ASSERT_TRUE(page->isVisible());
    ASSERT_TRUE(panel->Document().socket.picture.empty()) << "the box has no picture of its own";
    EXPECT_EQ(panel->Document().socket.ax, 32);

    // The picture's top left corner in the page's own coordinates: the page origin is added, the
    // scroll position is taken off, and the points below count from there. The middle of the 256 x
    // 128 picture, for example, is corner + (128, 64).
    const QPoint corner = QPoint(16, 16) + page->Origin() - QPoint(page->ScrollX(), page->ScrollY());
    const QImage shown = page->grab().toImage();
    EXPECT_EQ(shown.pixelColor(corner + QPoint(128, 24)), QColor(70, 74, 82)) << "the back plate";
    EXPECT_EQ(shown.pixelColor(corner + QPoint(128, 64)), QColor(150, 30, 30)) << "the power inlet in the middle";
    EXPECT_EQ(shown.pixelColor(corner + QPoint(22, 68)), QColor(20, 20, 20)) << "the socket of cable end A";
    EXPECT_EQ(shown.pixelColor(corner + QPoint(2, 2)), QColor(40, 42, 48)) << "the plate's edge";

    // The frame's wheel scrolls the page shown, not the canvas behind it.
    const int y = page->ScrollY(), canvasY = panel->Canvas()->View().ScrollY();
    // -120 is one wheel notch towards the user, and it moves the page on by 20 pixels.
    EXPECT_EQ(panel->Scroll(-120), 0);
    EXPECT_EQ(page->ScrollY(), y + 20);
    EXPECT_EQ(panel->Canvas()->View().ScrollY(), canvasY);
}

TEST_F(PanelDocumentTest, TheOutlineButtonShowsTheOutlinePageInPlaceOfTheCanvasAndBack)
{
    platform::SetProgramFolderOverride(SHIPPED_DATA_DIR "/design");
    void* out = nullptr;
    ASSERT_TRUE(plugin->QueryInterface(IID_DESIGN_TOOLBAR, &out));
    BoxDesignToolbarDlg* toolbar = plugin->Toolbar();
    QWidget strip;
    ASSERT_EQ(toolbar->Create(platform::ToHandle(&strip), 0, 0, 400, 34), 0);
    // The faces were loaded while the toolbar was created, so they can still be asked for after
    // the folder override is gone.
    platform::SetProgramFolderOverride("");
    auto* button = qobject_cast<CGdipButton*>(toolbar->Button(CMD_OUTLINE));
    ASSERT_NE(button, nullptr);
    const QImage face = button->FaceImage(CGdipButton::NormalFace);
    ASSERT_FALSE(face.isNull()) << "the shipped picture";
    EXPECT_EQ(face.pixelColor(face.width() / 2, face.height() / 2), QColor(90, 140, 200));

    // Without a box the click must not open the page. Qt ignores click() on a disabled button, so
    // this holds whether the button or the command turns it down.
    button->click();
    EXPECT_FALSE(panel->OutlinePage()->isVisible()) << "no box, no page";
    ASSERT_EQ(panel->New(), 0);
    EXPECT_TRUE(button->isEnabled());
    button->click();
    EXPECT_TRUE(panel->OutlinePage()->isVisible());
    EXPECT_FALSE(panel->Canvas()->isVisible());
    EXPECT_FALSE(toolbar->Button(CMD_DELETE)->isEnabled()) << "the canvas's buttons rest with it";
    button->click();
    EXPECT_TRUE(panel->Canvas()->isVisible());
    EXPECT_FALSE(panel->OutlinePage()->isVisible());
    EXPECT_TRUE(toolbar->Button(CMD_DELETE)->isEnabled());
    // `strip` is destroyed at the end of this test and Qt would delete the toolbar with it; taken
    // out of the strip, the toolbar is left to the plug-in.
    toolbar->setParent(nullptr);
}

TEST_F(PanelDocumentTest, TheStandbyButtonShowsTheStandbyPictureInPlaceOfTheCanvasAndBack)
{
    void* out = nullptr;
    ASSERT_TRUE(plugin->QueryInterface(IID_DESIGN_TOOLBAR, &out));
    BoxDesignToolbarDlg* toolbar = plugin->Toolbar();
    QWidget strip;
    ASSERT_EQ(toolbar->Create(platform::ToHandle(&strip), 0, 0, 400, 34), 0);
    ASSERT_EQ(panel->New(), 0);
    BoxDocument& doc = panel->Document();
    // In colour mode the page is filled with one colour, so a single pixel from its middle tells
    // which document part it draws.
    doc.standby.colourMode = true;
    // Red is in the lowest byte and blue in the third, the reverse of QColor's usual hex order.
    // Two different colours show that each page reads its own setting.
    doc.standby.colour = 0x000000FF;  // red
    doc.outline.colourMode = true;
    doc.outline.colour = 0x00FF0000;  // blue
    const auto middleOf = [](QWidget* page) { return page->grab().toImage().pixelColor(page->width() / 2, page->height() / 2); };

    toolbar->Button(CMD_STANDBY)->click();
    ASSERT_TRUE(panel->StandbyPage()->isVisible());
    EXPECT_FALSE(panel->Canvas()->isVisible());
    EXPECT_EQ(middleOf(panel->StandbyPage()), QColor(255, 0, 0)) << "the box's standby colour";
    toolbar->Button(CMD_OUTLINE)->click();
    EXPECT_FALSE(panel->StandbyPage()->isVisible());
    ASSERT_TRUE(panel->OutlinePage()->isVisible());
    EXPECT_EQ(middleOf(panel->OutlinePage()), QColor(0, 0, 255)) << "the outline's own colour";
    // The outline page is shown at this point, so the first press brings the standby page back and
    // only the second returns to the canvas.
    toolbar->Button(CMD_STANDBY)->click();
    toolbar->Button(CMD_STANDBY)->click();
    EXPECT_TRUE(panel->Canvas()->isVisible()) << "a second press brings the canvas back";
    EXPECT_FALSE(panel->StandbyPage()->isVisible());
    EXPECT_FALSE(panel->OutlinePage()->isVisible());
    // Taken out of the local strip before that is destroyed, so the toolbar is not deleted with
    // it.
    toolbar->setParent(nullptr);
}

TEST_F(PanelDocumentTest, ANewBoxStartsWithTheCanvasReset)
{
    ASSERT_EQ(panel->New(), 0);
    PlaceOneChainedModule();
    CBoxDesignCtrl* canvas = panel->Canvas();
    canvas->ZoomOut();
    canvas->ToggleConnectionMode();
    // Makes sure that the zoom really moved; otherwise the checks for 16 below would pass without
    // a reset.
    ASSERT_NE(canvas->View().Zoom(), 16);
    prompts->anyAnswer = BoxDesignPrompts::Answer::No;  // the box shown is not saved
    ASSERT_EQ(panel->New(), 0);
    EXPECT_EQ(canvas->View().Zoom(), 16);
    // A quarter of the zoom: 16 / 4 = 4.
    EXPECT_EQ(canvas->View().QuarterZoom(), 4.0f);
    EXPECT_EQ(canvas->View().ScrollX(), 0);
    EXPECT_FALSE(canvas->ConnectionMode());
    EXPECT_TRUE(panel->Document().layout.Modules().empty());
    EXPECT_TRUE(canvas->HasBuffers()) << "the canvas's pictures are made before it shows a box";
    // At zoom 16 the mark of unit 5 lies at x 80. A ruler left from the other zoom would have its
    // marks at different places.
    EXPECT_EQ(canvas->TopRuler().pixelColor(16 * 5, 11), QColor(0, 0, 0)) << "the rulers of zoom 16 again";
}

namespace {

// The panel and its toolbar made in the shipped design program folder.
class ShippedPicturesPanelTest : public PanelDocumentTest {
protected:
    void SetUp() override
    {
        platform::SetProgramFolderOverride(SHIPPED_DATA_DIR "/design");
        PanelDocumentTest::SetUp();
    }
    void TearDown() override
    {
        // The base releases the plug-in first, so the program folder stays set while the panel and
        // the toolbar are still there.
        PanelDocumentTest::TearDown();
        platform::SetProgramFolderOverride("");
    }
};

}  // namespace

TEST_F(ShippedPicturesPanelTest, EveryToolbarButtonShowsItsShippedFaceOnTheStripsBackground)
{
    void* out = nullptr;
    ASSERT_TRUE(plugin->QueryInterface(IID_DESIGN_TOOLBAR, &out));
    BoxDesignToolbarDlg* toolbar = plugin->Toolbar();
    QWidget strip;
    ASSERT_EQ(toolbar->Create(platform::ToHandle(&strip), 0, 0, 400, 34), 0);

    // A pixel of each button's glyph, in the 22 x 22 picture centred on the 28 x 28 button.
    const QColor yellow(255, 215, 0);
    // One telling pixel for each button, given in the coordinates of its own picture. A picture
    // put on the wrong button shows up as a wrong colour in that button's row.
    const struct {
        int command;
        QPoint at;
        QColor colour;
        const char* what;
    } buttons[] = {
        {CMD_ADD_MODULE, {15, 15}, QColor(60, 200, 60), "the green plus"},
        {CMD_AUTO, {10, 15}, yellow, "the chain between the modules"},
        {CMD_CONNECT, {10, 11}, yellow, "the line"},
        {CMD_INFO, {10, 7}, yellow, "a line of the label's text"},
        {CMD_SOCKET, {5, 8}, QColor(200, 170, 60), "a pin of the connector"},
        {CMD_OUTLINE, {4, 10}, QColor(230, 230, 230), "the box outline"},
        {CMD_STANDBY, {13, 8}, yellow, "the picture's sun"},
        {CMD_DELETE, {10, 10}, QColor(210, 40, 40), "the red cross"},
        {CMD_HUB_ADDRESS, {10, 7}, yellow, "the chosen plug"},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.what);
        auto* button = qobject_cast<CGdipButton*>(toolbar->Button(b.command));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->size(), QSize(28, 28));
        const QImage face = button->FaceImage(CGdipButton::NormalFace);
        ASSERT_FALSE(face.isNull()) << "the button has no face";
        // The 22 x 22 picture sits centred in the 28 x 28 face, (28 - 22) / 2 = 3 pixels in from
        // each side: the plus given at (15, 15) is read at (18, 18).
        EXPECT_EQ(face.pixelColor(b.at + QPoint(3, 3)), b.colour);
        EXPECT_EQ(face.pixelColor(3, 3), QColor(40, 40, 40)) << "the face's frame";
    }

    // Left of the first button the strip shows its shipped background, light at the
    // top and dark at the bottom (no picture leaves it plain grey).
    const QImage shown = toolbar->grab().toImage();
    // The strip is 34 high, so rows 0 and 33 are its first and last; x 2 is left of the first
    // button, where nothing covers the background.
    EXPECT_EQ(shown.pixelColor(2, 0), QColor(150, 150, 150));
    EXPECT_EQ(shown.pixelColor(2, 33), QColor(60, 60, 60));
}

TEST_F(ShippedPicturesPanelTest, APlacedModuleShowsTheShippedFacadeStretchedOverItsArea)
{
    ASSERT_EQ(panel->New(), 0);
    PlacedModuleRecord m = SampleModule(0, 0);
    m.width = 8;  // 128 x 64 pixels at the canvas's zoom: the 64 x 32 facade twice its size
    m.height = 4;
    m.inX = m.inY = 0;
    m.outX = m.outY = 0;
    // Position (1, 1) is in units of the layout; at zoom 16 the module's area starts at pixel (16,
    // 16).
    panel->Document().layout.AddModule(m, {}, 1, 1);
    CBoxDesignCtrl* canvas = panel->Canvas();
    QImage view(320, 240, QImage::Format_RGB32);
    // The view must know the size of the image it will draw into, since here the canvas is
    // rendered directly and not through a window.
    canvas->View().SetViewSize(view.width(), view.height());
    canvas->RenderView(view);

    // The module's area starts at (16, 16); facade pixel (x, y) lies at (16 + 2x, 16 + 2y).
    EXPECT_EQ(view.pixelColor(88, 72), QColor(210, 200, 170)) << "a lamp of the fourth row";
    EXPECT_EQ(view.pixelColor(94, 72), QColor(28, 28, 30)) << "the board between the lamps";
    // y 78 is facade row (78 - 16) / 2 = 31, the last of its 32 rows.
    EXPECT_EQ(view.pixelColor(60, 78), QColor(110, 116, 128)) << "the module's bottom edge";
    // The module ends at x 16 + 128 = 144, so x 150 is already past it.
    EXPECT_EQ(view.pixelColor(150, 72), QColor(0x33, 0x33, 0x33)) << "the canvas beside the module";
}
