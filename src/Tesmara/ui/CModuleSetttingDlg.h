#pragma once
// The module designer's page of the design tool's settings dialog ("Intelligent
// setting"): it hosts the intelligent-setting wizard's first page. When its window is
// made it has the host give the module designer's panel a window, inside the page,
// unless the panel has one already (in the frame), because the wizard hands its
// results to the panel. The page belongs to the plug-in object.

#include "common/widgets/UserPrompts.h"
#include "common/PluginInterfaces.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace tesmara {

class CFirstPageSettingDlg;
class ITestPatternChannel;

class CModuleSetttingDlg final : public ISettingBase {
public:
    CModuleSetttingDlg();
    ~CModuleSetttingDlg();
    CModuleSetttingDlg(const CModuleSetttingDlg&) = delete;
    CModuleSetttingDlg& operator=(const CModuleSetttingDlg&) = delete;

    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    // The text of IDS_MODULE_SETTING_TITLE, read once for the whole process.
    const wchar_t* GetTitle() override;
    int Apply() override { return 0; }
    // Nothing of the first page runs in the background yet: nothing to stop.
    int Close() override { return 0; }
    bool IsValid() override { return true; }
    int Refresh() override { return 0; }
    // 0, or -1 when there is no parent to make the window in.
    int Create(HWND parent, int x, int y, int cx, int cy) override;
    // 0 when the page was shown, -1 when it was not.
    int Hide() override;
    void Move(int x, int y, int cx, int cy, bool repaint) override;
    bool CanApply() override { return true; }

    QWidget* Window() const { return m_window.data(); }
    // The wizard's first page (made with the window); the test patterns go to the
    // controller manager, the wizard's files to the user's "temp/" (WizardFiles.h).
    CFirstPageSettingDlg* FirstPage() const;

private:
    void InitWindow();

    std::unique_ptr<ITestPatternChannel> m_channel;
    std::unique_ptr<UserPrompts> m_prompts;
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_first;
};

}  // namespace tesmara
