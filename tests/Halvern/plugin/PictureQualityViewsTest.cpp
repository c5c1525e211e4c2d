// The picture-quality dialogs of the controller manager over a sending card on
// the simulated bus, driven as an operator would: the property grid's brightness
// and gamma buttons, the user gamma table editor with a large paste, and the
// environment view with its automatic brightness rows. What the cards hold
// afterwards is read back from the simulated card.

#include "Halvern/files/ControllerFiles.h"
#include "Halvern/carddata/BoxNumberWriter.h"
#include "Halvern/carddata/GammaTypeConfig.h"
#include "Halvern/detect/SpecialCards.h"
#include "Halvern/dialogs/CAdvancedFlashSettingPage.h"
#include "Halvern/carddata/BoxNumberBlock.h"
#include "Halvern/dialogs/CAutoLUMMan.h"
#include "Halvern/dialogs/CBoxSerialNumberCtrl.h"
#include "Halvern/models/BoxGridLayout.h"
#include "Halvern/models/BoxGridMenu.h"
#include "Halvern/ui/MCBPhysicsScreenManControlDlg.h"
#include "Halvern/dialogs/CColorCorrectConfigDlg.h"
#include "Halvern/dialogs/CColorCorrectGMAConfigDlg.h"
#include "Halvern/dialogs/CDeviceDetectConfigDlg.h"
#include "Halvern/dialogs/CEnvironmentManDlg.h"
#include "Halvern/dialogs/CGAMAddjustCtrl.h"
#include "Halvern/dialogs/CLUMAddjustCtrl.h"
#include "Halvern/dialogs/CUserGMATabDlg.h"
#include "Halvern/dialogs/DialogText.h"
#include "Halvern/models/PhysicsScreenPropertyModel.h"
#include "Halvern/plugin/CMCBPhysicsScreenCtrl.h"
#include "Halvern/plugin/CMCBPhysicsScreenManPanelDlg.h"
#include "Halvern/plugin/CMasterControlBoardManPanel.h"
#include "Halvern/plugin/ControllerSession.h"
#include "Halvern/ui/PropertyGridWidget.h"
#include "Ketteril/MultilingualImpl.h"
#include "Morvessa/CParsePhysicsScreenData.h"
#include "ScopedSettingsService.h"
#include "common/PluginHost.h"
#include "platform/Folders.h"
#include "platform/WidePath.h"
#include "support/InProcessHost.h"
#include "Sorrent/CMultiDeviceMgr.h"
#include "common/usb/sim/SimulatedUsbBus.h"
#include "support/DesignFiles/PdtBuilder.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableView>
#include <QValidator>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <fstream>
#include <map>

using Bytes = std::vector<uint8_t>;

