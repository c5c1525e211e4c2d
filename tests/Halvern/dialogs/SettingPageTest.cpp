// The controller page of the settings dialog: the association file it reads and
// rewrites (made when missing, read until a damaged element, saved read-only), the
// groups of the connected controllers, the driver-file button with its check by
// the physical-screen reader, the switch of a connected controller on the
// simulated card when the page is applied, and the correction-data source.

#include "ControlDialogFixture.h"
#include "ScopedSettingsService.h"

#include "Halvern/dialogs/CMCBSettingPage.h"
#include "Halvern/dialogs/ControllerListPanel.h"
#include "Halvern/files/DeviceDriverAssociationFile.h"
#include "Halvern/ui/PropertyGridWidget.h"
#include "platform/AtomicFile.h"
#include "platform/WindowHandle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>
#include <QWidget>

namespace {

class SettingPageTest : public ControlDialogFixture {
protected:
    void SetUp() override
    {
        ControlDialogFixture::SetUp();
        panel.Add({kDeviceKey, core, model, nullptr, [] { return true; }});
        services.panel = &panel;
        services.settings = &files;
        services.screenData = &source;
        services.programFolder = folder;
        services.chooseDriverFile = [this](QWidget*) { return chosenDriver; };
        services.chooseFolder = [this](QWidget*) { return chosenFolder; };
        services.showMessage = [this](QWidget*, const QString& text) { messages.push_back(text); };
    }

    std::unique_ptr<CMCBSettingPage> Open()
    {
        auto page = std::make_unique<CMCBSettingPage>(services);
        EXPECT_EQ(page->Create(platform::ToHandle(&host), 0, 0, 600, 400), 0);
        return page;
    }

    std::filesystem::path File() const { return userData / "DeviceAssDriverSetting.xml"; }

    std::string FileBytes() const
    {
        std::string bytes;
        platform::ReadWholeFile(File(), bytes);
        return bytes;
    }

    void WriteFile(const std::string& text)
    {
        std::filesystem::create_directories(userData);
        ASSERT_TRUE(platform::WriteFileAtomically(File(), text));
    }

    const PropertyGridItem& Item(const CMCBSettingPage& page, size_t record, int part)
    {
        return *page.Items().Find(CMCBSettingPage::ItemId(record, part));
    }

