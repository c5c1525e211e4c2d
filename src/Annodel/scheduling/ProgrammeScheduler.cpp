/*
 * Decides which programme plays when, over a list of programmes owned by the caller. StartOrResume
 * sorts them by play mode into lists that last until Stop, starts the first ordered and the
 * looping ones and sets the timers; ticks then start timed and insert programmes, and
 * AdvanceProgram finishes one and chooses what follows. m_state is 0 stopped, 1 playing, 2 paused.
 * A timed programme can hold the screen and pause insert and ordered ones, and an insert can pause
 * the ordered one; each pause made at a start is matched by a resume in AdvanceProgram. Windows
 * are reached only through IScheduleSurface.
 */
#include "Annodel/scheduling/ProgrammeScheduler.h"

#include "Annodel/AnnodelSupport.h"
#include "Annodel/scheduling/PlaySchedule.h"
#include "Annodel/scheduling/VelmoraProgramImpl.h"
#include "common/AnnodelIds.h"
#include "common/property/IProgramProperty.h"

#include <algorithm>

namespace {

// The trace names the screen player, as it did before the schedule had a class of its own.
constexpr const char* kSchedulerSource = "src/Annodel/PlayerMgrControl";
// Lies outside the minutes 0 to 59, so it equals no clock minute and marks a timed slot without a
// recorded start.
constexpr int kNoMinute = 61;

IProgramProperty* ProgrammeObject(CVelmoraProgramImpl* programme)
{
    return programme ? dynamic_cast<IProgramProperty*>(programme->GetProperty()) : nullptr;
}

// True for a timed programme that takes the screen for itself; without a programme property the
// answer is false.
bool PausesScreen(CVelmoraProgramImpl* programme)
{
    IProgramProperty* object = ProgrammeObject(programme);
    return object && object->GetPauseOnTimedStart();
}

bool InsertPausesCurrent(CVelmoraProgramImpl* programme)
{
    IProgramProperty* object = ProgrammeObject(programme);
    const ProgramInsertSetting* insert = object ? object->GetInsertSetting() : nullptr;
    return insert && insert->pause == 1;
}

// Keeps an exception inside the timer callback: that tick is traced and abandoned, and the timer
// is left running.
template <typename F>
void Guarded(F&& routine)
{
    try {
        routine();
    } catch (...) {
        WriteTraceW({kSchedulerSource, __LINE__, TRACE_LEVEL_ERROR_CODE}, L"[Exception][PlayerMgrControl->Timer]");
    }
}

}  // namespace

// Keeps references, so the surface and the list must outlive the scheduler, and programmes added
// later are seen at the next start. The timers are only created here; StartOrResume starts them.
ProgrammeScheduler::ProgrammeScheduler(IScheduleSurface& surface, const std::vector<CVelmoraProgramImpl*>& programmes)
    : m_surface(surface), m_programs(programmes)
{
    m_scheduleTimer = PlayerClock().CreateTimer([this] { Guarded([this] { CheckScheduledPrograms(); }); });
    m_insertTimer = PlayerClock().CreateTimer([this] { Guarded([this] { CheckInsertPrograms(); }); });
    m_musicTimer = PlayerClock().CreateTimer([this] { Guarded([this] { StepBackgroundMusic(); }); });
}

ProgrammeScheduler::~ProgrammeScheduler()
{
    StopTimers();
}

void ProgrammeScheduler::StopTimers()
{
    m_scheduleTimer->Stop();
    m_insertTimer->Stop();
    m_musicTimer->Stop();
}

// Has to be called before a programme is deleted, since the lists and slots hold plain pointers.
// Duplicates go as well.
void ProgrammeScheduler::Forget(CVelmoraProgramImpl* programme)
{
    if (m_currentOrdered == programme)
        m_currentOrdered = nullptr;
    if (m_currentInsert == programme)
        m_currentInsert = nullptr;
    auto drop = [programme](std::vector<CVelmoraProgramImpl*>& list) { std::erase(list, programme); };
    drop(m_ordered);
    drop(m_loop);
    drop(m_running);
    drop(m_music);
    std::erase_if(m_timed, [programme](const ProgramSlot& slot) { return slot.programme == programme; });
    std::erase_if(m_insert, [programme](const ProgramSlot& slot) { return slot.programme == programme; });
}