namespace {

// The panel asks this source for a screen data object through the interface; each call gives a
// newly allocated parser whose text callback discards what it is told. The fixture holds the
// reader as a member and passes the panel its address, so the reader has to live as long as the
// panel.
class DesignReader final : public IScreenDataSource {
public:
    IPhysicsScreenDataInterface* CreateScreenData() override
    {
        return new morvessa::CParsePhysicsScreenData([](const std::string&) {});
    }
};

// The language service of a program folder, served as the language plug-in serves it.
class LanguagePlugin final : public IBasePlugins {
public:
    explicit LanguagePlugin(std::wstring programFolder) : m_service(std::move(programFolder)) {}
    int GetStatus() override { return 0; }
    // Release destroys nothing, because the object belongs to the fixture's unique_ptr and not to
    // the host that it is registered with.
    int Release() override { return 0; }
    int GetKind() override { return PLUGIN_KIND_SERVICE; }
    int Initialize() override { return 0; }
    const char* GetClsid() override { return CLSID_MULTILINGUAL; }
    // The cast to the interface type comes before the pointer is stored, since a void pointer can
    // no longer be adjusted to the right base. For any other id the caller's pointer is left as it
    // was. The address points into m_service, so it is valid for as long as this plug-in lives.
    bool QueryInterface(int iid, void** out) override
    {
        if (iid != IID_MULTILINGUAL)
            return false;
        *out = static_cast<IMultilingualInterface*>(&m_service);
        return true;
    }
    void SetHost(IPluginHost*) override {}

private:
    CMultilingualImpl m_service;
};

// Runs `act` once the next modal dialog is up.
void WhenModal(std::function<void()> act) { QTimer::singleShot(0, std::move(act)); }

// Keeps the order of the entries, so a comparison with a list checks the sequence in the box as
// well as its contents.
QStringList Items(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Each test gets its own temporary program folder, simulated bus with one sending card, device
// manager and panel. SetUp ends with the card's screen open and the detection cycle paused, so
// that reads of the simulated cards show what the test itself caused. If an assertion in SetUp
// fails, the test body is skipped but TearDown still runs, which is why it has to cope with
// pointers that were never filled.
class PictureQualityViewsTest : public ::testing::Test {
protected:
    // SetUp reads this, and googletest calls SetUp after the whole object is built, so a derived
    // fixture's override decides which model the card presents. A call from the constructor would
    // not reach the override.
    virtual int Model() const { return 1; }
    void SetUp() override
    {
        // mkdtemp replaces the six X characters inside this very string, so the folder's name has
        // to be taken from the pattern after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "hpqv-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // The dialogs speak English: the shipped texts of the module.
        const std::filesystem::path module = folder / "Modules" / "Halvern";
        std::filesystem::create_directories(module);
        std::filesystem::copy_file(std::filesystem::path(HALVERN_DATA_DIR) / "Modules/Halvern/Halvern_en-us.lang",
                                   module / "Halvern_en-us.lang");
        // The active language carries the same suffix as the language file copied above. The
        // temporary stream is closed at the end of the statement, so the text is on disk before
        // the language service is made for this folder.
        std::ofstream(folder / "runinfo.ini") << "[language]\nactive=_en-us\n";
        platform::SetProgramFolderOverride(folder.string() + "/");
        language = std::make_unique<LanguagePlugin>(folder.wstring() + L"/");
        host.Register(language.get());
        // The host is registered globally but is a member of this fixture, so TearDown has to
        // clear the pointer before the object goes away.
        SetPluginHost(&host);
        bus = std::make_shared<sim::SimulatedUsbBus>();
        card = &bus->AddCard();
        // The final 0x01 matters: the test of the two colour file names relies on the id having a
        // byte below 0x10, which "%X" prints as one digit instead of two.
        card->SetSerial({0x10, 0x20, 0x30, 0x40, 0x5A, 0x01});
        card->PresentModel(Model());
        // The sample screen's boxes: two on port 0, one on port 1.
        card->Port(0).AddCard();
        card->Port(0).AddCard();
        card->Port(1).AddCard();
        // The last argument takes the manager's waiting times and does nothing with them, so they
        // cost the tests no real time.
        manager = std::make_unique<CMultiDeviceMgr>(
            bus, (std::filesystem::path(HALVERN_DATA_DIR) / "SenderConf.xml").wstring(), [](std::chrono::milliseconds) {});
        CMasterControlBoardManPanel::Setup setup;
        setup.programFolder = folder;
        // Background work is kept low so that a test decides when things happen: RefreshDevices is
        // called by hand below, and the environment view is refreshed through RefreshOnce by the
        // test that needs it. The counts of posted texts in that test depend on this.
        setup.startPipes = false;
        setup.manager = manager.get();
        setup.devicePollMs = 0;
        setup.screenData = &reader;
        setup.environmentRefresh = false;
        // Looks up "section/key" in the fixture's map. An absent key returns false and leaves the
        // caller's value alone. The same function serves both reading callbacks, and the writing
        // callback fills the same map, so a stored value is found again by either reader. All of
        // them capture the fixture.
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
        // The driver file is written here and associated with the card before RefreshDevices is
        // called, so that the refresh finds the screen it has to open. The assertions after it
        // check that exactly one screen control came up and that its driver is loaded.
        const std::filesystem::path driver = folder / "hall.PDT";
        std::ofstream(driver, std::ios::binary) << designfiles::BuildPdt(designfiles::SamplePdt()).bytes;
        // The setup owns the settings object through a unique_ptr, so it can be moved into the
        // panel but not copied.
        panel = std::make_unique<CMasterControlBoardManPanel>(std::move(setup));
        panel->resize(900, 600);
        // The shipped gamma type lists (the panel read its own, empty program folder).
        ASSERT_TRUE(gamma_types::LoadGammaTypeConfig(std::wstring(HALVERN_DATA_DIR) + L"/Modules/Halvern/"));
        ASSERT_TRUE(panel->Associations().SetDeviceDriverAssociation(bus->Card(0).Id(), driver.wstring(), true));
        panel->RefreshDevices();
        // Handlers run by the first pass can queue further events; the second pass gives those a
        // turn before the tabs are counted.
        QApplication::processEvents();
        QApplication::processEvents();
        ASSERT_EQ(panel->Tabs().CollectScreenControls().size(), 1u);
        screen = panel->Tabs().CollectScreenControls().front();
        ASSERT_TRUE(screen->Session().Dialog().DriverLoaded());
        // What the detection cycle does at its start (its thread may not have got so
        // far yet): the ports' target flags as the card keeps them, and the receiving
        // cards' addresses issued.
        // The detection cycle on the link thread steps aside, so that what the cards
        // hold is what the dialogs wrote.
        screen->Session().SetPatrolPaused(true);
        // A cycle under way when the pause was set runs to its end: wait until two more
        // have begun (a paused one returns at once). The loop yields; it does not sleep.
        const int cycles = screen->Session().Detection().Cycles();
        // The bound on the loop turns a link thread that stands still into the failed assertion
        // below rather than a test that hangs. With 5 cycles counted when the pause was set, the
        // wait ends at 7: the cycles run one after another on one thread, so the one that was
        // under way at the pause has ended by then.
        for (long i = 0; i < 200000000L && screen->Session().Detection().Cycles() < cycles + 2; ++i)
            QThread::yieldCurrentThread();
        ASSERT_GE(screen->Session().Detection().Cycles(), cycles + 2) << "the link thread runs its cycles";
        MCBLinkCore& core = screen->Session().Core();
        // The link thread uses the same core, so the flags and both broadcasts are done under its
        // device lock. The lock is held to the end of SetUp; being recursive, it can be taken
        // again by calls made on this thread.
        std::lock_guard<std::recursive_mutex> lock(core.DeviceLock());
        core.SetPortTargetFlag(0, 1);
        core.SetPortTargetFlag(1, 0);
        uint32_t status = 0;
        ASSERT_TRUE(core.Writer().SendPortBroadcastCommand(0, status));
        ASSERT_TRUE(core.Writer().SendPortBroadcastCommand(1, status));
    }
    // The order follows who points to whom: the panel holds a raw pointer to the manager and
    // callbacks into the fixture, so it goes first, then the manager, then the global host and
    // folder override. The error code overload keeps a folder that can't be removed from throwing
    // out of the teardown.
    void TearDown() override
    {
        panel.reset();
        manager.reset();
        SetPluginHost(nullptr);
        platform::SetProgramFolderOverride("");
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }

    // The order is fixed and the tests index into it: 0 and 1 are the two boxes of port 0, and 2
    // is the box of port 1.
    std::vector<sim::SimulatedReceiverCard*> Cards()
    {
        return {card->Port(0).Card(0), card->Port(0).Card(1), card->Port(1).Card(0)};
    }
    // Presses the button inside a property line's editor, as an operator does to open a popup. The
    // popup is modal, so the call comes back when it has been closed; the handler must therefore
    // be queued with WhenModal beforehand, and results can be checked straight after. A failed
    // assertion here leaves this helper, not the calling test.
    void Click(int item)
    {
        QWidget* editor = screen->PropertyGrid()->Editor(item);
        ASSERT_NE(editor, nullptr);
        auto* button = editor->findChild<QToolButton*>(QStringLiteral("dialogButton"));
        ASSERT_NE(button, nullptr);
        button->click();
    }

    std::filesystem::path folder;
    InProcessHost host;
    std::unique_ptr<LanguagePlugin> language;
    std::shared_ptr<sim::SimulatedUsbBus> bus;
    // Borrowed from the bus, as the screen pointer further down is borrowed from the panel.
    // Neither is released here, and the screen pointer dangles once the panel has been reset.
    sim::SimulatedSendingCard* card = nullptr;
    std::unique_ptr<CMultiDeviceMgr> manager;
    std::map<std::wstring, std::wstring> settings;
    DesignReader reader;
    std::unique_ptr<CMasterControlBoardManPanel> panel;
    CMCBPhysicsScreenCtrl* screen = nullptr;
};

}  // namespace

TEST_F(PictureQualityViewsTest, BrightnessFromThePropertyGridReachesEveryCardAndTheGridLine)
{
    CLUMAddjustCtrl& control = screen->BrightnessControl();
    // Replaces the task's waits with nothing, so sending to the cards takes no real time. The
    // other dialogs under test get the same treatment.
    control.Task().SetPauseForTest([](std::chrono::milliseconds) {});
    std::vector<QString> opened, synced, single;
    // The handler captures locals by reference. That works because Click does not return until the
    // handler has closed the popup, so the locals are still alive while it runs. The texts are
    // gathered inside and compared afterwards.
    WhenModal([&] {
        for (int c = 0; c < 3; ++c)
            opened.push_back(control.PercentBox(c)->text());
        EXPECT_EQ(control.Slider(0)->value(), 128) << "opens at full brightness";
        EXPECT_FALSE(control.Slider(1)->isEnabled()) << "synchronised: green follows red";
        control.Slider(0)->setValue(64);
        // The slider runs to 128 and the percentage is cut, not rounded: 64 of 128 is 50 %, 127 is
        // 99.2 and shows 99 %, and 1 is 0.78 and shows 0 %.
        for (int c = 0; c < 3; ++c)
            synced.push_back(control.PercentBox(c)->text());
        EXPECT_EQ(control.Slider(2)->value(), 64);
        control.Apply();
        EXPECT_EQ(control.Result(), 0);
        for (sim::SimulatedReceiverCard* c : Cards()) {
            // The register holds red, green and blue in its lower three bytes, here 0x40 each. The
            // card's memory carries the same three values after a leading 0x80, so both places are
            // checked.
            EXPECT_EQ(c->Register32(ledcard::kRegisterBrightness), 0xFF404040u) << "64, 64, 64 in every card";
            EXPECT_EQ(c->Sdram().Read(0x222000, 4), (Bytes{0x80, 64, 64, 64}));
        }
        EXPECT_EQ(screen->Property().Items().Find(PhysicsScreenPropertyModel::kBrightness)->value, L"50%,50%,50%")
            << "the grid's line at once";
        // Synchronisation goes off first, so that green and blue can take values of their own. Red
        // keeps its 64, and the next apply writes 64, 127 and 1, which is 0x40, 0x7F and 0x01 in
        // the register.
        control.SyncCheck()->setChecked(false);
        control.Slider(1)->setValue(127);
        control.Slider(2)->setValue(1);
        for (int c = 0; c < 3; ++c)
            single.push_back(control.PercentBox(c)->text());
        control.Apply();
        EXPECT_EQ(Cards()[1]->Register32(ledcard::kRegisterBrightness), 0xFF407F01u);
        // Closes the popup and so lets Click return; without this the test would stay in the
        // dialog's event loop.
        control.reject();
    });
    Click(PhysicsScreenPropertyModel::kBrightness);
    EXPECT_EQ(opened, (std::vector<QString>{"100%", "100%", "100%"}));
    EXPECT_EQ(synced, (std::vector<QString>{"50%", "50%", "50%"}));
    EXPECT_EQ(single, (std::vector<QString>{"50%", "99%", "0%"})) << "127 is 99 %, 1 is 0 %";
    EXPECT_EQ(screen->Property().Items().Find(PhysicsScreenPropertyModel::kBrightness)->value, L"50%,99%,0%");
    EXPECT_EQ(control.Task().Prompt().Message(), L"Successful");

    // A card that no longer answers: the prompt says so and the line keeps its text.
    bus->Unplug(0);
    // The same popup object is opened a second time, so its prompt and result must come from this
    // run and not from the successful one before. The property line is expected to keep
    // 50%,99%,0%, the last values that the cards took.
    WhenModal([&] {
        control.Apply();
        EXPECT_EQ(control.Result(), -1);
        control.reject();
    });
    Click(PhysicsScreenPropertyModel::kBrightness);
    EXPECT_EQ(control.Task().Prompt().Message(), L"Failed")
        << "never reported as done";
    EXPECT_EQ(screen->Property().Items().Find(PhysicsScreenPropertyModel::kBrightness)->value, L"50%,99%,0%");
}

TEST_F(PictureQualityViewsTest, GammaChoicesBecomeEachCardsRegisterCodes)
{
    CGAMAddjustCtrl& control = screen->GammaControl();
    control.Task().SetPauseForTest([](std::chrono::milliseconds) {});
    std::vector<std::wstring> questions;
    // Stands in for the question box and answers Yes, which makes the apply read the cards back;
    // the flash contents checked below depend on this answer. Recording each text shows how often
    // the operator was asked.
    control.SetAsker([&](const std::wstring& text, IOperatorPrompt::Buttons) {
        questions.push_back(text);
        return IOperatorPrompt::Answer::Yes;  // check by reading back
    });
    WhenModal([&] {
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(Items(control.TypeBox(c)), (QStringList{"A", "B", "Custom"})) << c;
            EXPECT_EQ(control.ValueBox(c)->currentText(), QStringLiteral("1.0")) << c;
            EXPECT_EQ(control.GrayBox(c)->currentText(), QStringLiteral("1"));
            EXPECT_FALSE(control.GrayBox(c)->isEnabled()) << "type A has no start gray point";
        }
        EXPECT_TRUE(control.SyncCheck()->isChecked());
        EXPECT_FALSE(control.TypeBox(1)->isEnabled());
        EXPECT_FALSE(control.ValueBox(2)->isEnabled());

        // Changing the index in code emits the combo box's change signal at once, so the lists of
        // all three colours can be compared in the next statements without running the event loop.
        control.TypeBox(0)->setCurrentIndex(1);  // "B"
        const QStringList bValues{"2.3", "2.4", "2.5", "2.6", "2.7", "2.8", "2.9", "3.0"};
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(Items(control.ValueBox(c)), bValues) << "synchronised: " << c;
        EXPECT_TRUE(control.GrayBox(0)->isEnabled());
        EXPECT_FALSE(control.GrayBox(1)->isEnabled()) << "only red's start gray point";

        // Green took type B while it followed red, and it keeps that type when the link is cut.
        // That is why its own start gray point becomes available now, although nobody chose
        // anything for green.
        control.SyncCheck()->click();  // off
        EXPECT_TRUE(control.TypeBox(1)->isEnabled());
        EXPECT_TRUE(control.GrayBox(1)->isEnabled()) << "green's type is B";
        control.SyncCheck()->click();  // on again

        control.TypeBox(0)->setCurrentIndex(0);  // back to "A"
        // The entry is looked up by its text because the position of 2.2 depends on the loaded
        // type list. The chosen value becomes code 67, which is 0x43, repeated for the three
        // colours as 0xFF434343 in the register.
        control.ValueBox(0)->setCurrentIndex(control.ValueBox(0)->findText(QStringLiteral("2.2")));
        EXPECT_EQ(control.ValueBox(2)->currentText(), QStringLiteral("2.2")) << "blue follows red";
        control.Apply();
        EXPECT_EQ(control.Result(), 0);
        for (sim::SimulatedReceiverCard* c : Cards()) {
            EXPECT_EQ(c->Register32(ledcard::kRegisterPage), 0xFF434343u) << "A 2.2 is code 67 in list 1";
            EXPECT_EQ(c->Sdram().Read(0x220000, 4), (Bytes{0x80, 67, 67, 67}));
            EXPECT_EQ(c->Flash().Read(0x220000, 4), (Bytes{0x80, 67, 67, 67})) << "checked and kept in flash";
        }
        // Counted before the next apply, which may ask again: one apply over three cards gives one
        // question, not one for each card.
        EXPECT_EQ(questions.size(), 1u) << "the operator was asked for the check once";

        // Custom has no value to choose, so the value box is disabled and the recorded choice has
        // an empty text beside its type. The card still gets a code: 63, which is 0x3F in each of
        // the three bytes.
        control.TypeBox(0)->setCurrentIndex(2);  // "Custom"
        EXPECT_FALSE(control.ValueBox(0)->isEnabled());
        control.Apply();
        EXPECT_EQ(control.LastChoices()[0].text, L"");
        EXPECT_EQ(control.LastChoices()[0].type, gamma_types::kTypeCustom);
        EXPECT_EQ(Cards()[0]->Register32(ledcard::kRegisterPage), 0xFF3F3F3Fu) << "Custom is code 63";
        control.reject();
    });
    Click(PhysicsScreenPropertyModel::kGamma);

