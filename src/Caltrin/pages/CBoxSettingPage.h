#pragma once
// The box settings page as a page of the settings dialog (interface id 0x1001 of the
// box designer): its window, the box settings page, is made by the first Create as a
// child of the dialog's page area and lives as long as the plug-in; the send it runs
// has the designers write their files through the notification service and talks to
// the controller manager over this user's command pipe.

#include "Caltrin/pages/CBoxSettingDlg.h"
#include "common/PluginInterfaces.h"

#include <QPointer>

#include <functional>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <string>

class IPluginHost;

namespace caltrin {

class CBoxSettingPage final : public ISettingBase {
public:
    // The services a test names; without them the running design tool's.
    explicit CBoxSettingPage(IPluginHost* host = nullptr);
    CBoxSettingPage(IPluginHost* host, CBoxSettingDlg::Services services);
    ~CBoxSettingPage();

    int GetStatus() override { return 0; }
    int Release() override { return 0; }  // the page belongs to its plug-in
    // "Receiver", looked up once.
    const wchar_t* GetTitle() override;
    int Apply() override { return 0; }
    // Ends a send that runs: its progress closes and the worker is stopped.
    int Close() override;
    bool IsValid() override { return true; }
    int Refresh() override { return 0; }
    // -1 without a parent window; else the page is made once, placed and shown: 0.
    int Create(HWND parent, int x, int y, int cx, int cy) override;
    // 0 when it was shown, -1 when it was not or does not exist.
    int Hide() override;
    void Move(int x, int y, int cx, int cy, bool repaint) override;
    bool CanApply() override { return true; }

    // What the page's window will be made with; a test replaces the file dialog and
    // the send's pauses before the first Create.
    CBoxSettingDlg::Services& PageServices() { return m_services; }
    // The page's window; null before the first Create.
    CBoxSettingDlg* Window() const { return m_window.data(); }
    // A box component file another plug-in announces (notification 23, its first
    // parameter's flags): loaded by the page's window, or by the window when it is
    // made, without its send (the wizard announces its component before the page was
    // ever shown).
    // False when the window refused the file.
    bool AnnounceComponent(const std::filesystem::path& path, uint32_t flags);

private:
    IPluginHost* m_host;
    CBoxSettingDlg::Services m_services;
    std::unique_ptr<controllerpipes::IControllerPipes> m_pipes;
    std::unique_ptr<IBoxSendChain> m_chain;
    QPointer<CBoxSettingDlg> m_window;
    std::optional<std::pair<std::filesystem::path, uint32_t>> m_announced;  // for the window to come
    std::wstring m_title;
    bool m_titleRead = false;
};

// The text of `key` in the box designer's language section; empty without the
// language service or the key.
std::wstring LoadBoxDesignText(IPluginHost* host, const wchar_t* key);

}  // namespace caltrin
