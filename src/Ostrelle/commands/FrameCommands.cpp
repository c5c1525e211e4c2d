/*
 * Turns the command ids of menus and buttons into calls on the solution editor and the frame, and
 * keeps menu entries and buttons in step with the playback. OnCommand hands the id to Dispatch,
 * which leases the editor where it is needed and tells whether the hot button needs an extra
 * reset. Play, Pause and Stop call the editor, read its state back into m_bPlaying and m_bPaused
 * and then show the matching look. FollowPlayState does the same for changes made elsewhere and
 * keeps out while a play command runs.
 */
#include "Ostrelle/commands/FrameCommands.h"

#include "Ostrelle/commands/EditorLease.h"
#include "Ostrelle/commands/LayoutEditor.h"
#include "common/DataIterator.h"
#include "common/SettingsDialogIds.h"

namespace ostrelle {

namespace {

constexpr int kNotifyPreviousProgramme = 20484;
constexpr int kNotifyNextProgramme = 20485;
constexpr int kNotifyTextNotifications = 20482;
constexpr int kSlideShowPlayStarting = 16399;
constexpr int kSlideShowPlayStarted = 16400;

// Marks a play, pause or stop command in progress for its lifetime.
class PlayCommandScope {
public:
    explicit PlayCommandScope(bool& flag) : m_flag(flag) { m_flag = true; }
    // Runs also when the editor's call throws; a flag left set would make FollowPlayState ignore
    // every later change.
    ~PlayCommandScope() { m_flag = false; }
    PlayCommandScope(const PlayCommandScope&) = delete;
    PlayCommandScope& operator=(const PlayCommandScope&) = delete;

private:
    bool& m_flag;
};

}  // namespace

void CFrameCommands::OnCommand(int id, LPARAM)
{
    if (Dispatch(id))
        m_frame.ResetHotButton();
    // Every command, whatever it did, ends with the hot button's look reset; the
    // View commands and the broken-line setting are the default routing's.
    m_frame.EndCommand();
    // These ids pass through Dispatch without effect and do their work only here, after the hot
    // button's look has been reset.
    switch (id) {
    case ID_VIEW_PROPERTY:
    case ID_VIEW_EXPLORER: ToggleView(id); break;
    case ID_TOOL_BROKENLINE: m_frame.ShowBrokenLineSetting(); break;
    default: break;
    }
}

void CFrameCommands::OpenedSolution(int result)
{
    // Kept for a failure too. Only zero, the success value, shows the layout and hosts the editor;
    // after any other result both stay as they are.
    m_nDropOpenResult = result;
    if (result == 0) {
        m_frame.SetShowLayout(true);
        m_frame.RehostEditor();
    }
}

// True when the command asks for the hot-button reset itself (besides the one every
// command ends with).
bool CFrameCommands::Dispatch(int id)
{
    // The recent files take one contiguous range of ids, tested before the switch:
    // kFirstRecentFile + 2 opens the entry with index 2.
    if (id >= menu::kFirstRecentFile && id < menu::kFirstRecentFile + menu::kMaxRecentFiles) {
        EditorLease editor(m_frame.AcquireEditor(true));
        if (editor && editor->OpenRecentSolution(id - menu::kFirstRecentFile) == 0) {
            m_frame.SetShowLayout(true);
            m_frame.RehostEditor();
        }
        return false;
    }
    switch (id) {
    case ID_PLAY:
    case ID_CONTROL_PLAY: Play(); return true;
    case ID_PAUSE:
    case ID_CONTROL_PAUSE: Pause(); return false;
    case ID_STOP:
    case ID_CONTROL_STOP: Stop(); return false;
    case ID_SOUND: {
        EditorLease editor(m_frame.AcquireEditor(false));
        if (!editor)
            return false;
        // The mute state is this class's own flag, not read back from the editor. It changes only
        // after an editor was found, so without one the button keeps its look.
        editor->SetMute(!m_bMuted);
        m_bMuted = !m_bMuted;
        m_frame.SetButtonState(ID_SOUND, m_bMuted ? kButtonAlternate : kButtonNormal);
        return false;
    }
    case ID_SCREEN_TAB: ScreenOnOff(); return false;
    case ID_FILE_AUTOCREATE:
    case ID_TOOL_UPDATEWND: ScreenSizeCommand(id); return true;
    case ID_FILE_CLOSESOLUTION: CloseSolution(); return true;
    case ID_FILE_EXIT: m_frame.PostClose(); return false;
    case ID_HELP_HELP: m_frame.OpenUserGuide(); return false;
    case ID_TOOL_PLAYSETTING: m_frame.ShowPluginSettings(CLSID_SETTINGS_DIALOG); return false;
    case ID_TOOL_BRIGHTNESS: m_frame.ShowScreenDialog(ScreenDialog::Brightness); return true;
    case ID_TOOL_SCREEN: m_frame.ShowScreenDialog(ScreenDialog::SwitchPlan); return false;
    case ID_TOOL_SCREENPOSITION: m_frame.ShowScreenDialog(ScreenDialog::Offsets); return false;
    case ID_TOOL_SCREENDRIVER: m_frame.ShowScreenDialog(ScreenDialog::DriverFile); return false;
    case ID_TOOL_CHECKSETTING: m_frame.ShowScreenDialog(ScreenDialog::PointCorrection); return true;
    case ID_TOOL_HARDWARE:
        if (m_frame.PassGate(GuardedSetting::Hardware))
            m_frame.StartProgram(L"Dravenholt/OrvaneTool/Pellick", {L"bind", L"-player"});
        return true;
    case ID_TOOL_ADVANCED:
        if (m_frame.PassGate(GuardedSetting::Advanced))
            m_frame.OpenDesignToolAdvancedSettings();
        return true;
    case ID_TOOL_TESTTOOL:
        m_frame.PrepareDebugTool();
        m_frame.StartProgram(L"tolvikter/Tolvikcheck", {L"/start"});
        return true;
    case ID_TOOL_CHECKTOOL: m_frame.StartProgram(L"Korvane", {L"/start"}); return true;
    case ID_HELP_ABOUT: m_frame.ShowAboutBox(); return false;
    case ID_CONTROL_NOTIFY: m_frame.NotifyEditor(kNotifyTextNotifications); return false;
    default: break;
    }

    // The file commands use the hosted editor and do nothing without it.
    const bool fileCommand = id == ID_FILE_SAVEAS || id == ID_ITEM_ADD || id == ID_FILE_NEW || id == ID_FILE_OPEN ||
                             id == ID_FILE_SAVE;
    if (fileCommand) {
        if (id == ID_FILE_NEW)
            m_frame.ResetHotButton();
        EditorLease editor(m_frame.AcquireEditor(true));
        // The answer without an editor matches the one with it: of the file commands only Save As
        // returns false. The same holds at the next lease, where only Delete returns true.
        if (!editor)
            return id != ID_FILE_SAVEAS;
        switch (id) {
        case ID_FILE_SAVEAS: m_nDropOpenResult = editor->SaveAs(); return false;
        case ID_ITEM_ADD: editor->AddItem(); return true;
        case ID_FILE_NEW: OpenedSolution(editor->NewSolution()); return true;
        case ID_FILE_OPEN: OpenedSolution(editor->OpenSolutionDialog()); return true;
        case ID_FILE_SAVE: m_nDropOpenResult = editor->Save(); return true;
        default: return false;
        }
    }

    // From here on the commands address the editor itself, whether or not it is the plug-in now
    // hosted.
    EditorLease editor(m_frame.AcquireEditor(false));
    if (!editor)
        return id == ID_EDIT_DELETE;
    switch (id) {
    case ID_BACK: editor->GoBack(); break;
    case ID_BACK_HISTORY: {
        const QPoint at = m_frame.PointBelowButton(ID_BACK_HISTORY);
        editor->ShowBackHistory(at.x(), at.y());
        break;
    }
    case ID_FORWARD: editor->GoForward(); break;
    case ID_FORWARD_HISTORY: {
        const QPoint at = m_frame.PointBelowButton(ID_FORWARD_HISTORY);
        editor->ShowForwardHistory(at.x(), at.y());
        break;
    }
    case ID_UP:
    case ID_UP_ALT: editor->GoUp(); break;
    case ID_PREVIEW:
    case ID_CONTROL_PREVIEW: editor->Preview(nullptr); break;
    case ID_NEXT_PROGRAM: editor->OnNotify(kNotifyNextProgramme, 0, 0); break;
    case ID_PREVIOUS_PROGRAM: editor->OnNotify(kNotifyPreviousProgramme, 0, 0); break;
    case ID_PLAY_FILE_INFO: {
        const QPoint at = m_frame.PointBelowButton(ID_PLAY_FILE_INFO);
        editor->ShowPlayFileInfo(at.x(), at.y());
        break;
    }
    case ID_VOLUME_TRACK:
    case ID_VOLUME_THUMB: editor->SetVolume(m_frame.VolumeValue()); break;
    case ID_EDIT_CUT: editor->Cut(); break;
    case ID_EDIT_COPY: editor->Copy(); break;
    case ID_EDIT_PASTE: editor->Paste(); break;
    case ID_EDIT_DELETE: editor->DeleteSelection(); return true;
    case ID_EDIT_FORWARD: editor->MoveForward(); break;
    case ID_EDIT_BACKWARD: editor->MoveBackward(); break;
    case ID_CONTROL_BACKGROUND:
        if (editor->IsPlaying())
            editor->ToggleBackgroundPlay();
        break;
    default: break;  // Select All and unknown ids do nothing
    }
    return false;
}

void CFrameCommands::RefreshPlayState(CLayoutEditor& editor)
{
    m_bPlaying = editor.IsPlaying();
    m_bPaused = editor.IsPaused();
}

void CFrameCommands::Play()
{
    EditorLease editor(m_frame.AcquireEditor(false));
    if (!editor)
        return;
    // A paused playback still counts as playing, so resuming it sends the slide show neither
    // message. The started message follows only when the starting one was taken and the playback
    // really shows as running.
    bool slideShowTold = false;
    if (!editor->IsPlaying())
        slideShowTold = m_frame.NotifySlideShow(kSlideShowPlayStarting);
    // Taken before RefreshPlayState overwrites the flag; ShowPlaying must know whether this is a
    // resume or a fresh start.
    const bool wasPaused = m_bPaused;
    {
        const PlayCommandScope scope(m_inPlayCommand);
        editor->Play();
    }
    RefreshPlayState(*editor);
    if (ShowPlaying(*editor, wasPaused) && slideShowTold)
        m_frame.NotifySlideShow(kSlideShowPlayStarted);
}

// Returns true only when the playing look was applied. If the refreshed flags say stopped or
// paused, the menus keep their state and just the volume, sound, pause and file info buttons are
// set.
bool CFrameCommands::ShowPlaying(CLayoutEditor& editor, bool wasPaused)
{
    const int ready = editor.IsEditorReady() ? kButtonNormal : kButtonDisabled;
    m_frame.SetButtonState(ID_VOLUME_THUMB, ready);
    m_frame.SetButtonState(ID_SOUND, ready);
    if (!m_bPlaying || m_bPaused) {
        m_frame.SetButtonState(ID_PAUSE, kButtonDisabled);
        m_frame.SetButtonState(ID_PLAY_FILE_INFO, kButtonDisabled);
        return false;
    }
    CMainMenuModel& menuModel = m_frame.Menu();
    menuModel.Enable(ID_CONTROL_PLAY, false);
    menuModel.Enable(ID_CONTROL_PAUSE, true);
    menuModel.Enable(ID_CONTROL_STOP, true);
    menuModel.Enable(ID_CONTROL_PREVIEW, false);
    for (int id : {ID_FILE_NEW, ID_FILE_AUTOCREATE, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVEAS, ID_EDIT_FORWARD,
                   ID_EDIT_BACKWARD, ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_PASTE, ID_EDIT_DELETE, ID_ITEM_ADD})
        menuModel.Enable(id, false);
    for (int id : {ID_PREVIOUS_PROGRAM, ID_NEXT_PROGRAM, ID_STOP, ID_PAUSE, ID_PLAY_FILE_INFO})
        m_frame.SetButtonState(id, kButtonNormal);
    for (int id : {ID_MAXIMIZE, ID_PLAY, ID_PREVIEW})
        m_frame.SetButtonState(id, kButtonDisabled);
    // Only a fresh start shrinks the window. On a resume it was made compact before, and taking
    // its size again would overwrite the one ShowStopped goes back to. A maximised window is
    // restored first, so that its normal size is saved: from 1200 x 800 it goes to kCompactBar
    // and, on Stop, back to 1200 x 800.
    if (!wasPaused) {
        if (m_frame.IsMaximised())
            m_frame.RestoreFromMaximised();
        m_restoreSize = m_frame.WindowSize();
        m_frame.ResizeOnTop(kCompactBar);
    }
    if (m_frame.VideoCardIndicatorExists()) {
        const int screen = editor.GetCurrentScreenIndex();
        m_frame.SetCurrentScreen(screen);
        editor.GetScreenName(screen);
    }
    m_frame.RepaintFrame();
    m_frame.StartBannerWorker();
    return true;
}

void CFrameCommands::Pause()
{
    EditorLease editor(m_frame.AcquireEditor(false));
    if (!editor)
        return;
    {
        const PlayCommandScope scope(m_inPlayCommand);
        editor->Pause();
    }
    RefreshPlayState(*editor);
    ShowPaused();
}

// Changes only what differs from the playing look. Stop and the file info button, for example,
// keep the state ShowPlaying gave them, so that look has to be applied first. If the editor did
// not pause, nothing changes.
void CFrameCommands::ShowPaused()
{
    if (!(m_bPlaying && m_bPaused))
        return;
    CMainMenuModel& menuModel = m_frame.Menu();
    menuModel.Enable(ID_CONTROL_PLAY, true);
    menuModel.Enable(ID_CONTROL_PAUSE, false);
    menuModel.Enable(ID_CONTROL_STOP, true);
    menuModel.Enable(ID_CONTROL_PREVIEW, false);
    m_frame.SetButtonState(ID_PLAY, kButtonNormal);
    for (int id : {ID_PAUSE, ID_PREVIOUS_PROGRAM, ID_NEXT_PROGRAM})
        m_frame.SetButtonState(id, kButtonDisabled);
    m_frame.RepaintFrame();
}

void CFrameCommands::Stop()
{
    // Comes before the lease, so that the banner ends even when no editor can be reached.
    m_frame.StopBannerWorker();
    EditorLease editor(m_frame.AcquireEditor(false));
    if (!editor)
        return;
    {
        const PlayCommandScope scope(m_inPlayCommand);
        editor->Stop();
    }
    m_frame.HideBanner();
    RefreshPlayState(*editor);
    ShowStopped(*editor);
}

void CFrameCommands::ShowStopped(CLayoutEditor& editor)
{
    const int ready = editor.IsEditorReady() ? kButtonNormal : kButtonDisabled;
    m_frame.SetButtonState(ID_VOLUME_THUMB, ready);
    m_frame.SetButtonState(ID_SOUND, ready);
    // The editor may still be playing after a stop; then only the volume and sound buttons have
    // been refreshed and the playing look stays.
    if (m_bPlaying)
        return;
    CMainMenuModel& menuModel = m_frame.Menu();
    const bool solution = editor.HasSolution();
    for (int id : {ID_FILE_NEW, ID_FILE_AUTOCREATE, ID_FILE_OPEN})
        menuModel.Enable(id, true);
    menuModel.Enable(ID_FILE_SAVE, solution);
    menuModel.Enable(ID_FILE_SAVEAS, solution);
    // Bit 0 enables moving forward and bit 1 moving backward: 2 allows only backward, 3 both, 0
    // neither.
    const int move = editor.GetMoveState();
    menuModel.Enable(ID_EDIT_FORWARD, (move & 1) != 0);
    menuModel.Enable(ID_EDIT_BACKWARD, (move & 2) != 0);
    menuModel.Enable(ID_EDIT_DELETE, editor.CanDelete());
    ApplyCopyState(menuModel, editor.GetCopyState());
    menuModel.Enable(ID_ITEM_ADD, solution);
    for (int id : {ID_PREVIOUS_PROGRAM, ID_NEXT_PROGRAM, ID_STOP, ID_PAUSE, ID_PLAY_FILE_INFO})
        m_frame.SetButtonState(id, kButtonDisabled);
    m_frame.SetButtonState(ID_MAXIMIZE, kButtonNormal);
    m_frame.SetButtonState(ID_PLAY, kButtonNormal);
    menuModel.Enable(ID_CONTROL_PLAY, true);
    menuModel.Enable(ID_CONTROL_PAUSE, false);
    menuModel.Enable(ID_CONTROL_STOP, false);
    const bool preview = editor.CanPreview();
    menuModel.Enable(ID_CONTROL_PREVIEW, preview);
    m_frame.SetButtonState(ID_PREVIEW, preview ? kButtonNormal : kButtonDisabled);
    // A default QSize is not valid, so a stop before any size was saved leaves the window as it
    // is.
    if (m_restoreSize.isValid())
        m_frame.ResizeOnTop(m_restoreSize);
    m_frame.RepaintFrame();
}

void CFrameCommands::FollowPlayState()
{
    // A play command shows its own outcome once the editor has answered.
    if (m_inPlayCommand)
        return;
    EditorLease editor(m_frame.AcquireEditor(false));
    if (!editor)
        return;
    // The old flags are needed to see what changed. Without a change the method ends here, so
    // repeated calls neither resize the window nor restart the banner.
    const bool wasPlaying = m_bPlaying, wasPaused = m_bPaused;
    RefreshPlayState(*editor);
    if (m_bPlaying == wasPlaying && m_bPaused == wasPaused)
        return;
    if (!m_bPlaying) {
        m_frame.StopBannerWorker();
        m_frame.HideBanner();
        ShowStopped(*editor);
        return;
    }
    if (!wasPlaying || !m_bPaused) {
        // Started (then perhaps paused at once) or resumed by someone else: the bar
        // and the menus take the playing state first.
        const bool paused = m_bPaused;
        // ShowPlaying refuses its look while m_bPaused is set, so the flag is cleared for that
        // call and put back for ShowPaused. From stopped to playing and paused, both looks are
        // applied in turn; from playing to paused, this block is skipped and only ShowPaused acts.
        m_bPaused = false;
        ShowPlaying(*editor, wasPlaying && wasPaused);
        m_bPaused = paused;
    }
    ShowPaused();
}

void CFrameCommands::ScreenOnOff()
{
    if (m_frame.DeviceCount() == 0)
        return;
    // The state is toggled from this class's own flag, not read from the sending cards.
    m_bScreenOn = !m_bScreenOn;
    // Bytes 8 and 12 are the low bytes of the third and fourth 32-bit values in little-endian
    // order: switching on sends 1 and 1, switching off 0 and 1, with all other bytes zero.
    std::array<uint8_t, 16> parameters{};
    parameters[8] = m_bScreenOn ? 1 : 0;  // the display state, third 32-bit value
    parameters[12] = 1;                   // all sending cards
    m_frame.RunScreenSwitch(parameters);
}

void CFrameCommands::ScreenSizeCommand(int id)
{
    // Only the update is refused here without sending cards; the create command still runs the
    // task and reports an empty result.
    if (id == ID_TOOL_UPDATEWND && m_frame.DeviceCount() == 0)
        return;
    const std::vector<RECT> rects = m_frame.RunScreenSizeTask();
    if (rects.empty()) {
        if (id == ID_FILE_AUTOCREATE)
            m_frame.ShowMessage(L"IDS_OSTREL_GETSIZEFAILED", L"IDS_OSTREL_PROMPT");
        return;
    }
    // Leased only after the task, so the editor's interface is not held while the prompt is open.
    EditorLease editor(m_frame.AcquireEditor(true));
    if (!editor)
        return;
    CDataIterator<RECT>* iterator = CDataIterator<RECT>::Create(rects);
    if (!iterator)
        return;
    if (id == ID_FILE_AUTOCREATE) {
        if (editor->CreateScreensFromRects(iterator) == 0) {
            m_frame.SetShowLayout(true);
            m_frame.RehostEditor();
        }
    } else {
        editor->UpdateScreenPositions(iterator);
    }
    // Reached from both branches, whatever the editor returned, so the iterator made above is
    // given back once.
    iterator->Release();
}

void CFrameCommands::CloseSolution()
{
    EditorLease editor(m_frame.AcquireEditor(true));
    // A result other than zero means that the solution was not closed; the layout, the editor
    // window and the buttons then stay as they are.
    if (!editor || editor->CloseSolution() != 0)
        return;
    m_frame.SetShowLayout(false);
    m_frame.HideEditorWindow();
    for (int id : {ID_PLAY, ID_PREVIEW, ID_EXPLORER_TAB, ID_PROPERTY_TAB, ID_BACK, ID_BACK_HISTORY, ID_FORWARD, ID_UP})
        m_frame.SetButtonState(id, kButtonDisabled);
}

void CFrameCommands::ToggleView(int id)
{
    EditorLease editor(m_frame.AcquireEditor(false));
    if (!editor)
        return;
    const bool explorer = id == ID_VIEW_EXPLORER;
    if (explorer)
        editor->ToggleExplorer();
    else
        editor->TogglePropertyPanel();
    // Asked from the editor after the toggle, so the check mark and the tab button show the state
    // the panel really has.
    const bool shown = explorer ? editor->IsExplorerShown() : editor->IsPropertyPanelShown();
    m_frame.Menu().Enable(id, true);
    m_frame.Menu().Check(id, shown);
    m_frame.SetButtonState(explorer ? ID_EXPLORER_TAB : ID_PROPERTY_TAB, shown ? kButtonPressed : 2);
}

}  // namespace ostrelle
