// The box settings page of the settings dialog with the box designer of its plug-in
// behind the notification bus: "Save file" has the box designer write the open box
// to the chosen file and tells the large-screen designer of it, or says why nothing
// was written; "Load file" has the box designer open a box file and the page show
// its settings with the base parameters locked, while a file that does not open
// changes nothing; "Standby Photo" opens the standby picture of the open box, whose
// change marks the box as changed.

#include "BoxFixtures.h"

#include "Brenvik/BrenvikImpl.h"
#include "Caltrin/file/BoxFile.h"
#include "Caltrin/file/DisplayParameterBlock.h"
#include "Caltrin/file/SdramTemplate.h"
#include "Caltrin/model/BoxNotifications.h"
#include "Caltrin/pages/CBoxSettingPage.h"
#include "Caltrin/pages/CSBImageSettingDlg.h"
#include "Caltrin/ui/BoxDesignPrompts.h"
#include "Caltrin/ui/CBoxDesignPanelDlg.h"
#include "Caltrin/ui/CCaltrinImpl.h"
#include "common/design/DesignPluginIds.h"
#include "support/InProcessHost.h"
#include "support/ServicePlugin.h"
#include "support/ScriptedPrompts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;
using caltrin::BoxDesignPrompts;

namespace {

// The box designer's questions, with the dialogs it runs handed to `run`.
class DialogPrompts final : public testsupport::ScriptedPromptsOf<BoxDesignPrompts> {
public:
    bool AskNewBox(caltrin::NewBoxRequest&) override { return false; }
    std::wstring AskOpenPath() override { return {}; }
    std::wstring AskSavePath(const std::wstring&) override { return {}; }
    std::wstring AskModulePath() override { return {}; }
    bool AskGrid(caltrin::GridRequest&) override { return false; }
    int AskHubPlug(const std::vector<std::pair<int, bool>>&, bool) override { return -1; }
    // Runs no event loop: the test's `run` works the dialog and its return value is the dialog's
    // result. With no `run` set the answer is Rejected, the same as a user pressing Cancel, and
    // the dialog is counted either way.
    int Run(QDialog& dialog) override
    {
        ++dialogs;
        return run ? run(dialog) : QDialog::Rejected;
    }
    std::function<int(QDialog&)> run;
    int dialogs = 0;
};

// The large-screen designer as far as the page talks to it: what it heard.
struct HeardBoxFiles final : INotifySink {
    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    int OnNotify(int msg, WPARAM, LPARAM lparam) override
    {
        // The text is copied at once, so the comparison at the end of a test does not depend on
        // the sender keeping its string alive. A null lparam is stored as an empty string.
        heard.emplace_back(msg, lparam ? std::wstring(reinterpret_cast<const wchar_t*>(lparam)) : std::wstring());
        return 0;
    }
    std::vector<std::pair<int, std::wstring>> heard;
};

// Fixture of a box designer, a host and a folder with one saved box. SetUp only prepares them; a
// test calls Page() to load the plug-ins and bring the page's window up, and may prepare more
// files before that.
class BoxSettingFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name together keep tests that run in parallel processes out
        // of each other's folder.
        folder = fs::temp_directory_path() /
                 ("bsf-" + std::to_string(::getpid()) + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
        boxDesigner = new caltrin::CCaltrinImpl();
        void* sink = nullptr;
        ASSERT_TRUE(boxDesigner->QueryInterface(IID_NOTIFY_SINK, &sink));
        prompts = new DialogPrompts();
        // Ownership goes to the panel, while the raw pointer stays here so that a test can set
        // `run` and read `dialogs`. It must not be used once the box designer has been released.
        boxDesigner->Panel()->SetPrompts(std::unique_ptr<BoxDesignPrompts>(prompts));
        caltrin::SdramTemplate sdram;
        // Every test can count on this box on disk; opening it in the panel is left to the test,
        // since several cases need a designer with no box open.
        ASSERT_TRUE(caltrin::BoxFile::Save(caltrin_test::SampleDocument(), &sdram, folder / "Cabinet.BDT"));
    }
    void TearDown() override
    {
        // The plug-ins are released while the host is still set and the folder still exists; only
        // then are those two taken away.
        host.ReleaseAll();
        SetPluginHost(nullptr);
        fs::remove_all(folder);
    }

