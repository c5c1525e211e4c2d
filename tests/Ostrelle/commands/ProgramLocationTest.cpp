// The programs the player starts: its own copy first, else the staged one beside it.

#include "Ostrelle/commands/ProgramLocation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class ProgramLocationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer that
        // ends with them. Each test gets its own directory.
        std::string pattern = (std::filesystem::path(testing::TempDir()) / "programs-XXXXXX").string();
        root = mkdtemp(pattern.data());
        std::filesystem::create_directories(root / "player");
        // The trailing slash matters, since the expected paths are built by plain string
        // concatenation.
        player = (root / "player").string() + "/";
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    void Touch(const std::filesystem::path& file)
    {
        // The player's own copy lies several directories deep, and none of them exist after SetUp.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "#!/bin/sh\n";
    }

    std::filesystem::path root;
    std::string player;
};

TEST_F(ProgramLocationTest, TheDesignToolIsFoundBesideTheStagedPlayer)
{
    const std::string own = player + "Dravenholt/OrvaneTool/Pellick";
    EXPECT_EQ(ostrelle::ProgramLocation(player, "Dravenholt/OrvaneTool/Pellick"), own) << "neither there: its own path";
    // The staged copy sits in design beside the player directory, under the last part of the name
    // only. The steps build on each other: neither copy, staged only, then both.
    Touch(root / "design/Pellick");
    EXPECT_EQ(ostrelle::ProgramLocation(player, "Dravenholt/OrvaneTool/Pellick"), (root / "design/Pellick").string());
    Touch(own);
    EXPECT_EQ(ostrelle::ProgramLocation(player, "Dravenholt/OrvaneTool/Pellick"), own) << "an installed copy wins";
    EXPECT_EQ(ostrelle::ProgramLocation(player, "Korvane"), player + "Korvane") << "other programs: their own path";
}

}  // namespace
