/*
 * Checks where a file named by its path below the program folder lies for the user: in which area,
 * when the shipped copy is brought there, and which paths are refused. The fixture builds a
 * program folder and the user's places below one scratch folder and points the overrides and
 * environment variables at them before a test body runs. The tests of copying then compare the
 * returned path with the files on disk, through Read for contents and Snapshot for the program
 * folder.
 */
#include "platform/UserFiles.h"

#include "platform/Folders.h"
#include "support/ScopedEnv.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sys/stat.h>
#include <thread>
#include <vector>

using namespace platform;
namespace fs = std::filesystem;

namespace {

using testsupport::ScopedEnv;

// A missing file reads as empty text rather than an error, so it shows up as a difference in
// contents.
std::string Read(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Makes missing parent folders and replaces what the file held. The temporary stream closes at the
// end of its statement, so the text can be read back on return.
void Write(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Every entry below a folder with its kind, size and change time (as lstat gives
// them): what a program that writes nothing into its program folder leaves as it was.
std::map<std::string, std::string> Snapshot(const fs::path& folder)
{
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        struct stat st {};
        ::lstat(entry.path().c_str(), &st);
        // The time goes down to nanoseconds, so a file rewritten with the same size and mode still
        // gives another entry.
        entries[fs::relative(entry.path(), folder).string()] =
            std::to_string(st.st_mode) + " " + std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) +
            "." + std::to_string(st.st_mtim.tv_nsec);
    }
    return entries;
}

// A shipped program folder "stage/player" and the user's XDG places, all below one
// scratch folder.
class UserFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Write(program / "runinfo.ini", "[language]\nactive=_zh-cn\n");
        Write(program / "userdata/UserSetting.xml", "<OrvaneDoc/>");
        Write(program / "userdata/VerifyData/box.MVD", "verify");
        Write(program / "temp/old-page.png", "an old page of a writable program folder");
        // The link points out of the program folder. Its target need not exist, as creating a link
        // does not look at it.
        fs::create_symlink("/etc/hostname", program / "userdata/link-to-elsewhere");
        SetProgramFolderOverride(program.string());
    }
    void TearDown() override { SetProgramFolderOverride(""); }

    fs::path Data() const { return m_root.path() / "data/ledsuite/player"; }
    // Expected below HOME, while the data and cache places follow their own XDG variables.
    fs::path Config() const { return m_root.path() / "home/.config/ledsuite/player"; }
    fs::path Cache() const { return m_root.path() / "cache/ledsuite/player"; }

    // Must stay the first member: the program path and the environment values below are built from
    // its path. Destroyed last, it removes the folder after them.
    TempFolder m_root;
    fs::path program = m_root.path() / "stage/player";
    ScopedEnv m_home{"HOME", (m_root.path() / "home").string()};
    ScopedEnv m_data{"XDG_DATA_HOME", (m_root.path() / "data").string()};
    ScopedEnv m_config{"XDG_CONFIG_HOME", ""};
    ScopedEnv m_cache{"XDG_CACHE_HOME", (m_root.path() / "cache").string()};
};

TEST_F(UserFilesTest, EachPathBelongsToTheAreaOfWhatItHolds)
{
    // Whole folder names decide, not leading letters: "temp/page_1.png" is cache, but "tempo/x"
    // and "TempResource/text_1.rtf" are data. Names with no special place, such as
    // "Modules/Fennick/ChipLib.xml", are data too.
    const struct {
        const char* relative;
        UserArea area;
    } rows[] = {
        {"temp/", UserArea::Cache},           {"temp/page_1.png", UserArea::Cache},
        {"LOG/answer.bin", UserArea::Cache},  {"RunInfo.log", UserArea::Cache},
        {"runinfo.ini", UserArea::Config},    {"ACScreen.xml", UserArea::Config},
        {"cst_auth.dat", UserArea::Config},   {"userdata/UserSetting.xml", UserArea::Data},
        {"userdata/", UserArea::Data},        {"TempResource/text_1.rtf", UserArea::Data},
        {"tempo/x", UserArea::Data},          {"Modules/Fennick/ChipLib.xml", UserArea::Data},
    };
    for (const auto& row : rows)
        EXPECT_EQ(AreaOfProgramPath(row.relative), row.area) << row.relative;
}

