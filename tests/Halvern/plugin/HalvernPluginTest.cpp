// The controller plug-in: its object as the host drives it (kind, class id, the
// notification sink, the host pointer), the staged module's export, the main
// panel's pipes and notifications against a controller on the simulated card, and
// its brightness settings.

#include "ControlDialogFixture.h"
#include "MemorySettingsStore.h"
#include "ScopedSettingsService.h"

#include "Halvern/carddata/ReceiverValueUpdates.h"
#include "Halvern/dialogs/CMCBSettingPage.h"
#include "Halvern/link/LinkOperationState.h"
#include "Halvern/pipes/ControllerPipeDevice.h"
#include "Halvern/plugin/CHalvernImpl.h"
#include "Halvern/plugin/CMasterControlBoardManPanel.h"
#include "Halvern/plugin/SettingPageHook.h"
#include "Halvern/startup/SenderOffsetWriter.h"
#include "Halvern/startup/SenderScreenTableSync.h"
#include "Halvern/startup/SenderScreenTables.h"
#include "common/HalvernIds.h"
#include "common/HalvernPipe.h"
#include "common/PluginHost.h"
#include "platform/LocalBlockServer.h"
#include "platform/WindowHandle.h"
#include "outside/AppFrame/controller/AppFrameWindow.h"
#include "support/InProcessHost.h"
#include "support/ServicePlugin.h"
#include "TraceCapture.h"
#include "common/INotifyService.h"
#include "support/ProgramIconCheck.h"
#include "common/identity/ProgramIcon.h"
#include "platform/Folders.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>

#include <dlfcn.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <map>

using namespace halvernpipe;

namespace {

// Sends one count request and reads its reply block; empty when nobody answers.
std::vector<uint8_t> CountCards()
{
    platform::UniqueFd fd = platform::ConnectLocalEndpoint(HALVERN_COMMAND_PIPE);
    if (!fd.valid())
        return {};
    std::vector<uint8_t> block(kBlockSize, 0);
    PutU32(block.data(), 0, PIPE_CMD_COUNT_RECEIVER_CARDS);
    if (::send(fd.get(), block.data(), block.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(block.size()))
        return {};
    size_t done = 0;
    while (done < block.size()) {
        pollfd p{fd.get(), POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0)
            return {};
        const ssize_t n = ::recv(fd.get(), block.data() + done, block.size() - done, 0);
        if (n <= 0)
            return {};
        done += static_cast<size_t>(n);
    }
    return block;
}

struct MemorySettingsFiles {
    std::map<std::wstring, std::wstring> user, system;
    PanelBrightnessSettings::Reader Reader(bool ofUser)
    {
        return [this, ofUser](const wchar_t* s, const wchar_t* k, std::wstring& value) {
            auto& map = ofUser ? user : system;
            const auto found = map.find(std::wstring(s) + L"/" + k);
            if (found == map.end())
                return false;
            value = found->second;
            return true;
        };
    }
    PanelBrightnessSettings::Writer Writer()
    {
        return [this](const wchar_t* s, const wchar_t* k, const wchar_t* v) {
            user[std::wstring(s) + L"/" + k] = v;
            return true;
        };
    }
    std::unique_ptr<PanelBrightnessSettings> Make()
    {
        return std::make_unique<PanelBrightnessSettings>(Reader(true), Reader(false), Writer());
    }
};

}  // namespace

class HalvernPluginTest : public ControlDialogFixture {
protected:
    void SetUp() override
    {
        ControlDialogFixture::SetUp();
        std::filesystem::create_directories(folder / "ipc");
        ::chmod((folder / "ipc").c_str(), 0700);
        platform::SetLocalIpcFolderOverride((folder / "ipc").string() + "/");
    }
    void TearDown() override
    {
        panel.reset();
        device.reset();
        offsetWriter.reset();
        boxCounts.reset();
        panelOps.reset();
        values.reset();
        tableSync.reset();
        platform::SetLocalIpcFolderOverride("");
        ControlDialogFixture::TearDown();
    }
    void MakePanel()
    {
        CMasterControlBoardManPanel::Setup setup;
        setup.programFolder = folder;
        setup.settings = files.Make();
        panel = std::make_unique<CMasterControlBoardManPanel>(std::move(setup));
        tableSync = std::make_unique<SenderScreenTableSync>(*core, state, tables);
        values = std::make_unique<ReceiverValueUpdates>(*core, state, *tableSync);
        panelOps = std::make_unique<PanelServiceOperations>(*core, state, *tableSync, *values);
        boxCounts = std::make_unique<BoxStateCounts>(state, core->LogicScreenGroups(), scanEntries);
        offsetWriter = std::make_unique<SenderOffsetWriter>(*core, state);
        device = std::make_shared<ControllerPipeDevice>(*model, *panelOps, *boxCounts, linkSettings, *offsetWriter);
    }

