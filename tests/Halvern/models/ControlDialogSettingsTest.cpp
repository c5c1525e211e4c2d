// What a management dialog takes from the settings when it is made and when it is
// attached: the switches with their scopes, the per-controller AV flag, frame mode
// and offsets (also under the id text of earlier versions), and the shipped
// video parameter file.

#include "ControlDialogFixture.h"
#include "ScopedSettingsService.h"

#include "Halvern/carddata/VerifyDataRefresh.h"
#include "Halvern/files/VideoParameterFile.h"
#include "Halvern/models/ControlDialogSettings.h"
#include "common/IConfigFilebase.h"
#include "common/PluginHost.h"
#include "common/SupportHelpers.h"
#include "support/InProcessHost.h"

#include <cwchar>
#include <map>

// Runs the dialog fixture with an in-memory settings service. Tests fill its user and system maps,
// keyed by "section/key", and the code under test reads them through the plugin host. A value has
// to be in the map before the call that reads it.
class ControlDialogSettingsTest : public ControlDialogFixture {
protected:
    // The host is installed and the support caches are cleared before the base SetUp, so settings
    // read while the fixture is being built already come from this test's service.
    void SetUp() override
    {
        host.Register(&plugin);
        SetPluginHost(&host);
        ResetSupportCachesForTest();
        ControlDialogFixture::SetUp();
    }
    // Goes in reverse: the dialog is torn down while the host still exists, then the global host
    // pointer is cleared before the host member is destroyed. The last reset keeps cached values
    // from reaching the next test.
    void TearDown() override
    {
        ControlDialogFixture::TearDown();
        SetPluginHost(nullptr);
        ResetSupportCachesForTest();
    }

    // The order of these three members matters. The plugin points to the settings and the host is
    // given the plugin's address, so destruction in reverse order removes each user before what it
    // uses.
    MemorySettingsService settings;
    SettingsServicePlugin plugin{&settings};
    InProcessHost host;
};

TEST_F(ControlDialogSettingsTest, SwitchesAndTheirScopes)
{
    // With both maps empty the built-in defaults apply: 20 ms timeout, 2 ms poll interval and
    // automatic saving on.
    ControlDialogSettings none = ControlDialogSettings::Read();
    EXPECT_FALSE(none.writeFlashDetectData);
    EXPECT_EQ(none.timing.timeoutMs, 20);
    EXPECT_EQ(none.timing.pollIntervalMs, 2);
    EXPECT_TRUE(none.autoSaveData);

    // The key is spelled this way in the lookup too. Correcting it only here would leave the
    // switch off.
    settings.system[L"wirte_flash_detect_data/enable"] = L"true";
    settings.user[L"rqx_time_out/val"] = L"99";  // not read from the user file
    settings.system[L"rqx_time_out/val"] = L"35";
    settings.system[L"rqx_sleep_time/val"] = L"4";
    settings.user[L"pixel_color_correct/enable"] = L"True";  // only "true" is on
    settings.system[L"pixel_color_correct/enable"] = L"true";
    settings.user[L"pixel_color_correct/val_bg"] = L"7";
    settings.system[L"pixel_color_correct/val_bg"] = L"9";
    settings.system[L"pixel_color_correct/val_rg"] = L"11";
    // The two files disagree on purpose: the user file's "true" has to win over the system file's
    // "false".
    settings.user[L"detect_muti_card/val"] = L"true";
    settings.system[L"detect_muti_card/val"] = L"false";
    settings.system[L"detect_bpv_data/val"] = L"true";
    // This switch is turned off by the text "0", unlike the ones above that are turned on by
    // "true".
    settings.user[L"FLASH/AutoSaveData"] = L"0";
    const ControlDialogSettings read = ControlDialogSettings::Read();
    EXPECT_TRUE(read.writeFlashDetectData);
    EXPECT_EQ(read.timing.timeoutMs, 35);
    EXPECT_EQ(read.timing.pollIntervalMs, 4);
    EXPECT_FALSE(read.pixelColorCorrect) << "the user file's text counts first";
    // The first entry is val_bg, where the user's 7 wins over the system's 9. The last is val_rg,
    // found only in the system file as 11. The two entries without a key stay 0.
    EXPECT_EQ(read.pixelCorrect, (std::array<uint8_t, 4>{7, 0, 0, 11}));
    EXPECT_TRUE(read.detectMultiCard) << "a change in the user file takes effect";
    EXPECT_TRUE(read.detectBpvData);
    EXPECT_FALSE(read.detectStandbyImageData);
    EXPECT_FALSE(read.autoSaveData);
    // Turning AutoSaveData off leaves this separate switch at its default.
    EXPECT_TRUE(read.autoSaveStartSetting);
    EXPECT_TRUE(read.ForLinkCore().extendedBlocks);
    EXPECT_EQ(read.ForLinkCore().timing.timeoutMs, 35);
}

