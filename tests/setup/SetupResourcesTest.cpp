/*
 * Checks the setup library part by part: reading package information and string tables, storing
 * the chosen language, the install record, the menu and desktop entries, the lock between
 * processes and the translated messages. Tests that write files do so below a temporary folder of
 * their own, then read the result back through the library or as raw bytes. The process
 * environment is shared between the tests, so changes to it go through scoped helpers or are made
 * before the paths are computed. The lock test also forks a child, because a lock that ends with
 * its process needs a second process to show it.
 */
#include "SetupCommon/DesktopEntries.h"
#include "SetupCommon/InstallRecord.h"
#include "SetupCommon/RunInfoLanguage.h"
#include "SetupCommon/SetupInfo.h"
#include "SetupCommon/SetupLock.h"
#include "SetupCommon/SetupMessage.h"
#include "SetupCommon/SetupPlaces.h"
#include "support/ScopedEnv.h"
#include "support/ScopedUserFolders.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps CR LF as it is on disk, so comparisons cover line endings too. A file that
// cannot be opened reads as an empty string and not as an exception.
std::string Read(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SetupInfo, ElementsAreReadInTheirOrderAndTheFolderListFollows)
{
    // The text starts with a UTF-8 byte order mark that the reader must accept. The last hex
    // escape ends at '<' because that is no hex digit; a letter from a to f there would be taken
    // into the escape.
    const QByteArray xml = "\xEF\xBB\xBF<INFO><version>1.0</version><tarn_folder>T</tarn_folder>"
                           "<program_folder>P</program_folder><program_name>player/Startup</program_name>"
                           "<desktop_lnk_name>Desk</desktop_lnk_name><folder><item>controller</item>"
                           "<item>design</item></folder></INFO>";
    setup::SetupInfo info;
    ASSERT_TRUE(setup::ReadSetupInfo(xml, info));
    EXPECT_EQ(info.tarn_folder, "T");
    EXPECT_EQ(info.version, "") << "an element before an earlier-read one is not found";
    EXPECT_EQ(info.program_folder, "P");
    EXPECT_EQ(info.program_name, "player/Startup");
    EXPECT_EQ(info.desktop_lnk_name, "Desk");
    EXPECT_EQ(info.folders, (std::vector<QString>{"controller", "design"}));
    // Another root element and empty input are both refused. Only the return value is checked, so
    // callers get no promise here about what info holds afterwards.
    EXPECT_FALSE(setup::ReadSetupInfo("<doc/>", info));
    EXPECT_FALSE(setup::ReadSetupInfo("", info));
}

TEST(SetupInfo, LanguageListAndStringTable)
{
    std::vector<setup::LanguageEntry> languages;
    ASSERT_TRUE(setup::ReadLanguageList("<doc><item ext=\"_zh-cn\" resid=\"143\" licenceid=\"149\">简体中文</item>"
                                        "<item ext=\"_en-us\" resid=\"x\">English</item></doc>",
                                        languages));
    ASSERT_EQ(languages.size(), 2u);
    EXPECT_EQ(languages[0].resid, 143);
    EXPECT_EQ(languages[0].licenceid, 149);
    EXPECT_EQ(languages[0].name, QString::fromUtf8("简体中文"));
    EXPECT_EQ(languages[1].resid, 0) << "a resid that is no number reads as 0";
    // A well-formed list without a single item counts as a failure, not as an empty success.
    EXPECT_FALSE(setup::ReadLanguageList("<doc></doc>", languages));

    setup::StringTable table;
    // IDS_TWO has white space around its CDATA section and a line break inside it. Only the inner
    // break belongs to the text, so the layout of the XML must not leak into it.
    ASSERT_TRUE(table.Load("<doc type=\"resource\"><module name=\"Install\">"
                           "<item name=\"IDS_NEXT\">Next(&amp;N)</item>"
                           "<item name=\"IDS_RAW\">a\\nb</item>"
                           "<item name=\"IDS_TWO\">\r\n  <![CDATA[one\r\ntwo]]>\r\n  </item>"
                           "</module></doc>"));
    EXPECT_EQ(table.Text("IDS_NEXT"), "Next(&N)");
    EXPECT_EQ(table.Text("IDS_RAW"), "a\\nb") << "backslash and n stay two characters";
    EXPECT_EQ(table.Text("IDS_TWO"), "one\ntwo") << "XML reads the stored CR LF as one line break";
    EXPECT_EQ(table.Text("IDS_MISSING"), "");
    EXPECT_EQ(table.Text("ids_next"), "") << "keys compare exactly";
    EXPECT_FALSE(table.Load("<doc/>"));
    EXPECT_EQ(table.Text("IDS_NEXT"), "") << "a failed load leaves no table";
}

