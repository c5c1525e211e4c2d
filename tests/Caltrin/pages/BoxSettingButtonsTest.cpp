// The box settings page's box design "Edit" offscreen: the module connection layout
// dialog runs inside the receiving cards' layout test (the commands recorded as the
// controller manager's endpoint receives them) and its plug connections reach the
// box designer with notification 25. The scan order "Edit": the order the user
// enters is what the box designer then receives. "Check": the parameters checked in
// order, then the box designer's answer to notification 7 as the user reads it.

#include "Caltrin/model/BoxNotifications.h"
#include "support/ScriptedPrompts.h"
#include "Caltrin/model/BoxSettingsRecord.h"
#include "Caltrin/pages/CBoxModuleLayoutDesignDlg.h"
#include "Caltrin/pages/CBoxSettingDlg.h"
#include "Caltrin/pages/CScanOrderControlCellDlg.h"
#include "common/widgets/GridView.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;
using caltrin::BoxSettingsRecord;
using caltrin::CBoxModuleLayoutDesignDlg;
using caltrin::CBoxSettingDlg;
QString Q(const char* text) { return QString::fromLatin1(text); }
using caltrin::CScanOrderControlCellDlg;
using caltrin::PlugConnection;

namespace {

constexpr int32_t kW = 64;
constexpr int32_t kH = 32;

class BoxSettingButtonsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("bde-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        services.text = [](const wchar_t* key) { return std::wstring(key); };
        services.pause = [](int) {};
        services.tempFolder = folder / "temp";
        services.readModule = [this](const fs::path&, CBoxSettingDlg::ModuleFacts& facts) {
            facts.width = kW;
            facts.height = kH;
            facts.scanCount = 4;
            facts.typeWord = typeWord;
            return true;
        };
        services.layoutTest = [this](const std::vector<uint8_t>& record) -> std::optional<uint32_t> {
            records.push_back(record);
            if (!managerRunning)
                return std::nullopt;
            return 1;
        };
        services.notify = [this](const char*, int msg, WPARAM, LPARAM lparam, int& result) {
            if (!notificationService)
                return false;
            auto* record = reinterpret_cast<BoxSettingsRecord*>(lparam);
            result = 0;
            if (msg == caltrin::kApplyLayoutNotification)
                applied.push_back(*record);
            if (msg == caltrin::kBuildBoxNotification) {
                built.push_back(*record);
                record->efficiency = 0.734f;
                result = buildResult;
            }
            return true;
        };
        services.runDialog = [this](QDialog& dialog) {
            if (auto* scan = dynamic_cast<CScanOrderControlCellDlg*>(&dialog)) {
                // The user types the first four units and presses OK.
                scan->SetPrompts(errorPrompts);
                for (int c = 0; c < 4; ++c)
                    scan->Grid()->item(1, c)->setText(QString::fromLatin1(scanTexts[c]));
                scan->Confirm();
                return scan->result();
            }
            auto& layout = static_cast<CBoxModuleLayoutDesignDlg&>(dialog);
            layout.Initialise();
            recordsWhenOpened = records.size();
            if (!userLaysOut)
                return static_cast<int>(QDialog::Rejected);
            // The user gives the chain of row 2 (its head in column 2) plug address 1.
            layout.OnPlugAddressSpin(1);
            layout.Grid()->Model().SetFocusCell({2, 2});
            layout.OnUpdateChain();
            layout.OnFinish();
            return layout.result();
        };

        design::BoxComponent component;
        component.moduleName = "M64";
        component.moduleFile = "mdr";
        component.hubName = "H1";
        component.hubFile = "hdr";
        design::ComponentParameterBlock block;
        block.horizontalPoints = 2 * kW;
        block.verticalPoints = 2 * kH;
        block.driverPolarity = 0x00120000;
        block.scanPolarity = 0x00000034;
        block.dataLineGroups = 1;
        block.scanInterval = 0x56;
        block.hubPlugCount = 2;
        component.parameters = block;
        ASSERT_TRUE(design::BoxComponentFile::Save(folder / "B1.MHR", component));
    }
    void TearDown() override { fs::remove_all(folder); }