TEST_F(UserFilesTest, TheFirstRequestCopiesTheShippedFileAndTheUsersCopyStaysTheFile)
{
    const auto before = Snapshot(program);
    std::string error;
    const std::string runInfo = UserPath("runinfo.ini", &error);
    ASSERT_EQ(runInfo, (Config() / "runinfo.ini").string()) << error;
    EXPECT_EQ(Read(runInfo), "[language]\nactive=_zh-cn\n");

    // The user's change survives a later request and an upgrade of the shipped file.
    Write(runInfo, "[language]\nactive=_en-us\n");
    // The test itself changes this shipped file, which is why the comparison at the end leaves it
    // out.
    Write(program / "runinfo.ini", "[language]\nactive=_zh-tw\n[version]\nversion=2.0.0\n");
    EXPECT_EQ(UserPath("runinfo.ini"), runInfo);
    EXPECT_EQ(Read(runInfo), "[language]\nactive=_en-us\n");

    // A file the program folder does not have is not made: the caller creates it.
    EXPECT_EQ(UserPath("ACScreen.xml"), (Config() / "ACScreen.xml").string());
    EXPECT_FALSE(fs::exists(Config() / "ACScreen.xml"));

    fs::remove(program / "runinfo.ini");
    Write(program / "runinfo.ini", "[language]\nactive=_zh-tw\n[version]\nversion=2.0.0\n");
    // The snapshot holds entries below the folder, not the folder itself, so making runinfo.ini
    // anew changes no entry but its own.
    const auto after = Snapshot(program);
    EXPECT_EQ(before.size(), after.size()) << "nothing was added to the program folder";
    // With equal counts and every earlier name still found, no name can have been added. For a
    // name that is gone, at() throws, which fails the test as well.
    for (const auto& [name, entry] : before) {
        if (name != "runinfo.ini") {
            EXPECT_EQ(after.at(name), entry) << name << " was changed";
        }
    }
}

TEST_F(UserFilesTest, AFolderMadeForTheUserGetsTheShippedFolderWithoutItsLinks)
{
    std::string error;
    const std::string userData = UserPath("userdata/", &error);
    // A request ending in a slash asks for a folder, and the slash is kept in the answer.
    ASSERT_EQ(userData, (Data() / "userdata").string() + "/") << error;
    EXPECT_EQ(Read(Data() / "userdata/UserSetting.xml"), "<OrvaneDoc/>");
    EXPECT_EQ(Read(Data() / "userdata/VerifyData/box.MVD"), "verify");
    // symlink_status looks at the link itself; a plain exists would follow it and also say no for
    // a copied link whose target is missing.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Data() / "userdata/link-to-elsewhere"))) << "links are left out";
    // The mask keeps the nine access bits, and 0700 is wanted: nothing for group or others.
    EXPECT_EQ(fs::status(Data() / "userdata").permissions() & fs::perms::all, fs::perms::owner_all);

    // Copied once: what the user removed does not come back with the next request of
    // the folder, but a file asked for by name does.
    fs::remove(Data() / "userdata/VerifyData/box.MVD");
    // Shipped only after the folder was first copied, so that copy cannot have brought it.
    Write(program / "userdata/DeviceAssDriverSetting.xml", "<OrvaneDoc/>");
    EXPECT_EQ(UserPath("userdata/"), userData);
    EXPECT_FALSE(fs::exists(Data() / "userdata/VerifyData/box.MVD"));
    EXPECT_EQ(Read(UserPath("userdata/DeviceAssDriverSetting.xml")), "<OrvaneDoc/>");
    // No shipped name here starts with a dot, so such a name can only come from the copying.
    for (const auto& entry : fs::recursive_directory_iterator(Data()))
        EXPECT_NE(entry.path().filename().string().front(), '.') << "a copy's temporary file is left: " << entry.path();
}

