#include "Halvern/plugin/CMasterControlBoardManPanel.h"

#include "Halvern/carddata/GammaTypeConfig.h"
#include "Halvern/dialogs/CEnvironmentManDlg.h"
#include "Halvern/dialogs/CSendCardInfoQueryDlg.h"
#include "Halvern/dialogs/CUserGMATabDlg.h"
#include "Halvern/dialogs/DialogText.h"
#include "Halvern/files/ControllerFiles.h"
#include "Halvern/plugin/ControllerSession.h"
#include "Halvern/link/ByteOrder.h"
#include "Halvern/plugin/CMCBPhysicsScreenCtrl.h"
#include "Halvern/plugin/CMCBPhysicsScreenManPanelDlg.h"
#include "Halvern/plugin/CMasterControlBoardManagerDlg.h"
#include "common/HalvernSummary.h"
#include "common/SorrentIds.h"
#include "common/SupportHelpers.h"
#include "common/gui/WindowMessageEvent.h"
#include "platform/WidePath.h"

#include <QLabel>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace {

std::filesystem::path ProgramFolder(const std::filesystem::path& given)
{
    return given.empty() ? platform::PathFromWide(GetModuleFolder()) : given;
}

}  // namespace

CMasterControlBoardManPanel::CMasterControlBoardManPanel(Setup setup, QWidget* parent)
    : QWidget(parent),
      m_settings(setup.settings ? std::move(setup.settings) : PanelBrightnessSettings::FromHost()),
      m_associations(DeviceDriverAssociationFile::OfProgramFolder(ProgramFolder(setup.programFolder))),
      m_pipes(std::make_unique<HalvernPipeServers>(m_devices, *m_settings))
{
    setObjectName(QStringLiteral("MasterControlBoardManPanel"));
    m_userGammaDialog = std::move(setup.userGammaDialog);
    m_senderQueryDialog = std::move(setup.senderQueryDialog);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Without a sending card both views are empty: a line says why.
    m_noCard = new QLabel(dialog_text::Text(L"IDS_MCBMAN_NO_SENDING_CARD"), this);
    m_noCard->setObjectName(QStringLiteral("noSendingCard"));
    m_noCard->setAlignment(Qt::AlignCenter);
    m_noCard->setWordWrap(true);
    QFont bigger = m_noCard->font();
    bigger.setPointSizeF(bigger.pointSizeF() * 1.5);
    m_noCard->setFont(bigger);
    layout->addWidget(m_noCard, 1);
    // Both views start hidden; notifications 8 and 9 choose the one to show.
    const QString moduleFolder = QString::fromStdString(ProgramFolder(setup.programFolder).string());
    m_deviceList = new CMasterControlBoardManagerDlg(moduleFolder, this);
    m_deviceList->hide();
    layout->addWidget(m_deviceList, 1);
    m_tabs = new CMCBPhysicsScreenManPanelDlg(moduleFolder, this);
    m_tabs->hide();
    // The gamma type lists are read once, here; editing the files takes effect at the next start.
    gamma_types::LoadGammaTypeConfig(platform::WideFromPath(ProgramFolder(setup.programFolder) / "Modules" / "Halvern") + L"/");
    // Every controller's environment view: the power card and the automatic brightness.
    m_tabs->SetEnvironmentFactory([refresh = setup.environmentRefresh](CMCBPhysicsScreenCtrl& screen,
                                                                       QWidget* parent) -> QWidget* {
        return new CEnvironmentManDlg(&screen.Session().CardControl(), &screen.Session().PictureQuality(), parent,
                                      refresh);
    });
    if (!m_userGammaDialog) {
        const std::filesystem::path userData = ControllerFiles::UserDataFolder(ProgramFolder(setup.programFolder));
        m_userGammaDialog = [this, userData](QWidget* parent) {
            UserGammaServices services;
            services.userDataFolder = userData;
            services.prepareWriteToAll = [this] { return m_tabs->PrepareUserGammaWrite(); };
            CUserGMATabDlg dialog(std::move(services), parent);
            return dialog.exec();
        };
    }
    layout->addWidget(m_tabs, 1);
    m_deviceList->SetRunner([this](int code, const uint8_t* id) {
        const bool done = m_tabs->RunDeviceListCommand(code, id);
        // A chosen card: the tabbed panel shows its tab in place of the list, and the
        // application's main window, when the panel lies in one, is told.
        if (done && code == 6) {
            OnNotify(kNotifyShowTabs, 0, 0);
            if (window() != this)
                window_message::Send(window(), window_message::kDeviceChosen);
        }
        return done;
    });
    connect(m_tabs, &CMCBPhysicsScreenManPanelDlg::deviceStatusText, m_deviceList,
            &CMasterControlBoardManagerDlg::UpdateDeviceStatusText);
    // The box grid's entry runs the editor as notification 4105 does.
    connect(m_tabs, &CMCBPhysicsScreenManPanelDlg::userGammaTableRequested, this,
            [this] { OnNotify(kNotifyUserGamma, 0, 0); });
    m_manager = setup.manager ? setup.manager
                              : QueryPluginInterface<IMultiDeviceManMgrInterface>(CLSID_MULTI_DEVICE, IID_MULTI_DEVICE_MANAGER,
                                                                                  GetPluginHost());
    if (m_manager) {
        ControllerSessionServices services;
        services.clock = &m_clock;
        services.settings = &m_linkSettings;
        if (setup.screenData)
            m_screenSource = setup.screenData;
        services.screenData = m_screenSource;
        services.association = &m_associations;
        services.programFolder = setup.programFolder;
        m_attachments = std::make_unique<ControllerAttachments>(*m_manager, m_devices, services, &m_associations);
        m_attachments->SetObserver([this](int event, const std::shared_ptr<ControllerSession>& session,
                                          const std::wstring& name) { DeviceChanged(event, session, name); });
        if (setup.devicePollMs > 0) {
            m_devicePoll = new QTimer(this);
            connect(m_devicePoll, &QTimer::timeout, this, &CMasterControlBoardManPanel::RefreshDevices);
            m_devicePoll->start(setup.devicePollMs);
        }
    }
    AttachmentChanged();
    if (setup.startPipes) {
        std::string error;
        if (!m_pipes->Start(&error))
            WriteTraceA({__FILE__, __LINE__, 3}, "pipe servers not started: %s", error.c_str());
    }
}