    // Without gamma types the dialog says so and does not open.
    SetGammaTypeList(1, {});
    QString warned;
    control.SetWarn([&](QWidget*, const QString& text, const QString&) { warned = text; });
    // Called directly with no handler queued, because the dialog is expected to turn back before
    // it opens. The emptied type list does not reach the next test, since SetUp loads the shipped
    // lists again.
    EXPECT_EQ(control.ShowModal(), QDialog::Rejected);
    EXPECT_EQ(warned, QStringLiteral("GMA parameter configuration error!!!"));
}

TEST_F(PictureQualityViewsTest, UserGammaTablePastedValidatedAndSentToEveryCard)
{
    std::vector<QString> messages;
    // The services are the dialog's ways out: where its files go, how a write to all controllers
    // is prepared, and how a message is shown. Collecting the messages in a vector keeps message
    // boxes from blocking the test.
    UserGammaServices services;
    services.userDataFolder = folder / "userdata";
    services.prepareWriteToAll = [this] { return panel->Tabs().PrepareUserGammaWrite(); };
    services.showMessage = [&](QWidget*, const QString& text) { messages.push_back(text); };
    CUserGMATabDlg dialog(services);
    dialog.Task().SetPauseForTest([](std::chrono::milliseconds) {});
    ASSERT_EQ(dialog.Grid()->item(0, 0)->text(), QStringLiteral("0")) << "a fresh table is zeros";

    // A spreadsheet's copy larger than the table, pasted at the first cell.
    QString clipboard;
    // The table has 1024 values, ten to a row, so its last row, 103, has four cells: 102 * 10 + 4
    // = 1024. The pasted block of 110 rows by 12 columns goes past it on both sides. Each value
    // names its place: grid row 1, column 0 is 10 * 60 = 600, and the last cell of the table is
    // 1023 * 60 = 61380.
    for (int r = 0; r < 110; ++r) {
        QStringList values;
        for (int c = 0; c < 12; ++c)
            values << QString::number((r * 10 + c) * 60 % 65536);
        clipboard += values.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    }
    QApplication::clipboard()->setText(clipboard);
    dialog.Grid()->setCurrentCell(0, 0);
    dialog.RunCommand(CUserGMATabDlg::kPaste);
    EXPECT_EQ(dialog.Grid()->item(1, 0)->text(), QStringLiteral("600"));
    EXPECT_EQ(dialog.Grid()->item(102, 3)->text(), QString::number((102 * 10 + 3) * 60 % 65536));
    EXPECT_TRUE(dialog.Grid()->item(102, 4)->text().isEmpty()) << "row 103 past column 4 takes nothing";
    // A copy taken before any cell is spoilt; the table that the cards should receive is later
    // built from it.
    const UserGammaTable pasted = dialog.Table();

    // A bad cell: named, selected, nothing sent, every other cell kept.
    const std::vector<uint8_t> before = Cards()[0]->Sdram().Read(BoxNumberWriter::kUserGammaAddress, 2048);
    // 65536 is one above what fits in 16 bits. The grid counts from 0 while the message and the
    // table's cells count from 1, so item(4, 2) is reported as row 5 column 3, and item(4, 3) is
    // compared with Cell(5, 4).
    dialog.Grid()->item(4, 2)->setText(QStringLiteral("65536"));
    dialog.RunCommand(CUserGMATabDlg::kUpdateToDevice);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], QStringLiteral("row 5 column 3 --> is invalid"));
    EXPECT_EQ(dialog.Grid()->currentRow(), 4);
    EXPECT_EQ(dialog.Grid()->currentColumn(), 2);
    // The check comes before the sending task is started, so the run count stays at 0. The
    // comparison with the bytes read beforehand proves the same from the card's side.
    EXPECT_EQ(dialog.Task().Runs(), 0) << "nothing sent";
    EXPECT_EQ(Cards()[0]->Sdram().Read(BoxNumberWriter::kUserGammaAddress, 2048), before);
    EXPECT_EQ(dialog.Grid()->item(4, 3)->text(), QString::fromStdWString(pasted.Cell(5, 4)));
    dialog.RunCommand(CUserGMATabDlg::kSave);
    EXPECT_FALSE(std::filesystem::exists(dialog.FixedFile())) << "an invalid table is not saved either";

    // The largest value that is accepted. Correcting this one cell is enough for the whole table
    // to go out, which shows that the refusal left no lasting state behind.
    dialog.Grid()->item(4, 2)->setText(QStringLiteral("65535"));
    dialog.RunCommand(CUserGMATabDlg::kUpdateToDevice);
    EXPECT_TRUE(dialog.LastSendOk());
    UserGammaTable expected = pasted;
    expected.SetCell(5, 3, L"65535");
    const UserGammaTable::Bytes table = expected.Pack();
    for (sim::SimulatedReceiverCard* c : Cards()) {
        // Each card must hold the table twice: in memory, where it takes effect, and in its flash
        // sector, whose byte address is the sector number times 4096.
        EXPECT_EQ(c->Sdram().Read(BoxNumberWriter::kUserGammaAddress, 2048), Bytes(table.begin(), table.end()));
        EXPECT_EQ(c->Flash().Read(BoxNumberWriter::kUserGammaSector * 4096, 2048), Bytes(table.begin(), table.end()));
    }
    // Values are packed in pairs with the second one first, each with its high byte first. The
    // first two values are 0 and 60, so the bytes begin 00 3C for the 60 and then 00 00 for the 0.
    EXPECT_EQ(Bytes(table.begin(), table.begin() + 4), (Bytes{0x00, 0x3C, 0x00, 0x00})) << "v1 = 60, v0 = 0";

    // Saved, then read by the next opening.
    dialog.RunCommand(CUserGMATabDlg::kSave);
    // Made after the save, as the table is read when a dialog is built. The packed forms are
    // compared, so what counts is the values and not how the cell texts are written.
    CUserGMATabDlg reopened(services);
    EXPECT_EQ(reopened.Table().Pack(), table);

    // A ".xma" image goes byte for byte, and only when it is 2048 bytes long.
    std::string image(2048, '\0');
    // Gives neighbouring bytes different values, so that a swap or a shift on the way to the card
    // would show. The image must arrive unchanged, without the pair order that the grid's table is
    // packed in.
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<char>(i * 13);
    const std::filesystem::path xma = folder / "table.xma";
    std::ofstream(xma, std::ios::binary) << image;
    std::ofstream(folder / "short.xma", std::ios::binary) << image.substr(0, 2047);
    QString chosen;
    // Returns the variable as it stands when the command runs, so each later assignment to it
    // chooses the file for the next command.
    services.chooseFile = [&](QWidget*, bool, const QString&, const QString&) { return chosen; };
    CUserGMATabDlg sender(services);
    sender.Task().SetPauseForTest([](std::chrono::milliseconds) {});
    // With 2047 bytes the file is one short and is refused before the task starts. The sender is a
    // new dialog, so its run count of 0 does not include the earlier sends.
    chosen = QString::fromStdString((folder / "short.xma").string());
    sender.RunCommand(CUserGMATabDlg::kUpdateFromFile);
    EXPECT_EQ(messages.back(), QStringLiteral("错误文件"));
    EXPECT_EQ(sender.Task().Runs(), 0);
    chosen = QString::fromStdString(xma.string());
    sender.RunCommand(CUserGMATabDlg::kUpdateFromFile);
    EXPECT_EQ(Cards()[1]->Sdram().Read(BoxNumberWriter::kUserGammaAddress, 2048), Bytes(image.begin(), image.end()));

    // The card gone: the send says that it failed.
    bus->Unplug(0);
    sender.RunCommand(CUserGMATabDlg::kUpdateToDevice);
    EXPECT_FALSE(sender.LastSendOk());
    EXPECT_EQ(sender.Task().Prompt().Message(), L"Update failed: not every controller took the table");
}