    ControllerListPanel panel;
    MemorySettingsService files;
    SettingPageServices services;
    QWidget host;
    std::wstring chosenDriver;
    std::wstring chosenFolder;
    std::vector<QString> messages;
};

const char kFileStart[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<OrvaneDoc>\r\n";

}  // namespace

TEST_F(SettingPageTest, MissingFileMadeEmptyAndConnectedControllersListed)
{
    ControllerListPanel::Entry stopped;
    stopped.id = {9, 255, 0, 16, 1, 2, 3, 4};
    panel.Add(stopped);
    auto page = Open();
    EXPECT_EQ(page->GetStatus(), 0);
    EXPECT_EQ(FileBytes(), std::string(kFileStart) + "</OrvaneDoc>");
    ASSERT_EQ(page->Items().Groups().size(), 2u);
    EXPECT_EQ(page->Items().Groups()[0].label, L"IDS_MCBMAN_SYSTEM_SETTING_MCBINFO");
    EXPECT_EQ(Item(*page, 0, 0).value, L"123ABC");
    EXPECT_FALSE(Item(*page, 0, 0).enabled);
    EXPECT_EQ(Item(*page, 0, 1).value, L"");
    EXPECT_EQ(Item(*page, 0, 1).kind, PropertyGridItem::Kind::Dialog);
    EXPECT_EQ(Item(*page, 0, 2).value, L"1") << "its link runs";
    EXPECT_EQ(Item(*page, 1, 0).value, L"FF010123") << "bytes 1 to 6, no leading zeros";
    EXPECT_EQ(Item(*page, 1, 2).value, L"0") << "no dialog: not managed";
    page->SyncConnectedDevices();
    EXPECT_EQ(page->Items().Groups().size(), 2u) << "a listed controller is not added twice";
    EXPECT_STREQ(page->GetTitle(), L"IDS_MCBMAN_SYSTEM_SETTING_MCBSETTING");
}

TEST_F(SettingPageTest, FileReadUntilAnIncompleteElement)
{
    WriteFile(std::string(kFileStart) +
              "<MCBDevice n0=\"0\" n1=\"1\" n2=\"2\" n3=\"3\" n4=\"10\" n5=\"11\" n6=\"12\" n7=\"0\">"
              "<DirverFile>/a/one.PDT</DirverFile><DirverMan></DirverMan></MCBDevice>\r\n"
              "<MCBDevice n0=\"255\" n1=\"0\" n2=\"128\" n3=\"x\" n4=\"4\" n5=\"5\" n6=\"6\" n7=\"7\">"
              "<DirverFile>/b/two.PDT</DirverFile><DirverMan>0</DirverMan></MCBDevice>\r\n"
              "<MCBDevice n0=\"1\" n1=\"1\" n2=\"1\" n3=\"1\" n4=\"1\" n5=\"1\" n6=\"1\" n7=\"1\">"
              "<DirverFile>/c/three.PDT</DirverFile><DirverMan>2</DirverMan></MCBDevice>\r\n"
              "<MCBDevice n0=\"2\" n1=\"2\" n2=\"2\" n3=\"2\" n4=\"2\" n5=\"2\" n6=\"2\" n7=\"2\">"
              "<DirverFile>/d/broken.PDT</DirverFile></MCBDevice>\r\n"
              "<MCBDevice n0=\"3\" n1=\"3\" n2=\"3\" n3=\"3\" n4=\"3\" n5=\"3\" n6=\"3\" n7=\"3\">"
              "<DirverFile>/e/after.PDT</DirverFile><DirverMan>1</DirverMan></MCBDevice>\r\n"
              "</OrvaneDoc>");
    auto page = Open();
    const auto& records = page->Associations().Records();
    ASSERT_EQ(records.size(), 3u) << "reading stops at the element without its flag";
    EXPECT_EQ(records[0].id, kDeviceKey);
    EXPECT_EQ(records[0].driverPath, L"/a/one.PDT");
    EXPECT_TRUE(records[0].driverManaged) << "an empty flag";
    EXPECT_EQ(records[1].id, (std::array<uint8_t, 8>{255, 0, 128, 0, 4, 5, 6, 7})) << "no number: 0";
    EXPECT_FALSE(records[1].driverManaged);
    EXPECT_FALSE(records[2].driverManaged) << "\"2\"";
    EXPECT_EQ(page->Items().Groups().size(), 3u) << "the connected controller is listed already";
    EXPECT_EQ(Item(*page, 1, 0).value, L"0800456");
}

TEST_F(SettingPageTest, DamagedFileDeletedAndWrittenAgainAtApply)
{
    WriteFile("<OrvaneDoc><MCBDevice");
    auto page = Open();
    EXPECT_EQ(page->GetStatus(), SettingPageAssociations::kUnusable);
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_EQ(page->Apply(), 0);
    EXPECT_EQ(page->GetStatus(), 0);
    DeviceDriverAssociationFile reader(File());
    std::vector<DeviceDriverAssociationFile::Association> read;
    ASSERT_TRUE(reader.ReadAll(read));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].id, kDeviceKey);
}

TEST_F(SettingPageTest, NeverOpenedPageWritesNothing)
{
    WriteFile(std::string(kFileStart) + "<MCBDevice n0=\"1\" n1=\"1\" n2=\"1\" n3=\"1\" n4=\"1\" n5=\"1\" n6=\"1\" "
                                        "n7=\"1\"><DirverFile>/x.PDT</DirverFile><DirverMan>1</DirverMan></MCBDevice>"
                                        "</OrvaneDoc>");
    const std::string before = FileBytes();
    CMCBSettingPage page(services);
    EXPECT_EQ(page.Apply(), SettingPageAssociations::kNotLoaded);
    EXPECT_EQ(page.Hide(), -1);
    EXPECT_EQ(FileBytes(), before);
    EXPECT_TRUE(files.user.empty());
}

TEST_F(SettingPageTest, ChosenDriverCheckedThenAppliedToTheConnectedController)
{
    auto page = Open();
    const int driverItem = CMCBSettingPage::ItemId(0, 1);
    // Applied with no driver chosen: the controller is left as it runs.
    EXPECT_EQ(page->Apply(), 0);
    EXPECT_FALSE(model->DriverLoaded());

    const auto press = [&] {
        const_cast<PropertyGridItem*>(page->Items().Find(driverItem))->clicked = true;
        return page->OnPropertyChanged(driverItem, L"");
    };
    chosenDriver.clear();
    EXPECT_EQ(press(), -1) << "cancelled";
    const std::filesystem::path junk = folder / "junk.PDT";
    std::ofstream(junk) << "no driver";
    chosenDriver = junk.wstring();
    EXPECT_EQ(press(), 0);
    EXPECT_EQ(messages, std::vector<QString>{QStringLiteral("IDS_MCBMAN_SYSTEM_PARSEERROR")});
    EXPECT_EQ(Item(*page, 0, 1).value, L"");

    chosenDriver = driverPath.wstring();
    EXPECT_EQ(press(), 0);
    EXPECT_EQ(Item(*page, 0, 1).value, driverPath.wstring());
    EXPECT_EQ(page->Apply(), 0);
    EXPECT_TRUE(model->DriverLoaded()) << "the controller switched to the driver on the card";
    EXPECT_EQ(model->DriverFilePath(), driverPath.wstring());
    EXPECT_EQ(startup.calls, 1);
    EXPECT_EQ(page->Apply(), 0);
    EXPECT_EQ(startup.calls, 1) << "the driver it runs is not loaded again";

    page->OnPropertyChanged(CMCBSettingPage::ItemId(0, 2), L"0");
    EXPECT_EQ(page->Apply(), 0);
    EXPECT_FALSE(model->DriverLoaded()) << "not managed: the controller runs without the driver";
    DeviceDriverAssociationFile reader(File());
    bool load = true;
    EXPECT_EQ(reader.GetDeviceDriverAssociation(kDeviceKey, load), driverPath.wstring());
    EXPECT_FALSE(load);
}