CMasterControlBoardManPanel::~CMasterControlBoardManPanel()
{
    if (m_devicePoll)
        m_devicePoll->stop();
    // The pipe threads go before the controllers, the list and the settings they use;
    // the tabs' windows before the controllers they show.
    m_pipes.reset();
    delete m_tabs;
    m_tabs = nullptr;
    m_attachments.reset();
}

void CMasterControlBoardManPanel::RefreshDevices()
{
    if (!m_manager)
        return;
    m_manager->Init();
    if (m_manager->HasPendingChanges())
        m_manager->DispatchDeviceChanges();
    AttachmentChanged();
}

QString CMasterControlBoardManPanel::SummaryText() const { return m_summary; }

void CMasterControlBoardManPanel::AttachmentChanged()
{
    QStringList keys;
    for (const PipeDevicePtr& device : m_devices.Snapshot()) {
        QString key;
        for (const uint8_t byte : device->Key())
            key += QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
        keys.push_back(key);
    }
    m_summary = keys.join(QLatin1Char('\n'));
    m_noCard->setVisible(keys.isEmpty());
}

void CMasterControlBoardManPanel::DeviceChanged(int event, const std::shared_ptr<ControllerSession>& session,
                                                const std::wstring& name)
{
    if (!m_tabs || !session)
        return;
    // The tabs are windows: they change on the window's thread only.
    auto apply = [this, event, session, name] {
        if (!m_tabs)
            return;
        if (event == DEVICE_EVENT_ARRIVED) {
            m_tabs->OnDeviceArrived(session, name);
            ControllerListPanel::Entry entry;
            entry.id = session->Key();
            entry.core = &session->Core();
            entry.dialog = &session->Dialog();
            entry.state = &session->State();
            const std::weak_ptr<ControllerSession> weak = session;
            entry.running = [weak] {
                const std::shared_ptr<ControllerSession> alive = weak.lock();
                return alive && alive->Dialog().LinkThreadRunning();
            };
            m_controllerPanel.Add(std::move(entry));
        } else if (event == DEVICE_EVENT_REMOVED) {
            m_controllerPanel.Remove(session->Key());
            m_tabs->OnDeviceRemoved(session->Key());
        }
        // The device list view shows the same cards.
        m_deviceList->OnDeviceChange(event, session->Key().data());
    };
    if (QThread::currentThread() == thread())
        apply();
    else
        QMetaObject::invokeMethod(this, apply, Qt::BlockingQueuedConnection);
}

