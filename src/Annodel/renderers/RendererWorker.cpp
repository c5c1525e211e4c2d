/*
 * Starts a drawing worker; output and state are set before the thread runs because it uses them,
 * and a failed start tells the clock and sets the state to 0.
 */
#include "Annodel/renderers/RendererWorker.h"

#include "Annodel/PlayerClock.h"
#include "Annodel/screen/ProgramWindowWidget.h"
#include "common/QuibUseThread.h"

bool StartRendererWorker(const RendererWorkerStart& start)
{
    if (auto* window = qobject_cast<ProgramWindowWidget*>(start.window))
        window->SetLayered(start.transparent);
    start.output = start.window;
    start.state.store(1);
    IPlayerClock& clock = PlayerClock();
    clock.WorkerStarting();
    if (start.worker.Start() != 0) {
        clock.WorkerStartFailed();
        start.state.store(0);
        return false;
    }
    return true;
}
