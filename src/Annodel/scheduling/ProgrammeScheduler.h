#pragma once
// The programme schedule of one screen, without any window: the programmes played
// in order one after another (next and previous on request), timed programmes
// started at their play periods (checked every second against the local minute),
// insert programmes every N seconds, loop programmes all the time, and the
// background music stepped every half second. It runs on the module's player clock
// (its timers) and the local time of PlaySchedule, so that tests drive it on
// clocks of their own. What it needs of the screen it plays on goes through
// IScheduleSurface.

#include "Annodel/PlayerClock.h"

#include <memory>
#include <vector>

class CVelmoraProgramImpl;

// A timed or insert programme with its counter: for a timed programme the minute of
// the hour it last started at (61 none), for an insert programme the seconds counted
// since its last run.
struct ProgramSlot {
    CVelmoraProgramImpl* programme = nullptr;
    int counter = 0;
    bool running = false;
};

// The screen the schedule plays on.
class IScheduleSurface {
public:
    virtual ~IScheduleSurface() = default;
    // A fresh start: the screen makes itself ready to play; false when it cannot.
    virtual bool PrepareToPlay() = 0;
    // The screen is stopping: it takes editing input again.
    virtual void StopBegins() = 0;
    // The screen has stopped: its windows are back at their editing places.
    virtual void StopEnded() = 0;
    // What the screen shows has changed.
    virtual void Repaint() = 0;
    // The programme's windows are hidden (without moving, sizing or activating),
    // or raised above the others.
    virtual void HideWindows(CVelmoraProgramImpl* programme) = 0;
    virtual void RaiseWindows(CVelmoraProgramImpl* programme) = 0;
};

class ProgrammeScheduler {
public:
    // `programmes` is the screen's list of programme players, kept by its owner.
    ProgrammeScheduler(IScheduleSurface& surface, const std::vector<CVelmoraProgramImpl*>& programmes);
    ~ProgrammeScheduler();
    ProgrammeScheduler(const ProgrammeScheduler&) = delete;
    ProgrammeScheduler& operator=(const ProgrammeScheduler&) = delete;

    // 0 stopped, 1 playing, 2 paused.
    int State() const { return m_state; }
    // Starts the schedule, or resumes it after a pause; -1 when nothing plays.
    int StartOrResume();
    int Pause(bool flag);
    // -1 when it was not playing.
    int Stop();

    // A programme has finished (code 1) or the operator asked for the next (20485)
    // or previous (20484) programme.
    void AdvanceProgram(CVelmoraProgramImpl* programme, int code);
    // The timer routines (every second, every second, every half second).
    void CheckScheduledPrograms();
    void CheckInsertPrograms();
    void StepBackgroundMusic();

    // The timers stop (the screen is going).
    void StopTimers();
    // The programme is going: every reference to it is dropped.
    void Forget(CVelmoraProgramImpl* programme);
    // The screen's list was emptied: no programme is current.
    void ForgetCurrent();

    CVelmoraProgramImpl* CurrentOrdered() const { return m_currentOrdered; }
    CVelmoraProgramImpl* CurrentInsert() const { return m_currentInsert; }
    const std::vector<CVelmoraProgramImpl*>& RunningStack() const { return m_running; }
    const std::vector<ProgramSlot>& TimedSlots() const { return m_timed; }
    const std::vector<ProgramSlot>& InsertSlots() const { return m_insert; }
    bool IsPlaying() const { return m_playing; }
    bool IsScreenHeld() const { return m_held; }

private:
    bool StartProgramme(CVelmoraProgramImpl* programme);
    void StartScheduled(ProgramSlot& slot, int minute);
    ProgramSlot* FindSlot(std::vector<ProgramSlot>& list, CVelmoraProgramImpl* programme);
    bool InOrdered(CVelmoraProgramImpl* programme) const;
    void RemoveFromRunning(CVelmoraProgramImpl* programme);

    IScheduleSurface& m_surface;
    const std::vector<CVelmoraProgramImpl*>& m_programs;
    std::vector<CVelmoraProgramImpl*> m_ordered;
    std::vector<CVelmoraProgramImpl*> m_loop;
    std::vector<ProgramSlot> m_timed;
    std::vector<ProgramSlot> m_insert;
    std::vector<CVelmoraProgramImpl*> m_running;
    std::vector<CVelmoraProgramImpl*> m_music;
    CVelmoraProgramImpl* m_currentOrdered = nullptr;
    CVelmoraProgramImpl* m_currentInsert = nullptr;
    int m_state = 0;
    bool m_playing = false;
    bool m_paused = false;
    bool m_held = false;
    std::unique_ptr<IPlayerTimer> m_scheduleTimer;
    std::unique_ptr<IPlayerTimer> m_insertTimer;
    std::unique_ptr<IPlayerTimer> m_musicTimer;
};