TEST_F(PictureQualityViewsTest, EnvironmentViewShowsTheReadingsAndKeepsTheRows)
{
    const CMCBPhysicsScreenManPanelDlg::Entry& entry = panel->Tabs().Entries().front();
    // The entry holds a base type; a view of another class would give null and end the test at the
    // assertion, before the panel is taken from it.
    auto* view = dynamic_cast<CEnvironmentManDlg*>(entry.environment);
    ASSERT_NE(view, nullptr) << "every controller has its environment view";
    CAutoLUMMan& autoLum = *view->AutoBrightnessPanel();
    // The controller's text for a value not read yet.
    const QString unknown = QStringLiteral("Unknown");
    for (int i = 0; i < CAutoLUMMan::kStatusCount; ++i)
        EXPECT_EQ(autoLum.StatusBox(i)->text(), unknown) << "no reading yet: " << i;

    // The link thread reads the cards meanwhile: they change under the card's lock.
    sim::SimulatedReceiverCard* sensors = nullptr;
    card->Locked([&sensors](sim::SimulatedSendingCard& c) {
        // The pointer is kept after the lock is released so that the humidity can be changed
        // later, again under the card's lock.
        sensors = &c.Port(0).AddEnvironmentCard();
        sensors->SetInfoByte(special_cards::kSensorStatusByte, 0xA1);
        sensors->SetInfoByte(special_cards::kTemperature1Byte, 31);
        sensors->SetInfoByte(special_cards::kTemperature2Byte, 29);
        sensors->SetInfoByte(special_cards::kHumidityByte, 65);
        sensors->SetInfoByte(special_cards::kAmbientLightByte, 150);
    });
    ControlDialogModel& model = screen->Session().Dialog();
    // One round by hand: read the special cards with a brightness of 128 for each colour, let the
    // view compare the readings, then deliver the text it posted. Leaving out the event pass would
    // leave the boxes with their old text.
    auto patrol = [&] {
        model.Commands().PatrolSpecialCards(true, false, 3, {128, 128, 128});
        view->RefreshOnce();
        QApplication::processEvents();
    };
    patrol();
    EXPECT_EQ(autoLum.StatusBox(CAutoLUMMan::kTemperature1)->text(), QStringLiteral("31"));
    EXPECT_EQ(autoLum.StatusBox(CAutoLUMMan::kHumidity)->text(), QStringLiteral("65"));
    EXPECT_EQ(autoLum.StatusBox(CAutoLUMMan::kAmbientLight)->text(), QStringLiteral("150"));
    EXPECT_EQ(autoLum.StatusBox(CAutoLUMMan::kDisplayBrightness)->text(), QStringLiteral("100%,100%,100%"));
    // Temperature, humidity, light and brightness all changed in this round, yet they count as a
    // single post. The counter goes up for a refresh that found a difference, not for each box.
    EXPECT_EQ(autoLum.TextPosts(), 1);
    patrol();
    EXPECT_EQ(autoLum.TextPosts(), 1) << "an unchanged reading posts nothing";
    card->Locked([sensors](sim::SimulatedSendingCard&) { sensors->SetInfoByte(special_cards::kHumidityByte, 66); });
    patrol();
    EXPECT_EQ(autoLum.TextPosts(), 2);
    EXPECT_EQ(autoLum.StatusBox(CAutoLUMMan::kHumidity)->text(), QStringLiteral("66"));

    // The rows editor: a row with no light range is ignored; cancel keeps the controller's rows.
    CAutoLUMConfigDlg& editor = autoLum.ConfigDialog();
    // The runner takes the place of running the dialog, and its return value is taken as the
    // operator's answer. The first run adds a good row and then cancels, so the controller's list
    // has to stay empty.
    autoLum.SetConfigRunner([&](CAutoLUMConfigDlg& dialog) {
        dialog.SetEditedRow(100, 100, 50, 0, QStringLiteral("empty range"));
        EXPECT_FALSE(dialog.AddRow());
        dialog.SetEditedRow(100, 199, 50, 0, QStringLiteral("dusk"));
        EXPECT_TRUE(dialog.AddRow());
        return int(QDialog::Rejected);
    });
    autoLum.OnConfigure();
    EXPECT_TRUE(screen->Session().PictureQuality().AutoBrightnessRows().empty()) << "cancelled";
    // The cancelled dusk row must not come back: the row that is too bright is at index 2 and two
    // rows are left once it is deleted, which holds only if this run began with an empty list.
    autoLum.SetConfigRunner([&](CAutoLUMConfigDlg& dialog) {
        dialog.SetEditedRow(0, 99, 20, 0, QStringLiteral("night"));
        EXPECT_TRUE(dialog.AddRow());
        dialog.SetEditedRow(100, 199, 50, 0, QStringLiteral("dusk"));
        EXPECT_TRUE(dialog.AddRow());
        dialog.SetEditedRow(200, 201, 101, 0, QStringLiteral("too bright"));
        EXPECT_TRUE(dialog.AddRow()) << "the slider stops at 100";
        EXPECT_EQ(dialog.Rows().back().value1, 100);
        dialog.List()->topLevelItem(2)->setSelected(true);
        dialog.DeleteSelectedRows();
        EXPECT_EQ(dialog.List()->topLevelItemCount(), 2);
        EXPECT_EQ(dialog.List()->topLevelItem(1)->text(0), QStringLiteral("50%"));
        return int(QDialog::Accepted);
    });
    autoLum.OnConfigure();
    ASSERT_EQ(screen->Session().PictureQuality().AutoBrightnessRows().size(), 2u);
    // The last field of a row is the upper end of its light range, 199 for dusk.
    EXPECT_EQ(screen->Session().PictureQuality().AutoBrightnessRows()[1].value4, 199u);

    // Switched on in the panel: the dusk row gives the screen 50 %.
    autoLum.EnableCheck()->click();
    EXPECT_EQ(screen->Session().PictureQuality().AutoBrightnessEnabled(), 1u);
    patrol();
    EXPECT_EQ(card->Port(0).Card(0)->Register32(ledcard::kRegisterBrightness), 0xFF404040u);
    EXPECT_EQ(autoLum.StatusBox(CAutoLUMMan::kDisplayBrightness)->text(), QStringLiteral("50%,50%,50%"));
    // Switched off elsewhere: the check box follows at the next refresh.
    screen->Session().PictureQuality().SetAutoBrightnessEnabled(0);
    patrol();
    EXPECT_FALSE(autoLum.EnableCheck()->isChecked());
    // A total of one means that the switch made in the panel itself posted nothing; what counts is
    // the change that came from outside and had to be shown.
    EXPECT_EQ(autoLum.SwitchPosts(), 1);

    // Export and import of the rows.
    const QString profile = QString::fromStdString((folder / "rows.ea").string());
    editor.SetRows(screen->Session().PictureQuality().AutoBrightnessRows());
    ASSERT_TRUE(editor.SaveProfile(profile));
    EXPECT_EQ(std::filesystem::file_size(profile.toStdString()), 563u);
    // Emptied first, so that the rows compared afterwards can come from nowhere but the file.
    editor.SetRows({});
    ASSERT_TRUE(editor.LoadProfile(profile));
    EXPECT_EQ(editor.Rows(), screen->Session().PictureQuality().AutoBrightnessRows());
    EXPECT_EQ(editor.List()->topLevelItem(0)->text(4), QStringLiteral("night"));
}

