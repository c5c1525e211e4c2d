// The driver-file watch: nothing while the file is unchanged or the controller is
// not ready, one reload of the same path after the file was saved again.

#include "Halvern/carddata/DriverReloadTimer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

namespace fs = std::filesystem;

TEST(DriverReloadTimerTest, ReloadsARewrittenFileOnceAndStops)
{
    const fs::path folder = fs::path(::testing::TempDir()) / "driver_reload";
    fs::create_directories(folder);
    const fs::path file = folder / "screen.PDT";
    std::ofstream(file) << "first";
    std::vector<fs::path> reloads;
    DriverReloadTimer timer([&reloads](const fs::path& path) { reloads.push_back(path); });
    timer.Start(file, fs::last_write_time(file));

    EXPECT_FALSE(timer.OnTimer(true)) << "unchanged";
    EXPECT_TRUE(timer.Running());

    std::ofstream(file) << "second";
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(5));
    EXPECT_FALSE(timer.OnTimer(false)) << "not in run mode with the board and detection running";
    EXPECT_TRUE(reloads.empty());
    EXPECT_TRUE(timer.OnTimer(true));
    EXPECT_FALSE(timer.Running());
    EXPECT_FALSE(timer.OnTimer(true)) << "stopped after the reload";
    ASSERT_EQ(reloads.size(), 1u);
    EXPECT_EQ(reloads[0], file);

    timer.Start(file, fs::last_write_time(file));
    fs::remove(file);
    EXPECT_FALSE(timer.OnTimer(true)) << "a missing file is left alone";
    EXPECT_TRUE(timer.Running());
    fs::remove_all(folder);
}