    std::unique_ptr<CBoxSettingDlg> OpenPage(const char* across = "128", const char* down = "64")
    {
        auto page = std::make_unique<CBoxSettingDlg>(services);
        EXPECT_FALSE(page->BoxDesignButton()->isEnabled()) << "no component yet";
        EXPECT_TRUE(page->LoadComponentFile(folder / "B1.MHR"));
        EXPECT_TRUE(page->BoxDesignButton()->isEnabled()) << "the component has a layout block";
        page->NameEdit()->setText(QStringLiteral("B1"));
        page->PointsAcrossEdit()->setText(QString::fromLatin1(across));
        page->PointsDownEdit()->setText(QString::fromLatin1(down));
        return page;
    }

    static std::vector<uint8_t> Command(uint8_t command, std::vector<uint8_t> parameter = std::vector<uint8_t>(8, 0))
    {
        std::vector<uint8_t> record(12, 0);
        record[0] = command;
        for (size_t i = 0; i < 8; ++i)
            record[4 + i] = parameter.at(i);
        return record;
    }

    fs::path folder;
    CBoxSettingDlg::Services services;
    std::vector<std::vector<uint8_t>> records;
    size_t recordsWhenOpened = 0;
    std::vector<BoxSettingsRecord> applied;
    std::vector<BoxSettingsRecord> built;
    int buildResult = 0;
    bool notificationService = true;
    bool managerRunning = true;
    bool userLaysOut = true;
    uint32_t typeWord = 0;
    std::array<const char*, 4> scanTexts{"3", "2", "1", "0"};
    testsupport::ScriptedPrompts errorPrompts;
    const QStringList& errors = errorPrompts.told;
};

}  // namespace

TEST_F(BoxSettingButtonsTest, TheLayoutRunsUnderTheLayoutTestAndItsConnectionsReachTheBoxDesigner)
{
    auto page = OpenPage();
    ASSERT_TRUE(page->EditBoxDesign()) << page->MessageLine()->text().toStdString();

    const std::vector<uint8_t> parameter{0xA0, 0x12, 0x00, 0x34, 0x03, 0xFF, 0x56, 0xF3};
    std::vector<uint8_t> off = parameter;
    off[0] = 0;
    const std::vector<std::vector<uint8_t>> expected = {
        Command(9),
        Command(19, parameter),
        // The dialog's own address change: plug address 1 in the top six bits.
        Command(19, {0xA0, 0x12, 0x00, 0x34, 0x07, 0xFF, 0x56, 0xF3}),
        Command(19, off),
        Command(17),
    };
    EXPECT_EQ(records, expected);
    EXPECT_EQ(recordsWhenOpened, 2u) << "switch and control parameter before the dialog";

    ASSERT_EQ(applied.size(), 1u);
    const BoxSettingsRecord& r = applied[0];
    const std::vector<PlugConnection> connections = {
        {0, {{kW, 0}, {0, 0}}},
        {1, {{kW, kH}, {0, kH}}},
    };
    EXPECT_EQ(r.plugConnections, connections);
    EXPECT_EQ(r.modulesAcross, 2);
    EXPECT_EQ(r.modulesDown, 2);
    EXPECT_EQ(r.moduleWidth, kW);
    EXPECT_EQ(r.boxName, L"B1");
    EXPECT_EQ(r.connectionMode, 1);
    EXPECT_FALSE(r.baseParametersFixed) << "the box designer builds the box";
    EXPECT_TRUE(page->BaseParametersFixed());
    EXPECT_FALSE(page->NameEdit()->isEnabled());
    EXPECT_FALSE(page->BoxDesignButton()->isEnabled());
    EXPECT_TRUE(page->MessageLine()->text().isEmpty());
}

