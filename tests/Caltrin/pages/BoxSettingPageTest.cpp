// The box settings page offscreen: a box component taken in (its information line
// and its module and hub files in the temporary folder) or refused with its name,
// and base parameters that stop a send before the controller manager is asked.

#include "Caltrin/pages/CBoxSettingDlg.h"
#include "Caltrin/pages/CBoxSettingPage.h"
#include "platform/WindowHandle.h"
#include "Caltrin/model/DisplayChoices.h"
#include "common/widgets/SendProgressDialog.h"

#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// No controller manager: every open fails, and the page's asks are counted.
struct NoPipes final : controllerpipes::IControllerPipes {
    std::unique_ptr<controllerpipes::IPipeConnection> OpenStatus(int) override { return nullptr; }
    // The command pipe is the one a send opens, so `opens` tells whether a send got past the
    // checks of the page.
    std::unique_ptr<controllerpipes::IPipeConnection> OpenCommand(int) override
    {
        ++opens;
        return nullptr;
    }
    int opens = 0;
};

class BoxSettingPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests of one process share this name and rely on TearDown emptying the folder
        // between them.
        folder = fs::temp_directory_path() / ("bsp-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        services.pipes = &pipes;
        // Every text is its own key, so the expected messages below are the keys themselves,
        // whatever the language files say.
        services.text = [](const wchar_t* key) { return std::wstring(key); };
        // Waits cost nothing here.
        services.pause = [](int) {};
        // Only the parent folder is created; the page has to make this one itself when it unpacks
        // a component.
        services.tempFolder = folder / "temp";
        // The module content in the test files is just "mdr", which no real reader could use, so
        // the facts of a 64 x 32 module are given directly.
        services.readModule = [](const fs::path&, caltrin::CBoxSettingDlg::ModuleFacts& facts) {
            facts = {64, 32, 16, 0};  // the module the module data plug-in reads
            return true;
        };
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
    NoPipes pipes;
    // Points to `pipes` above. The pages are local to the tests and are gone before either member
    // is destroyed.
    caltrin::CBoxSettingDlg::Services services;
};

// Low byte first, as the component file stores its lengths: U16(40) gives the bytes 28 00 in
// hexadecimal.
std::string U16(uint16_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }
// The low half comes first, so U32(3) gives 03 00 00 00.
std::string U32(uint32_t v) { return U16(static_cast<uint16_t>(v)) + U16(static_cast<uint16_t>(v >> 16)); }

}  // namespace

TEST_F(BoxSettingPageTest, AComponentIsTakenInOrRefusedWithItsName)
{
    caltrin::CBoxSettingDlg page(services);
    // Names carry a 16-bit length and contents a 32-bit one, each equal to the size of the text
    // after it.
    std::ofstream(folder / "good.MHR", std::ios::binary) << ".MHR" + U16(3) + "M64" + U32(3) + "mdr" + U16(2) + "H1" +
                                                                U32(3) + "hdr";
    ASSERT_TRUE(page.LoadComponentFile(folder / "good.MHR"));
    // Each label is directly followed by the name it introduces. The labels are keys here, which
    // is why the line reads as one word.
    EXPECT_EQ(page.ComponentInfo()->text(), QStringLiteral("IDS_BOX_SETTING_MODULENAMEM64IDS_BOX_SETTING_HUBNAMEH1"));
    // The unpacked file is named after the module inside the component, not after the component
    // file.
    EXPECT_EQ(page.ModuleFilePath(), folder / "temp" / "M64.MDR");
    EXPECT_TRUE(fs::is_regular_file(folder / "temp" / "H1.HDR"));

    // Announces a name of 40 bytes and delivers 5, which makes the reader refuse it.
    std::ofstream(folder / "bad.MHR", std::ios::binary) << ".MHR" + U16(40) + "short";
    EXPECT_FALSE(page.LoadComponentFile(folder / "bad.MHR"));
    EXPECT_EQ(page.MessageLine()->text(), QStringLiteral("IDS_BOX_SETTING_PARSERFAILED bad.MHR"))
        << "the file named, without the reader's English reason";
    EXPECT_EQ(page.Component().moduleName, "M64") << "the page keeps the component it had";
    EXPECT_EQ(page.ComponentEdit()->text(), QString::fromStdWString((folder / "good.MHR").wstring()));
}