TEST(RunInfoLanguage, WrittenIntoEveryApplicationFolderThatExists)
{
    QTemporaryDir dir;
    const fs::path f = dir.path().toStdString();
    // Neither player nor controller exists yet at this point, so this is the fallback and not a
    // stored value.
    EXPECT_EQ(setup::ReadActiveLanguage(f), "_zh-cn") << "default without a file";
    fs::create_directories(f / "player");
    fs::create_directories(f / "controller");
    std::ofstream(f / "player/runinfo.ini") << "[version]\r\nversion=1.6.8\r\n[language]\r\nactive=_zh-cn\r\n";
    // An empty suffix writes nothing and returns 0, so the stored language survives a call without
    // a choice.
    EXPECT_EQ(setup::WriteActiveLanguage(f, ""), 0);
    EXPECT_EQ(setup::WriteActiveLanguage(f, "_en-us"), 2) << "the design tool's folder is missing";
    EXPECT_EQ(setup::ReadActiveLanguage(f), "_en-us");
    // Only the value after active= changes; the other section and the CR LF endings come through
    // byte for byte.
    EXPECT_EQ(Read(f / "player/runinfo.ini"), "[version]\r\nversion=1.6.8\r\n[language]\r\nactive=_en-us\r\n");
    // controller had a folder but no runinfo.ini, so the call had to create the file.
    EXPECT_NE(Read(f / "controller/runinfo.ini").find("active=_en-us"), std::string::npos);
}

// The programs read the user's copy of their run-info file: the installing user's
// copy gets the chosen language too, also when it was made by an earlier install.
TEST(RunInfoLanguage, TheInstallingUsersOwnCopyGetsTheChosenLanguage)
{
    QTemporaryDir dir;
    const fs::path f = dir.path().toStdString();
    // Declared after dir, so it is destroyed first and the user folders are put back before the
    // temporary folder is deleted.
    const testsupport::ScopedUserFolders user(f / "user");
    fs::create_directories(f / "suite/player");
    fs::create_directories(user.ConfigOf("player"));
    std::ofstream(f / "suite/player/runinfo.ini") << "[language]\r\nactive=_zh-cn\r\n";
    std::ofstream(user.ConfigOf("player") / "runinfo.ini") << "[language]\r\nactive=_zh-tw\r\n[mine]\r\nkept=1\r\n";
    // The result counts application folders: player gives 1, although the user's copy of its file
    // is rewritten as well.
    EXPECT_EQ(setup::WriteActiveLanguage(f / "suite", "_en-us"), 1);
    EXPECT_EQ(Read(user.ConfigOf("player") / "runinfo.ini"), "[language]\r\nactive=_en-us\r\n[mine]\r\nkept=1\r\n");
    EXPECT_FALSE(fs::exists(user.ConfigOf("controller"))) << "no controller manager in this installation";
}

TEST(InstallRecord, AlwaysRewrittenAndRemovedWithItsEmptyFolders)
{
    QTemporaryDir dir;
    const fs::path records = dir.path().toStdString();
    // Nothing has created the Maker folder yet; Write has to make the folders leading to the file.
    const fs::path file = setup::InstallRecord::File(records, "Maker", "Product 6");
    setup::InstallRecord r{"/opt/a", "/opt/a/player/Startup", "/opt/a/Brastel"};
    ASSERT_TRUE(r.Write(file));
    setup::InstallRecord second{"/opt/b", "/opt/b/player/Startup", "/opt/b/Brastel"};
    ASSERT_TRUE(second.Write(file));
    setup::InstallRecord read;
    ASSERT_TRUE(read.Read(file));
    EXPECT_EQ(read.installPath, "/opt/b") << "a second installation replaces the record";
    EXPECT_EQ(read.uninstallPath, "/opt/b/Brastel");
    // The second argument is where the clean-up stops: the emptied Maker folder goes, while
    // records stays even though it is empty too.
    setup::InstallRecord::Remove(file, records);
    EXPECT_FALSE(fs::exists(records / "Maker"));
    EXPECT_TRUE(fs::exists(records));
    EXPECT_FALSE(read.Read(file));
}

