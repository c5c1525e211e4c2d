/*
 * Gives the item players their default answers and the handling of the end rule they share. A
 * derived player calls StartEndRule when it starts from stopped, PollEnd from its Timer and
 * StopEndRule when it stops. PollEnd calls back into the player's own RePlay, so content is
 * repeated without restarting the rule.
 */
#include "Annodel/items/Program.h"

#include "Annodel/AnnodelSupport.h"
#include "Annodel/scheduling/VelmoraProgramWindowImpl.h"
#include "platform/WindowHandle.h"

CProgram::CProgram(HWND target, IProperty* itemObject) : m_end(itemObject), m_target(target)
{
    item = itemObject;
}

CProgram::~CProgram()
{
    // Runs after the derived destructors, so a Stop(true) made there still finds the item and the
    // window.
    item = nullptr;
    m_target = nullptr;
    m_programWindow = nullptr;
}

bool CProgram::Play() { return TargetWindow() && item; }
bool CProgram::Stop(bool) { return true; }
bool CProgram::Pause(bool) { return true; }
int CProgram::GetStatus() { return m_state.load(); }
bool CProgram::GetStopEvent() { return true; }
bool CProgram::PreparePlay(bool) { return false; }
int CProgram::Timer(unsigned) { return 0; }
int CProgram::Reserved8(int, int) { return 0; }
void CProgram::SetProgramWindow(CVelmoraProgramWindowImpl* window) { m_programWindow = window; }
CVelmoraProgramWindowImpl* CProgram::GetProgramWindow() { return m_programWindow; }
IProperty* CProgram::GetProperty() { return item; }
void CProgram::UpdatePlayRegion() {}
void CProgram::UpdateMute(bool mute) { m_mute = mute; }
void CProgram::UpdateVolume(int volume) { m_volume = volume; }
void CProgram::Draw(QPainter*) {}

HWND CProgram::TargetWindow() const
{
    // Looked up at each call, because the programme window's own window may come to exist after
    // the player was made.
    if (m_programWindow && m_programWindow->GetHwnd())
        return m_programWindow->GetHwnd();
    return m_target;
}

QWidget* CProgram::TargetWidget() const
{
    return platform::ToWidget(TargetWindow());
}

bool CProgram::StopReleases(bool release, const char* keptNote)
{
    if (release)
        return true;
    std::wstring value;
    if (!ReadPlayerUserSetting(L"PlayParameter", L"NOBufFrame", value) || value == L"true")
        return true;
    PLAYER_RUN_LOG(keptNote);
    return false;
}

void CProgram::StartEndRule(PlayTimeThread& thread)
{
    m_end.Start();
    if (m_end.ByTime())
        thread.Restart(m_end.PlayTime());
}

void CProgram::StartEndRule(std::unique_ptr<PlayTimeThread>& thread)
{
    m_end.Start();
    if (!m_end.ByTime())
        return;
    // Made at the first start by time and kept for later ones.
    if (!thread)
        thread = std::make_unique<PlayTimeThread>(true);
    thread->Restart(m_end.PlayTime());
}

void CProgram::StopEndRule(PlayTimeThread* thread)
{
    // Only signals, without waiting for the loop to leave; with no loop to take it, the stop event
    // would stay set.
    if (thread && thread->IsRunning())
        thread->SignalStop();
    m_end.Clear();
}

int CProgram::PollEnd(bool passEnded, bool timeUp, int goOn)
{
    switch (m_end.Poll(passEnded, timeUp)) {
    case ItemEndRule::Verdict::Done: return 1;
    // With `goOn` as -1, a replay that works gives -1 and one that fails gives 1, which ends the
    // item.
    case ItemEndRule::Verdict::Replay: return RePlay() ? goOn : 1;
    case ItemEndRule::Verdict::GoOn: break;
    }
    return goOn;
}