// The component's "Browse..." loads the file chosen in the open dialog of component
// files; a component another plug-in announces before the page was ever shown is
// loaded when it is, the box named after the file and one module large.
TEST_F(BoxSettingPageTest, AComponentIsBrowsedOrAnnounced)
{
    std::ofstream(folder / "good.MHR", std::ios::binary) << ".MHR" + U16(3) + "M64" + U32(3) + "mdr" + U16(2) + "H1" +
                                                                U32(3) + "hdr";
    std::vector<std::wstring> asked;
    std::wstring chosen;
    // Captures by reference, so `asked` and `chosen` are declared before the page that calls this.
    services.chooseOpenPath = [&](const std::wstring& title, const std::wstring& filter) {
        asked = {title, filter};
        return chosen;
    };
    caltrin::CBoxSettingDlg page(services);
    ASSERT_NE(page.ComponentBrowseButton(), nullptr);
    EXPECT_EQ(page.ComponentBrowseButton()->text(), QStringLiteral("IDS_BOX_SETTING_BROWSE"));
    // `chosen` is still empty, which counts as a cancelled dialog and must leave the component
    // field alone.
    page.ComponentBrowseButton()->click();  // cancelled
    EXPECT_EQ(asked, (std::vector<std::wstring>{L"IDS_BOX_SETTING_OPENMHRFILE", L"IDS_BOX_SETTING_MHRFILE"}));
    EXPECT_TRUE(page.ComponentEdit()->text().isEmpty());
    chosen = (folder / "good.MHR").wstring();
    page.ComponentBrowseButton()->click();
    EXPECT_EQ(page.ComponentEdit()->text(), QString::fromStdWString(chosen));
    EXPECT_EQ(page.Component().moduleName, "M64");

    caltrin::CBoxSettingPage announced(nullptr, services);
    // Bit 0 of the flags is set, unlike in an announcement that asks for no send. The page has no
    // window yet, so the file is only remembered.
    ASSERT_TRUE(announced.AnnounceComponent(folder / "good.MHR", 0x10001));
    EXPECT_EQ(announced.Window(), nullptr) << "no page made for it";
    QWidget dialog;
    // This is when the remembered component is really loaded.
    ASSERT_EQ(announced.Create(platform::ToHandle(&dialog), 0, 0, 600, 800), 0);
    ASSERT_NE(announced.Window(), nullptr);
    EXPECT_EQ(announced.Window()->ComponentEdit()->text(), QString::fromStdWString(chosen));
    EXPECT_EQ(announced.Window()->NameEdit()->text(), QStringLiteral("good"));
    EXPECT_EQ(announced.Window()->PointsAcrossEdit()->text(), QStringLiteral("64")) << "one module across";
    EXPECT_EQ(announced.Window()->PointsDownEdit()->text(), QStringLiteral("32"));
    // Even with bit 0 set, the late load must not open the command pipe.
    EXPECT_EQ(pipes.opens, 0) << "no send made later behind the user's back";

}