int CMasterControlBoardManPanel::StartDevice(const StartRequest& request)
{
    using namespace halvernrequest;
    const std::vector<CMCBPhysicsScreenCtrl*> screens = m_tabs->CollectScreenControls();
    if (request.command == kStartDisplaySwitch) {
        if (screens.empty())
            return kFailed;
        CMCBPhysicsScreenCtrl* first = screens.front();
        if (first->Session().Dialog().Commands().ScreenWide().SwitchDisplayOnAnsweringPort(1) == 0)
            return kFailed;
        m_current = first->SessionPtr();
        return kDone;
    }
    // The controller a start request chose, else the one the status pipe chose.
    const std::shared_ptr<ControllerSession> started = m_current.lock();
    const PipeDevicePtr queried = started ? PipeDevicePtr() : m_devices.CurrentDevice();
    const auto listed = std::find_if(screens.begin(), screens.end(), [&](CMCBPhysicsScreenCtrl* screen) {
        if (started)
            return &screen->Session() == started.get();
        // A listed device shares its owner with its controller's session.
        return queried && !queried.owner_before(screen->SessionPtr()) && !screen->SessionPtr().owner_before(queried);
    });
    if (listed == screens.end())
        return kFailed;
    if (request.command == kEndDisplaySwitch) {
        (*listed)->Session().Dialog().Commands().ScreenWide().SwitchDisplayOnAnsweringPort(0);
        return kDone;
    }
    if (request.command == kControlParameter || request.command == kWalkPoint) {
        // The two words go to the cards in the byte order they came in: the record
        // holds them as the sender's bytes read little-endian.
        uint8_t parameter[8];
        halvern::PutLe32(parameter, request.value1);
        halvern::PutLe32(parameter + 4, request.value2);
        return (*listed)->Session().Dialog().Commands().ScreenWide().ApplyControlParameter(parameter) != 0 ? kDone
                                                                                                           : kFailed;
    }
    return kFailed;
}

void CMasterControlBoardManPanel::FillSummary(uint8_t* record)
{
    using namespace halvernsummary;
    using halvern::PutLe16;
    using halvern::PutLe32;
    std::memset(record, 0, kSize);
    const std::vector<CMCBPhysicsScreenCtrl*> screens = m_tabs->CollectScreenControls();
    const size_t listed = std::min(screens.size(), kMaxEntries);
    BoxStateTotals totals;
    for (size_t i = 0; i < listed; ++i) {
        ControllerSession& session = screens[i]->Session();
        uint8_t* entry = record + kEntriesAt + kEntrySize * i;
        std::copy(session.Key().begin(), session.Key().end(), entry + kKeyAt);
        ScreenSummary summary;
        entry[kCountedAt] = session.GetScreenSummary(summary) ? 1 : 0;
        entry[kRunModeAt] = static_cast<uint8_t>(summary.runMode);
        PutLe16(entry + kBoxesAt, static_cast<uint16_t>(summary.boxes.connected));
        PutLe16(entry + kBoxesAt + 2, static_cast<uint16_t>(summary.boxes.unconnected));
        PutLe16(entry + kBoxesAt + 4, static_cast<uint16_t>(summary.boxes.faulty));
        const std::array<uint16_t, 3> brightness = summary.brightness.value_or(std::array<uint16_t, 3>{0xFFFF, 0xFFFF, 0xFFFF});
        for (size_t c = 0; c < 3; ++c)
            PutLe16(entry + kBrightnessAt + 2 * c, brightness[c]);
        PutLe16(entry + kBreakLineAt, summary.breakLineMode);
        uint16_t rate = 0, width = 0, height = 0;
        screens[i]->GetPropertyValues(rate, width, height);
        PutLe16(entry + kResolutionAt, width);
        PutLe16(entry + kResolutionAt + 2, height);
        PutLe32(entry + kRefreshAt, rate);
        totals.connected += summary.boxes.connected;
        totals.unconnected += summary.boxes.unconnected;
        totals.faulty += summary.boxes.faulty;
    }
    PutLe16(record + kStatusAt, 200);
    PutLe16(record + kLinkedAt, static_cast<uint16_t>(std::min(totals.connected, 0xFFFF)));
    record[kListedAt] = listed > 0 ? 1 : 0;
    PutLe16(record + kCountAt, static_cast<uint16_t>(listed));
    PutLe16(record + kTotalsAt, static_cast<uint16_t>(totals.connected));
    PutLe16(record + kTotalsAt + 2, static_cast<uint16_t>(totals.unconnected));
    PutLe16(record + kTotalsAt + 4, static_cast<uint16_t>(totals.faulty));
    if (!screens.empty()) {
        uint16_t rate = 0, width = 0, height = 0;
        screens.front()->GetPropertyValues(rate, width, height);
        PutLe16(record + kVideoAt, rate);
        PutLe16(record + kVideoAt + 2, width);
        PutLe16(record + kVideoAt + 4, height);
    }
    const std::array<uint16_t, 3> rgb = m_settings->FixedCodes();
    for (size_t c = 0; c < 3; ++c)
        PutLe16(record + kFixedLumAt + 2 * c, rgb[c]);
    PutLe32(record + kFlagsAt, m_settings->FixedBrightness() ? 1 : 0);
    PutLe32(record + kFlagsAt + 4, m_settings->TimedBrightness() ? 1 : 0);
    PutLe32(record + kFlagsAt + 8, m_settings->AutoSwitchScreen() ? 1 : 0);
}

