#include "Annodel/items/FlashProgram.h"

#include "Annodel/AnnodelSupport.h"
#include "Annodel/PlayerClock.h"
#include "Annodel/scheduling/VelmoraProgramWindowImpl.h"
#include "Annodel/screen/ProgramWindowWidget.h"
#include "common/gui/ColorRef.h"
#include "common/property/IFlashProperty.h"
#include "common/property/IProgramWndProperty.h"

#include <QWidget>

namespace {

constexpr const char* kKind = "FlashProgram";
constexpr uint32_t kStartLimitMs = 20000;  // the web engine's first start on a busy machine included

void TraceMovieFailure(const QString& error)
{
    WriteTraceA({kWindowPlayerSource, __LINE__, TRACE_LEVEL_ERROR_CODE}, "Flash movie not played: %s",
                error.toUtf8().constData());
}

QColor WindowBackground(CVelmoraProgramWindowImpl* window)
{
    auto* property = window ? dynamic_cast<IProgramWndProperty*>(window->GetProperty()) : nullptr;
    return property ? ColorRefToQColor(COLORREF(property->GetBackgroundColor())) : QColor(Qt::black);
}

}  // namespace

CFlashProgram::~CFlashProgram()
{
    Stop(true);
    m_control.reset();
}

bool CFlashProgram::PreparePlay(bool)
{
    m_elapsed = 0;
    auto* flashItem = dynamic_cast<IFlashProperty*>(item);
    QWidget* target = TargetWidget();
    if (!flashItem || !target)
        return false;
    m_end.Start();
    if (m_control) {
        m_prepared = true;
        return true;
    }
    m_control = flash::FlashControls()(target);
    if (m_control)
        m_control->Move(target->rect());
    const wchar_t* path = flashItem->GetFilePath();
    if (m_control && m_control->IsWindow())
        m_control->Movie(path ? QString::fromWCharArray(path) : QString());
    if (!HasControlWindow()) {
        TraceMovieFailure(m_control ? m_control->Error() : QStringLiteral("no Flash control"));
        m_control.reset();
        return false;
    }
    m_control->Show(false);
    m_control->Stop();
    m_lossTraced = false;
    m_prepared = true;
    return true;
}

bool CFlashProgram::Play()
{
    try {
        if (!m_prepared && !PreparePlay(true))
            return false;
        if (auto* window = qobject_cast<ProgramWindowWidget*>(TargetWidget()))
            window->SetLayered(false);
        if (!HasControlWindow())
            return false;
        m_control->Stop();
        m_control->Show(true);
        m_control->BackgroundColor(WindowBackground(GetProgramWindow()));
        m_control->Loop(false);
        m_control->HoldOnLastFrame(LastPass());
        m_control->Play();
        m_lastTick = PlayerClock().TickCount();
        m_askedTick = m_lastTick;
        m_state.store(1);
        return true;
    } catch (...) {
        TraceException(kKind, "Play");
        return true;
    }
}

// A stop between two turns keeps the control with its web engine (hidden) for the
// next turn, which plays the movie again from its start in it, so that the item does
// not make a new web engine player on every turn; a releasing stop lets it go.
bool CFlashProgram::Stop(bool release)
{
    m_elapsed = 0;
    m_prepared = false;
    if (!HasControlWindow()) {
        m_control.reset();
        return false;
    }
    m_end.Clear();
    m_lastTick = 0;
    m_control->Stop();
    if (release) {
        m_control.reset();
    } else {
        m_control->Show(false);
        m_control->Cue();
    }
    m_state.store(0);
    return true;
}

bool CFlashProgram::Pause(bool)
{
    if (!HasControlWindow())
        return false;
    m_control->StopPlay();
    m_lastTick = PlayerClock().TickCount();
    m_state.store(2);
    return true;
}

bool CFlashProgram::GetStopEvent()
{
    if (!m_prepared || !HasControlWindow())
        return true;
    return m_control->CurrentFrame() == m_control->TotalFrames() || !m_control->IsPlaying();
}

bool CFlashProgram::RePlay()
{
    if (!m_prepared || !HasControlWindow())
        return false;
    m_control->Stop();
    m_control->Show(true);
    m_control->Loop(false);
    m_control->HoldOnLastFrame(LastPass());
    m_control->Play();
    m_askedTick = PlayerClock().TickCount();
    m_state.store(1);
    return true;
}

bool CFlashProgram::LastPass() const
{
    return m_end.ByCount() && m_end.RemainingPasses() <= 1;
}

void CFlashProgram::UpdatePlayRegion()
{
    QWidget* target = TargetWidget();
    if (!m_prepared || m_state.load() != 1 || !HasControlWindow() || !target)
        return;
    m_control->Stop();
    m_control->Move(target->rect());
    m_control->Play();
}

void CFlashProgram::TraceLostControl()
{
    if (m_control && !m_lossTraced) {
        m_lossTraced = true;
        TraceMovieFailure(m_control->Error());
    }
}

bool CFlashProgram::StartOverdue()
{
    if (m_state.load() != 1 || m_control->Started() || PlayerClock().TickCount() - m_askedTick <= kStartLimitMs)
        return false;
    const auto* flashItem = dynamic_cast<IFlashProperty*>(item);
    const wchar_t* path = flashItem ? flashItem->GetFilePath() : nullptr;
    WriteTraceA({kWindowPlayerSource, __LINE__, TRACE_LEVEL_ERROR_CODE},
                "Flash movie not begun %u s after its play, let go and counted as ended: %s", kStartLimitMs / 1000,
                path ? QString::fromWCharArray(path).toUtf8().constData() : "");
    Stop(true);
    return true;
}

int CFlashProgram::Timer(unsigned phase)
{
    if (phase != 1 && phase != 2)
        return 0;
    try {
        if (!m_prepared || !dynamic_cast<IFlashProperty*>(item))
            return 1;
        if (!HasControlWindow()) {
            TraceLostControl();
            return 1;
        }
        if (StartOverdue())
            return 1;
        bool timeUp = false;
        if (m_end.ByTime()) {
            if (m_state.load() != 1) {
                // A pause does not count: the time since it began is not added.
                m_lastTick = PlayerClock().TickCount();
                return 0;
            }
            const uint32_t now = PlayerClock().TickCount();
            m_elapsed += int64_t(now - m_lastTick);
            m_lastTick = now;
            timeUp = m_end.TimeSpent(m_elapsed);
        }
        return PollEnd(GetStopEvent(), timeUp, 0);
    } catch (...) {
        TraceException(kKind, "Timer");
        return 1;
    }
}
