#pragma once
// The player's page of the settings dialog: start-up and timed-exit options. It
// reads the settings files when its window is made, writes them on Apply, registers
// the player for start with the session, and tells the main frame about a changed
// timed exit (notification 20493).

#include "Ostrelle/startup/AutostartEntry.h"
#include "common/PluginInterfaces.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QLineEdit;

namespace ostrelle {

class IFramePrompts;

class CMainFrmSettingDlg final : public ISettingBase {
public:
    // Control ids.
    static constexpr int kStartMinimised = 1006, kAutoStartup = 1008, kAutoLoadFile = 1010, kAutoStartupPlay = 1011,
                         kManualStartupPlay = 1012, kPlayerTopMost = 1013, kTimedExit = 1007, kExitTime = 1083,
                         kGroup = 1009, kMinutesLabel = 1084;

    struct Values {
        bool startupMinimize = false, autoStartup = false, autoLoadFile = false, autoStartupPlay = false,
             manualStartupPlay = false, playerTopMost = false, timedExit = false;
        int exitTime = 5;
        friend bool operator==(const Values&, const Values&) = default;
    };

    // `autostart` null: the XDG entry of the user; `prompts` shows the error of a
    // failed removal; `executable` gives the running program's path.
    CMainFrmSettingDlg(std::unique_ptr<IAutostartEntry> autostart, IFramePrompts& prompts,
                       std::function<QString()> executable = {});
    ~CMainFrmSettingDlg();

    int GetStatus() override { return 0; }
    int Release() override { return 0; }  // the plug-in owns the page
    const wchar_t* GetTitle() override;
    int Apply() override;
    int Close() override { return 0; }
    bool IsValid() override { return true; }
    int Refresh() override { return 0; }
    int Create(HWND parent, int x, int y, int cx, int cy) override;
    int Hide() override;
    void Move(int x, int y, int cx, int cy, bool repaint) override;
    bool CanApply() override;

    const Values& Stored() const { return m_values; }
    QWidget* Window() const { return m_window.data(); }

    // Reads the values of the settings files ("true" only is on; ExitTime kept when absent).
    static Values ReadValues(Values start);

private:
    void InitWindow();
    Values FromControls() const;
    void ToControls(const Values& values);

    std::unique_ptr<IAutostartEntry> m_autostart;
    IFramePrompts& m_prompts;
    std::function<QString()> m_executable;
    std::wstring m_title;
    Values m_values;
    QPointer<QWidget> m_window;
};

}  // namespace ostrelle