// One page is used for all cases, so each case sets all three fields anew.
TEST_F(BoxSettingPageTest, BaseParametersThatStopASendBeforeThePipe)
{
    caltrin::CBoxSettingDlg page(services);
    struct Case {
        const char* name;
        const char* across;
        const char* down;
        const char* message;
    };
    // Name, width and height are checked in that order. 0 and 2049 lie just outside the accepted
    // width; the last case has the largest good width, 2048, so that its empty height is what
    // stops it.
    const Case cases[] = {
        {"", "64", "32", "IDS_BOX_SETTING_BOXNAMENOTNULL"},
        {"B1", "0", "32", "IDS_BOX_SETTING_XPOINTSRANGE"},
        {"B1", "2049", "32", "IDS_BOX_SETTING_XPOINTSRANGE"},
        {"B1", "2048", "", "IDS_BOX_SETTING_YPOINTSRANGE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        page.NameEdit()->setText(QString::fromLatin1(c.name));
        page.PointsAcrossEdit()->setText(QString::fromLatin1(c.across));
        page.PointsDownEdit()->setText(QString::fromLatin1(c.down));
        // An empty result means the send was never started; a send that started and failed returns
        // Outcome::Failed instead.
        EXPECT_FALSE(page.SendToCard().has_value());
        EXPECT_EQ(page.MessageLine()->text(), QString::fromLatin1(c.message));
    }
    EXPECT_EQ(pipes.opens, 0);

    // Accepted parameters go to the pipe; without a controller manager the send ends there.
    page.NameEdit()->setText(QStringLiteral("B1"));
    page.PointsAcrossEdit()->setText(QStringLiteral("2048"));
    page.PointsDownEdit()->setText(QStringLiteral("1"));
    // Comparing the optional with a value holds only if there is one, so this also proves that the
    // send was started. 2048 and 1 are the accepted ends of the two ranges tried here.
    EXPECT_EQ(page.SendToCard(), caltrin::BoxSendWorker::Outcome::Failed);
    // One attempt, with no retry after the failed open.
    EXPECT_EQ(pipes.opens, 1);
    EXPECT_EQ(page.MessageLine()->text(), QStringLiteral("IDS_BOX_SETTING_CONNMODULELOADFAILED"));
    EXPECT_EQ(page.NameEdit()->text(), QStringLiteral("B1"));
}

// The entries are the multiples of frame rate times double rate that still fit in 16 bits.
TEST(DisplayChoicesTest, RefreshFrequenciesStayWithinSixteenBits)
{
    using caltrin::DisplayChoices;
    const std::vector<uint16_t> sixty = DisplayChoices::RefreshFrequencies(60, 16);
    // The step is 60 x 16 = 960, and 65535 / 960 is a little over 68, so the last entry is 68 x
    // 960 = 65280.
    ASSERT_EQ(sixty.size(), 68u);
    EXPECT_EQ(sixty.front(), 960);
    EXPECT_EQ(sixty[1], 1920);
    EXPECT_EQ(sixty.back(), 65280);
    // 64 x 16: the 64th multiple would be 65536, which a 16-bit entry turns into 0.
    const std::vector<uint16_t> sixtyFour = DisplayChoices::RefreshFrequencies(64, 16);
    // The step is 1024, so the list ends at 63 x 1024 = 64512.
    ASSERT_EQ(sixtyFour.size(), 63u);
    EXPECT_EQ(sixtyFour.back(), 64512);
    // A frame rate of 0 makes the step 0, which has no useful multiples, so the list is empty.
    EXPECT_TRUE(DisplayChoices::RefreshFrequencies(0, 2).empty());
}

// A divider n has the ratios 1/n to (n-1)/n, so n-1 entries, with texts rounded to two places: 1/6
// is shown as 0.17. The default is the half rounded up: for 5 it is 3/5 = 0.60, for 7 it is 4/7 =
// 0.57.
TEST(DisplayChoicesTest, DutyRatiosAndTheDefaultOne)
{
    using caltrin::DisplayChoices;
    struct Case {
        uint16_t divider;
        size_t entries;
        const wchar_t* first;
        const wchar_t* chosen;
    };
    const Case cases[] = {{10, 9, L"0.10", L"0.50"}, {5, 4, L"0.20", L"0.60"}, {6, 5, L"0.17", L"0.50"},
                          {7, 6, L"0.14", L"0.57"},  {100, 99, L"0.01", L"0.50"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.divider);
        const std::vector<caltrin::DutyEntry> entries = DisplayChoices::DutyEntries(c.divider);
        ASSERT_EQ(entries.size(), c.entries);
        EXPECT_EQ(entries.front().text, c.first);
        const int chosen = DisplayChoices::DefaultDutyIndex(c.divider);
        // Checked before the cast below, which would turn a negative index into a huge one.
        ASSERT_GE(chosen, 0);
        EXPECT_EQ(entries[static_cast<size_t>(chosen)].text, c.chosen);
    }
}

TEST_F(BoxSettingPageTest, TheRefreshAndDutyListsFollowTheirChoices)
{
    caltrin::CBoxSettingDlg page(services);
    EXPECT_EQ(page.RefreshFrequencyCombo()->currentText(), QStringLiteral("150")) << "75 x 2";
    EXPECT_EQ(page.DutyCombo()->currentText(), QStringLiteral("0.50")) << "divider 10";
    // Entries are found by their value, so the test does not depend on their position. Each change
    // rebuilds the refresh list, and after both the first multiple is selected: 60 x 16 = 960.
    page.FrameRateCombo()->setCurrentIndex(page.FrameRateCombo()->findData(60));
    page.DoubleRateCombo()->setCurrentIndex(page.DoubleRateCombo()->findData(16));
    EXPECT_EQ(page.RefreshFrequencyCombo()->count(), 68);
    EXPECT_EQ(page.RefreshFrequencyCombo()->currentText(), QStringLiteral("960"));
    // Divider 7 leaves the six ratios 1/7 to 6/7 and selects 4/7.
    page.ScanClockCombo()->setCurrentIndex(page.ScanClockCombo()->findData(7));
    EXPECT_EQ(page.DutyCombo()->count(), 6);
    EXPECT_EQ(page.DutyCombo()->currentText(), QStringLiteral("0.57"));
}