TEST_F(BoxSettingButtonsTest, WithoutTheControllerManagerTheDialogStillRunsAndCancelAppliesNothing)
{
    managerRunning = false;
    auto page = OpenPage();
    EXPECT_TRUE(page->EditBoxDesign()) << "the user lays out the modules without the cards' test";
    // No answer to the switch: no control parameter, the dialog all the same, and the
    // display switched back.
    std::vector<uint8_t> off{0x00, 0x12, 0x00, 0x34, 0x03, 0xFF, 0x56, 0xF3};
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(records.front(), Command(9));
    EXPECT_EQ(recordsWhenOpened, 1u);
    EXPECT_EQ(records[records.size() - 2], Command(19, off));
    EXPECT_EQ(records.back(), Command(17));
    EXPECT_EQ(page->MessageLine()->text(), QStringLiteral("IDS_MODULE_FIRSETDLG_CONNFAILED"));
    EXPECT_EQ(applied.size(), 1u);

    managerRunning = true;
    userLaysOut = false;
    records.clear();
    applied.clear();
    auto cancelled = OpenPage();
    EXPECT_FALSE(cancelled->EditBoxDesign());
    EXPECT_EQ(records.size(), 4u) << "9, 19, then 19 off and 17 after Cancel";
    EXPECT_TRUE(applied.empty());
    EXPECT_FALSE(cancelled->BaseParametersFixed());
    EXPECT_TRUE(cancelled->NameEdit()->isEnabled());
}

TEST_F(BoxSettingButtonsTest, ABoxTheModulesDoNotDivideStopsBeforeTheCards)
{
    struct Case {
        const char* across;
        const char* down;
        const char* message;
    };
    const Case cases[] = {
        {"100", "64", "IDS_BOX_SETTING_XBOXSIZELIMIT"},
        {"128", "48", "IDS_BOX_SETTING_YBOXSIZELIMIT"},
        {"2049", "64", "IDS_BOX_SETTING_XPOINTSRANGE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        auto page = OpenPage(c.across, c.down);
        EXPECT_FALSE(page->EditBoxDesign());
        EXPECT_EQ(page->MessageLine()->text(), QString::fromLatin1(c.message));
    }
    // A component whose module file the module data plug-in cannot read is refused,
    // and its temporary module file removed.
    services.readModule = [](const fs::path&, CBoxSettingDlg::ModuleFacts&) { return false; };
    CBoxSettingDlg refusing(services);
    EXPECT_FALSE(refusing.LoadComponentFile(folder / "B1.MHR"));
    EXPECT_EQ(refusing.MessageLine()->text(), QStringLiteral("IDS_BOX_SETTING_PARSERFAILED B1.MHR"));
    EXPECT_FALSE(fs::exists(folder / "temp" / "M64.MDR"));
    EXPECT_TRUE(refusing.ComponentEdit()->text().isEmpty()) << "no component taken";
    EXPECT_FALSE(refusing.BoxDesignButton()->isEnabled());
    EXPECT_FALSE(refusing.EditBoxDesign());
    EXPECT_TRUE(records.empty());
    EXPECT_TRUE(applied.empty());
}

TEST_F(BoxSettingButtonsTest, TheEditedScanOrderIsKeptAndReachesTheBoxDesigner)
{
    auto page = OpenPage();
    ASSERT_TRUE(page->ScanOrderButton()->isEnabled());
    ASSERT_TRUE(page->EditScanOrder());
    const std::array<uint16_t, 16> edited{3, 2, 1, 0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    EXPECT_EQ(page->ScanOrder(), edited);

    // A repeated unit keeps the dialog open with its message; Cancel then keeps the order.
    scanTexts = {"1", "1", "2", "3"};
    EXPECT_FALSE(page->EditScanOrder());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], CScanOrderControlCellDlg::ErrorText(4));
    EXPECT_EQ(page->ScanOrder(), edited);

    ASSERT_TRUE(page->EditBoxDesign());
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0].scanOrder, edited);
}