TEST_F(UserFilesTest, TheCacheIsNeverCopiedFromTheProgramFolder)
{
    const std::string temp = UserPath("temp/");
    ASSERT_EQ(temp, (Cache() / "temp").string() + "/");
    // is_empty throws for a missing folder, so this also shows that the request made it.
    EXPECT_TRUE(fs::is_empty(temp));
    // The fixture ships this very file. In the other areas asking for it by name would copy it;
    // here only the path comes back.
    EXPECT_EQ(UserPath("temp/old-page.png"), (Cache() / "temp/old-page.png").string());
    EXPECT_FALSE(fs::exists(Cache() / "temp/old-page.png"));
}

TEST_F(UserFilesTest, APathThatLeavesTheProgramFolderIsRefused)
{
    // The form of a path is judged, not where it ends: "../player/runinfo.ini" leads back to the
    // shipped file and "./runinfo.ini" names it directly, yet both are refused.
    for (const char* relative : {"", "/etc/passwd", "../player/runinfo.ini", "userdata/../../x", "userdata//x",
                                 "./runinfo.ini", "userdata/./x"}) {
        std::string error;
        EXPECT_EQ(UserPath(relative, &error), "") << relative;
        EXPECT_NE(error.find("no path below a program folder"), std::string::npos) << relative << ": " << error;
    }
    EXPECT_FALSE(fs::exists(m_root.path() / "x"));
}

TEST_F(UserFilesTest, AnotherProgramsFileLiesInItsOwnFolderAndComesFromItsProgramFolder)
{
    const fs::path controller = m_root.path() / "stage/controller";
    Write(controller / "userdata/DeviceAssDriverSetting.xml", "<OrvaneDoc>controller</OrvaneDoc>");
    // The last name of the given program folder takes the place of "player" in the user's path,
    // and the shipped file is looked for in that folder, not in the running program's.
    const std::string file = UserPathOf(controller.string() + "/", "userdata/DeviceAssDriverSetting.xml");
    EXPECT_EQ(file, (m_root.path() / "data/ledsuite/controller/userdata/DeviceAssDriverSetting.xml").string());
    EXPECT_EQ(Read(file), "<OrvaneDoc>controller</OrvaneDoc>");

    // Below a test root the running program keeps the top and another one gets a level.
    SetUserFolderOverride((m_root.path() / "override").string());
    EXPECT_EQ(UserPath("runinfo.ini"), (m_root.path() / "override/config/runinfo.ini").string());
    // The same folder without its closing slash gives the same name for the level.
    EXPECT_EQ(UserPathOf(controller.string(), "runinfo.ini"),
              (m_root.path() / "override/config/controller/runinfo.ini").string());
    // TearDown puts back only the program folder override, so this one is undone here. The checks
    // above are EXPECTs, which do not leave the test early on a failure.
    SetUserFolderOverride("");
}

TEST_F(UserFilesTest, ProgramsSeedingAtOnceGetOneWholeCopy)
{
    // At 3 MB a copy takes long enough for the eight requests to overlap, and a half-written file
    // would differ from this text.
    std::string big(3 * 1024 * 1024, 'x');
    Write(program / "userdata/big.bin", big);
    std::vector<std::thread> threads;
    std::vector<std::string> results(8);
    // The index is captured by value because the loop goes on changing it while the threads run.
    // Each thread writes only its own element of a vector that no longer grows, so no lock is
    // needed.
    for (size_t i = 0; i < results.size(); ++i)
        threads.emplace_back([&, i] { results[i] = UserPath("userdata/big.bin"); });
    // The results and the copied file may be read only after every thread has ended.
    for (auto& thread : threads)
        thread.join();
    for (const std::string& result : results)
        EXPECT_EQ(result, (Data() / "userdata/big.bin").string());
    EXPECT_EQ(Read(Data() / "userdata/big.bin"), big);
    for (const auto& entry : fs::directory_iterator(Data() / "userdata"))
        EXPECT_NE(entry.path().filename().string().front(), '.') << "a copy's temporary file is left: " << entry.path();
}

}  // namespace