TEST_F(SettingPageTest, ReadOnlyFileSavedAndKeptReadOnly)
{
    auto page = Open();
    ASSERT_EQ(page->Apply(), 0);
    std::filesystem::permissions(File(), std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    // The driver chosen through the grid's own button, the management switched off
    // through its check box.
    chosenDriver = driverPath.wstring();
    page->Grid()->Refresh();
    QWidget* driverCell = page->Grid()->Editor(CMCBSettingPage::ItemId(0, 1));
    ASSERT_NE(driverCell, nullptr);
    driverCell->findChild<QToolButton*>(QStringLiteral("dialogButton"))->click();
    page->Grid()->Refresh();
    auto* managed = qobject_cast<QCheckBox*>(page->Grid()->Editor(CMCBSettingPage::ItemId(0, 2)));
    ASSERT_NE(managed, nullptr);
    managed->click();
    EXPECT_EQ(page->Apply(), 0);
    EXPECT_EQ(page->Associations().Records()[0].driverPath, driverPath.wstring());
    EXPECT_FALSE(page->Associations().Records()[0].driverManaged);
    EXPECT_NE(FileBytes().find("stage.PDT"), std::string::npos);
    EXPECT_EQ(std::filesystem::status(File()).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
}

TEST_F(SettingPageTest, CorrectionDataSource)
{
    const std::wstring key = L"DeviceVerifyInfo/VerifyDataPath";
    const std::wstring defaultFolder = (userData / "VerifyData").wstring() + L"/";
    {
        auto page = Open();
        EXPECT_EQ(files.user[key], defaultFolder) << "nothing stored: the default folder, written";
        ASSERT_EQ(page->DataSource()->count(), 3);
        EXPECT_EQ(page->DataSource()->currentIndex(), 2);
        EXPECT_EQ(page->DataSource()->itemData(0).toInt(), CMCBSettingPage::kBrowseData);
        EXPECT_EQ(page->DataSource()->itemData(1).toInt(), CMCBSettingPage::kReceiverData);

        chosenFolder.clear();
        page->OnDataSourceChosen(0);
        EXPECT_EQ(page->DataSource()->currentIndex(), 2) << "cancelled: the previous entry stays";
        chosenFolder = L"/data/one";
        page->OnDataSourceChosen(0);
        chosenFolder = L"/data/two/";
        page->OnDataSourceChosen(0);
        ASSERT_EQ(page->DataSource()->count(), 3) << "a second folder replaces the first";
        EXPECT_EQ(page->DataSource()->itemText(2), QStringLiteral("/data/two/"));
        page->Apply();
        EXPECT_EQ(files.user[key], L"/data/two/");
        page->OnDataSourceChosen(1);
        page->Apply();
        EXPECT_EQ(files.user[key], L"BoxDevice");
    }
    auto reopened = Open();
    EXPECT_EQ(reopened->DataSource()->count(), 2) << "the receivers: no folder entry";
    EXPECT_EQ(reopened->DataSource()->currentIndex(), 1);
    chosenFolder = L"/data/three";
    reopened->OnDataSourceChosen(0);
    reopened->Apply();
    EXPECT_EQ(files.user[key], L"/data/three/") << "with its trailing separator";
}

TEST_F(SettingPageTest, PageWindowFollowsTheSettingsDialog)
{
    auto page = Open();
    QWidget* window = page->Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(page->Create(platform::ToHandle(&host), 10, 20, 500, 300), 0);
    EXPECT_EQ(page->Window(), window) << "made once";
    EXPECT_EQ(window->geometry(), QRect(10, 20, 500, 300));
    host.show();
    EXPECT_EQ(page->Hide(), 0);
    EXPECT_EQ(page->Hide(), -1) << "hidden already";
    EXPECT_EQ(page->Create(nullptr, 0, 0, 1, 1), -1);
}