    // The plug-ins of the design tool that the page reaches; the page's window.
    caltrin::CBoxSettingDlg& Page(bool withBus = true)
    {
        if (withBus)
            host.Load(new CBrenvikImpl());
        host.Load(boxDesigner);
        host.Register(&vesperon);
        void* out = nullptr;
        // The query has to come before SettingPage() is dereferenced, because that accessor gives
        // null until something has made the page.
        EXPECT_TRUE(boxDesigner->QueryInterface(IID_SETTING_BASE, &out));
        // Captures `this` and reads `chosen` when the dialog would run, so a test can change the
        // answer between two clicks. An empty string is what a cancelled dialog gives.
        boxDesigner->SettingPage()->PageServices().chooseOpenPath = [this](const std::wstring&, const std::wstring&) {
            return chosen;
        };
        boxDesigner->SettingPage()->PageServices().chooseSavePath = [this](const std::wstring&, const std::wstring&,
                                                                          const std::wstring& proposed) {
            // One entry for each save dialog run, so the size of the list also tells whether the
            // page got as far as asking for a path.
            proposedNames.push_back(proposed);
            return chosen;
        };
        // Window() is dereferenced right after this, so the page has to be created first; 0 is
        // success.
        EXPECT_EQ(boxDesigner->SettingPage()->Create(reinterpret_cast<HWND>(&area), 0, 0, 600, 700), 0);
        return *boxDesigner->SettingPage()->Window();
    }

    fs::path folder;
    InProcessHost host;
    caltrin::CCaltrinImpl* boxDesigner = nullptr;
    DialogPrompts* prompts = nullptr;
    HeardBoxFiles heard;
    // Holds the address of `heard` and is therefore declared after it: members are destroyed in
    // reverse order, so the sink outlives the plug-in that points to it.
    ServicePlugin vesperon{design_ids::kVesperonClsid, IID_NOTIFY_SINK, &heard, PLUGIN_KIND_UI};
    QWidget area;
    // The answer of both file dialogs; empty means cancelled.
    std::wstring chosen;
    std::vector<std::wstring> proposedNames;
};

}  // namespace

// The page's own fields and the open box differ in name on purpose, B1 against Cabinet, so the
// test can tell which of them supplies the proposed file name and which the saved contents.
TEST_F(BoxSettingFilesTest, SaveWritesTheOpenBoxAndTellsTheLargeScreenDesigner)
{
    caltrin::CBoxSettingDlg& page = Page();
    ASSERT_EQ(boxDesigner->Panel()->Open((folder / "Cabinet.BDT").wstring().c_str()), 0);
    // Valid base parameters are needed even though they are not what gets written: with an empty
    // name the save stops before the file dialog is run.
    page.NameEdit()->setText(QStringLiteral("B1"));
    page.PointsAcrossEdit()->setText(QStringLiteral("64"));
    page.PointsDownEdit()->setText(QStringLiteral("19"));
    chosen = (folder / "saved.BDT").wstring();
    page.SaveButton()->click();
    EXPECT_EQ(proposedNames, std::vector<std::wstring>{L"B1.BDT"}) << "the box name proposes the file name";
    caltrin::BoxDocument saved;
    ASSERT_TRUE(caltrin::BoxFile::Load(folder / "saved.BDT", saved)) << page.MessageLine()->text().toStdString();
    // B1 would mean that the page's field had found its way into the file.
    EXPECT_EQ(saved.header.boxName, L"Cabinet") << "the box open in the box designer";
    // Exactly one notification, number 16, with the full path of the written file as its text.
    EXPECT_EQ(heard.heard, (std::vector<std::pair<int, std::wstring>>{{16, chosen}}));
    EXPECT_TRUE(page.MessageLine()->text().isEmpty());

    // Cancel in the file dialog: nothing is asked of anyone.
    chosen.clear();
    EXPECT_FALSE(page.SaveBoxFile());
    // Still the single entry of the first save.
    EXPECT_EQ(heard.heard.size(), 1u);
}

