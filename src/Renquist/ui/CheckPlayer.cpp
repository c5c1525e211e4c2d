/*
 * Runs a list of check steps one at a time: Next performs a step and hands the scheduler a
 * callback that calls Next again. The document, canvas and prompts are kept as plain pointers, so
 * they and the player must outlive the run.
 */
#include "Renquist/ui/CheckPlayer.h"

#include "Renquist/model/ScreenFields.h"
#include "common/widgets/UserPrompts.h"
#include "Renquist/ui/PhysicsScreenCanvas.h"

#include <QPointer>
#include <QTimer>

namespace renquist {

CheckPlayer::Scheduler CheckPlayer::TimerScheduler()
{
    return [](int delayMs, std::function<void()> next) { QTimer::singleShot(delayMs, std::move(next)); };
}

bool CheckPlayer::Start(std::vector<CheckStep> steps, PhysicsScreenDocument& doc, PhysicsScreenCanvas& canvas,
                        UserPrompts& prompts)
{
    // A second start is refused and leaves the current run untouched.
    if (m_running)
        return false;
    m_steps = std::move(steps);
    m_next = 0;
    m_doc = &doc;
    m_canvas = &canvas;
    m_prompts = &prompts;
    m_running = true;
    Next();
    return true;
}

void CheckPlayer::ClearMarks()
{
    for (auto& s : m_doc->screens) {
        for (auto& box : s.lstBoxes)
            box.byFlag = 0;
        for (auto& inner : s.lstLines)
            LineMark(inner) = 0;
    }
    for (auto& line : m_doc->lines)
        LineMark(line) = 0;
}

void CheckPlayer::Next()
{
    // Reached only after the last step's wait, so Running() stays true until then. An empty list
    // ends here at once, and Start still returns true.
    if (m_next >= m_steps.size()) {
        m_running = false;
        return;
    }
    const CheckStep step = m_steps[m_next++];
    switch (step.kind) {
    case CheckStep::Kind::Message:
        m_prompts->Notice(m_canvas->window(), QString::fromStdWString(step.text));
        m_schedule(step.delayMs, [this] { Next(); });
        break;
    case CheckStep::Kind::Walk:
        // Looked up by id at each step, so a screen that no longer exists is simply not marked.
        if (auto* s = m_doc->FindScreen(step.screen)) {
            for (auto& box : s->lstBoxes)
                box.byFlag = 1;
            for (auto& inner : s->lstLines)
                LineMark(inner) = 1;
        }
        if (auto* line = m_doc->FindLine(step.line))
            LineMark(*line) = 1;
        m_canvas->Select(step.screen);
        m_schedule(kWalkStepMs, [this] { Next(); });
        break;
    case CheckStep::Kind::Close:
        // Clearing happens after the delay, which keeps the marks visible until then.
        m_schedule(step.delayMs, [this] {
            ClearMarks();
            m_canvas->Select(0);
            Next();
        });
        break;
    }
}

}  // namespace renquist