int CMasterControlBoardManPanel::OnNotify(int msg, WPARAM wparam, LPARAM lparam)
{
    switch (msg) {
    case kNotifyStopAll:
        m_tabs->OnNotify(msg, wparam, lparam);
        return 0;
    case kNotifyShowDeviceList:
        m_tabs->hide();
        m_deviceList->show();
        return 0;
    case kNotifyShowTabs:
        m_deviceList->hide();
        m_tabs->show();
        return 0;
    case kNotifyPresentation:
        if (!m_presentation)
            return -1;
        m_bound = true;
        if (wparam == 0) {
            m_presentation->setWindowFlag(Qt::WindowStaysOnTopHint, true);
            m_presentation->show();
            m_presentation->raise();
        } else {
            m_presentation->hide();
        }
        return 0;
    case kNotifyUserGamma:
        if (m_userGammaDialog)
            m_userGammaDialog(this);
        return 0;
    case kNotifyStartDevice: {
        const auto* request = reinterpret_cast<const StartRequest*>(lparam);
        return request ? StartDevice(*request) : 100;
    }
    case kNotifySummary:
        if (lparam)
            FillSummary(reinterpret_cast<uint8_t*>(lparam));
        return 0;
    case kNotifySenderQuery:
        if (!m_senderQuery && m_senderQueryDialog) {
            m_senderQuery = m_senderQueryDialog(*m_tabs, this);
        } else if (!m_senderQuery) {
            auto* query = new CSendCardInfoQueryDlg(this);
            query->SetPanel(&m_controllerPanel);
            m_senderQuery = query;
        }
        if (m_senderQuery)
            m_senderQuery->show();
        return 0;
    case kNotifyUnbind:
        m_bound = false;
        return 0;
    case kNotifyRestartCommandPipe:
        if (!m_pipes->Running()) {
            std::string error;
            if (!m_pipes->Start(&error))
                WriteTraceA({__FILE__, __LINE__, 3}, "pipe servers not started: %s", error.c_str());
        }
        return 0;
    case kNotifyLoadDriverFile: {
        const auto* path = reinterpret_cast<const wchar_t*>(lparam);
        if (!path)
            return 0;
        const std::vector<PipeDevicePtr> devices = m_devices.Snapshot();
        std::error_code error;
        if (devices.empty() || !std::filesystem::is_regular_file(platform::PathFromWide(path), error))
            return 0;
        devices.front()->SwitchDriver(path, true);
        m_associations.SetDeviceDriverAssociation(devices.front()->Key(), path, true);
        return 0;
    }
    default:
        return 0;
    }
}