// Each case breaks one thing and checks the message, that no file appears and that the
// large-screen designer hears nothing.
TEST_F(BoxSettingFilesTest, ASaveThatWritesNothingSaysWhy)
{
    struct Case {
        const char* what;
        bool bus;
        QString name;
        std::size_t asked;  // file dialogs run
        QString message;
    };
    // The `asked` column shows the order of the checks. The name is tested before the file dialog
    // runs, so an empty one gives 0 dialogs; a missing box or service only shows once a path has
    // been chosen, so those give 1.
    const Case cases[] = {
        {"no box open in the box designer", true, QStringLiteral("B1"), 1, QStringLiteral("IDS_BOX_SETTING_SAVEFAILED")},
        {"no notification service", false, QStringLiteral("B1"), 1, QStringLiteral("IDS_BOX_SETTING_MSGPLUGINLOADFAILED")},
        {"no box name", true, QString(), 0, QStringLiteral("IDS_BOX_SETTING_BOXNAMENOTNULL")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already run SetUp once, so each case first takes that state down and
        // builds a fresh host and box designer. A plug-in or a page left from the case before
        // would hide what this one lacks.
        TearDown();
        SetUp();
        // SetUp does not empty this list, and without clearing it the second case would count 2
        // dialogs. `heard` is left alone, because no case may add to it.
        proposedNames.clear();
        caltrin::CBoxSettingDlg& page = Page(c.bus);
        page.NameEdit()->setText(c.name);
        page.PointsAcrossEdit()->setText(QStringLiteral("64"));
        page.PointsDownEdit()->setText(QStringLiteral("19"));
        chosen = (folder / "saved.BDT").wstring();
        EXPECT_FALSE(page.SaveBoxFile());
        EXPECT_EQ(proposedNames.size(), c.asked);
        EXPECT_EQ(page.MessageLine()->text(), c.message);
        EXPECT_FALSE(fs::exists(folder / "saved.BDT"));
        EXPECT_TRUE(heard.heard.empty());
    }
}

// The button is tried in three states in turn: no box open, a dialog that is cancelled, and a
// dialog that is confirmed with a fill colour.
TEST_F(BoxSettingFilesTest, StandbyPhotoChangesTheOpenBoxsStandbyPicture)
{
    caltrin::CBoxSettingDlg& page = Page();
    page.StandbyButton()->click();
    EXPECT_EQ(prompts->dialogs, 0) << "no box open: no dialog";
    EXPECT_EQ(page.MessageLine()->text(), QStringLiteral("IDS_BOX_SETTING_NOBOXOPEN")) << "and the page says so";

    ASSERT_EQ(boxDesigner->Panel()->Open((folder / "Cabinet.BDT").wstring().c_str()), 0);
    // The title is the sign of a changed box here: it must stay the same after Cancel and differ
    // after a confirmed change.
    const std::wstring title = boxDesigner->Panel()->GetTitle();
    // Cancel leaves the box as it was.
    page.StandbyButton()->click();
    EXPECT_EQ(prompts->dialogs, 1);
    EXPECT_TRUE(page.MessageLine()->text().isEmpty());
    EXPECT_EQ(std::wstring(boxDesigner->Panel()->GetTitle()), title);

    // Plays the user inside the dialog. The downcast is unchecked and relies on the standby
    // picture dialog being the one this test causes to run; Confirm() sets the result that is
    // handed back as if the dialog had been executed.
    prompts->run = [](QDialog& d) {
        auto& dialog = static_cast<caltrin::CSBImageSettingDlg&>(d);
        dialog.ChooseFillColour(0x0000FF00);
        dialog.Confirm();
        return d.result();
    };
    page.StandbyButton()->click();
    // The count goes on from the cancelled run, so 2 means one new dialog.
    EXPECT_EQ(prompts->dialogs, 2);
    EXPECT_TRUE(boxDesigner->Panel()->Document().standby.colourMode);
    EXPECT_EQ(boxDesigner->Panel()->Document().standby.colour, 0x0000FF00u);
    EXPECT_NE(std::wstring(boxDesigner->Panel()->GetTitle()), title) << "the box is marked changed";
    EXPECT_TRUE(boxDesigner->Panel()->IsDocumentOpen());
}

TEST_F(BoxSettingFilesTest, LoadShowsTheBoxsSettingsAndABadFileChangesNothing)
{
    // A box whose stored display parameters differ from every default of the page.
    caltrin::BoxDocument box = caltrin_test::SampleDocument();
    caltrin::DisplayParameterBlock::Fields fields;
    // Frame rate 70, double rate 4 and one refresh per frame give the refresh frequency checked
    // further down: 70 x 4 x 1 = 280.
    fields.frameRate = 70;
    fields.variant = 1;  // double rate 4
    fields.refreshPerFrame = 1;
    fields.refreshMode = 3;
    fields.grayLevelCount = 12;
    fields.inputGrayLevel = 10;
    fields.scanClockDivider = 12;
    fields.dutyNumerator = 7;
    fields.clockDelayCode = 9;
    fields.secondClockOnRowD = true;
    fields.totalBlankingIndex = 3;
    fields.frontBlankingIndex = 2;
    // Only the first four rows are reversed. That is enough to tell the stored order from a plain
    // 0 to 15 one.
    fields.scanOrder = {3, 2, 1, 0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    const auto block = caltrin::DisplayParameterBlock::Build(fields);
    // Build can refuse a set of fields, and the block is dereferenced on the next line, so the
    // test stops here if it does.
    ASSERT_TRUE(block);
    box.parameters.block = *block;
    caltrin::SdramTemplate sdram;
    ASSERT_TRUE(caltrin::BoxFile::Save(box, &sdram, folder / "Stored.BDT"));
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before the page reads them.
    std::ofstream(folder / "random.BDT", std::ios::binary) << "\x13\x37 not a box file";

    caltrin::CBoxSettingDlg& page = Page();
    // Entered values that match neither file, 128 x 64 against the 64 x 19 of the stored box, so
    // anything taken over from a failed load would show.
    page.NameEdit()->setText(QStringLiteral("Mine"));
    page.PointsAcrossEdit()->setText(QStringLiteral("128"));
    page.PointsDownEdit()->setText(QStringLiteral("64"));
    chosen = (folder / "random.BDT").wstring();
    EXPECT_FALSE(page.LoadBoxFile());
    EXPECT_EQ(page.MessageLine()->text(), QStringLiteral("IDS_BOX_SETTING_LOADFAILED"));
    EXPECT_EQ(page.NameEdit()->text(), QStringLiteral("Mine"));
    EXPECT_EQ(page.PointsAcrossEdit()->text(), QStringLiteral("128")) << "a failed load takes nothing of the file";
    EXPECT_EQ(page.PointsDownEdit()->text(), QStringLiteral("64"));
    // The lock goes with a successful load only; after a failure the user can still edit the
    // fields.
    EXPECT_FALSE(page.BaseParametersFixed());
    EXPECT_TRUE(page.NameEdit()->isEnabled());

    chosen = (folder / "Stored.BDT").wstring();
    page.LoadButton()->click();
    EXPECT_TRUE(page.MessageLine()->text().isEmpty()) << page.MessageLine()->text().toStdString();
    EXPECT_EQ(page.NameEdit()->text(), QStringLiteral("Cabinet"));
    EXPECT_EQ(page.PointsAcrossEdit()->text(), QStringLiteral("64")) << "the extent of its modules";
    EXPECT_EQ(page.PointsDownEdit()->text(), QStringLiteral("19"));
    // Compared by the value stored with the list entry and not by the text shown, so the wording
    // of a list does not matter.
    const struct {
        const char* what;
        QComboBox* combo;
        int value;
    } shown[] = {
        {"frame rate", page.FrameRateCombo(), 70},      {"double rate", page.DoubleRateCombo(), 4},
        {"refresh", page.RefreshFrequencyCombo(), 280}, {"output gray", page.OutputGrayCombo(), 12},
        {"input gray", page.InputGrayCombo(), 10},      {"scan clock", page.ScanClockCombo(), 12},
        {"duty", page.DutyCombo(), 7},
    };
    // An expectation and not an assertion, so one wrong list does not hide the ones after it.
    for (const auto& s : shown)
        EXPECT_EQ(s.combo->currentData().toInt(), s.value) << s.what;
    EXPECT_TRUE(page.BaseParametersFixed());
    EXPECT_FALSE(page.NameEdit()->isEnabled()) << "the base parameters are the box's";
    EXPECT_EQ(boxDesigner->Panel()->Document().header.boxName, L"Cabinet") << "the box designer has the box open";
    // What the page has no field for is kept as the box had it, and the scan rows
    // are the open box's.
    const caltrin::BoxSettingsRecord kept = page.RecordOfFields();
    EXPECT_EQ(kept.clockDelayCode, 9);
    EXPECT_EQ(kept.secondClockOnRowD, 1u);
    EXPECT_EQ(kept.totalBlankingIndex, 3);
    EXPECT_EQ(kept.frontBlankingIndex, 2);
    EXPECT_EQ(kept.refreshMode, fields.refreshMode);
    // The multiple behind 280: once the base step of 70 x 4.
    EXPECT_EQ(kept.refreshMultipleCode, 1);
    EXPECT_EQ(kept.scanOrder, fields.scanOrder);
    EXPECT_EQ(page.ScanOrder(), fields.scanOrder);
    // The order has 16 entries whatever the box, but the count comes from the modules, here 3.
    EXPECT_EQ(kept.scanCount, 3) << "the scan rows of the box's modules";

    // The way out of the lock after a load: the same fields can be edited again.
    page.ChangeBaseButton()->click();
    EXPECT_FALSE(page.BaseParametersFixed());
    EXPECT_TRUE(page.NameEdit()->isEnabled());
}

// Notification 23 (flags, the wide path of a box component file) to the box
// designer's sink reaches its settings page, made for it when the frame never asked
// for the page yet; the page's window, once up, shows the component. Without a path,
// or for a file the page refuses, the answer is -1 and the page shows what it did.
TEST_F(BoxSettingFilesTest, AComponentFileAnnouncedToTheDesignerReachesItsSettingsPage)
{
    // Low byte first, so 3 becomes the bytes 03 00. The braces matter: they build a string of two
    // characters, while parentheses would be read as a count and a fill character. The zero byte
    // survives because std::string carries its own length.
    const auto u16 = [](uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; };
    const auto u32 = [&](uint32_t v) { return u16(static_cast<uint16_t>(v)) + u16(static_cast<uint16_t>(v >> 16)); };
    // The component file is the tag followed by length-prefixed parts: names with a 16-bit length,
    // contents with a 32-bit one. Here the module M64 holds the 3 bytes "mdr" and the hub H1 the 3
    // bytes "hdr"; each length must match its text.
    std::ofstream(folder / "good.MHR", std::ios::binary) << ".MHR" + u16(3) + "M64" + u32(3) + "mdr" + u16(2) + "H1" +
                                                                u32(3) + "hdr";
    // The name claims 40 bytes but only 5 follow, so reading has to fail on the length.
    std::ofstream(folder / "bad.MHR", std::ios::binary) << ".MHR" + u16(40) + "short";
    const std::wstring good = (folder / "good.MHR").wstring();
    const std::wstring bad = (folder / "bad.MHR").wstring();
    const std::wstring none;
    constexpr WPARAM kNoSend = 0x10000;  // bit 0 clear: the page sends nothing

    void* out = nullptr;
    ASSERT_TRUE(boxDesigner->QueryInterface(IID_NOTIFY_SINK, &out));
    // A cast from void* does not adjust the address, so the pointer is first read back as the base
    // interface and then cast down to the sink.
    auto* sink = static_cast<INotifySink*>(static_cast<IBaseInterface*>(out));
    const auto announce = [sink](const std::wstring* path) {
        // The lparam is a bare pointer into the caller's string, which has to live until the call
        // returns. Null and empty paths are kept apart so that both can be tried.
        return sink->OnNotify(caltrin::kComponentNotification, kNoSend, reinterpret_cast<LPARAM>(path ? path->c_str() : nullptr));
    };
    EXPECT_EQ(announce(nullptr), -1) << "no path";
    EXPECT_EQ(announce(&none), -1) << "an empty path";
    EXPECT_EQ(boxDesigner->SettingPage(), nullptr) << "nothing to take, no page made";
    EXPECT_EQ(announce(&good), 0);
    ASSERT_NE(boxDesigner->SettingPage(), nullptr) << "the page is made for it";
    caltrin::CBoxSettingPage* made = boxDesigner->SettingPage();
    // Set between the announcement and the creation of the window: the component is loaded when
    // the window comes up, and by then it must write to the test's folder and read the module
    // through this function.
    made->PageServices().tempFolder = folder / "temp";
    made->PageServices().readModule = [](const fs::path&, caltrin::CBoxSettingDlg::ModuleFacts& facts) {
        facts = {64, 32, 16, 0};
        return true;
    };

    caltrin::CBoxSettingDlg& page = Page();
    EXPECT_EQ(boxDesigner->SettingPage(), made) << "the frame's query gives the same page";
    EXPECT_EQ(page.ComponentEdit()->text(), QString::fromStdWString(good));
    // Taken from the file name without its extension.
    EXPECT_EQ(page.NameEdit()->text(), QStringLiteral("good"));
    EXPECT_EQ(page.PointsAcrossEdit()->text(), QStringLiteral("64"));

    // The window is up by now, so the file is read during the call and the refusal comes back as
    // the answer.
    EXPECT_EQ(announce(&bad), -1) << "a file the page refuses";
    EXPECT_EQ(page.ComponentEdit()->text(), QString::fromStdWString(good)) << "the component shown stays";
    EXPECT_TRUE(page.MessageLine()->text().contains(QStringLiteral("bad.MHR"))) << page.MessageLine()->text().toStdString();
}