void ProgrammeScheduler::ForgetCurrent()
{
    m_currentOrdered = nullptr;
    m_currentInsert = nullptr;
}

// Both conditions count: a programme that reports success but is not in state 1 afterwards is
// treated as not started.
bool ProgrammeScheduler::StartProgramme(CVelmoraProgramImpl* programme)
{
    return programme->Play() == 0 && programme->GetState() == 1;
}

bool ProgrammeScheduler::InOrdered(CVelmoraProgramImpl* programme) const
{
    return programme && std::find(m_ordered.begin(), m_ordered.end(), programme) != m_ordered.end();
}

// A null programme finds nothing, which lets callers pass m_currentInsert unchecked. The pointer
// refers into the vector and is valid only until that list changes.
ProgramSlot* ProgrammeScheduler::FindSlot(std::vector<ProgramSlot>& list, CVelmoraProgramImpl* programme)
{
    for (ProgramSlot& slot : list)
        if (programme && slot.programme == programme)
            return &slot;
    return nullptr;
}

void ProgrammeScheduler::RemoveFromRunning(CVelmoraProgramImpl* programme)
{
    auto it = std::find(m_running.begin(), m_running.end(), programme);
    if (it != m_running.end())
        m_running.erase(it);
}

// Resumes from state 2, leaves a running schedule alone in state 1, and builds a new one from
// state 0.
int ProgrammeScheduler::StartOrResume()
{
    if (m_state == 2) {
        bool resumeAll = true;
        bool resumed = false;
        // Timed programmes come first because one that holds the screen decides the rest:
        // resumeAll turns false, and insert and ordered ones stay paused until AdvanceProgram
        // finishes it.
        for (ProgramSlot& slot : m_timed)
            if (slot.running && slot.programme->GetState() == 2) {
                slot.programme->Play();
                resumed = true;
                if (PausesScreen(slot.programme))
                    resumeAll = false;
            }
        if (!m_insert.empty() && resumeAll) {
            ProgramSlot* slot = FindSlot(m_insert, m_currentInsert);
            if (slot && slot->running) {
                // An insert set to pause the ordered programme keeps it paused now too;
                // AdvanceProgram resumes it when the insert ends.
                if (InsertPausesCurrent(slot->programme))
                    resumeAll = false;
                slot->programme->Play();
                resumed = true;
            }
        }
        m_paused = false;
        for (CVelmoraProgramImpl* programme : m_loop)
            programme->Play();
        if (!m_running.empty() && resumeAll) {
            m_state = 1;
            for (CVelmoraProgramImpl* programme : m_running)
                programme->Play();
            return 0;
        }
        // A timed or insert programme that holds the screen plays on alone.
        if (resumed) {
            m_state = 1;
            return 0;
        }
        if (m_running.empty() && m_timed.empty())
            m_playing = false;
        return -1;
    }
    if (m_state == 1) {
        if (m_running.empty() && m_timed.empty()) {
            m_playing = false;
            return -1;
        }
        return 0;
    }

    // Before anything is cleared, so a failure leaves state 0 and the old lists untouched.
    if (!m_surface.PrepareToPlay())
        return -1;
    m_held = false;
    m_paused = false;
    m_playing = true;
    m_ordered.clear();
    m_loop.clear();
    m_timed.clear();
    m_running.clear();
    m_insert.clear();
    m_music.clear();
    // Each programme enters the list of its mode, and also m_music if it has music, so a programme
    // can be in two lists. Without a programme property it enters none.
    for (CVelmoraProgramImpl* programme : m_programs) {
        programme->EnableProgramWindows(false);
        IProgramProperty* object = ProgrammeObject(programme);
        const int mode = object ? object->GetPlayMode() : -1;
        if (object && object->GetMusicEnabled())
            m_music.push_back(programme);
        switch (mode) {
        case PLAY_IN_ORDER: m_ordered.push_back(programme); break;
        // The slot's counter differs by mode: for a timed slot it is the minute of the last start,
        // for an insert slot the seconds waited so far.
        case PLAY_TIMED: m_timed.push_back({programme, kNoMinute, false}); break;
        case PLAY_LOOP: m_loop.push_back(programme); break;
        case PLAY_INSERT: m_insert.push_back({programme, 0, false}); break;
        default: break;
        }
        programme->PrepareProgramWindows(mode < PLAY_IN_ORDER || mode > PLAY_INSERT);
    }
    // Takes the first ordered programme that starts. It is put on m_running with the state already
    // 1, so painting during the start treats it as running, and is taken off again on failure. If
    // A fails and B starts, m_running holds just B, which becomes the current one.
    for (CVelmoraProgramImpl* programme : m_ordered) {
        m_state = 1;
        m_running.push_back(programme);
        m_surface.Repaint();
        if (StartProgramme(programme)) {
            m_currentOrdered = programme;
            break;
        }
        m_running.pop_back();
    }
    StopTimers();
    if (!m_music.empty())
        m_musicTimer->Start(500);
    if (!m_timed.empty())
        m_scheduleTimer->Start(1000);
    // The insert counter rises by one per tick and is compared with seconds, so this interval must
    // stay at one second.
    if (!m_insert.empty())
        m_insertTimer->Start(1000);
    for (CVelmoraProgramImpl* programme : m_loop) {
        m_state = 1;
        m_surface.Repaint();
        programme->Play();
    }
    if (m_running.empty() && m_timed.empty() && m_insert.empty()) {
        m_playing = false;
        return -1;
    }
    // Timed or insert programmes alone are enough for state 1, although nothing may be playing
    // yet: the schedule is waiting for their turn.
    m_state = 1;
    return 0;
}

