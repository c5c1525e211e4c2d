/*
 * Checks where the private temp folder, the documents folder and the user's data, config and cache
 * folders end up, with which mode, and what a caller gets when a folder cannot be had. The tests
 * point HOME or the XDG variables into a fresh TempFolder, so the expected paths lie below it. The
 * environment and the two folder overrides are state of the whole process: ScopedEnv objects hold
 * the variables, and the overrides are taken back before the next test.
 */
#include "platform/Folders.h"
#include "platform/UserFolders.h"

#include "platform/AtomicFile.h"
#include "support/ScopedEnv.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

using testsupport::ScopedEnv;

// Uses lstat, so a link shows its own mode and not its target's. The mask drops the file type but
// keeps setuid, setgid and sticky, so a comparison with 0700 also fails on one of those. When
// lstat fails, the zeroed struct gives 0.
mode_t ModeOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

class PrivateTempFolderTest : public ::testing::Test {
protected:
    // Must stay the first member: the variable and the expected path below are both built from it.
    TempFolder m_runtime;
    ScopedEnv m_env{"XDG_RUNTIME_DIR", m_runtime.path().string()};
    std::string m_expected = m_runtime.path().string() + "/ledsuite/";
};

TEST_F(PrivateTempFolderTest, IsCreatedWithMode0700AndReused)
{
    const mode_t oldMask = ::umask(0);  // a permissive umask must not widen the folder
    std::string error;
    const std::string folder = PrivateTempFolder(&error);
    ::umask(oldMask);
    ASSERT_EQ(folder, m_expected) << error;
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(PrivateTempFolder(&error), m_expected) << error;
}

TEST_F(PrivateTempFolderTest, AnUnsafeExistingFolderIsRefused)
{
    // Without its trailing slash, since neither a link nor a plain file can be created at a name
    // that ends in one.
    const std::string place = m_expected.substr(0, m_expected.size() - 1);
    const struct {
        const char* name;
        std::function<void()> prepare;
    } rows[] = {
        {"open to others", [&] { ASSERT_EQ(::mkdir(place.c_str(), 0700), 0); ::chmod(place.c_str(), 0755); }},
        {"a link to a private folder",
         [&] {
             // The target is itself a private folder of this user, so being a link is the only
             // ground for refusal.
             const std::string target = (m_runtime / "elsewhere").string();
             ASSERT_EQ(::mkdir(target.c_str(), 0700), 0);
             ASSERT_EQ(::symlink(target.c_str(), place.c_str()), 0);
         }},
        {"a file", [&] { ASSERT_TRUE(WriteFileAtomically(place, "x")); }},
        {"owned by another user",
         [&] {
             ASSERT_EQ(::mkdir(place.c_str(), 0700), 0);
             if (::geteuid() == 0) {
                 ASSERT_EQ(::chown(place.c_str(), 4242, 4242), 0);
             }
         }},
    };
    for (const auto& row : rows) {
        if (std::string(row.name) == "owned by another user" && ::geteuid() != 0)
            continue;  // only root can hand a folder to someone else
        std::filesystem::remove_all(m_runtime / "elsewhere");
        // Removing a link leaves its target alone, which is why the target is removed separately.
        std::filesystem::remove_all(place);
        row.prepare();
        std::string error;
        EXPECT_EQ(PrivateTempFolder(&error), "") << row.name;
        EXPECT_FALSE(error.empty()) << row.name;
    }
}

TEST_F(PrivateTempFolderTest, ExclusiveCreateFailsWhenTheFileExists)
{
    const std::string folder = PrivateTempFolder();
    ASSERT_FALSE(folder.empty());
    const std::string path = folder + "fixed-name.tmp";

    std::string error;
    UniqueFd first = CreateExclusiveFile(path, &error);
    ASSERT_TRUE(first.valid()) << error;
    EXPECT_EQ(ModeOf(path), 0600u);
    EXPECT_EQ(::write(first.get(), "ok", 2), 2);

    UniqueFd second = CreateExclusiveFile(path, &error);
    EXPECT_FALSE(second.valid());
    EXPECT_FALSE(error.empty());

    // An open that only asked for creation would follow this link and create its target; the
    // exclusive one has to fail and leave no such file.
    const std::string link = folder + "dangling-link";
    ASSERT_EQ(::symlink((folder + "nowhere").c_str(), link.c_str()), 0);
    EXPECT_FALSE(CreateExclusiveFile(link).valid()) << "a link is never followed";
    EXPECT_FALSE(std::filesystem::exists(folder + "nowhere"));
}

