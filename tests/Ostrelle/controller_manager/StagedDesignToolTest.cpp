// Tools > Advanced settings against the staged design tool (build/stage/design/Pellick,
// offscreen, in a private runtime folder, from a copy of its program folder with its
// trace on): a design tool that does not run is started and asked once it serves its
// endpoint, a running one is asked at once, and each time it shows its settings
// dialog (one dialog, however often it is asked); a design tool that cannot be
// started is reported so.

#include "Ostrelle/commands/DesignToolLink.h"
#include "platform/LocalIpc.h"
#include "support/StagedControllerRun.h"
#include "support/StagedProgramFolder.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

namespace fs = std::filesystem;
using ostrelle::CDesignToolLink;

namespace {

// Lets events in until the condition holds, for at most `seconds`.
bool WaitFor(const std::function<bool()>& condition, int seconds)
{
    for (int round = 0; round < seconds * 20 && !condition(); ++round) {
        QEventLoop loop;
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return condition();
}

int Count(const fs::path& log, const std::string& line)
{
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int count = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++count;
    return count;
}

}  // namespace

TEST(StagedDesignToolTest, AdvancedSettingsStartOrAskTheDesignToolAndItShowsItsSettings)
{
    testsupport::StagedControllerRun run("adv");  // the private runtime and socket folder
    ASSERT_TRUE(run.Ready());
    const fs::path folder = staged_test::MakeProgramFolder(fs::path(LEDSUITE_STAGE_DIR) / "design",
                                                           run.Folder() / "design",
                                                           {"Pellick", "Container", "userdata", "Mouleconfig"});
    {
        // The trace plug-in on, writing to the design tool's standard error.
        const fs::path registry = folder / "Mouleconfig" / "modules.xml";
        std::ifstream in(registry);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t lunthrop = text.find("<Name>Lunthrop</Name>");
        ASSERT_NE(lunthrop, std::string::npos);
        const size_t active = text.find("<Active>0</Active>", lunthrop);
        ASSERT_NE(active, std::string::npos);
        text.replace(active, 18, "<Active>1</Active>");
        std::ofstream(registry, std::ios::binary | std::ios::trunc) << text;
    }
    const fs::path log = run.Folder() / "design.log";
    QProcess designTool;
    designTool.setStandardErrorFile(QString::fromStdString(log.string()));
    int starts = 0;
    CDesignToolLink link([&] {
        ++starts;
        designTool.start(QString::fromStdString((folder / "Pellick").string()), {"bind", "-player"});
        return designTool.waitForStarted(10000);
    });
    std::optional<CDesignToolLink::Outcome> outcome;
    const auto ask = [&] {
        outcome.reset();
        link.OpenAdvancedSettings([&](CDesignToolLink::Outcome o) { outcome = o; });
        return WaitFor([&] { return outcome.has_value(); }, 40);
    };

    // Not running: started, then asked.
    ASSERT_FALSE(platform::IsLocalEndpointServed(platform::kDesignToolEndpoint));
    ASSERT_TRUE(ask());
    EXPECT_EQ(*outcome, CDesignToolLink::Outcome::Shown);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(WaitFor([&] { return Count(log, "the advanced settings are shown") == 1; }, 20))
        << "the design tool showed its settings";

    // Running (its settings dialog still open): asked at once, no second start, still
    // the one dialog.
    ASSERT_TRUE(ask());
    EXPECT_EQ(*outcome, CDesignToolLink::Outcome::Shown);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(WaitFor([&] { return Count(log, "the advanced settings are open already") == 1; }, 20));
    EXPECT_EQ(Count(log, "the player (process"), 2);
    EXPECT_EQ(Count(log, "the advanced settings are shown"), 1);

    // Gone, and not to be started: the player says so.
    designTool.kill();
    designTool.waitForFinished(10000);
    ASSERT_TRUE(WaitFor([] { return !platform::IsLocalEndpointServed(platform::kDesignToolEndpoint); }, 10));
    CDesignToolLink broken([] { return false; });
    outcome.reset();
    broken.OpenAdvancedSettings([&](CDesignToolLink::Outcome o) { outcome = o; });
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(*outcome, CDesignToolLink::Outcome::NotStarted);
}
