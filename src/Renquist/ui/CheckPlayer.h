#pragma once
// Plays a connection check on the canvas: each prompt text for its time, each
// screen of a chain marked in turn (its boxes filled), and at the end every mark
// cleared. The waits go through a scheduler (a single-shot timer by default), so
// the check never blocks the user-interface thread.

#include "Renquist/model/ConnectionCheck.h"

#include <QString>

class UserPrompts;

#include <functional>
#include <vector>

namespace renquist {

class PhysicsScreenCanvas;


class CheckPlayer {
public:
    using Scheduler = std::function<void(int delayMs, std::function<void()> next)>;
    // The time a walked screen stays marked before the next step.
    static constexpr int kWalkStepMs = 100;

    static Scheduler TimerScheduler();

    void SetScheduler(Scheduler scheduler) { m_schedule = std::move(scheduler); }
    bool Running() const { return m_running; }
    // Starts the steps; false while a check is still running.
    bool Start(std::vector<CheckStep> steps, PhysicsScreenDocument& doc, PhysicsScreenCanvas& canvas,
               UserPrompts& prompts);

private:
    void Next();
    void ClearMarks();

    Scheduler m_schedule = TimerScheduler();
    std::vector<CheckStep> m_steps;
    size_t m_next = 0;
    bool m_running = false;
    PhysicsScreenDocument* m_doc = nullptr;
    PhysicsScreenCanvas* m_canvas = nullptr;
    UserPrompts* m_prompts = nullptr;
};

}  // namespace renquist