TEST_F(ControlDialogSettingsTest, AttachReadsTheControllersOwnSettings)
{
    // The section name holds the controller's six id bytes as two hex digits each: 01 02 03 0A 0B
    // 0C gives 0102030A0B0C. Without the leading zeros the same bytes give 123ABC, the older form
    // used below.
    settings.user[L"TQX_0102030A0B0C_Parameter/AVFlag"] = L"0";
    settings.user[L"TQX_0102030A0B0C_Parameter/FMode"] = L"32";
    settings.user[L"TQX_0102030A0B0C_offset/P0_X_Offset"] = L"-12";
    settings.user[L"TQX_0102030A0B0C_offset/Row_Offset"] = L"5";
    // Kept by an earlier version under the unpadded id text.
    settings.user[L"TQX_123ABC_offset/P1_Y_Offset"] = L"40";
    // Another controller whose unpadded text would have been the same as ours.
    settings.user[L"TQX_1023ABC_offset/P1_X_Offset"] = L"77";
    // The settings are read on attach, so this call has to come after the maps are filled.
    Start(0);
    const ControlDialogState& state = core->DialogState();
    EXPECT_EQ(state.avFlag, 0);
    EXPECT_EQ(state.frameMode, 32);
    EXPECT_EQ(state.offsetP0X, -12);
    EXPECT_EQ(state.offsetRow, 5);
    // There is no P1_Y_Offset under the padded id, so the 40 comes from the unpadded section.
    EXPECT_EQ(state.offsetP1Y, 40);
    // The 77 stored under 1023ABC belongs to another id and must not be picked up.
    EXPECT_EQ(state.offsetP1X, 0);
    EXPECT_EQ(state.offsetP0Y, 0) << "a missing key leaves the value";
}

TEST(VideoParameterFileTest, ShippedFileInFileOrder)
{
    const std::vector<VideoParameterMode> list = ReadVideoParameterFile(HALVERN_DATA_DIR L"/VideoParameter.xml");
    ASSERT_EQ(list.size(), 2u);
    // Mode 64 comes before 32 because the list keeps the order of the file and is not sorted by
    // mode.
    EXPECT_EQ(list[0].mode, 64);
    EXPECT_EQ(list[1].mode, 32);
    // Indexed by mode, row and column, the columns being frame, xn, yn and hid. For example,
    // expected[1][2] is the 75 frame row of mode 32: xn 1024, yn 1677, hid 60.
    const uint16_t expected[2][4][4] = {
        {{60, 2048, 1024, 182}, {70, 2048, 997, 35}, {75, 2048, 929, 35}, {85, 2048, 815, 35}},
        {{60, 1024, 2048, 123}, {70, 1024, 1801, 60}, {75, 1024, 1677, 60}, {85, 1024, 1473, 60}},
    };
    for (size_t m = 0; m < 2; ++m) {
        ASSERT_EQ(list[m].rows.size(), 4u);
        for (size_t r = 0; r < 4; ++r) {
            const VideoParameterRow& row = list[m].rows[r];
            EXPECT_EQ(row.frame, expected[m][r][0]) << m << "/" << r;
            EXPECT_EQ(row.xn, expected[m][r][1]) << m << "/" << r;
            EXPECT_EQ(row.yn, expected[m][r][2]) << m << "/" << r;
            EXPECT_EQ(row.hid, expected[m][r][3]) << m << "/" << r;
        }
    }
    // A file that cannot be opened gives an empty list.
    EXPECT_TRUE(ReadVideoParameterFile(L"/nonexistent/VideoParameter.xml").empty());
}

namespace {

// Creates the parent folders first, because ofstream does not. The temporary stream is closed at
// the end of its statement, so the file is complete when the function returns.
void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Builds a box's serial list as XML with one element per serial. The text goes in unescaped, so
// callers must write entities such as &lt; themselves.
std::string Msn(std::initializer_list<const char*> serials)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<BoxSerialNumberInfo>\n<ModuleRowInfo>\n";
    for (const char* serial : serials)
        text += std::string("<ModuleSerialNumber>") + serial + "</ModuleSerialNumber>\n";
    return text + "</ModuleRowInfo>\n</BoxSerialNumberInfo>\n";
}

}  // namespace

class UpdateVerifyDataTest : public ControlDialogSettingsTest {
protected:
    void SetUp() override
    {
        ControlDialogSettingsTest::SetUp();
        // The driver is loaded before the folder is asked for and the boxes are touched. A failure
        // here is fatal, and the test body is then not run.
        ASSERT_TRUE(model->SetDriverFileName(driverPath.wstring(), true, 0));
        verify = model->VerifyDataFolder();
        // BoxA (port 0, receiver 0) is connected, BoxB (port 0, receiver 1) is not.
        core->LogicScreenGroups()[0].screens[0]->boxes.front().status.linkState = 1;
        // The first serial uses the sixteen characters from '0' to '?'. Its < and > are entities
        // in the XML but plain characters in the .MVD file name, so the files match only if the
        // reader decodes them.
        WriteFile(verify / "BoxA.MSN", Msn({"0123456789:;&lt;=&gt;?", "1111111111111111"}));
        WriteFile(verify / "0123456789:;<=>?.MVD", "a");
        WriteFile(verify / "1111111111111111.MVD", "b");
        WriteFile(verify / "BoxB.MSN", Msn({"2222222222222222"}));
        WriteFile(verify / "2222222222222222.MVD", "c");
    }

