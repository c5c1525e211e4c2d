/*
 * Decides whether the window may close, then shuts the player down. Questions and the busy check
 * come first, because each can still keep the window open; the shutdown steps run only once
 * nothing can refuse any more.
 */
#include "Ostrelle/closing/ClosingSequence.h"

#include "common/ILayoutControlInterface.h"


namespace ostrelle {

namespace {

enum class SaveOutcome { NothingToSave, Answered, Stay };

SaveOutcome OfferSave(IClosingSteps& steps)
{
    ILayoutControlInterface* editor = steps.AcquireEditor();
    if (!editor)
        return SaveOutcome::NothingToSave;
    SaveOutcome outcome = SaveOutcome::NothingToSave;
    if (editor->IsModified()) {
        switch (steps.AskSaveChanges()) {
        case SaveAnswer::Cancel:
            outcome = SaveOutcome::Stay;
            break;
        case SaveAnswer::Yes:
            // A save that fails counts as a refusal to close, so the changes are not lost.
            outcome = editor->Save() == 0 ? SaveOutcome::Answered : SaveOutcome::Stay;
            break;
        case SaveAnswer::No:
            outcome = SaveOutcome::Answered;
            break;
        }
    }
    editor->Release();
    return outcome;
}

}  // namespace

bool RunClosingSequence(CloseReason reason, IClosingSteps& steps)
{
    const SaveOutcome saved = OfferSave(steps);
    if (saved == SaveOutcome::Stay)
        return false;
    // An answered save question already confirms the exit, so the user is not asked twice; other
    // close reasons skip this question.
    if (reason == CloseReason::User && saved != SaveOutcome::Answered && !steps.AskExit())
        return false;
    if (steps.IsManagerBusy()) {
        steps.ShowManagerBusy();
        return false;
    }
    // A step that throws ends the block, so the steps after it do not run.
    try {
        steps.StopPlaying();
        steps.TellControllerManager();
        steps.UnregisterHotKeys();
        steps.BroadcastClosing();
        steps.RemoveWindowMark();
    } catch (...) {
        // Whatever a step throws (a plug-in's receiver may throw anything), the
        // window still closes.
        steps.TraceExitException();
    }
    return true;
}

}  // namespace ostrelle