// Has an effect only in state 1, and returns 0 otherwise as well.
int ProgrammeScheduler::Pause(bool flag)
{
    if (m_state != 1)
        return 0;
    m_paused = true;
    m_state = 2;
    bool pauseAll = true;
    for (ProgramSlot& slot : m_timed)
        if (slot.running && slot.programme->GetState() == 1) {
            slot.programme->Pause(flag);
            // StartScheduled already paused the insert and ordered programmes for one that holds
            // the screen, so they are not paused a second time.
            if (PausesScreen(slot.programme))
                pauseAll = false;
        }
    bool skipOrdered = !pauseAll;
    if (!m_insert.empty() && pauseAll) {
        ProgramSlot* slot = FindSlot(m_insert, m_currentInsert);
        if (slot && slot->running) {
            slot->programme->Pause(flag);
            // An insert with this setting paused the ordered programme when it started, so the
            // ordered one is skipped here too.
            skipOrdered = InsertPausesCurrent(slot->programme);
        }
    }
    if (!skipOrdered && InOrdered(m_currentOrdered))
        m_currentOrdered->Pause(flag);
    for (CVelmoraProgramImpl* programme : m_loop)
        programme->Pause(true);
    return 0;
}

// The order matters: timers, state and lists are cleared before the programmes stop, so no tick
// comes in between and a programme ending during the loop finds no ordered successor. StopEnded
// comes last, when the state is 0 and the windows may be put back.
int ProgrammeScheduler::Stop()
{
    if (m_state == 0)
        return -1;
    m_surface.StopBegins();
    m_held = false;
    m_currentOrdered = nullptr;
    m_currentInsert = nullptr;
    StopTimers();
    m_state = 0;
    m_ordered.clear();
    m_loop.clear();
    m_timed.clear();
    m_running.clear();
    m_music.clear();
    for (CVelmoraProgramImpl* programme : m_programs) {
        programme->EnableProgramWindows(true);
        programme->Stop(true);
    }
    for (ProgramSlot& slot : m_insert)
        slot.programme->Stop(true);
    m_insert.clear();
    m_paused = false;
    m_playing = false;
    m_surface.Repaint();
    m_surface.StopEnded();
    return 0;
}