// An administrator installs for every user of the machine: the menu entries go where
// every user's desktop reads them; a user's own installation stays in their own menu.
TEST(SetupPlaces, AnAdministratorsMenuEntriesAreEveryUsersAndAUsersTheirOwn)
{
    ::unsetenv("LEDSUITE_SETUP_ROOT");
    testsupport::ScopedEnv data("XDG_DATA_HOME", "/home/someone/.local/share");
    // XDG_DATA_HOME is set at this point, so this also shows that the machine-wide folder does not
    // depend on it.
    EXPECT_EQ(setup::SetupPlaces::Default(true).applicationsFolder, "/usr/local/share/applications");
    EXPECT_EQ(setup::SetupPlaces::Default(false).applicationsFolder, "/home/someone/.local/share/applications");
    // Without an argument the effective user id decides, so the expectation is chosen the same way
    // and holds for root and for ordinary users.
    EXPECT_EQ(setup::SetupPlaces::Default().applicationsFolder,
              ::geteuid() == 0 ? "/usr/local/share/applications" : "/home/someone/.local/share/applications");
    EXPECT_EQ(setup::SetupPlaces::Default(true).recordFolder, setup::SetupPlaces::Default(false).recordFolder);
}

TEST(DesktopEntries, ExecIsQuotedAndTheEntriesComeAndGo)
{
    EXPECT_EQ(setup::QuoteExecArgument("/opt/a/Startup"), "/opt/a/Startup");
    EXPECT_EQ(setup::QuoteExecArgument("/opt/Quib Player/Startup"), "\"/opt/Quib Player/Startup\"");
    // A single % starts a field code in an Exec line, so a literal one is doubled. It needs no
    // quotes by itself.
    EXPECT_EQ(setup::QuoteExecArgument("/opt/100%/x"), "/opt/100%%/x");
    // Two layers of escaping meet here: quoting puts one backslash before $ and before the inner
    // quote, and the string rules of desktop files double it. The path /opt/$a"b therefore gets
    // two backslashes in front of each of these characters.
    EXPECT_EQ(setup::QuoteExecArgument("/opt/$a\"b"), "\"/opt/\\\\$a\\\\\"b\"");

    QTemporaryDir dir;
    const fs::path r = dir.path().toStdString();
    // All four places lie below the temporary folder, so the real menu and desktop stay untouched.
    // The values are positional and must follow the order of the fields.
    setup::SetupPlaces places{r / "config", r / "apps", r / "Desktop", r};
    setup::SetupInfo info;
    info.tarn_folder = "Maker";
    info.program_folder = "Product 6.0";
    info.desktop_lnk_name = "Product 6.0";
    info.start_menu_program_name = "Product 6.0";
    info.start_menu_uninstall_name = "Uninstall Product 6.0";
    const auto entries = setup::DesktopEntriesFor(info, places, "/opt/x y/player/Startup", "/opt/x y/Brastel",
                                                  {"/opt/x y/icons/player.png", "/opt/x y/icons/setup.png"},
                                                  "Location: /opt/x y");
    std::string error;
    ASSERT_TRUE(setup::WriteDesktopEntries(entries, &error)) << error;
    // The file name comes from both folder names in lower case, with space and dot turned into
    // hyphens: Maker and Product 6.0 give maker-product-6-0. The ending keeps the two menu entries
    // apart.
    const std::string player = Read(r / "apps/maker-product-6-0-player.desktop");
    EXPECT_NE(player.find("Name=Product 6.0\n"), std::string::npos) << player;
    EXPECT_NE(player.find("Exec=\"/opt/x y/player/Startup\"\n"), std::string::npos) << player;
    // Icon is a plain value and no command line, so its path stays unquoted despite the space. The
    // line break in the search makes sure that the value ends there.
    EXPECT_NE(player.find("Icon=/opt/x y/icons/player.png\n"), std::string::npos) << player;
    const std::string uninstall = Read(r / "apps/maker-product-6-0-uninstall.desktop");
    EXPECT_NE(uninstall.find("Exec=\"/opt/x y/Brastel\"\n"), std::string::npos) << uninstall;
    EXPECT_NE(uninstall.find("Icon=/opt/x y/icons/setup.png\n"), std::string::npos) << uninstall;
    EXPECT_TRUE(fs::exists(r / "Desktop/Product 6.0.desktop"));
    // Removal gets info and places but not the entries, so it must arrive at the same file names
    // as the writing did. Changing the naming on one side only would leave entries behind.
    setup::RemoveDesktopEntries(info, places);
    EXPECT_TRUE(fs::is_empty(r / "apps"));
    EXPECT_TRUE(fs::is_empty(r / "Desktop"));
}