    void Update()
    {
        // The array index is the port: receivers 0 and 1 of port 0 are asked for, and none of port
        // 1.
        std::vector<uint16_t> receivers[2] = {{0, 1}, {}};
        model->UpdateVerifyData(receivers);
        EXPECT_FALSE(core->BusyFlag().load());
    }

    std::filesystem::path verify;
};

TEST_F(UpdateVerifyDataTest, FromTheCardsForgetsTheConnectedBoxesFiles)
{
    // This word selects the cards as the source, where the other tests give a folder path. BoxA's
    // serial list names the two .MVD files that have to go along with it.
    settings.user[L"DeviceVerifyInfo/VerifyDataPath"] = L"BoxDevice";
    Update();
    EXPECT_FALSE(std::filesystem::exists(verify / "BoxA.MSN"));
    EXPECT_FALSE(std::filesystem::exists(verify / "0123456789:;<=>?.MVD"));
    EXPECT_FALSE(std::filesystem::exists(verify / "1111111111111111.MVD"));
    EXPECT_TRUE(std::filesystem::exists(verify / "BoxB.MSN")) << "a box that is not connected keeps its files";
    EXPECT_TRUE(std::filesystem::exists(verify / "2222222222222222.MVD"));
}

TEST_F(UpdateVerifyDataTest, FromAFolderCopiesTheBoxesFiles)
{
    const std::filesystem::path source = folder / "source";
    WriteFile(source / "BoxA.MSN", Msn({"1111111111111111", "../../outside"}));
    // The verify folder already holds this file with the content "b", so reading "new" afterwards
    // proves that an existing file is overwritten.
    WriteFile(source / "1111111111111111.MVD", "new");
    WriteFile(folder / "outside.MVD", "x");
    WriteFile(source / "BoxB.MSN", Msn({"3333333333333333"}));
    WriteFile(source / "3333333333333333.MVD", "three");
    // A folder without a trailing separator is the folder.
    settings.user[L"DeviceVerifyInfo/VerifyDataPath"] = source.wstring();
    Update();
    std::ifstream copied(verify / "1111111111111111.MVD");
    std::string text;
    copied >> text;
    EXPECT_EQ(text, "new");
    EXPECT_TRUE(std::filesystem::exists(verify / "3333333333333333.MVD")) << "every box of the list in folder mode";
    // The source list replaces the old one and is not merged with it: 2222222222222222 is gone
    // from BoxB's list.
    EXPECT_EQ(VerifyDataRefresh::ReadSerials(verify / "BoxB.MSN"), std::vector<std::wstring>{L"3333333333333333"});
    EXPECT_FALSE(std::filesystem::exists(verify.parent_path() / "outside.MVD")) << "a serial with a path is passed over";
    EXPECT_TRUE(std::filesystem::exists(verify / "0123456789:;<=>?.MVD")) << "nothing is deleted in folder mode";
}

TEST_F(UpdateVerifyDataTest, TheVerifyFolderItselfChangesNothing)
{
    // Source and destination are the same folder here, so the serial lists and .MVD files must
    // come through untouched.
    settings.user[L"DeviceVerifyInfo/VerifyDataPath"] = verify.wstring();
    auto& boxes = core->LogicScreenGroups()[0].screens[0]->boxes;
    const std::filesystem::path image = folder / "image.bin";
    WriteFile(image, "image");
    // The last box of port 0 was not marked as connected in SetUp. It gets both an image file and
    // CRCs, because the update has to delete the file and clear both fields; otherwise the record
    // would still refer to an image that is gone.
    boxes.back().verifyImageFile = image;
    boxes.back().verifyImageCrcs = {1, 2};
    const std::filesystem::path other = folder / "other.bin";
    WriteFile(other, "other");
    // Group 1 is port 1, for which Update passes an empty receiver list.
    core->LogicScreenGroups()[1].screens[0]->boxes.front().verifyImageFile = other;
    Update();
    EXPECT_FALSE(std::filesystem::exists(image)) << "the box's composed image goes, connected or not";
    EXPECT_TRUE(boxes.back().verifyImageFile.empty());
    EXPECT_TRUE(boxes.back().verifyImageCrcs.empty());
    EXPECT_TRUE(std::filesystem::exists(other)) << "a box of another port keeps its image";
    EXPECT_TRUE(std::filesystem::exists(verify / "BoxA.MSN"));
    EXPECT_TRUE(std::filesystem::exists(verify / "1111111111111111.MVD"));
    EXPECT_TRUE(std::filesystem::exists(verify / "BoxB.MSN"));
}