    MemorySettingsFiles files;
    LinkOperationState state;
    SenderScreenTables tables;
    std::unique_ptr<SenderScreenTableSync> tableSync;
    std::unique_ptr<ReceiverValueUpdates> values;
    std::unique_ptr<PanelServiceOperations> panelOps;
    std::vector<ScanPortEntry> scanEntries;
    std::unique_ptr<BoxStateCounts> boxCounts;
    MemorySettings linkSettings;
    std::unique_ptr<SenderOffsetWriter> offsetWriter;
    std::shared_ptr<ControllerPipeDevice> device;
    std::unique_ptr<CMasterControlBoardManPanel> panel;
};

TEST_F(HalvernPluginTest, PluginObjectAsTheHostDrivesIt)
{
    auto* plugin = new CHalvernImpl();
    EXPECT_EQ(plugin->GetKind(), 0);
    EXPECT_STREQ(plugin->GetClsid(), "E451D9C7-77EA-4cdc-A67E-D5969D6B4E3A");
    EXPECT_EQ(plugin->Panel(), nullptr) << "nothing is made at creation";
    IPluginHost* const before = GetPluginHost();
    auto* fakeHost = reinterpret_cast<IPluginHost*>(&files);  // only stored, never called
    plugin->SetHost(fakeHost);
    EXPECT_EQ(GetPluginHost(), fakeHost);
    plugin->SetHost(before);

    void* sink = nullptr;
    ASSERT_TRUE(plugin->QueryInterface(static_cast<int>(HALVERN_IID_NOTIFY_SINK), &sink));
    ASSERT_NE(plugin->Panel(), nullptr);
    EXPECT_EQ(static_cast<INotifySink*>(static_cast<IBaseInterface*>(sink)), static_cast<INotifySink*>(plugin->Panel()));
    void* again = nullptr;
    ASSERT_TRUE(plugin->QueryInterface(static_cast<int>(HALVERN_IID_NOTIFY_SINK), &again));
    EXPECT_EQ(again, sink) << "one panel";
    void* other = nullptr;
    EXPECT_FALSE(plugin->QueryInterface(0x4242, &other));

    QWidget frame;
    EXPECT_EQ(plugin->Create(platform::ToHandle(&frame), 1, 2, 300, 200), 1);
    EXPECT_EQ(plugin->Panel()->parentWidget(), &frame);
    EXPECT_EQ(plugin->Panel()->geometry(), QRect(1, 2, 300, 200));
    EXPECT_EQ(plugin->Hide(), 1);
    EXPECT_TRUE(plugin->Panel()->isHidden());
    plugin->Destroy();
    EXPECT_NE(plugin->Panel(), nullptr) << "the panel object stays";
    EXPECT_EQ(plugin->Panel()->parentWidget(), nullptr);
    plugin->Release();
}

namespace {

// A page that counts its own end.
class CountedPage final : public ISettingBase {
public:
    explicit CountedPage(int& ended) : m_ended(ended) {}
    ~CountedPage() { ++m_ended; }
    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    const wchar_t* GetTitle() override { return L"controller"; }
    int Apply() override { return 0; }
    int Close() override { return 0; }
    bool IsValid() override { return true; }
    int Refresh() override { return 0; }
    int Create(HWND, int, int, int, int) override { return 1; }
    int Hide() override { return 1; }
    void Move(int, int, int, int, bool) override {}
    bool CanApply() override { return true; }

private:
    int& m_ended;
};

}  // namespace

TEST_F(HalvernPluginTest, SettingPageComesFromItsFactory)
{
    void* page = nullptr;
    auto* own = new CHalvernImpl();
    ASSERT_TRUE(own->QueryInterface(static_cast<int>(HALVERN_IID_SETTING_PAGE), &page));
    EXPECT_NE(dynamic_cast<CMCBSettingPage*>(static_cast<ISettingBase*>(static_cast<IBaseInterface*>(page))), nullptr)
        << "without a factory: the plug-in's controller page";
    own->Release();

    int ended = 0;
    CMasterControlBoardManPanel* partner = nullptr;
    SetSettingPageFactory([&](CMasterControlBoardManPanel& panel) {
        partner = &panel;
        return std::make_shared<CountedPage>(ended);
    });
    auto* plugin = new CHalvernImpl();
    EXPECT_EQ(plugin->Page(), nullptr) << "made on the first query";
    ASSERT_TRUE(plugin->QueryInterface(static_cast<int>(HALVERN_IID_SETTING_PAGE), &page));
    EXPECT_EQ(static_cast<ISettingBase*>(static_cast<IBaseInterface*>(page)), plugin->Page());
    EXPECT_EQ(partner, plugin->Panel()) << "the page edits the main panel's devices";
    void* again = nullptr;
    ASSERT_TRUE(plugin->QueryInterface(static_cast<int>(HALVERN_IID_SETTING_PAGE), &again));
    EXPECT_EQ(again, page) << "one page";
    plugin->Release();
    EXPECT_EQ(ended, 1) << "released with the plug-in";
    SetSettingPageFactory({});
}

TEST_F(HalvernPluginTest, StagedModuleExportsCreatePlugin)
{
    const std::string module = std::string(HALVERN_STAGE_DIR) + "/controller/Halvern.so";
    void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << ::dlerror();
    using Create = IBasePlugins* (*)();
    auto create = reinterpret_cast<Create>(::dlsym(handle, "CreatePlugin"));
    ASSERT_NE(create, nullptr);
    IBasePlugins* plugin = create();
    ASSERT_NE(plugin, nullptr);
    EXPECT_STREQ(plugin->GetClsid(), HALVERN_PLUGIN_GUID);
    plugin->Release();
    ::dlclose(handle);
}

TEST_F(HalvernPluginTest, PanelServesThePipesAndRestartsThem)
{
    MakePanel();
    std::vector<uint8_t> reply = CountCards();
    ASSERT_EQ(reply.size(), kBlockSize);
    EXPECT_EQ(GetU16(reply.data(), 4), 0) << "no controller yet";
    panel->Devices().Add(device);
    reply = CountCards();
    ASSERT_EQ(reply.size(), kBlockSize);
    EXPECT_EQ(GetU16(reply.data(), 4), 1);
    EXPECT_EQ(GetU16(reply.data(), 14), 3);

    panel->Pipes().Stop();
    EXPECT_TRUE(CountCards().empty());
    EXPECT_EQ(panel->OnNotify(CMasterControlBoardManPanel::kNotifyRestartCommandPipe, 0, 0), 0);
    EXPECT_EQ(CountCards().size(), kBlockSize);
}

TEST_F(HalvernPluginTest, LoadDriverNotificationSwitchesAndRecords)
{
    MakePanel();
    const std::wstring path = driverPath.wstring();
    EXPECT_EQ(panel->OnNotify(CMasterControlBoardManPanel::kNotifyLoadDriverFile, 0, reinterpret_cast<LPARAM>(path.c_str())), 0);
    EXPECT_FALSE(std::filesystem::exists(panel->Associations().File())) << "no device: nothing recorded";
    panel->Devices().Add(device);
    const std::wstring missing = path + L".gone";
    panel->OnNotify(CMasterControlBoardManPanel::kNotifyLoadDriverFile, 0, reinterpret_cast<LPARAM>(missing.c_str()));
    EXPECT_FALSE(model->DriverLoaded());
    panel->OnNotify(CMasterControlBoardManPanel::kNotifyLoadDriverFile, 0, reinterpret_cast<LPARAM>(path.c_str()));
    EXPECT_TRUE(model->DriverLoaded());
    bool load = false;
    EXPECT_EQ(panel->Associations().GetDeviceDriverAssociation(kDeviceKey, load), path);
    EXPECT_EQ(panel->Associations().File(), user.DataOf(folder) / "userdata" / "DeviceAssDriverSetting.xml");
}

TEST(PanelBrightnessSettingsTest, ReadFromUserThenSystemAndWrittenBack)
{
    MemorySettingsFiles files;
    files.system[L"FixLum/Enable"] = L"True";
    files.user[L"FixLum/Red"] = L"40";
    files.system[L"FixLum/Green"] = L"50";
    files.user[L"FixLum/Blue"] = L"300";  // no brightness code: the default stays
    files.system[L"AutoSwitchScreen/val"] = L"on";  // read from the user settings only
    std::unique_ptr<PanelBrightnessSettings> settings = files.Make();
    EXPECT_TRUE(settings->FixedBrightness());
    EXPECT_FALSE(settings->TimedBrightness());
    EXPECT_FALSE(settings->AutoSwitchScreen());
    EXPECT_EQ(settings->FixedCodes(), (std::array<uint16_t, 3>{40, 50, 128}));

    const std::array<uint16_t, 3> codes{1, 2, 3};
    settings->SetFixedBrightness(true, &codes);
    EXPECT_EQ(files.user[L"FixLum/Enable"], L"True");
    EXPECT_EQ(files.user[L"FixLum/Blue"], L"3");
    settings->SetTimedBrightness(true);
    settings->SetAutoSwitchScreen(false);
    EXPECT_EQ(files.user[L"TimerLum/Enable"], L"True");
    EXPECT_EQ(files.user[L"AutoSwitchScreen/val"], L"off");
    EXPECT_EQ(files.Make()->FixedCodes(), codes) << "read back";
}

TEST_F(HalvernPluginTest, TheFrameHostsThePanel)
{
    InProcessHost host;
    auto* plugin = new CHalvernImpl();
    host.Register(plugin);
    plugin->SetHost(&host);
    {
        appframe::AppFrameWindow frame(&host);
        EXPECT_EQ(frame.HostedPanel(), HALVERN_PLUGIN_GUID);
        EXPECT_NE(frame.ManagerEndpoint(), nullptr) << "the controller manager's window hears the player";
        ASSERT_NE(plugin->Panel(), nullptr);
        EXPECT_EQ(plugin->Panel()->parentWidget(), frame.PanelArea());
        EXPECT_FALSE(plugin->Panel()->isHidden());
        frame.resize(800, 600);
        frame.show();
        QApplication::processEvents();
        EXPECT_EQ(plugin->Panel()->size(), frame.PanelArea()->size()) << "the panel follows the frame's area";
        plugin->Destroy();  // before the frame takes its children down
    }
    plugin->SetHost(nullptr);
    host.ReleaseAll();
}

// The controller manager's main window is the panel: no list of plug-in ids above
// it, the application's name as its title, a size that fits the panel and the one
// the user left it at on the next start.
TEST_F(HalvernPluginTest, TheFrameIsThePanelAtAFittingRememberedSize)
{
    MemorySettingsService settings;
    SettingsServicePlugin settingsPlugin(&settings);
    {
        InProcessHost host;
        host.Register(&settingsPlugin);
        auto* plugin = new CHalvernImpl();
        host.Register(plugin);
        plugin->SetHost(&host);
        {
            appframe::AppFrameWindow frame(&host);
            frame.show();
            QApplication::processEvents();
            EXPECT_TRUE(frame.PluginList()->isHidden()) << "the plug-in ids go to the trace, not on screen";
            EXPECT_EQ(frame.PluginList()->count(), 2) << "both plug-ins were listed";
            auto* bar = frame.findChild<QMenuBar*>(QStringLiteral("AppFrameMenuBar"));
            ASSERT_NE(bar, nullptr) << "the window's menus";
            EXPECT_EQ(frame.PanelArea()->geometry(), frame.rect().adjusted(0, bar->height(), 0, 0))
                << "the panel is the window's whole content below its menu bar";
            ASSERT_NE(plugin->Panel(), nullptr);
            EXPECT_EQ(plugin->Panel()->size(), frame.PanelArea()->size());
            // Nothing remembered yet: the fitting size, within the screen with the frame
            // the window system then drew.
            const QSize room = frame.screen()->availableGeometry().size().shrunkBy(frame.windowHandle()->frameMargins());
            EXPECT_EQ(frame.size(), appframe::AppFrameWindow::FittingSize(true, frame.ExpectedFrame()).boundedTo(room));
            EXPECT_LE(frame.frameGeometry().height(), frame.screen()->availableGeometry().height());
            EXPECT_GE(frame.width(), std::min(800, room.width()))
                << "the status bar's text pane and its three counts side by side, where the screen has room";
            frame.resize(1010, 707);
            QApplication::processEvents();
            frame.done(QDialog::Accepted);
            plugin->Destroy();
        }
        plugin->SetHost(nullptr);
        host.ReleaseAll();
    }
    EXPECT_EQ(settings.user[L"AppFrame/Width"], L"1010");
    EXPECT_EQ(settings.user[L"AppFrame/Height"], L"707");

    InProcessHost next;
    next.Register(&settingsPlugin);
    appframe::AppFrameWindow reopened(&next);
    EXPECT_EQ(reopened.size(), QSize(1010, 707)) << "the next start opens at the size it was left at";
    EXPECT_FALSE(reopened.PluginList()->isHidden()) << "without the controller panel the frame lists its plug-ins";
    next.ReleaseAll();

    settings.user[L"AppFrame/Width"] = L"12";  // too small to be a window the user left
    InProcessHost small;
    small.Register(&settingsPlugin);
    {
        appframe::AppFrameWindow unremembered(&small);
        EXPECT_EQ(unremembered.size(), appframe::AppFrameWindow::FittingSize(false, unremembered.ExpectedFrame()));
    }
    small.ReleaseAll();
}

// The first size leaves room on the available screen for the window system's frame,
// so that the status line and its counts are not below the screen's edge.
TEST(AppFrameSizeTest, TheFirstSizeAndItsFrameFitTheAvailableScreen)
{
    const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
    for (const QMargins& frame : {QMargins(), QMargins(4, 30, 4, 4), QMargins(1, 80, 1, 1), QMargins(120, 0, 130, 0)}) {
        for (const bool panel : {true, false}) {
            const QSize size = appframe::AppFrameWindow::FittingSize(panel, frame);
            EXPECT_LE(size.width() + frame.left() + frame.right(), room.width()) << panel << " " << frame.left();
            EXPECT_LE(size.height() + frame.top() + frame.bottom(), room.height()) << panel << " " << frame.top();
            EXPECT_GT(size.width(), 0);
            EXPECT_GT(size.height(), 0);
        }
    }
    // Where the screen has room, the panel's content size.
    EXPECT_EQ(appframe::AppFrameWindow::FittingSize(true).boundedTo(room), QSize(1200, 760).boundedTo(room));
}

TEST(AppFrameTitleTest, TheWindowIsTitledWithTheApplicationsName)
{
    const struct {
        const char* folder;
        const char* title;
        QColor icon;  // the tile of the application's icon
    } rows[] = {{"controller", "Controller manager", fixture::kControllerTile},
                {"design", "Design tool", fixture::kDesignTile},
                {"other", "other", fixture::kPlayerTile}};
    for (const auto& row : rows) {
        EXPECT_EQ(appframe::AppFrameWindow::ApplicationTitle(QString::fromLatin1(row.folder)),
                  QString::fromLatin1(row.title));
        fixture::ExpectProgramIcon(identity::ProgramIcon(identity::ApplicationOfFolder(QString::fromLatin1(row.folder))),
                                   row.icon, row.folder);
    }
    // The window shows the icon of the application of its program folder.
    InProcessHost host;
    appframe::AppFrameWindow frame(&host);
    const QString folder = QDir(QString::fromStdString(platform::ProgramFolder())).dirName();
    EXPECT_EQ(frame.windowIcon().pixmap(32, 32).toImage(),
              identity::ProgramIcon(identity::ApplicationOfFolder(folder)).pixmap(32, 32).toImage());
}

// The frame names every plug-in its host loaded in the trace, as the program's help
// says: the module's name from the program folder's registry (as the host read it),
// its id and its kind.
TEST(AppFrameTraceTest, TheLoadedPlugInsAreNamedInTheTrace)
{
    TraceCapture trace;
    InProcessHost host;
    host.Register(CLSID_TRACE, &trace);
    ServicePlugin bus(CLSID_NOTIFY_SERVICE, 0, static_cast<IBaseInterface*>(nullptr));
    host.Register(&bus);
    ServicePlugin stranger("00000000-1111-2222-3333-444444444444", 0, static_cast<IBaseInterface*>(nullptr),
                           PLUGIN_KIND_UI);
    host.Register(&stranger);
    SetPluginHost(&host);
    platform::SetProgramFolderOverride(std::filesystem::path(HALVERN_DATA_DIR).string() + "/");
    ASSERT_TRUE(host.ServeRegistryOf(std::filesystem::path(HALVERN_DATA_DIR)));
    {
        appframe::AppFrameWindow frame(&host);
    }
    platform::SetProgramFolderOverride("");
    const std::vector<std::string> lines = trace.Lines();
    const auto traced = [&lines](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line == text; });
    };
    EXPECT_TRUE(traced("loaded plug-in Lunthrop 846D0436-AE65-4aad-B5E6-78AD59D24842 (user interface)"))
        << "the kind the trace stand-in gives";
    EXPECT_TRUE(traced("loaded plug-in Brenvik 9E00A4D5-3048-43e6-83AA-6F424EFE5265 (service)"));
    EXPECT_TRUE(traced("loaded plug-in (not in the module registry) 00000000-1111-2222-3333-444444444444 "
                       "(user interface)"));
}

TEST(AppFrameWithoutControllerTest, NoPanelWithoutTheControllerPlugin)
{
    InProcessHost host;
    appframe::AppFrameWindow frame(&host);
    EXPECT_TRUE(frame.HostedPanel().empty());
    EXPECT_EQ(frame.ManagerEndpoint(), nullptr) << "the design tool does not take the controller manager's endpoint";
}