TEST(SetupLock, HeldOnlyWhileItsHolderLives)
{
    QTemporaryDir dir;
    const fs::path folder = dir.path().toStdString();
    const std::string name = "{7C7D23EF-6DD8-4b75-9EB4-01B2726097BE}";
    EXPECT_FALSE(setup::SetupLock::IsHeld(folder, name));
    // ready tells the parent that the child has tried to take the lock; release keeps the child
    // alive until the parent has checked it. Without both, the checks would race with the child.
    int ready[2], release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // The child leaves through _exit, which runs no destructors, so it is the end of the
        // process that frees the lock. It also keeps the child from deleting the parent's
        // temporary folder.
        auto lock = setup::SetupLock::Acquire(folder, name);
        const char c = lock ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        char wait;
        (void)!::read(release[0], &wait, 1);
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    EXPECT_TRUE(setup::SetupLock::IsHeld(folder, name));
    // A second attempt returns null at once instead of waiting for the holder.
    EXPECT_EQ(setup::SetupLock::Acquire(folder, name), nullptr);
    (void)!::write(release[1], "x", 1);
    ::waitpid(child, nullptr, 0);
    // The child has been waited for by now, so it is surely gone and the answer does not depend on
    // timing.
    EXPECT_FALSE(setup::SetupLock::IsHeld(folder, name)) << "the lock ends with its process";
    EXPECT_NE(setup::SetupLock::Acquire(folder, name), nullptr);
}

// A message is put together in the language asked for: its arguments stand as they
// are (a path holding "%2" as well), an argument that is a message of its own speaks
// the same language, and a language without a table speaks English.
TEST(SetupMessage, ArgumentsAndInnerMessagesInTheLanguageAsked)
{
    using setup::SetupMessage;
    // The path contains a placeholder of its own. Filling in %1 and then %2 over the whole text
    // would turn /a/100%2 into /a/100Permission denied.
    const SetupMessage inner = SetupMessage::Key("IDS_SETUP_CANNOT_CREATE_FOLDER", "/a/100%2", "Permission denied");
    // inner is handed over as a message and not as finished text, so its language can still be
    // chosen when outer is put together.
    const SetupMessage outer = SetupMessage::Key("IDS_SETUP_INSTALL_FAILED", inner);
    const struct {
        const char* suffix;
        const char* says;
    } cases[] = {
        {"_en-us", "The installation failed: cannot create the folder '/a/100%2': Permission denied. What it had "
                   "written was removed."},
        {"_zh-cn", "安装失败：无法创建文件夹“/a/100%2”：Permission denied。已写入的文件已被删除。"},
        {"_zh-tw", "安裝失敗：無法建立資料夾「/a/100%2」：Permission denied。已寫入的檔案已被刪除。"},
        {"", "The installation failed: cannot create the folder '/a/100%2': Permission denied. What it had "
             "written was removed."},
        {"_xx-yy", "The installation failed: cannot create the folder '/a/100%2': Permission denied. What it had "
                   "written was removed."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(setup::MessageText(outer, c.suffix).toStdString(), c.says) << c.suffix;
    // A literal has no arguments, and its %1 is left standing rather than replaced by nothing.
    EXPECT_EQ(setup::English(SetupMessage::Literal("as it stands %1")), "as it stands %1");
    EXPECT_TRUE(SetupMessage{}.empty());
    EXPECT_FALSE(SetupMessage::Key("IDS_SETUP_PATH_NONE").empty());
}

}  // namespace
