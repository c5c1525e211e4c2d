/*
 * Places the box settings window in the host's settings dialog and supplies the services it works
 * with. One constructor builds those services around the host, the other takes them ready made;
 * both keep them in m_services, which Create hands to the window. The window is held through a
 * QPointer, so it reads as null before Create and again after a parent widget has deleted it. A
 * component announced while there is no window waits in m_announced until Create has made and
 * shown one.
 */
#include "Caltrin/pages/CBoxSettingPage.h"

#include "Caltrin/model/ModuleImport.h"
#include "Caltrin/send/NotifyBoxSendChain.h"
#include "common/IMultilingualInterface.h"
#include "common/INotifyService.h"
#include "common/SupportHelpers.h"
#include "common/widgets/FileDialogFilter.h"
#include "common/widgets/SendProgressDialog.h"
#include "platform/WidePath.h"
#include "platform/WindowHandle.h"

#include <QFileDialog>

#include <chrono>
#include <thread>

namespace caltrin {

// A null host is replaced by GetPluginHost(). The text is copied out of the local buffer, so the
// language interface can be released before the result is looked at.
std::wstring LoadBoxDesignText(IPluginHost* host, const wchar_t* key)
{
    IMultilingualInterface* language = GetMultilingualInterface(host ? host : GetPluginHost());
    if (!language)
        return {};
    wchar_t buffer[520] = {};
    const bool found = language->GetString(L"Caltrin", key, buffer, 520);
    language->Release();
    return found ? std::wstring(buffer) : std::wstring();
}

CBoxSettingPage::CBoxSettingPage(IPluginHost* host) : m_host(host)
{
    m_pipes = std::make_unique<controllerpipes::CLocalControllerPipes>();
    m_chain = std::make_unique<NotifyBoxSendChain>(host);
    // The services carry plain pointers; m_pipes and m_chain own the objects and must outlast the
    // window that uses them.
    m_services.pipes = m_pipes.get();
    m_services.chain = m_chain.get();
    // A key without text comes back as itself, so a missing translation shows up as its key and
    // not as a blank label.
    m_services.text = [host](const wchar_t* key) {
        const std::wstring text = LoadBoxDesignText(host, key);
        return text.empty() ? std::wstring(key) : text;
    };
    m_services.pause = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    // parent_path() takes off a trailing separator: a/temp/ becomes a/temp.
    m_services.tempFolder = platform::PathFromWide(GetUserFilePath(L"temp/")).parent_path();
    m_services.notify = [host](const char* target, int msg, WPARAM wparam, LPARAM lparam, int& result) {
        INotifyService* service = GetNotifyService(host ? host : GetPluginHost());
        if (!service)
            return false;
        result = service->Send(target, msg, wparam, lparam);
        service->Release();
        return true;
    };
    m_services.readModule = [host](const std::filesystem::path& file, CBoxSettingDlg::ModuleFacts& facts) {
        // The module data plug-in gives the module's size; its scan count and type
        // word are not among what it offers, so the scan order stays editable.
        ImportedModule imported;
        if (ModuleImport::Load(host ? host : GetPluginHost(), platform::WideFromPath(file), imported) != ModuleImport::Done)
            return false;
        facts.width = imported.module.width;
        facts.height = imported.module.height;
        return true;
    };
    m_services.layoutTest = LayoutTestSession::LocalEndpoint(std::chrono::milliseconds(1000));
    // m_window is read when the dialog opens, since it is still null here. A cancelled dialog
    // yields an empty path.
    m_services.chooseSavePath = [this](const std::wstring& title, const std::wstring& filter,
                                       const std::wstring& proposed) {
        const QString chosen = QFileDialog::getSaveFileName(m_window, QString::fromStdWString(title),
                                                            QString::fromStdWString(proposed),
                                                            FileDialogFilter(filter));
        return chosen.toStdWString();
    };
    m_services.chooseOpenPath = [this](const std::wstring& title, const std::wstring& filter) {
        return QFileDialog::getOpenFileName(m_window, QString::fromStdWString(title), QString(),
                                            FileDialogFilter(filter))
            .toStdWString();
    };
}

// m_pipes and m_chain stay null on this path, so the caller keeps alive whatever the services
// point to.
CBoxSettingPage::CBoxSettingPage(IPluginHost* host, CBoxSettingDlg::Services services)
    : m_host(host), m_services(std::move(services))
{
}

CBoxSettingPage::~CBoxSettingPage()
{
    Close();
    // Done in the body, because the members that the services point to are destroyed after it. If
    // a parent widget has already deleted the window, the pointer is null and this does nothing.
    delete m_window.data();
}

const wchar_t* CBoxSettingPage::GetTitle()
{
    // The flag, not an empty m_title, marks the lookup as done, so a missing text is not looked up
    // on each call.
    if (!m_titleRead) {
        m_title = LoadBoxDesignText(m_host, L"IDS_BOX_SETTING_RQXG3VXX");
        m_titleRead = true;
    }
    return m_title.c_str();
}

int CBoxSettingPage::Close()
{
    // The progress's modal run ends; it asks the worker to stop and waits for it.
    if (m_window && m_window->Progress()->isVisible())
        m_window->Progress()->EndRun();
    return 0;
}

int CBoxSettingPage::Create(HWND parent, int x, int y, int cx, int cy)
{
    QWidget* parentWidget = platform::ToWidget(parent);
    if (!parentWidget)
        return -1;
    // A later Create reuses the window. Moving it to another parent hides it, which the show()
    // below undoes.
    if (!m_window)
        m_window = new CBoxSettingDlg(m_services, parentWidget);
    else if (m_window->parentWidget() != parentWidget)
        m_window->setParent(parentWidget);
    Move(x, y, cx, cy, true);
    m_window->show();
    if (m_announced) {
        // The announcement is cleared before it is loaded, so a later Create does not load it
        // again.
        const auto [path, flags] = *std::exchange(m_announced, std::nullopt);
        m_window->LoadAnnouncedComponent(path, flags);
    }
    return 0;
}

bool CBoxSettingPage::AnnounceComponent(const std::filesystem::path& path, uint32_t flags)
{
    if (m_window)
        return m_window->LoadAnnouncedComponent(path, flags);
    // Loaded when the page is first shown; a send asked for then is not made later
    // behind the user's back.
    m_announced.emplace(path, flags & ~1u);
    // True here means kept, not loaded. A newer announcement replaces a waiting one, and bit 0 of
    // the flags is dropped: 3 is kept as 2.
    return true;
}

int CBoxSettingPage::Hide()
{
    if (!m_window || m_window->isHidden())
        return -1;
    m_window->hide();
    return 0;
}

void CBoxSettingPage::Move(int x, int y, int cx, int cy, bool repaint)
{
    if (!m_window)
        return;
    m_window->setGeometry(x, y, cx, cy);
    if (repaint)
        m_window->update();
}

}  // namespace caltrin