namespace {

// A sending card of device type 3, which keeps colour tables and inspection settings.
class ColourCardTest : public PictureQualityViewsTest {
protected:
    int Model() const override { return 3; }
    // Byte i is i * 3 + seed, cut to eight bits. The first byte is therefore the seed itself,
    // which tells a test which of its files was read, and any offset can be calculated: with seed
    // 9, byte 1539 is 4626, which leaves 18.
    void Write(const std::filesystem::path& path, size_t size, uint8_t seed)
    {
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>(i * 3 + seed);
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A file that can't be opened gives an empty vector and no error, so callers that index into
    // the result check its size first.
    Bytes Read(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
};

}  // namespace

TEST_F(ColourCardTest, ColourConfigurationNeedsBothTablesAndKeepsItsFileInLineWithTheCard)
{
    ASSERT_EQ(screen->Session().Core().DeviceType(), 3);
    IPictureQualityControl* control = &screen->Session().PictureQuality();
    std::vector<QString> messages;
    // A new dialog looks for its tables when it is built, so each change of the files on disk
    // needs a new one to be seen.
    auto make = [&] {
        auto dialog = std::make_unique<CColorCorrectGMAConfigDlg>(control, folder);
        dialog->SetMessage([&](QWidget*, const QString& text) { messages.push_back(text); });
        dialog->Task().SetPauseForTest([](std::chrono::milliseconds) {});
        return dialog;
    };
    const Bytes sramBefore = card->Memory().Read(0xA70A00, 512);

    // No colour file and no shipped tables: nothing to send or export.
    auto bare = make();
    EXPECT_FALSE(bare->TablesLoaded());
    EXPECT_FALSE(bare->Apply());
    bare->Export();
    // Apply and Export each refuse with the same text, so it is expected twice. The memory read
    // before and after shows that the refusal came ahead of any write.
    EXPECT_EQ(messages, (std::vector<QString>(2, "Invalid parameters: the GMA tables are not loaded")));
    EXPECT_EQ(card->Memory().Read(0xA70A00, 512), sramBefore) << "nothing reached the card";

    // A positive table of 513 bytes is no table.
    Write(folder / "default.pma", 513, 1);
    Write(folder / "default.nma", 1024, 2);
    EXPECT_FALSE(make()->TablesLoaded());

    // The shipped tables: applied to the card, then kept in the controller's file.
    Write(folder / "default.pma", 512, 1);
    // With both files at their exact sizes, 512 and 1024 bytes, the tables load. The values set
    // next are part of the block that the apply sends and stores.
    auto shipped = make();
    ASSERT_TRUE(shipped->TablesLoaded());
    shipped->Value(CColorCorrectGMAConfigDlg::kGreenInRed)->setValue(7);
    shipped->Value(CColorCorrectGMAConfigDlg::kBlue)->setValue(200);
    ASSERT_TRUE(shipped->Apply());
    EXPECT_EQ(shipped->Task().Prompt().Message(), L"Setting complete");
    const Bytes pma = Read(folder / "default.pma");
    EXPECT_EQ(card->Memory().Read(0xA70A00, 512), pma);
    EXPECT_EQ(card->Flash().Read(0x81A00, 512), pma) << "and in flash sector 0x81";
    EXPECT_EQ(card->Memory().Read(0xA70C00, 1024), Read(folder / "default.nma"));
    const Bytes own = Read(shipped->ControllerFile());
    // The file is the positive table of 512 bytes, the negative one of 1024, then nine single
    // bytes: six compensation values from offset 1536 and three primary brightnesses from 1542.
    // Green in red is the first of them at 1536, and blue the last at 1544.
    ASSERT_EQ(own.size(), 1545u);
    EXPECT_EQ(Bytes(own.begin(), own.begin() + 512), pma);
    EXPECT_EQ(own[1536], 7);
    EXPECT_EQ(own[1544], 200);
    EXPECT_FALSE(std::filesystem::exists(ControllerFiles::UserFile(folder, "userdata/default_color_correct_data.cca")))
        << "not asked for";
    EXPECT_FALSE(std::filesystem::exists(folder / "userdata" / "default_color_correct_data.cca"));

    // The controller's file wins over the shipped tables: the block is the file's and
    // its compensation values are shown, while the brightness boxes keep theirs.
    auto reopened = make();
    EXPECT_EQ(reopened->Value(CColorCorrectGMAConfigDlg::kGreenInRed)->value(), 7);
    EXPECT_EQ(reopened->Value(CColorCorrectGMAConfigDlg::kBlue)->value(), 255) << "the file's 200 stays out of the box";
    EXPECT_EQ(reopened->Block(), shipped->Block());
    // Both boxes are moved away from their present values, so that the reload shows which of them
    // it overwrites: red stays at 90 and the compensation goes from 1 back to the file's 7.
    reopened->Value(CColorCorrectGMAConfigDlg::kRed)->setValue(90);
    reopened->Value(CColorCorrectGMAConfigDlg::kGreenInRed)->setValue(1);
    reopened->LoadDefaults();
    EXPECT_EQ(reopened->Value(CColorCorrectGMAConfigDlg::kRed)->value(), 90) << "an opening keeps the brightness box";
    EXPECT_EQ(reopened->Value(CColorCorrectGMAConfigDlg::kGreenInRed)->value(), 7) << "and reloads the compensation";

    // Imports: a short file has full primary brightness; a long one gives its first 1545 bytes.
    QString chosen;
    reopened->SetFileChooser([&](QWidget*, bool, const QString&, const QString&) { return chosen; });
    // 1542 bytes are the two tables and the six compensation values without the three brightness
    // bytes, which is why those come out as 255.
    Write(folder / "short.cca", 1542, 9);
    chosen = QString::fromStdString((folder / "short.cca").string());
    reopened->Import();
    EXPECT_EQ(reopened->Value(CColorCorrectGMAConfigDlg::kRed)->value(), 255);
    EXPECT_EQ(reopened->Value(CColorCorrectGMAConfigDlg::kBlueInGreen)->value(), static_cast<uint8_t>(1539 * 3 + 9));
    Write(folder / "long.cca", 2000, 4);
    chosen = QString::fromStdString((folder / "long.cca").string());
    // Byte 1544 is the last one used. With seed 4 it is 4636, which leaves 28 in eight bits; the
    // remaining 455 bytes of the file play no part.
    reopened->Import();
    EXPECT_EQ(reopened->Value(CColorCorrectGMAConfigDlg::kBlue)->value(), static_cast<uint8_t>(1544 * 3 + 4));

    // The card gone: the apply fails and the controller's file keeps what the card holds.
    bus->Unplug(0);
    // The dialog now holds the imported block, so a file written before or despite the failed send
    // would differ from the bytes read earlier. The order of card first and file second is what
    // this checks.
    EXPECT_FALSE(reopened->Apply());
    EXPECT_EQ(reopened->Task().Prompt().Message(), L"Setting failed");
    EXPECT_EQ(Read(reopened->ControllerFile()), own);
}

// A colour file another installation left under its name for the controller (one
// "%X" per id byte) is read when the controller has none of its own name; its own
// file, once there, wins.
TEST_F(ColourCardTest, ColourFileOfAnotherInstallationsNameIsReadWhenTheOwnIsMissing)
{
    IPictureQualityControl* control = &screen->Session().PictureQuality();
    const std::wstring own = control->DeviceIdText();
    const std::wstring other = control->LegacyDeviceIdText();
    ASSERT_NE(own, other) << "the card's id has a byte below 0x10";
    const std::filesystem::path userData = ControllerFiles::UserDataFolder(folder);
    std::filesystem::create_directories(userData);
    Write(userData / platform::PathFromWide(other + L"_color_correct_data.cca"), 1545, 5);
    // Just the file with the other name exists at this point, so the seed 5 in the first byte
    // proves where the tables came from. The second dialog is built with both files present and
    // has to show seed 9.
    auto dialog = std::make_unique<CColorCorrectGMAConfigDlg>(control, folder);
    EXPECT_TRUE(dialog->TablesLoaded()) << "the other installation's file gives the tables";
    EXPECT_EQ(dialog->Block()[0], 5);
    EXPECT_EQ(dialog->Block()[1536], static_cast<uint8_t>(1536 * 3 + 5));
    Write(userData / platform::PathFromWide(own + L"_color_correct_data.cca"), 1545, 9);
    dialog = std::make_unique<CColorCorrectGMAConfigDlg>(control, folder);
    EXPECT_EQ(dialog->Block()[0], 9) << "the controller's own file wins";
}

TEST_F(ColourCardTest, InspectionSettingsReachTheSendingCardsFlash)
{
    CDeviceDetectConfigDlg dialog(&screen->Session().PictureQuality());
    dialog.Task().SetPauseForTest([](std::chrono::milliseconds) {});
    dialog.Mode(2)->setChecked(true);  // "从不巡检"
    // Ticks two of the eight kinds and clears the rest explicitly, so the result doesn't depend on
    // how the dialog starts. The record holds the eight flags followed by the chosen mode, 2.
    for (int kind = 0; kind < 8; ++kind)
        dialog.Check(kind)->setChecked(kind == CDeviceDetectConfigDlg::kGamma || kind == CDeviceDetectConfigDlg::kBrightness);
    ASSERT_TRUE(dialog.Apply());
    EXPECT_EQ(dialog.Record(), (DetectConfig{1, 1, 0, 0, 0, 0, 0, 0, 2}));
    EXPECT_EQ(card->Flash().Read(0x90003, 5), (Bytes{0, 0, 0, 0, 0xAA})) << "never; brightness and gamma";
    EXPECT_EQ(dialog.Task().Prompt().Message(), L"成功");

    // A second dialog on the same controller has to show the stored choices; the standby picture,
    // which was not ticked, guards against boxes that are simply all on.
    CDeviceDetectConfigDlg reopened(&screen->Session().PictureQuality());
    EXPECT_TRUE(reopened.Mode(2)->isChecked());
    EXPECT_TRUE(reopened.Check(CDeviceDetectConfigDlg::kBrightness)->isChecked());
    EXPECT_FALSE(reopened.Check(CDeviceDetectConfigDlg::kStandbyPicture)->isChecked());
}

TEST_F(PictureQualityViewsTest, FlashSwitchesWrittenOnceChangedAndHandedToEveryController)
{
    // Hides the fixture's map of the same name, which serves the panel's brightness settings; this
    // one keeps user and system values apart and can be told to fail.
    MemorySettingsService settings;
    // A reference, so each later check sees the controller's flag as it is at that moment.
    const LinkOperationState& state = screen->Session().State();
    CMCBPhysicsScreenManPanelDlg& tabs = panel->Tabs();
    auto make = [&] {
        return std::make_unique<CAdvancedFlashSettingPage>(
            &settings, [&](bool on) { tabs.SetAutoSaveDataAll(on); }, [&](bool on) { tabs.SetAutoSaveStartSettingAll(on); });
    };
    auto dialog = make();
    EXPECT_TRUE(dialog->DataCheck()->isChecked()) << "no FLASH section: both on";
    EXPECT_TRUE(dialog->StartupCheck()->isChecked());
    dialog->Apply();
    EXPECT_TRUE(settings.user.empty()) << "nothing changed, nothing written";

    // Sets the controller's flag on, so that its going off further down is a visible effect of the
    // dialog.
    screen->Session().SetAutoSaveData(true);
    dialog->DataCheck()->setChecked(false);
    settings.failWrites.insert(L"FLASH");
    dialog->Apply();
    // The setting is written before the controllers are told. After the failed write the dialog
    // still counts the switch as on while the box is unticked, so the next Apply sees a change and
    // tries again.
    EXPECT_EQ(dialog->AutoSaveData(), 1) << "a failed write keeps the switch";
    EXPECT_TRUE(state.autoSaveData) << "and the controllers' flag";
    settings.failWrites.clear();
    dialog->Apply();
    EXPECT_EQ(settings.user.at(L"FLASH/AutoSaveData"), L"0");
    // The startup switch was not touched, so its key must not appear: an apply writes the changed
    // switch alone.
    EXPECT_EQ(settings.user.count(L"FLASH/AutoSaveStartSettingData"), 0u);
    EXPECT_FALSE(state.autoSaveData) << "every controller stops storing box data in flash";
    EXPECT_TRUE(settings.system.empty());
    EXPECT_FALSE(make()->DataCheck()->isChecked()) << "read back";
}

TEST_F(PictureQualityViewsTest, BoxNumberCommandOpensTheEditorForTheChosenCell)
{
    MCBLinkCore& core = screen->Session().Core();
    {
        // The boxes as the detection cycle finds them: connected, the first one numbered.
        std::lock_guard<std::recursive_mutex> lock(core.DeviceLock());
        for (auto& group : core.LogicScreenGroups())
            for (auto& logic : group.screens)
                for (LogicScreenBoxRecord& box : logic->boxes)
                    box.status.linkState = 1;
        core.LogicScreenGroups()[0].screens[0]->boxes.front().storedCardData.boxNumberText = L"000000000002";
    }
    // The grid is refreshed after the records are changed and the lock is released, so that its
    // rows show the connected boxes and the first one's number.
    screen->Dialog()->RefreshGrid();
    QTableView* grid = screen->Dialog()->Grid();
    ASSERT_GT(grid->model()->rowCount(), 1);
    // The column constants count from 1 and the model's columns from 0, hence the subtraction. The
    // row is the second box, while the number typed below already belongs to the first.
    grid->setCurrentIndex(grid->model()->index(1, boxgrid::kColumnBoxNumber - 1));  // the second box
    CBoxSerialNumberCtrl& editor = screen->BoxNumberEditor();
    QString caption, prompt;
    WhenModal([&] {
        caption = editor.CaptionTitle();
        // The first box's number, refused before anything reaches a card.
        editor.NumberBox()->setText(QStringLiteral("000000000002"));
        editor.Update();
        prompt = editor.Prompt();
        editor.reject();
    });
    // Returns after the editor has been closed by the queued handler, so caption and prompt are
    // filled by the time they are checked.
    EXPECT_TRUE(screen->Dialog()->RunCommand(boxgrid::kBoxNumber));
    EXPECT_TRUE(caption.endsWith(QStringLiteral("Box No."))) << caption.toStdString();
    EXPECT_EQ(prompt, QStringLiteral("--No. repeat"));
    grid->setCurrentIndex(grid->model()->index(1, 0));
    EXPECT_FALSE(screen->Dialog()->RunCommand(boxgrid::kBoxNumber)) << "only a \"Box No.\" cell opens it";
}

TEST_F(PictureQualityViewsTest, PixelColourCorrectionSettingsUserFirstAndKeptAfterTheApply)
{
    // Each case gives the contents of the user and system settings and what the dialog must show.
    // A key in the user settings wins over the same key in the system ones, an absent key gives
    // off or 0, and the enable text is compared with its case, so "True" counts as off.
    struct Case {
        const char* name;
        std::map<std::wstring, std::wstring> user, system;
        bool enabled;
        int bg;
    };
    const Case cases[] = {
        {"neither file", {}, {}, false, 0},
        {"system only", {}, {{L"pixel_color_correct/enable", L"true"}, {L"pixel_color_correct/val_bg", L"12"}}, true, 12},
        {"user over system",
         {{L"pixel_color_correct/enable", L"false"}, {L"pixel_color_correct/val_bg", L"3"}},
         {{L"pixel_color_correct/enable", L"true"}, {L"pixel_color_correct/val_bg", L"12"}},
         false,
         3},
        {"True is not true", {{L"pixel_color_correct/enable", L"True"}}, {}, false, 0},
    };
    for (const Case& c : cases) {
        MemorySettingsService settings;
        settings.user = c.user;
        settings.system = c.system;
        // Built without a controller: the settings are read for display and nothing is applied in
        // this loop.
        CColorCorrectConfigDlg dialog(nullptr, &settings);
        EXPECT_EQ(dialog.EnableCheck()->isChecked(), c.enabled) << c.name;
        EXPECT_EQ(dialog.ValueBox(CColorCorrectConfigDlg::kBg)->value(), c.bg) << c.name;
    }
    MemorySettingsService settings;
    CColorCorrectConfigDlg dialog(&screen->Session().PictureQuality(), &settings);
    dialog.Task().SetPauseForTest([](std::chrono::milliseconds) {});
    // The box stops at its maximum, so 300 becomes 255, and it is this limited value that is later
    // expected both on the cards and in the settings.
    dialog.ValueBox(CColorCorrectConfigDlg::kRg)->setValue(300);
    EXPECT_EQ(dialog.ValueBox(CColorCorrectConfigDlg::kRg)->value(), 255) << "one byte on the card: no more can be entered";
    dialog.EnableCheck()->setChecked(true);
    // Opening the screen has already sent packets, so the apply is judged by the increase and not
    // by the count itself.
    const int packetsBefore = card->ServiceCount(ledcard::kServicePassPacket);
    // The sample screen's boxes take the correction data size of their box design.
    EXPECT_TRUE(dialog.Apply());
    EXPECT_EQ(dialog.Task().Prompt().Message(), L"完成");
    EXPECT_GT(card->ServiceCount(ledcard::kServicePassPacket), packetsBefore) << "the cards were reached";
    ASSERT_GT(card->Port(0).CardCount(), 0);
    // Covers the cards of both ports. The four correction bytes start 4 bytes into the data, and
    // rg, the one that was changed, comes last: 0, 0, 0, 255.
    for (int port = 0; port < 2; ++port)
        for (int i = 0; i < card->Port(port).CardCount(); ++i)
            EXPECT_EQ(card->Port(port).Card(i)->Sdram().Read(ledcard::kVerifyDataAddress + 4, 4),
                      (std::vector<uint8_t>{0, 0, 0, 255}))
                << "bg, gb, gr, rg in card " << i << " of port " << port;
    // The busy flag has to be down again once the apply is over. The values went to the user
    // settings, and the system ones stay empty.
    EXPECT_EQ(screen->Session().Core().BusyFlag().load(), false);
    EXPECT_EQ(settings.user.at(L"pixel_color_correct/enable"), L"true");
    EXPECT_EQ(settings.user.at(L"pixel_color_correct/val_rg"), L"255");
    EXPECT_TRUE(settings.system.empty());
}
