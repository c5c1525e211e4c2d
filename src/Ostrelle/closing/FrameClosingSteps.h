#pragma once
// The closing steps of the main window, run by RunClosingSequence in their order:
// the questions go through the window's prompts, the steps stop what the window
// runs and tell the other programs and plug-ins.

#include "Ostrelle/closing/ClosingSequence.h"

namespace ostrelle {

class CFrameCore;
class CMainFrame;

class CFrameClosingSteps final : public IClosingSteps {
public:
    CFrameClosingSteps(CMainFrame& frame, CFrameCore& core) : m_frame(frame), m_core(core) {}

    ILayoutControlInterface* AcquireEditor() override;
    SaveAnswer AskSaveChanges() override;
    bool AskExit() override;
    bool IsManagerBusy() override;
    void ShowManagerBusy() override;
    void StopPlaying() override;
    // Once: also at the end of the main loop, when the closing steps did not run.
    void TellControllerManager() override;
    void UnregisterHotKeys() override;
    void BroadcastClosing() override;
    void RemoveWindowMark() override;
    void TraceExitException() override;

private:
    CMainFrame& m_frame;
    CFrameCore& m_core;
    bool m_toldControllerManager = false;
};

}  // namespace ostrelle
