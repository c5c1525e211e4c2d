/*
 * Installs a small suite from a generated archive, adds files the user and others might have made,
 * and checks what an uninstall pass leaves behind. Install writes the files and a manifest,
 * UninstallPlan::Make turns the folder into a plan, and CarryOut deletes by that plan and reports
 * each step. A plan shows the folder as it was when made, so a second pass needs a new one. The
 * command line test stands apart and touches no files.
 */
#include "SetupCommon/ArchiveExtractor.h"
#include "SetupCommon/UninstallCommandLine.h"
#include "SetupCommon/UninstallPlan.h"
#include "TestArchive.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <set>

namespace fs = std::filesystem;

namespace {

// Lists paths relative to root. A folder appears only when it is empty, with a slash at its end,
// so a forgotten empty folder breaks an exact comparison: an emptied controller would show as
// "controller/". A missing root gives an empty set.
std::set<std::string> FilesBelow(const fs::path& root)
{
    std::set<std::string> files;
    if (!fs::exists(root))
        return files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (!e.is_directory() || fs::is_empty(e.path()))
            files.insert(fs::relative(e.path(), root).string() + (e.is_directory() ? "/" : ""));
    return files;
}

// Each test gets a new fixture object and so a freshly installed suite; what one test deletes is
// not missing in the next.
class Uninstall : public ::testing::Test {
protected:
    void SetUp() override
    {
        // player/userdata/UserSetting.xml comes with the package but lies in a user data folder,
        // so the tests treat it as user data. The name controller/userdata/ ends in a slash and
        // stands for an empty folder.
        const auto result = setup::ArchiveExtractor::Install(
            BuildZip(root(), {{"player/Startup", "x", 0100755},
                              {"player/Ostrelle.so", "x"},
                              {"player/userdata/UserSetting.xml", "shipped"},
                              {"controller/Dravenholt", "x", 0100755},
                              {"controller/userdata/", "", 040755},
                              {"Brastel", "x"},
                              {"UnInstall", "x", 0100755}}),
            target());
        // A fatal failure here makes the test framework skip the test body, so no pass runs on a
        // half-installed folder.
        ASSERT_TRUE(result.ok) << result.error;
        // What the user made while using the suite.
        fs::create_directories(target() / "player/userdata/solutions");
        std::ofstream(target() / "player/userdata/solutions/show.slw") << "mine";
        std::ofstream(target() / "controller/userdata/device.DAT") << "mine";
        fs::create_directories(target() / "TempResource");
        std::ofstream(target() / "TempResource/text_1.rtf") << "mine";
        // Beside the keep folders, spelled almost like them: not user data, and not
        // the installation's either.
        fs::create_directories(target() / "player/UserData");
        std::ofstream(target() / "player/UserData/other.txt") << "foreign";
        fs::create_directories(target() / "player/userdata2");
        std::ofstream(target() / "player/userdata2/other.txt") << "foreign";
        std::ofstream(target() / "player/notes.txt") << "foreign";
    }
    QTemporaryDir scratch;
    fs::path root() const { return scratch.path().toStdString(); }
    // A folder below root, so that the archive built in root stays out of the listings and the
    // whole installation can vanish while the scratch folder remains.
    fs::path target() const { return root() / "suite"; }
    // design is listed but never installed; making a plan has to cope with a listed folder that is
    // absent.
    const std::vector<std::string> listed{"player", "controller", "design"};
};

TEST_F(Uninstall, RemovesOnlyManifestEntriesAndKeepsTheUserDataWhenAsked)
{
    setup::UninstallPlan plan;
    setup::SetupMessage error;
    ASSERT_TRUE(setup::UninstallPlan::Make(target(), listed, plan, error)) << error;
    EXPECT_TRUE(plan.HasUserData());
    const auto outcome = setup::CarryOut(plan, /*keepUserData=*/true);
    EXPECT_TRUE(outcome.failed.empty());
    // The comparison is exact, so it also shows that the manifest and the emptied folders are
    // gone. TempResource counts as user data although it is not among the listed folders.
    EXPECT_EQ(FilesBelow(target()), (std::set<std::string>{
                                        "player/userdata/UserSetting.xml",
                                        "player/userdata/solutions/show.slw",
                                        "controller/userdata/device.DAT",
                                        "TempResource/text_1.rtf",
                                        "player/UserData/other.txt",
                                        "player/userdata2/other.txt",
                                        "player/notes.txt",
                                    }));
}

TEST_F(Uninstall, RemovesTheUserDataWhenNotKeptButNeverForeignFiles)
{
    setup::UninstallPlan plan;
    setup::SetupMessage error;
    ASSERT_TRUE(setup::UninstallPlan::Make(target(), listed, plan, error)) << error;
    std::vector<std::string> reported;
    const auto outcome = setup::CarryOut(plan, false, [&](size_t, const std::string& p, bool) { reported.push_back(p); });
    EXPECT_TRUE(outcome.failed.empty());
    // player/userdata/solutions must go as a folder too; left empty, it would appear here with a
    // slash at its end.
    EXPECT_EQ(FilesBelow(target()), (std::set<std::string>{"player/UserData/other.txt", "player/userdata2/other.txt",
                                                           "player/notes.txt"}));
    // The callback runs once for each thing removed, which lets a caller show progress against
    // Steps.
    EXPECT_EQ(outcome.removed, reported.size());
    EXPECT_EQ(plan.Steps(false), plan.deleteFiles.size() + plan.userFiles.size() + plan.userFolders.size());
}

TEST_F(Uninstall, AnEmptyInstallationFolderGoesWithTheLastFile)
{
    // Any of the foreign files left in place would keep its folder, and with it the installation
    // folder, from being removed.
    for (const char* foreign : {"player/UserData", "player/userdata2", "player/notes.txt", "TempResource"})
        fs::remove_all(target() / foreign);
    fs::remove_all(target() / "player/userdata/solutions");
    fs::remove(target() / "controller/userdata/device.DAT");
    setup::UninstallPlan plan;
    setup::SetupMessage error;
    // The plan is made before Ostrelle.so is deleted, so it still names the file when the pass
    // runs.
    ASSERT_TRUE(setup::UninstallPlan::Make(target(), listed, plan, error)) << error;
    // A file removed by hand meanwhile does not stop the pass.
    fs::remove(target() / "player/Ostrelle.so");
    const auto outcome = setup::CarryOut(plan, false);
    EXPECT_TRUE(outcome.failed.empty());
    EXPECT_FALSE(fs::exists(target()));
}

TEST_F(Uninstall, RefusesAFolderWithoutManifestAndNeverFollowsALink)
{
    setup::UninstallPlan plan;
    setup::SetupMessage error;
    const fs::path plain = root() / "plain";
    fs::create_directories(plain);
    std::ofstream(plain / "precious.txt") << "x";
    EXPECT_FALSE(setup::UninstallPlan::Make(plain, listed, plan, error));
    EXPECT_NE(setup::English(error).find("no installation"), std::string::npos) << error;
    // Only Make is called for these system folders and no CarryOut follows, so a wrong answer
    // fails the test without starting a pass on them.
    EXPECT_FALSE(setup::UninstallPlan::Make("/", listed, plan, error));
    EXPECT_FALSE(setup::UninstallPlan::Make("/usr", listed, plan, error));
    EXPECT_TRUE(fs::exists(plain / "precious.txt"));

    // A listed folder replaced by a link to somewhere else: nothing behind it goes.
    const fs::path elsewhere = root() / "elsewhere";
    fs::create_directories(elsewhere);
    // This file has the name of an installed one, so the listed path controller/Dravenholt leads
    // to it through the link. A pass that followed the link would delete it.
    std::ofstream(elsewhere / "Dravenholt") << "not ours";
    fs::remove_all(target() / "controller");
    fs::create_directory_symlink(elsewhere, target() / "controller");
    ASSERT_TRUE(setup::UninstallPlan::Make(target(), listed, plan, error)) << error;
    const auto outcome = setup::CarryOut(plan, false);
    EXPECT_TRUE(fs::exists(elsewhere / "Dravenholt"));
    // The link does not stop the plan from being made; it shows up as a failure of the pass.
    EXPECT_FALSE(outcome.failed.empty());
    EXPECT_TRUE(fs::exists(target() / "install.manifest")) << "an unfinished pass keeps its manifest";
}

TEST(UninstallCommandLine, FolderAndInstallMode)
{
    // The rows cover a folder with a space, a slash at the end that is dropped (/opt/x/ becomes
    // /opt/x), -d without a value, and no arguments. /INSTALL in capitals does not switch the
    // mode, yet the -d after it is still read.
    struct Case {
        std::vector<std::string> args;
        bool installMode;
        std::string folder;
    } cases[] = {
        {{"-d", "/opt/x y"}, false, "/opt/x y"},
        {{"/install", "-d", "/opt/x/"}, true, "/opt/x"},
        {{"-d"}, false, ""},
        {{"/INSTALL", "-d", "/a"}, false, "/a"},
        {{}, false, ""},
    };
    for (const auto& c : cases) {
        const auto parsed = setup::UninstallCommandLine::Parse(c.args);
        EXPECT_EQ(parsed.installMode, c.installMode);
        EXPECT_EQ(parsed.folder, c.folder);
    }
}

}  // namespace

