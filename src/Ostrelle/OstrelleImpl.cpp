#include "Ostrelle/OstrelleImpl.h"

#include "Ostrelle/FrameCore.h"
#include "Ostrelle/OstrelleIds.h"
#include "Ostrelle/controller_manager/ControllerManager.h"
#include "Ostrelle/settings/MainFrmSettingDlg.h"
#include "Ostrelle/window/MainFrame.h"
#include "common/widgets/EndRequests.h"
#include "platform/Folders.h"
#include "platform/NamedLock.h"
#include "platform/WindowHandle.h"

#include <new>

namespace ostrelle {

COstrelleImpl::COstrelleImpl()
    : m_managerFactory([] { return std::make_unique<CControllerManagerProcess>(platform::ProgramFolder()); })
{
}

COstrelleImpl::~COstrelleImpl()
{
    m_page.reset();
    m_frame.reset();  // the window goes before the core it shows
    m_core.reset();
}

int COstrelleImpl::Release()
{
    delete this;
    return 0;
}

const char* COstrelleImpl::GetClsid() { return kClsidOstrelle; }

CFrameCore* COstrelleImpl::Core()
{
    std::lock_guard<std::mutex> lock(m_coreMutex);
    return m_core.get();
}

CFrameCore* COstrelleImpl::EnsureCore()
{
    std::lock_guard<std::mutex> lock(m_coreMutex);
    if (!m_core) {
        try {
            m_core = std::make_unique<CFrameCore>(m_managerFactory ? m_managerFactory() : nullptr);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    return m_core.get();
}

CMainFrame* COstrelleImpl::EnsureFrame()
{
    CFrameCore* core = EnsureCore();
    if (!core)
        return nullptr;
    if (!m_frame) {
        try {
            m_frame = std::make_unique<CMainFrame>(*core);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    return m_frame.get();
}

bool COstrelleImpl::QueryInterface(int iid, void** out)
{
    // The sink is the core (not the window): the first query may come from the bus's worker.
    return AnswerQuery(iid, out, ServeInterface<INotifySink>(IID_NOTIFY_SINK, [this] { return EnsureCore(); }),
                       ServeInterface<ISettingBase>(IID_SETTING_BASE, [this] { return EnsurePage(); }));
}

CMainFrmSettingDlg* COstrelleImpl::EnsurePage()
{
    std::lock_guard<std::mutex> lock(m_coreMutex);
    if (!m_page) {
        try {
            m_page = std::make_unique<CMainFrmSettingDlg>(nullptr, m_pagePrompts);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    return m_page.get();
}

int COstrelleImpl::RunModal()
{
    // A player asked to end closes as the user would close it, so that what it
    // started (the controller manager) hears that it goes. The request is read in
    // the frame's modal loop, or in the loop of a dialog it has open, which is
    // closed first.
    const EndRequests endRequests([this] { return static_cast<const QWidget*>(m_frame.get()); },
                                  [this](int) {
                                      if (m_frame)
                                          m_frame->CloseOnRequestToEnd();
                                  });
    // While the player runs, the installer and the uninstaller see it by its lock and
    // leave its installation alone (a lock that cannot be had changes nothing here).
    const std::unique_ptr<platform::NamedLock> running =
        platform::NamedLock::Acquire(platform::PrivateTempFolder(), platform::kPlayerRunningLock);
    CMainFrame* frame = EnsureFrame();
    if (!frame)
        return -1;
    frame->CreateFrameWindow();
    frame->InitDialog();
    frame->StartMonitor();
    if (m_beforeModal)
        m_beforeModal(*frame);
    const int result = frame->exec();
    frame->AfterMainLoop();
    return result;
}

int COstrelleImpl::Create(HWND parent, int x, int y, int cx, int cy)
{
    CMainFrame* frame = EnsureFrame();
    if (!frame)
        return 0;
    if (parent && frame->parentWidget() != platform::ToWidget(parent))
        frame->setParent(platform::ToWidget(parent), Qt::Widget);
    Move(x, y, cx, cy, true);
    frame->show();
    return 1;
}

void COstrelleImpl::Move(int x, int y, int cx, int cy, bool repaint)
{
    if (!m_frame)
        return;
    m_frame->setGeometry(x, y, cx, cy);
    if (repaint)
        m_frame->update();
}

int COstrelleImpl::Hide()
{
    if (m_frame)
        m_frame->hide();
    return 1;
}

void COstrelleImpl::Destroy() { m_frame.reset(); }

}  // namespace ostrelle
