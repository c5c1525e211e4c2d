// The detection loop behind the controller dialog's link-loop seam. The dialog's
// seam header and the status line's header are included together: their names
// must not clash.

#include "DetectFixture.h"

#include "Halvern/detect/DetectionLinkLoop.h"
#include "Halvern/detect/IDetectionSteps.h"
#include "Halvern/models/SystemStatus.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each step appends its name and a blank, so the log shows both the order of the steps and how
// often they ran.
class CountingSteps final : public IDetectionSteps {
public:
    void ParseManageMCBoardData() override { log += "board "; }
    void PatrolPowerCard() override { log += "power "; }
    void ReadEnvironmentMonitor() override { log += "environment "; }
    void KeepAlive() override { log += "keepalive "; }
    void ScanReceiverCards() override { log += "scan "; }
    void VerifyBoxTemplates() override { log += "verify "; }
    void CheckGammaMode() override { log += "gamma "; }
    void AssignAddressesAndLink() override { log += "link "; }
    void CheckBoxTemplateMode() override { log += "template "; }
    void CheckCrcMode() override { log += "crc "; }
    void SyncParameterBlock() override { log += "parameters "; }
    void SyncMemoryDataBlocks() override { log += "memory "; }
    std::string log;
};

}  // namespace

class DetectionSeamTest : public DetectFixture {};

TEST_F(DetectionSeamTest, RunsBehindTheDialogsLinkLoopSeam)
{
    CountingSteps steps;
    DetectionLoop loop(*clock, state, steps);
    DetectionLinkLoop seam(loop);
    // Calling through the interface reference makes the run go the way a holder of an ILinkLoop
    // takes it.
    ILinkLoop& linkLoop = seam;
    int checks = 0;
    // The loop tests for a stop before each of the ten waits of a cycle. Twenty tests answer no,
    // which is two cycles, and the 21st ends the run.
    linkLoop.Run(*core, [&] { return ++checks > 20; });
    EXPECT_TRUE(loop.Ended());
    EXPECT_EQ(loop.Cycles(), 2) << "two paced cycles before the stop";
    // driverStarted is not set here, so both cycles take the idle branch with its four steps.
    EXPECT_EQ(steps.log, "board power environment keepalive board power environment keepalive ");
}