namespace {

// A pass that cannot remove everything keeps what a second run needs: the manifest,
// the uninstaller and its launcher; the second run, once the obstacle is gone,
// finishes and removes them last.
TEST_F(Uninstall, APartialPassKeepsTheUninstallerItsLauncherAndTheManifestForASecondRun)
{
    // The order counts: these files are deleted last and in this sequence.
    const std::vector<std::string> last = {"Brastel", "UnInstall"};
    setup::UninstallPlan plan;
    setup::SetupMessage error;
    ASSERT_TRUE(setup::UninstallPlan::Make(target(), listed, plan, error, last)) << error;
    EXPECT_EQ(plan.lastFiles, last);
    // Something the pass cannot remove: a folder full of files where a listed file was.
    fs::remove(target() / "player/Ostrelle.so");
    // The folder has contents the manifest does not know, so removing the listed path as a single
    // file cannot succeed.
    fs::create_directories(target() / "player/Ostrelle.so/held");
    std::vector<std::string> order;
    auto outcome = setup::CarryOut(plan, false, [&](size_t, const std::string& p, bool) { order.push_back(p); });
    // Just the obstacle is reported; the files held back for the second run are not counted as
    // failures.
    ASSERT_EQ(outcome.failed.size(), 1u);
    EXPECT_NE(setup::English(outcome.failed[0]).find("Ostrelle.so"), std::string::npos) << outcome.failed[0];
    for (const char* kept : {"Brastel", "UnInstall", "install.manifest"})
        EXPECT_TRUE(fs::exists(target() / kept)) << kept << " is needed by the second run";
    // The pass goes on past the obstacle and still removes the other listed files.
    EXPECT_FALSE(fs::exists(target() / "player/Startup"));

    fs::remove_all(target() / "player/Ostrelle.so");
    // This works only because the first pass left the manifest; a folder without one is refused.
    // Files already removed by that pass must not count as failures now.
    ASSERT_TRUE(setup::UninstallPlan::Make(target(), listed, plan, error, last)) << error;
    order.clear();
    outcome = setup::CarryOut(plan, false, [&](size_t, const std::string& p, bool) { order.push_back(p); });
    EXPECT_TRUE(outcome.failed.empty());
    // Guards the index below: with fewer than two entries, size() - 2 would wrap around to a huge
    // unsigned value.
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(fs::path(order[order.size() - 2]).filename(), "Brastel") << "the launcher and the uninstaller go last";
    EXPECT_EQ(fs::path(order.back()).filename(), "UnInstall");
    EXPECT_FALSE(fs::exists(target() / "install.manifest"));
}

}  // namespace
