#pragma once
// The main window's command handling: every menu item, frame button, hot key and
// relayed context-menu command, mostly forwarded to the solution editor. The
// handler keeps the play state it mirrors from the editor and reaches the window
// only through ICommandFrame, so that each command's effect can be checked against
// a fake editor and a fake window.

#include "Ostrelle/commands/MainMenuModel.h"
#include "Ostrelle/controller_manager/ControllerPipeRecords.h"
#include "Ostrelle/skin/SkinModel.h"
#include "platform/Types.h"

#include <QPoint>
#include <QSize>

#include <array>
#include <optional>
#include <string>
#include <vector>

class ILayoutControlInterface;

namespace ostrelle {

// The second id of the editor's "up" command (no sender in this program).
inline constexpr int ID_UP_ALT = 45000;

inline constexpr int kButtonDisabled = 0, kButtonNormal = 1, kButtonPressed = 3, kButtonAlternate = 4;

// The settings that a password guards.
enum class GuardedSetting { Hardware, Advanced };
// The screen-control dialogs of the Tool menu.
enum class ScreenDialog { Brightness, SwitchPlan, Offsets, DriverFile, PointCorrection };

class ICommandFrame {
public:
    virtual ~ICommandFrame() = default;

    // The editor for a command: the hosted editor (file commands) or the editor by its
    // fixed id; null when it cannot be had. The caller releases it.
    virtual ILayoutControlInterface* AcquireEditor(bool hosted) = 0;
    virtual bool ShowLayout() const = 0;
    virtual void SetShowLayout(bool shown) = 0;
    // Has the host create the editor's window in the frame again.
    virtual void RehostEditor() = 0;
    virtual void HideEditorWindow() = 0;

    virtual CMainMenuModel& Menu() = 0;
    virtual void SetButtonState(int id, int state) = 0;
    // The hot button loses its look, and no button is hot or pressed any more.
    virtual void ResetHotButton() = 0;
    // The ending of every command: a hot button loses its look and is hot no more.
    virtual void EndCommand() = 0;
    // The screen point below a frame button (for the history and play-file menus).
    virtual QPoint PointBelowButton(int id) = 0;
    virtual int VolumeValue() const = 0;
    virtual bool VideoCardIndicatorExists() const = 0;
    virtual void SetCurrentScreen(int index) = 0;

    virtual bool IsMaximised() const = 0;
    virtual void RestoreFromMaximised() = 0;
    virtual QSize WindowSize() const = 0;
    // Resizes without moving and raises to the top of the z-order.
    virtual void ResizeOnTop(QSize size) = 0;
    virtual void RepaintFrame() = 0;
    virtual void PostClose() = 0;

    // The now-playing banner worker.
    virtual void StartBannerWorker() = 0;
    virtual void StopBannerWorker() = 0;
    virtual void HideBanner() = 0;

    virtual bool NotifySlideShow(int msg) = 0;  // false when it cannot be had
    virtual void NotifyEditor(int msg) = 0;     // through the notification service
    virtual void ShowPluginSettings(const char* clsid) = 0;
    // Help: the user guide (UserGuide.h) shown by the desktop, or a message that none
    // is installed or that nothing shows it.
    virtual void OpenUserGuide() = 0;
    // Starts a program of the program folder; false when it does not start.
    virtual bool StartProgram(const std::wstring& relativePath, const std::vector<std::wstring>& arguments) = 0;
    virtual void ShowMessage(const wchar_t* textKey, const wchar_t* captionKey) = 0;
    virtual void ShowAboutBox() = 0;
    virtual void ShowScreenDialog(ScreenDialog dialog) = 0;
    virtual void ShowBrokenLineSetting() = 0;
    // The password gate; true when the user may go on.
    virtual bool PassGate(GuardedSetting setting) = 0;
    // Tells the running design tool to open its advanced settings.
    virtual void OpenDesignToolAdvancedSettings() = 0;
    // Copies the debug tool's language setting before it starts.
    virtual void PrepareDebugTool() = 0;

    virtual size_t DeviceCount() = 0;
    // The screen switch task behind the prompt, run to its end.
    virtual void RunScreenSwitch(const std::array<uint8_t, 16>& parameters) = 0;
    // The screen-size task behind the prompt; the areas it found.
    virtual std::vector<RECT> RunScreenSizeTask() = 0;
};

class CFrameCommands {
public:
    explicit CFrameCommands(ICommandFrame& frame) : m_frame(frame) {}

    // Handles one command; every command, handled or not, ends with the hot button reset.
    void OnCommand(int id, LPARAM lparam);

    // The editor's play state changed (NTF_PLAYBACK_STATE), whoever started, paused
    // or stopped the playback: the menus, the control bar and the window's size
    // follow it as after the frame's own play, pause and stop commands.
    void FollowPlayState();

    bool Playing() const { return m_bPlaying; }
    // The frame closes: it takes itself for stopped from now on.
    void ForgetPlayState() { m_bPlaying = m_bPaused = false; }
    bool Paused() const { return m_bPaused; }
    bool Muted() const { return m_bMuted; }
    void SetMuted(bool muted) { m_bMuted = muted; }
    bool ScreenOn() const { return m_bScreenOn; }
    QSize RestoreSize() const { return m_restoreSize; }
    // The editor's answer to the last open or save, from a command or a drop.
    int DropOpenResult() const { return m_nDropOpenResult; }
    void SetDropOpenResult(int result) { m_nDropOpenResult = result; }

    static constexpr QSize kCompactBar{490, 95};

private:
    bool Dispatch(int id);
    void Play();
    void Pause();
    void Stop();
    void ScreenOnOff();
    void ScreenSizeCommand(int id);
    void CloseSolution();
    void ToggleView(int id);
    void OpenedSolution(int result);
    void RefreshPlayState(class CLayoutEditor& editor);
    // The looks of the mirrored state; ShowPlaying is true when it showed playing.
    bool ShowPlaying(CLayoutEditor& editor, bool wasPaused);
    void ShowPaused();
    void ShowStopped(CLayoutEditor& editor);

    ICommandFrame& m_frame;
    bool m_bPlaying = false;
    bool m_bPaused = false;
    bool m_inPlayCommand = false;  // the editor is asked to play, pause or stop
    bool m_bMuted = false;
    bool m_bScreenOn = false;
    QSize m_restoreSize;
    int m_nDropOpenResult = 0;
};

}  // namespace ostrelle
