/*
 * Declares the adapter through which the command handling, knowing only ICommandFrame, drives the
 * real window. The frame, core, menu model, pipes and monitor are borrowed references and must
 * outlive this object, while the two prompts and the design tool link are its own. CurrentScreen
 * gives back what the command handling last stored with SetCurrentScreen.
 */
#pragma once
// What the command handling asks of the real main window: the editor through the
// host, the skin's button looks and hot button, the window's size, the frame's
// dialogs and programs, and the two controller-manager tasks behind the prompt.

#include "Ostrelle/commands/FrameCommands.h"

#include <memory>

namespace controllerpipes {
class IControllerPipes;
}  // namespace controllerpipes

namespace ostrelle {

using controllerpipes::IControllerPipes;
class CDesignToolLink;
class CFrameCore;
class CFrameMonitor;
class CMainFrame;
class CModalPromptRunner;
class CPromptMessageDlg;
struct ScreenDialogServices;

class CFrameCommandHost final : public ICommandFrame {
public:
    CFrameCommandHost(CMainFrame& frame, CFrameCore& core, CMainMenuModel& menuModel, IControllerPipes& pipes,
                      CFrameMonitor& monitor);
    // Defined in the source file, because the unique_ptr members can only delete their objects
    // where the types declared above by name alone are complete.
    ~CFrameCommandHost() override;

    // Null when no editor can be reached. A non-null result must be released once by the caller,
    // which the commands leave to EditorLease.
    ILayoutControlInterface* AcquireEditor(bool hosted) override;
    bool ShowLayout() const override;
    void SetShowLayout(bool shown) override;
    void RehostEditor() override;
    void HideEditorWindow() override;
    CMainMenuModel& Menu() override { return m_menu; }
    void SetButtonState(int id, int state) override;
    void ResetHotButton() override;
    void EndCommand() override;
    QPoint PointBelowButton(int id) override;
    int VolumeValue() const override;
    bool VideoCardIndicatorExists() const override;
    void SetCurrentScreen(int index) override { m_currentScreen = index; }
    bool IsMaximised() const override;
    void RestoreFromMaximised() override;
    QSize WindowSize() const override;
    void ResizeOnTop(QSize size) override;
    void RepaintFrame() override;
    void PostClose() override;
    void StartBannerWorker() override;
    void StopBannerWorker() override;
    void HideBanner() override;
    bool NotifySlideShow(int msg) override;
    void NotifyEditor(int msg) override;
    void ShowPluginSettings(const char* clsid) override;
    void OpenUserGuide() override;
    bool StartProgram(const std::wstring& relativePath, const std::vector<std::wstring>& arguments) override;
    void ShowMessage(const wchar_t* textKey, const wchar_t* captionKey) override;
    void ShowAboutBox() override;
    void ShowScreenDialog(ScreenDialog dialog) override;
    void ShowBrokenLineSetting() override;
    bool PassGate(GuardedSetting setting) override;
    void OpenDesignToolAdvancedSettings() override;
    void PrepareDebugTool() override;
    // Zero makes the screen on/off command and the window update do nothing.
    size_t DeviceCount() override;
    void RunScreenSwitch(const std::array<uint8_t, 16>& parameters) override;
    // Empty when the task delivered no areas; the create command then shows a message, while the
    // update stays silent.
    std::vector<RECT> RunScreenSizeTask() override;

    int CurrentScreen() const { return m_currentScreen; }

private:
    CPromptMessageDlg& Prompt();
    ScreenDialogServices DialogServices();

    CMainFrame& m_frame;
    CFrameCore& m_core;
    CMainMenuModel& m_menu;
    IControllerPipes& m_pipes;
    CFrameMonitor& m_monitor;
    std::unique_ptr<CPromptMessageDlg> m_prompt;  // made on first use and kept
    std::unique_ptr<CModalPromptRunner> m_dialogPrompt;  // the screen-control dialogs' prompt
    std::unique_ptr<CDesignToolLink> m_designTool;        // made on first use
    // Stays -1 until the playing look is first shown, which stores the editor's current screen
    // index.
    int m_currentScreen = -1;
};

}  // namespace ostrelle
