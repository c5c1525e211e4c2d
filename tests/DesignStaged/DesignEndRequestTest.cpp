// The staged design tool asked to end (SIGTERM) while a modal dialog of it is open
// (the advanced settings the player's link asks for): the dialog goes as if
// cancelled, the window closes as the user closes it, the tool's main run returns
// within 3 s and its socket is gone.

#include "DesignToolHarness.h"
#include "support/EndRequestSteps.h"
#include "support/FixtureHelpers.h"

#include "common/LocalMessageCodes.h"
#include "common/PluginInterfaces.h"
#include "outside/AppFrame/design/DesignFrameWindow.h"
#include "platform/LocalIpc.h"

#include <QDialog>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;
using stagedtest::DesignToolHarness;
using stagedtest::UiRobot;

namespace {

TEST(DesignEndRequest, ADialogOpenAtSigtermIsClosedAndTheToolEndsWithinThreeSecondsLeavingNoSocket)
{
    const fs::path folder = fixture::MakeTemporaryFolder("design-end-request");
    const fs::path sockets = folder / "ipc";
    fs::create_directories(sockets);
    fs::permissions(sockets, fs::perms::owner_all);
    platform::SetLocalIpcFolderOverride(sockets.string());
    struct Restore {
        ~Restore() { platform::SetLocalIpcFolderOverride(""); }
    } restore;
    std::optional<DesignToolHarness> tool(std::in_place, folder, "_zh-cn");
    ASSERT_EQ(tool->Problem(), "");
    auto* frame = dynamic_cast<IBaseUIPlugin*>(tool->Plugin("AppFrame"));
    ASSERT_NE(frame, nullptr);

    UiRobot robot(std::chrono::seconds(30));
    std::optional<int> result;
    // As the host runs its main plug-in: the frame's modal run is the main loop.
    UiRobot::Later([&] { result = frame->RunModal(); });
    robot.Then("the endpoint served", [] { return platform::IsLocalEndpointServed(platform::kDesignToolEndpoint); },
               [] { EXPECT_TRUE(platform::SendLocalMessage(platform::kDesignToolEndpoint, {localmessage::kAdvancedSettings, {}})); });
    stagedtest::EndRequestTimes times;
    stagedtest::AskToEndAtModal<QDialog>(robot, "the advanced settings", [&] { return result.has_value(); }, times);
    ASSERT_TRUE(robot.Play()) << robot.FailureText();
    EXPECT_LT(times.Taken(), std::chrono::seconds(3));
    EXPECT_FALSE(platform::IsLocalEndpointServed(platform::kDesignToolEndpoint));
    EXPECT_EQ(stagedtest::SocketsIn(sockets), 0);
    tool.reset();
}

}  // namespace
