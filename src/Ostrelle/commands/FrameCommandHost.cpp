/*
 * Turns the requests of the command handling into calls on the main window, its skin, the plug-in
 * host, the launchers and the prompts. The skin view, the plug-in host, the notify service and the
 * slide show are looked up anew for each request, and a missing one makes that request do nothing
 * or return a neutral value. The screen dialogs and the two pipe tasks block until their window
 * closes. Both prompts and the link to the design tool are made on first use and kept for later
 * requests.
 */
#include "Ostrelle/commands/FrameCommandHost.h"

#include "Ostrelle/FrameCore.h"
#include "Ostrelle/commands/DesignToolLink.h"
#include "Ostrelle/commands/ProgramLocation.h"
#include "Ostrelle/commands/UserGuide.h"
#include "Ostrelle/OstrelleIds.h"
#include "Ostrelle/controller_manager/ControllerManager.h"
#include "Ostrelle/controller_manager/FrameMonitor.h"
#include "Ostrelle/controller_manager/PromptMessageDlg.h"
#include "Ostrelle/screen_control/DisconnectDisplaySettingDlg.h"
#include "Ostrelle/screen_control/GlobalACScreenDlg.h"
#include "Ostrelle/screen_control/GlobalAdjustLUMDlg.h"
#include "Ostrelle/screen_control/GlobalBPVSettingDlg.h"
#include "Ostrelle/screen_control/GlobalScreenDriverSettingDlg.h"
#include "Ostrelle/screen_control/GlobalScreenOffsetDlg.h"
#include "Ostrelle/screen_control/ModalPromptRunner.h"
#include "Ostrelle/settings/FrameSettings.h"
#include "Ostrelle/settings/PasswordDialog.h"
#include "Ostrelle/settings/RunInfoFile.h"
#include "Ostrelle/settings/SettingsGate.h"
#include "Ostrelle/window/AboutBox.h"
#include "Ostrelle/window/MainFrame.h"
#include "common/IPhysicsScreenDataInterface.h"
#include "common/SupportHelpers.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "platform/Process.h"
#include "platform/UserFiles.h"

#include <QFileDialog>

#include <filesystem>
#include <thread>