void ProgrammeScheduler::CheckScheduledPrograms()
{
    const LocalMinute now = CurrentLocalMinute();
    for (ProgramSlot& slot : m_timed) {
        // Still playing or paused from an earlier period: a new period does not restart it.
        if (slot.programme->GetState() != 0 && slot.running)
            continue;
        // Prevents a second start within the same minute. A programme started at 10:15 that ends
        // 20 seconds later still has 15 here and is skipped by the remaining ticks of that minute;
        // at 10:16 the mark is cleared and its periods are checked again.
        if (slot.counter != kNoMinute) {
            if (slot.counter == now.minute)
                continue;
            slot.counter = kNoMinute;
        }
        IProgramProperty* object = ProgrammeObject(slot.programme);
        ITimeRecordset* periods = object ? object->GetTimeRecordset() : nullptr;
        if (!periods || !periods->MoveFirst())
            continue;
        do {
            const tagPlayTimeInfo* period = periods->GetData();
            // Two periods of one programme at the same minute start it once.
            if (period && PlayPeriodMatches(*period, now)) {
                StartScheduled(slot, now.minute);
                break;
            }
        } while (periods->MoveNext());
    }
}

// Starts a due programme on top of the others. If it holds the screen, what it interrupts is
// hidden and paused first, and remembered so that a failed start can undo exactly that.
void ProgrammeScheduler::StartScheduled(ProgramSlot& slot, int minute)
{
    CVelmoraProgramImpl* programme = slot.programme;
    // Becomes the back of the stack, so a request for the next or previous programme reaches it
    // unless an insert is playing.
    m_running.push_back(programme);
    const bool holds = PausesScreen(programme);
    CVelmoraProgramImpl* pausedInsert = nullptr;
    CVelmoraProgramImpl* pausedOrdered = nullptr;
    if (holds) {
        ProgramSlot* insert = FindSlot(m_insert, m_currentInsert);
        bool pauseOrdered = true;
        if (insert && insert->running && insert->programme->GetState() == 1) {
            m_surface.HideWindows(insert->programme);
            insert->programme->Pause(false);
            pausedInsert = insert->programme;
            m_surface.Repaint();
            // If the interrupted insert itself pauses the ordered programme, that one was paused
            // when the insert started and is left alone.
            pauseOrdered = !InsertPausesCurrent(insert->programme);
        }
        if (pauseOrdered && InOrdered(m_currentOrdered) && m_currentOrdered != programme) {
            m_surface.HideWindows(m_currentOrdered);
            m_currentOrdered->Pause(false);
            pausedOrdered = m_currentOrdered;
            m_surface.Repaint();
        }
    }
    if (StartProgramme(programme)) {
        m_surface.RaiseWindows(programme);
        if (holds)
            m_held = true;
        slot.running = true;
        slot.counter = minute;
    } else {
        slot.running = false;
        RemoveFromRunning(programme);
        // With no minute recorded, the next tick tries again as long as the period's minute lasts.
        slot.counter = kNoMinute;
        if (pausedInsert)
            pausedInsert->Play();
        if (pausedOrdered)
            pausedOrdered->Play();
    }
    m_surface.Repaint();
}

void ProgrammeScheduler::CheckInsertPrograms()
{
    // The waiting time stands still while the schedule is paused or a timed programme holds the
    // screen; it goes on afterwards from the same count.
    if (m_paused || m_insert.empty() || m_held)
        return;
    // On the first tick, or after the current insert was forgotten, the turn goes to the first in
    // the list. This also ensures that the slot looked up next exists.
    if (!FindSlot(m_insert, m_currentInsert))
        m_currentInsert = m_insert.front().programme;
    ProgramSlot* slot = FindSlot(m_insert, m_currentInsert);
    IProgramProperty* object = ProgrammeObject(slot->programme);
    const ProgramInsertSetting* insert = object ? object->GetInsertSetting() : nullptr;
    // Just the current insert counts, and only while it is not playing, so the interval runs from
    // the end of one insert to the start of the next.
    if (slot->running || !insert)
        return;
    ++slot->counter;
    // One minute and 30 seconds make 90, so the start falls on the 90th tick. An interval of 0 is
    // not met, because the counter is already 1 at the first comparison.
    if (slot->counter != insert->minutes * 60 + insert->seconds)
        return;
    if (m_state == 1 && insert->pause == 1 && InOrdered(m_currentOrdered)) {
        m_surface.HideWindows(m_currentOrdered);
        m_currentOrdered->Pause(false);
    }
    slot->programme->Play();
    m_surface.RaiseWindows(slot->programme);
    slot->running = true;
    slot->counter = 0;
}