TEST(DocumentsFolderTest, FollowsTheXdgUserFolders)
{
    TempFolder home;
    std::filesystem::create_directories(home / "config");
    // The file holds $HOME as text, which has to be replaced by the value of HOME. The temporary
    // stream closes at the end of the statement, so the line is written out before it is read.
    std::ofstream(home / "config" / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
    ScopedEnv homeEnv("HOME", home.path().string());
    ScopedEnv configEnv("XDG_CONFIG_HOME", (home / "config").string());
    EXPECT_EQ(DocumentsFolder(), home.path().string() + "/Dokumente/");
}

}  // namespace

namespace {

class UserFolderTest : public ::testing::Test {
protected:
    void SetUp() override { SetProgramFolderOverride((m_root / "stage/design").string()); }
    void TearDown() override { SetProgramFolderOverride(""); }

    TempFolder m_root;
    ScopedEnv m_home{"HOME", (m_root / "home").string()};
    ScopedEnv m_data{"XDG_DATA_HOME", (m_root / "xdg-data").string()};
    ScopedEnv m_config{"XDG_CONFIG_HOME", "relative/is/ignored"};
    ScopedEnv m_cache{"XDG_CACHE_HOME", ""};
};

TEST_F(UserFolderTest, EachAreaLiesBelowItsXdgPlaceInAFolderOfTheProgram)
{
    const std::string root = m_root.path().string();
    const struct {
        UserArea area;
        std::string expected;
    } rows[] = {
        {UserArea::Data, root + "/xdg-data/ledsuite/design/"},
        {UserArea::Config, root + "/home/.config/ledsuite/design/"},  // a relative XDG path counts as unset
        {UserArea::Cache, root + "/home/.cache/ledsuite/design/"},
    };
    for (const auto& row : rows) {
        std::string error;
        const mode_t oldMask = ::umask(0);
        // The test has made none of the folders on the way, so the call has to create the whole
        // chain.
        const std::string folder = UserFolder(row.area, &error);
        ::umask(oldMask);
        EXPECT_EQ(folder, row.expected) << error;
        EXPECT_EQ(ModeOf(folder), 0700u) << folder;
    }
    EXPECT_EQ(UserFolderAppName(), "design");
}

// A moved or renamed installation shares the user's state with every other one: the
// folders are named after the application whose launcher the program folder holds.
TEST_F(UserFolderTest, AnApplicationsFoldersAreNamedAfterItWhateverItsProgramFolderIsCalled)
{
    const struct {
        const char* folder;
        const char* launcher;
        const char* name;
    } rows[] = {
        {"ledsuite/app", "Startup", "player"},
        {"copy/ctl", "Dravenholt", "controller"},
        {"Quib Player6.0/tool", "Pellick", "design"},
        {"stage/Korvane", "Korvane", "Korvane"},
    };
    for (const auto& row : rows) {
        const std::filesystem::path folder = m_root / row.folder;
        std::filesystem::create_directories(folder);
        std::ofstream((folder / row.launcher).string()) << "launcher";
        EXPECT_EQ(UserFolderAppNameOf(folder.string() + "/"), row.name) << row.folder;
        // The name is asked for with a trailing slash above, and the folder here without one; both
        // forms must lead to the same name.
        EXPECT_EQ(UserFolderOf(UserArea::Data, folder.string()),
                  m_root.path().string() + "/xdg-data/ledsuite/" + row.name + "/")
            << row.folder;
    }
    // A folder named after a launcher is no launcher.
    std::filesystem::create_directories(m_root / "odd/Startup");
    EXPECT_EQ(UserFolderAppNameOf((m_root / "odd").string()), "odd");
}

TEST_F(UserFolderTest, AFolderThatCannotBeMadeIsAnEmptyResultWithItsReason)
{
    // A regular file cannot have folders below it, so creating one there fails even for root.
    std::ofstream((m_root / "xdg-data").string()) << "a file where the folder belongs";
    std::string error;
    EXPECT_EQ(UserFolder(UserArea::Data, &error), "");
    EXPECT_NE(error.find("xdg-data"), std::string::npos) << error;
}

TEST_F(UserFolderTest, TheTestOverridePutsTheAreasBelowOneRoot)
{
    const std::string root = (m_root / "override").string();
    // The root replaces the XDG place and the ledsuite/design part as well. It is taken back below
    // because TearDown resets only the program folder; the checks in between are EXPECTs, so a
    // failed one does not skip that.
    SetUserFolderOverride(root);
    EXPECT_EQ(UserFolder(UserArea::Data), root + "/data/");
    EXPECT_EQ(UserFolder(UserArea::Cache), root + "/cache/");
    SetUserFolderOverride("");
    EXPECT_EQ(UserFolder(UserArea::Data), m_root.path().string() + "/xdg-data/ledsuite/design/");
}

}  // namespace