TEST_F(BoxSettingButtonsTest, TheModuleTypeDecidesWhetherTheScanOrderCanBeEdited)
{
    const std::array<uint16_t, 16> identity{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    struct Case {
        uint32_t typeWord;
        bool editable;
    };
    // Bit 0 locks the order unless the top four bits of the word are 10 or 5.
    const Case cases[] = {{0x0000, true}, {0x0001, false}, {0x3001, false}, {0xA001, true}, {0x5001, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeWord);
        typeWord = c.typeWord;
        applied.clear();
        auto page = OpenPage();
        EXPECT_EQ(page->ScanOrderButton()->isEnabled(), c.editable);
        ASSERT_TRUE(page->EditScanOrder());
        ASSERT_TRUE(page->EditBoxDesign());
        ASSERT_EQ(applied.size(), 1u);
        // A module whose order is fixed gets the plain order, whatever was entered.
        EXPECT_EQ(applied[0].scanOrder == identity, !c.editable);
    }
}

TEST_F(BoxSettingButtonsTest, CheckRefusesInOrderAndShowsTheBoxDesignersAnswer)
{
    {
        // A fresh page: the name comes first, then the component.
        CBoxSettingDlg fresh(services);
        EXPECT_FALSE(fresh.CheckParameters());
        EXPECT_EQ(fresh.MessageLine()->text(), Q("IDS_BOX_SETTING_BOXNAMENOTNULL"));
        fresh.NameEdit()->setText(Q("B1"));
        fresh.PointsAcrossEdit()->setText(Q("0"));
        EXPECT_FALSE(fresh.CheckParameters());
        EXPECT_EQ(fresh.MessageLine()->text(), Q("IDS_BOX_SETTING_NOMHRFILE"));
    }
    auto page = OpenPage();
    // The frame rate against a video source of 60: at least 75.
    page->FrameRateCombo()->setCurrentIndex(page->FrameRateCombo()->findData(70));
    EXPECT_FALSE(page->CheckParameters());
    EXPECT_EQ(page->MessageLine()->text(), Q("IDS_BOX_SETTING_PARAMETERINVALIDPROMPT"));
    EXPECT_TRUE(built.empty());
    page->FrameRateCombo()->setCurrentIndex(page->FrameRateCombo()->findData(75));

    struct Case {
        int result;
        const char* message;
    };
    const Case refused[] = {{1, "IDS_BOX_SETTING_CONFIGERROR"},      {2, "IDS_BOX_SETTING_HDRINITFAILED"},
                            {-100, "IDS_BOX_SETTING_OVERLOAD"},      {-200, "IDS_BOX_SETTING_INNERERROR"},
                            {-1, "IDS_BOX_SETTING_CREATEBDTFAILED"}, {7, "IDS_BOX_SETTING_CREATEBDTFAILED"}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.result);
        buildResult = c.result;
        page->EfficiencyEdit()->setText(Q("9.99"));
        EXPECT_FALSE(page->CheckParameters());
        EXPECT_EQ(page->MessageLine()->text(), Q(c.message));
        EXPECT_EQ(page->EfficiencyEdit()->text(), Q("0.00"));
        EXPECT_FALSE(page->BaseParametersFixed());
        EXPECT_TRUE(page->NameEdit()->isEnabled());
    }

    notificationService = false;
    EXPECT_FALSE(page->CheckParameters());
    EXPECT_EQ(page->MessageLine()->text(), Q("IDS_BOX_SETTING_MSGPLUGINLOADFAILED"));

    notificationService = true;
    buildResult = 0;
    built.clear();
    ASSERT_TRUE(page->CheckParameters());
    EXPECT_EQ(page->MessageLine()->text(), Q("IDS_BOX_SETTING_PARAMETERRIGHT"));
    EXPECT_EQ(page->EfficiencyEdit()->text(), Q("0.73"));
    EXPECT_TRUE(page->BaseParametersFixed());
    EXPECT_FALSE(page->NameEdit()->isEnabled());
    EXPECT_FALSE(page->BoxDesignButton()->isEnabled());
    ASSERT_EQ(built.size(), 1u);
    const BoxSettingsRecord& r = built[0];
    EXPECT_EQ(r.boxName, L"B1");
    EXPECT_EQ(r.frameRate, 75);
    EXPECT_EQ(r.videoFrameRate, 60);
    EXPECT_EQ(r.refreshFrequency, 150);
    EXPECT_EQ(r.scanClockDivider, 10);
    EXPECT_EQ(r.dutyNumerator, 5);
    EXPECT_EQ(r.outputGrayLevel, 14);
    EXPECT_EQ(r.inputGrayLevel, 8);
    EXPECT_EQ(r.refreshMultiple, 2);
    EXPECT_EQ(r.refreshMultipleCode, 0);
    EXPECT_EQ(r.modulesAcross, 2);
    EXPECT_EQ(r.modulesDown, 2);
    EXPECT_EQ(r.moduleFilePath, (folder / "temp" / "M64.MDR").wstring());
    EXPECT_FALSE(r.baseParametersFixed);

    // A second check updates the box it built: the designer is told so.
    ASSERT_TRUE(page->CheckParameters());
    ASSERT_EQ(built.size(), 2u);
    EXPECT_TRUE(built[1].baseParametersFixed);
}