void ProgrammeScheduler::StepBackgroundMusic()
{
    if (m_state != 1 || m_music.empty())
        return;
    // Programmes whose music returns -1 are collected and removed after the loop, since erasing
    // inside it would invalidate the iteration. One that is not playing now stays in the list for
    // later ticks.
    std::vector<CVelmoraProgramImpl*> done;
    for (CVelmoraProgramImpl* programme : m_music)
        if (programme->GetState() == 1 && programme->AdvanceBackgroundMusic() == -1)
            done.push_back(programme);
    for (CVelmoraProgramImpl* programme : done)
        std::erase(m_music, programme);
}

// Ends one programme and starts or resumes what its play mode calls for. A programme whose
// Stop(false) does not return 0 is left as it is and nothing follows.
void ProgrammeScheduler::AdvanceProgram(CVelmoraProgramImpl* programme, int code)
{
    if (!programme)
        return;
    if (programme->Stop(false) != 0)
        return;
    IProgramProperty* object = ProgrammeObject(programme);
    switch (object ? object->GetPlayMode() : -1) {
    case PLAY_IN_ORDER: {
        RemoveFromRunning(programme);
        auto it = std::find(m_ordered.begin(), m_ordered.end(), programme);
        if (it == m_ordered.end())
            break;
        // Next wraps round and previous does not: with A, B and C, next after C is A, while
        // previous at A plays A again. A single programme follows itself.
        if (code == NOTIFY_PREVIOUS_PROGRAM) {
            if (it != m_ordered.begin())
                --it;
        } else if (++it == m_ordered.end()) {
            it = m_ordered.begin();
        }
        CVelmoraProgramImpl* next = *it;
        m_running.push_back(next);
        if (StartProgramme(next))
            m_currentOrdered = next;
        else
            m_running.pop_back();
        m_surface.Repaint();
        break;
    }
    case PLAY_TIMED: {
        RemoveFromRunning(programme);
        ProgramSlot* slot = FindSlot(m_timed, programme);
        if (!slot)
            break;
        if (PausesScreen(programme)) {
            // If another timed programme still holds the screen, the interrupted ones stay paused
            // until that one ends.
            const bool otherHolds = std::any_of(m_timed.begin(), m_timed.end(), [programme](const ProgramSlot& other) {
                return other.programme != programme && other.running && PausesScreen(other.programme);
            });
            if (!otherHolds) {
                ProgramSlot* insert = FindSlot(m_insert, m_currentInsert);
                // Resumes from the inside out: the interrupted insert first, and the ordered
                // programme along with it only if that insert does not pause it. Without a running
                // insert, the ordered programme resumes directly.
                if (insert && insert->running) {
                    if (insert->programme->GetState() == 2) {
                        insert->programme->Play();
                        if (!InsertPausesCurrent(insert->programme) && m_currentOrdered &&
                            m_currentOrdered->GetState() == 2)
                            m_currentOrdered->Play();
                    }
                } else if (InOrdered(m_currentOrdered) && m_currentOrdered->GetState() == 2) {
                    m_currentOrdered->Play();
                }
            }
        }
        // The counter keeps the start minute, which is what stops CheckScheduledPrograms from
        // starting it again in that minute.
        slot->running = false;
        m_held = false;
        m_surface.Repaint();
        break;
    }
    case PLAY_LOOP: programme->Play(); break;
    case PLAY_INSERT: {
        ProgramSlot* slot = FindSlot(m_insert, programme);
        if (!slot)
            break;
        // Resumes the ordered programme that CheckInsertPrograms paused for this insert.
        if (InsertPausesCurrent(programme) && InOrdered(m_currentOrdered))
            m_currentOrdered->Play();
        slot->running = false;
        slot->counter = 0;
        // The turn passes on only when the programme reports the start of its turn; otherwise it
        // stays current and plays again after another interval. With X and Y in the list, Y is
        // followed by X. The iterator cannot be at the end before the increment, as FindSlot has
        // just found this programme.
        if (programme->IsAtInsertTurnStart()) {
            auto it = std::find_if(m_insert.begin(), m_insert.end(),
                                   [programme](const ProgramSlot& s) { return s.programme == programme; });
            ++it;
            m_currentInsert = (it == m_insert.end() ? m_insert.front() : *it).programme;
        }
        break;
    }
    default: break;
    }
}
