#pragma once
// The detection loop behind the controller dialog's link-loop seam: the dialog's
// link thread runs it until its stop request. Whoever wires it keeps the loop's
// inputs current: the run mode, driver and board flags of LinkOperationState and
// the loop's driverStarted and detectPaused.

#include "Halvern/detect/DetectionLoop.h"
#include "Halvern/models/ControlDialogSeams.h"

class DetectionLinkLoop final : public ILinkLoop {
public:
    explicit DetectionLinkLoop(DetectionLoop& loop) : m_loop(loop) {}
    void Run(MCBLinkCore& core, const std::function<bool()>& stopRequested) override { m_loop.Run(core, stopRequested); }

private:
    DetectionLoop& m_loop;
};
