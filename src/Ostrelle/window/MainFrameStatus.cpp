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

#include <utility>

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

namespace {

// The buttons of the frame that the notifications set, with their skin elements.
constexpr std::pair<FrameButton, int> kFrameButtonIds[] = {
    {FrameButton::Back, ID_BACK},
    {FrameButton::BackHistory, ID_BACK_HISTORY},
    {FrameButton::Forward, ID_FORWARD},
    {FrameButton::ForwardHistory, ID_FORWARD_HISTORY},
    {FrameButton::Up, ID_UP},
    {FrameButton::ExplorerTab, ID_EXPLORER_TAB},
    {FrameButton::PropertyTab, ID_PROPERTY_TAB},
    {FrameButton::Play, ID_PLAY},
    {FrameButton::Preview, ID_PREVIEW},
    {FrameButton::ProgrammeButtons, ID_PREVIOUS_PROGRAM},
    {FrameButton::ProgrammeButtons, ID_NEXT_PROGRAM},
};

}  // namespace

// One record of each button's state, whoever sets it (a notification or a command):
// a state the skin shows is the one the next notification compares with, so that a
// button disabled by a command comes back when a notification enables it again.
void CMainFrame::SetButtonState(FrameButton button, int state)
{
    const auto index = static_cast<size_t>(button);
    if (index >= m_buttonStates.size())
        return;
    m_buttonStates[index] = state;
    if (!m_skinView)
        return;
    for (const auto& [frameButton, id] : kFrameButtonIds)
        if (frameButton == button)
            m_skinView->Buttons().SetStateById(id, state);
}

void CMainFrame::SetButtonStateById(int id, int state)
{
    for (const auto& [frameButton, buttonId] : kFrameButtonIds)
        if (buttonId == id)
            m_buttonStates[static_cast<size_t>(frameButton)] = state;
    if (m_skinView)
        m_skinView->Buttons().SetStateById(id, state);
}

void CMainFrame::RedrawVideoCardIndicator()
{
    ++m_videoCardRedraws;
    update();
}

}  // namespace ostrelle