namespace ostrelle {

namespace {

constexpr TracePosition kTrace {__FILE__, -1, TRACE_LEVEL_INFO};
constexpr const char* kClsidScreenData = "3B4C1060-4071-433e-BD51-58DF169EB555";
constexpr int kIidScreenData = 0x8000FD;
// The design tool, below the controller manager's folder as installed.
constexpr const wchar_t* kDesignToolProgram = L"Dravenholt/OrvaneTool/Pellick";

QString Text(const wchar_t* key) { return QString::fromStdWString(GetModuleLanguageText(kModuleName, key)); }

ScreenTaskTexts TaskTexts()
{
    // The order is start, failure, success. All three come from the same function, so a swapped
    // pair would still compile and show the wrong text.
    return {GetModuleLanguageText(kModuleName, L"IDS_OSTREL_STARTADJUST"),
            GetModuleLanguageText(kModuleName, L"IDS_OSTREL_ADJUSTFAILTURE"),
            GetModuleLanguageText(kModuleName, L"IDS_OSTREL_ADJUSTSUCCESS")};
}

// "Text (.x)|*.x||" as a Qt file dialog filter "Text (.x) (*.x)".
QString DialogFilter(const QString& filter)
{
    // Text and pattern alternate, and Qt separates patterns by spaces: "Text (.x)|*.x;*.y||"
    // becomes "Text (.x) (*.x *.y)". Several pairs are joined with ";;", a last part without a
    // partner is dropped, and a filter without any pair goes through unchanged.
    const QStringList parts = filter.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters.push_back(QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '))));
    return filters.isEmpty() ? filter : filters.join(QStringLiteral(";;"));
}

// The user's copy of a file the player keeps below its program folder.
std::filesystem::path UserFile(const char* name) { return platform::UserPath(name); }

}  // namespace

CFrameCommandHost::CFrameCommandHost(CMainFrame& frame, CFrameCore& core, CMainMenuModel& menuModel,
                                     IControllerPipes& pipes, CFrameMonitor& monitor)
    : m_frame(frame), m_core(core), m_menu(menuModel), m_pipes(pipes), m_monitor(monitor)
{
}

CFrameCommandHost::~CFrameCommandHost() = default;

ILayoutControlInterface* CFrameCommandHost::AcquireEditor(bool hosted)
{
    IPluginHost* host = GetPluginHost();
    if (!host)
        return nullptr;
    // Without hosted, the editor's own class id is asked for, whatever the frame hosts; with it,
    // the plug-in that the frame core names as hosted, and null when it names none.
    if (!hosted)
        return GetLayoutControlInterface(kClsidEditor, IID_LAYOUT_CONTROL, host);
    const std::string clsid = m_core.HostedClsid();
    return clsid.empty() ? nullptr : GetLayoutControlInterface(clsid.c_str(), IID_LAYOUT_CONTROL, host);
}

bool CFrameCommandHost::ShowLayout() const { return m_core.ShowLayout(); }
void CFrameCommandHost::SetShowLayout(bool shown)
{
    // Compared before the core takes the new value, so that setting the same value again paints
    // nothing.
    const bool changed = m_core.ShowLayout() != shown;
    m_core.SetShowLayout(shown);
    // The client area is the editor's place while a solution is open and shows the
    // client logo otherwise: the painted frame changes with it.
    if (changed)
        RepaintFrame();
}
void CFrameCommandHost::RehostEditor() { m_frame.OnRehostEditor(kClsidEditor); }

void CFrameCommandHost::HideEditorWindow()
{
    if (IPluginHost* host = GetPluginHost())
        host->HidePluginWindow(kClsidEditor);
}

void CFrameCommandHost::SetButtonState(int id, int state) { m_frame.SetButtonStateById(id, state); }

// Differs from EndCommand only in the argument: true here, on a command's own wish, and false
// there, at the end of every command.
void CFrameCommandHost::ResetHotButton()
{
    if (CFrameSkinView* skin = m_frame.SkinView())
        skin->Mouse().ResetHotButton(true);
}

void CFrameCommandHost::EndCommand()
{
    if (CFrameSkinView* skin = m_frame.SkinView())
        skin->Mouse().ResetHotButton(false);
}

// Gives the lower left corner of the button in screen coordinates, or the window's own origin
// without a skin. The play file info button counts its y from the bottom edge: in a window 600
// high, y = -40 and cy = 20 give 580. An id that is neither this one nor the forward history falls
// to the back history button.
QPoint CFrameCommandHost::PointBelowButton(int id)
{
    CFrameSkinView* skin = m_frame.SkinView();
    if (!skin)
        return m_frame.mapToGlobal(QPoint());
    const FrameSkin& s = skin->Skin();
    if (id == ID_PLAY_FILE_INFO) {
        const SkinButton& b = s.playFileInfoButton;  // anchored to the bottom
        return m_frame.mapToGlobal(QPoint(b.x, m_frame.height() + b.y + b.cy));
    }
    const SkinButton& b = id == ID_FORWARD_HISTORY ? s.forwardHistoryButton : s.backHistoryButton;
    return m_frame.mapToGlobal(QPoint(b.x, b.y + b.cy));
}

int CFrameCommandHost::VolumeValue() const
{
    CFrameSkinView* skin = m_frame.SkinView();
    return skin ? skin->Skin().volumeSlider.value : 0;
}

bool CFrameCommandHost::VideoCardIndicatorExists() const { return m_frame.SkinView() != nullptr; }
bool CFrameCommandHost::IsMaximised() const { return m_frame.isMaximized(); }
void CFrameCommandHost::RestoreFromMaximised() { m_frame.showNormal(); }
QSize CFrameCommandHost::WindowSize() const { return m_frame.size(); }

void CFrameCommandHost::ResizeOnTop(QSize size)
{
    m_frame.resize(size);
    m_frame.raise();
}

// The play state is read back from the command handling at the moment of painting, so its flags
// must be up to date before this is called.
void CFrameCommandHost::RepaintFrame()
{
    if (CFrameSkinView* skin = m_frame.SkinView()) {
        // The control bar shows Pause in place of Play while the playback runs.
        skin->SetPlayState(m_frame.Commands().Playing(), m_frame.Commands().Paused());
        skin->PaintAll();
    }
}

void CFrameCommandHost::PostClose()
{
    // Queued, so the close runs in a later turn of the event loop and not inside the command that
    // asked for it, which still has its hot button to reset. With the window as context object, Qt
    // drops the call if the window is destroyed first.
    QMetaObject::invokeMethod(&m_frame, [this] { m_frame.close(); }, Qt::QueuedConnection);
}

void CFrameCommandHost::StartBannerWorker() { m_frame.StartBanner(); }
void CFrameCommandHost::StopBannerWorker() { m_frame.StopBanner(); }
// The same call as StopBannerWorker, so one Stop command reaches StopBanner twice and the second
// call must be harmless.
void CFrameCommandHost::HideBanner() { m_frame.StopBanner(); }

// True means that a slide show took the message. Play relies on this to send the started message
// only to a slide show that heard of the start.
bool CFrameCommandHost::NotifySlideShow(int msg)
{
    ISlideShowPlayInterface* slideShow = GetSlideShowPlayInterface();
    if (!slideShow)
        return false;
    slideShow->OnNotify(msg, 0, 0);
    slideShow->Release();
    return true;
}

void CFrameCommandHost::NotifyEditor(int msg)
{
    if (INotifyService* bus = GetNotifyService())
        bus->Send(kClsidEditor, msg, 0, 0);
}

void CFrameCommandHost::ShowPluginSettings(const char* clsid)
{
    if (IPluginHost* host = GetPluginHost())
        host->ShowPluginSettings(clsid);
}

void CFrameCommandHost::OpenUserGuide()
{
    const std::optional<std::filesystem::path> guide = FindUserGuide(
        platform::ProgramFolder(), RunInfoFile().Read(L"language", L"active", L"_zh-cn"));
    if (!guide) {
        ShowMessage(L"IDS_OSTREL_USERGUIDE_MISSING", L"IDS_OSTREL_PROMPT");
        return;
    }
    // Only the guide's own file, as a file URL, goes to the desktop (no shell).
    if (!m_frame.Launchers().OpenFileWithDesktop(QString::fromStdString(guide->string())))
        m_frame.Prompts().Ask(&m_frame, Text(L"IDS_OSTREL_USERGUIDE_NOVIEWER") + QLatin1Char('\n') +
                                            QString::fromStdString(guide->string()),
                              Text(L"IDS_OSTREL_PROMPT"), PromptButtons::Ok, PromptIcon::Exclamation);
}

bool CFrameCommandHost::StartProgram(const std::wstring& relativePath, const std::vector<std::wstring>& arguments)
{
    // The arguments stay separate items and are not joined into one command line here; the path is
    // taken relative to the module folder.
    std::vector<std::string> args;
    for (const std::wstring& a : arguments)
        args.push_back(platform::WideToUtf8(a));
    return m_frame.Launchers().StartProgramFile(
        ProgramLocation(platform::WideToUtf8(GetModuleFolder()), platform::WideToUtf8(relativePath)), args);
}

void CFrameCommandHost::ShowMessage(const wchar_t* textKey, const wchar_t* captionKey)
{
    m_frame.Prompts().Ask(&m_frame, Text(textKey), Text(captionKey), PromptButtons::Ok, PromptIcon::Exclamation);
}

void CFrameCommandHost::ShowAboutBox()
{
    CZVVelmoraAbout about(QString::fromStdWString(GetModuleFolder(kModuleName)));
    about.exec();
}

ScreenDialogServices CFrameCommandHost::DialogServices()
{
    // The dialogs borrow the prompt through a plain pointer. The host keeps it, so it outlives the
    // modal dialogs that ShowScreenDialog and ShowBrokenLineSetting run.
    if (!m_dialogPrompt)
        m_dialogPrompt = std::make_unique<CModalPromptRunner>();
    ScreenDialogServices services;
    services.pipes = &m_pipes;
    services.prompt = m_dialogPrompt.get();
    services.sleep = [](std::chrono::milliseconds ms) { std::this_thread::sleep_for(ms); };
    services.text = [](const wchar_t* key) { return GetModuleLanguageText(kModuleName, key); };
    services.readSetting = [](const wchar_t* section, const wchar_t* key) { return ReadUserThenSystemValue(section, key); };
    services.writeSetting = [](const wchar_t* section, const wchar_t* key, const std::wstring& value) {
        return WriteUserSetting(section, key, value.c_str());
    };
    // The receiver is whichever plug-in the host names as its main one at the time of the call;
    // without a bus, a host or a main plug-in the message is dropped silently.
    services.notifyFrame = [](int msg, WPARAM wparam, LPARAM lparam) {
        INotifyService* bus = GetNotifyService();
        IPluginHost* host = GetPluginHost();
        const char* mainPlugin = host ? host->GetMainPluginClsid() : nullptr;
        if (bus && mainPlugin)
            bus->Send(mainPlugin, msg, wparam, lparam);
    };
    services.message = [this](const QString& text, const QString& caption) {
        m_frame.Prompts().Ask(&m_frame, text, caption, PromptButtons::Ok, PromptIcon::Exclamation);
    };
    services.openFile = [this](const QString& filter, const QString&) {
        return QFileDialog::getOpenFileName(&m_frame, QString(), QString(), DialogFilter(filter));
    };
    services.saveFile = [this](const QString& filter, const QString& suffix) {
        // A dialog object is needed because the static getSaveFileName takes no default suffix,
        // which Qt adds to a name typed without one. An empty result means that the user
        // cancelled.
        QFileDialog dialog(&m_frame, QString(), QString(), DialogFilter(filter));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(suffix);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().front() : QString();
    };
    return services;
}

void CFrameCommandHost::ShowScreenDialog(ScreenDialog dialog)
{
    // Each dialog works on a copy of the frame's list of sending cards.
    const std::vector<DeviceStatusEntry> devices = m_monitor.Devices();
    // Each exec blocks until its dialog closes, so the list stays alive as long as the dialog
    // needs it; sending cards that come or go meanwhile do not change it.
    switch (dialog) {
    case ScreenDialog::Brightness: {
        CGlobalAdjustLUMDlg window(DialogServices(), devices,
                                   {UserFile("userdata/config.ct"), UserFile("Timerluminance.tl")});
        window.exec();
        break;
    }
    case ScreenDialog::SwitchPlan: {
        CGlobalACScreenDlg window(DialogServices(), devices, UserFile("ACScreen.xml"));
        window.exec();
        break;
    }
    case ScreenDialog::Offsets: {
        CGlobalScreenOffsetDlg window(DialogServices(), devices);
        window.exec();
        break;
    }
    case ScreenDialog::DriverFile: {
        // The user's file of the controller manager the player starts.
        const std::filesystem::path manager =
            std::filesystem::path(CControllerManagerProcess(platform::ProgramFolder()).ExecutablePath()).parent_path();
        // UserPathOf is handed the folder with a trailing slash, which parent_path does not leave:
        // for /opt/a/prog it gives /opt/a, passed on as /opt/a/.
        CGlobalScreenDriverSettingDlg window(
            DialogServices(), devices, platform::UserPathOf(manager.string() + "/", "userdata/DeviceAssDriverSetting.xml"),
            manager);
        window.exec();
        break;
    }
    case ScreenDialog::PointCorrection: {
        CGlobalBPVSettingDlg window(DialogServices(), devices);
        window.exec();
        break;
    }
    }
}

void CFrameCommandHost::ShowBrokenLineSetting()
{
    CDisconnectDisplaySettingDlg window(DialogServices(), m_monitor.Devices());
    window.exec();
}

bool CFrameCommandHost::PassGate(GuardedSetting setting)
{
    // The host keeps no result of an earlier pass: each request builds a new gate, and the gate
    // runs the password dialog through the callback.
    const CSettingsGate gate(QString::fromStdWString(GetModuleFolder()), RunInfoFile());
    return gate.Pass(setting, m_frame.Prompts(), [](Passwordauthentication& dialog) { return dialog.exec(); });
}

void CFrameCommandHost::OpenDesignToolAdvancedSettings()
{
    // The design tool shows them; one that does not run yet is started as Hardware
    // settings starts it.
    if (!m_designTool)
        m_designTool = std::make_unique<CDesignToolLink>(
            [this] { return StartProgram(kDesignToolProgram, {L"bind", L"-player"}); });
    // The outcome can come before this call returns, when the tool is already served or cannot be
    // started, or later from the link's timer. Capturing this is sound for both, since the host
    // owns the link and the timer ends with it.
    m_designTool->OpenAdvancedSettings([this](CDesignToolLink::Outcome outcome) {
        if (outcome == CDesignToolLink::Outcome::Shown)
            return;
        WriteTraceA(kTrace, "advanced settings: the design tool %s",
                    outcome == CDesignToolLink::Outcome::NotStarted ? "does not start" : "does not answer");
        ShowMessage(L"IDS_OSTREL_DESIGNTOOL_UNREACHABLE", L"IDS_OSTREL_PROMPT");
    });
}

void CFrameCommandHost::PrepareDebugTool()
{
    // This has to be written before the debug tool is started, or the tool would come up in the
    // language of the previous run.
    const std::wstring language = RunInfoFile().Read(L"language", L"active", L"_zh-cn");
    // The debug tool's own file of the user, as it reads it (its folder is tolvikter/).
    platform::IniFile(platform::UserPathOf(platform::ProgramFolder() + "tolvikter/", "Run.ini"))
        .WriteString(L"basic", L"language", language);
}

size_t CFrameCommandHost::DeviceCount() { return m_monitor.DeviceCount(); }

// One prompt object serves both tasks, so each caller must set its own task with SetThread before
// exec; otherwise the one set last would still be in place.
CPromptMessageDlg& CFrameCommandHost::Prompt()
{
    if (!m_prompt)
        m_prompt = std::make_unique<CPromptMessageDlg>();
    return *m_prompt;
}

void CFrameCommandHost::RunScreenSwitch(const std::array<uint8_t, 16>& parameters)
{
    CPromptMessageDlg& prompt = Prompt();
    const ScreenTaskTexts texts = TaskTexts();
    prompt.SetThread([this, texts, parameters](IPromptChannel& channel) {
        SwitchDisplayTask(m_pipes, channel, texts, parameters);
    });
    prompt.exec();
}

std::vector<RECT> CFrameCommandHost::RunScreenSizeTask()
{
    // Read before the prompt opens, so that the whole task works with one mode.
    const bool unionMode = UnionModeFor(ReadUserValue(L"PlayParameter", L"DriverWindowMode"));

    std::vector<RECT> areas;
    CPromptMessageDlg& prompt = Prompt();
    const ScreenTaskTexts texts = TaskTexts();
    const std::vector<DeviceStatusEntry> devices = m_monitor.Devices();
    // The task writes into areas, a local of this call, through a reference; exec must therefore
    // not return before the task has ended. The texts, the devices and the mode are copies.
    prompt.SetThread([this, texts, devices, unionMode, &areas](IPromptChannel& channel) {
        areas = ReadScreenAreasTask(
            m_pipes, channel, texts, devices,
            [] { return QueryPluginInterface<IPhysicsScreenDataInterface>(kClsidScreenData, kIidScreenData, GetPluginHost()); },
            unionMode);
    });
    prompt.exec();
    return areas;
}

}  // namespace ostrelle
