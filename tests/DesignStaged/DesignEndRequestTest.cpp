// The staged design tool asked to end (SIGTERM) while a modal dialog of it is open
// (the advanced settings the player's link asks for): the dialog goes as if
// cancelled, the window closes as the user closes it, the tool's main run returns
// within 3 s and its socket is gone.

#include "DesignToolHarness.h"
#include "support/FixtureHelpers.h"
#include "support/UiRobot.h"

#include "common/LocalMessageCodes.h"
#include "common/PluginInterfaces.h"
#include "outside/AppFrame/design/DesignFrameWindow.h"
#include "platform/LocalIpc.h"

#include <QDialog>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <unistd.h>

namespace fs = std::filesystem;
using stagedtest::DesignToolHarness;
using stagedtest::UiRobot;
using Clock = std::chrono::steady_clock;

namespace {

int SocketsIn(const fs::path& folder)
{
    int count = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        count += entry.is_socket() ? 1 : 0;
    return count;
}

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
    Clock::time_point asked{};
    robot.OnModal<QDialog>("the advanced settings", [&](QDialog& dialog) {
        EXPECT_TRUE(dialog.isVisible());
        asked = Clock::now();
        ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
    });
    Clock::time_point gone{};
    robot.Then("the main run returned", [&] { return result.has_value(); }, [&] { gone = Clock::now(); });
    ASSERT_TRUE(robot.Play()) << robot.FailureText();
    EXPECT_LT(gone - asked, std::chrono::seconds(3));
    EXPECT_FALSE(platform::IsLocalEndpointServed(platform::kDesignToolEndpoint));
    EXPECT_EQ(SocketsIn(sockets), 0);
    tool.reset();
}

}  // namespace
