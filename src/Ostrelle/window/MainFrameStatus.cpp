// The main frame's status: the now-playing banner, the controller-manager
// monitor, the status bar's indicators and the tool buttons' states.
#include "Ostrelle/window/MainFrame.h"

#include "Ostrelle/FrameCore.h"
#include "Ostrelle/OstrelleIds.h"
#include "Ostrelle/commands/FrameCommands.h"
#include "Ostrelle/controller_manager/ControllerPipes.h"
#include "Ostrelle/controller_manager/FrameMonitor.h"
#include "Ostrelle/settings/FrameSettings.h"
#include "common/SupportHelpers.h"
#include "platform/LocalIpc.h"

#include <QTimer>

namespace ostrelle {

namespace {

constexpr TracePosition kTrace {__FILE__, -1, TRACE_LEVEL_INFO};

}  // namespace

void CMainFrame::StartBanner()
{
    if (m_bannerTimer->isActive())
        return;
    m_banner->Start(width() - 134);
    m_bannerTimer->start();
}

void CMainFrame::StopBanner()
{
    m_bannerTimer->stop();
    m_banner->Stop();
    if (m_skinView)
        m_skinView->PaintAll();
}

void CMainFrame::StartMonitor()
{
    if (!m_core.Settings().monitorEnabled || m_monitor->Running())
        return;
    // The monitor ends and restarts a controller manager whose status pipe stays
    // away; it attaches only once the pipe is served, so that a controller manager
    // without one is not restarted over and over.
    if (platform::IsLocalEndpointServed(kStatusPipeEndpoint)) {
        m_monitorProbe.reset();
        m_monitor->Start();
        return;
    }
    if (!m_monitorProbe) {
        WriteTraceA(kTrace, "no status pipe yet: the controller-manager monitor waits for it");
        m_monitorProbe = std::make_unique<QTimer>();
        m_monitorProbe->setInterval(5000);
        QObject::connect(m_monitorProbe.get(), &QTimer::timeout, this, [this] { StartMonitor(); });
        m_monitorProbe->start();
    }
}

void CMainFrame::ApplyStatusRecord(const DeviceStatusRecord& record)
{
    const VideoCardState card = VideoCardFor(record, {GetModuleLanguageText(kModuleName, L"IDS_OSTREL_SCREENCOUNT"),
                                                      GetModuleLanguageText(kModuleName, L"IDS_OSTREL_VIDEOCARD_CONNECTED"),
                                                      GetModuleLanguageText(kModuleName, L"IDS_OSTREL_VIDEOCARD_DISCONNECTED")});
    bool changed = card.text != m_videoCard.text || card.dviConnected != m_videoCard.dviConnected;
    m_videoCard = card;
    changed = !m_counters.Update(record).empty() || changed;
    if (!m_commands->Playing()) {
        const int state = ScreenTabStateFor(m_screenTabState, record.connected, m_commands->ScreenOn());
        if (state != m_screenTabState && m_skinView)
            m_skinView->Buttons().SetStateById(ID_SCREEN_TAB, state);
        m_screenTabState = state;
    }
    if (changed) {
        ++m_videoCardRedraws;
        if (m_skinView)
            m_skinView->PaintAll();
    }
}

void CMainFrame::SetButtonState(FrameButton button, int state)
{
    const auto index = static_cast<size_t>(button);
    if (index >= m_buttonStates.size() || m_buttonStates[index] == state)
        return;
    m_buttonStates[index] = state;
    if (!m_skinView)
        return;
    CFrameButtonStates& looks = m_skinView->Buttons();
    switch (button) {
    case FrameButton::Back: looks.SetStateById(ID_BACK, state); break;
    case FrameButton::BackHistory: looks.SetStateById(ID_BACK_HISTORY, state); break;
    case FrameButton::Forward: looks.SetStateById(ID_FORWARD, state); break;
    case FrameButton::ForwardHistory: looks.SetStateById(ID_FORWARD_HISTORY, state); break;
    case FrameButton::Up: looks.SetStateById(ID_UP, state); break;
    case FrameButton::ExplorerTab: looks.SetStateById(ID_EXPLORER_TAB, state); break;
    case FrameButton::PropertyTab: looks.SetStateById(ID_PROPERTY_TAB, state); break;
    case FrameButton::Play: looks.SetStateById(ID_PLAY, state); break;
    case FrameButton::Preview: looks.SetStateById(ID_PREVIEW, state); break;
    case FrameButton::ProgrammeButtons:
        looks.SetStateById(ID_PREVIOUS_PROGRAM, state);
        looks.SetStateById(ID_NEXT_PROGRAM, state);
        break;
    case FrameButton::Count: break;
    }
}

void CMainFrame::RedrawVideoCardIndicator()
{
    ++m_videoCardRedraws;
    update();
}

}  // namespace ostrelle
