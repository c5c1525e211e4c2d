/*
 * Runs the udev rule installer over a temporary folder tree and checks its exit code, its printed
 * text and the files it leaves behind. A test arranges the program folder with the rule template
 * and a second folder that plays the file system root, runs the installer, then compares the tree
 * with what it should be. udev is reached only through a callback, which the tests leave null or
 * replace by one that records its arguments. The output stream is shared by the runs of a test and
 * has to be emptied between them, or a search would find text of an earlier run.
 */
#include "../../support/FixtureHelpers.h"
#include "platform/AtomicFile.h"
#include "tools/Drivlane/UdevRuleInstaller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace drivlane;

namespace {

const std::string kRule =
    "# sending card\nSUBSYSTEM==\"usb\", ATTRS{idVendor}==\"0471\", ATTRS{idProduct}==\"2378\", MODE=\"0660\", TAG+=\"uaccess\"\n";

void Write(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and the installer can read it at once. Binary mode keeps the bytes as given for the exact
    // comparisons.
    std::ofstream(path, std::ios::binary) << text;
}

std::string Read(const fs::path& path)
{
    std::string text;
    platform::ReadWholeFile(path, text);
    return text;
}

// Every entry below a folder with its content ("->target" for links).
std::map<std::string, std::string> Listing(const fs::path& folder)
{
    // A sorted map makes two listings comparable with ==, whatever order the iterator delivers the
    // entries in.
    std::map<std::string, std::string> listing;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        // Links are tested first because is_regular_file follows them: a link to a file would
        // otherwise be listed with its target's content, and one to /dev/null as a folder.
        if (entry.is_symlink())
            listing[name] = "->" + fs::read_symlink(entry.path()).string();
        else if (entry.is_regular_file())
            listing[name] = Read(entry.path());
        else
            listing[name] = "<dir>";
    }
    return listing;
}

// Gives each test its own base folder with the program folder and the root beside each other, so
// that a listing of the root shows nothing but what was placed or installed there.
class UdevRuleInstallerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        base = fixture::MakeTemporaryFolder("drivlane");
        program = base / "program";
        root = base / "root";
        fs::create_directories(program);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(base); }

    // Drops the text of the run before, then runs a fresh installer on the fixture's folders. With
    // no argument the callback is empty and udev is not reloaded.
    int Run(UdevCommand udev = nullptr)
    {
        out.str({});
        InstallOptions options{program, root, std::move(udev)};
        return UdevRuleInstaller(options).Run(out);
    }

    // The part after root has no leading slash on purpose: joined with an absolute path, the
    // result would be that path alone and the tests would work on the real system folder.
    fs::path Rules() const { return root / "etc/udev/rules.d"; }

    fs::path base, program, root;
    std::ostringstream out;
};

}  // namespace

TEST_F(UdevRuleInstallerTest, MissingOrRefusedTemplateChangesNothing)
{
    EXPECT_EQ(Run(), kExitFilesMissing);
    EXPECT_NE(out.str().find("Driver files are not complete."), std::string::npos) << out.str();
    // An empty root means that not even the etc folders were created before the template was
    // checked.
    EXPECT_TRUE(fs::is_empty(root));

    // The first two lines are the good rule, so the refusal can only come from the added line that
    // runs a program.
    Write(program / kRuleFileName, kRule + "SUBSYSTEM==\"usb\", RUN+=\"/tmp/x\"\n");
    EXPECT_EQ(Run(), kExitFilesMissing);
    EXPECT_NE(out.str().find("refused, line 3"), std::string::npos) << out.str();
    EXPECT_TRUE(fs::is_empty(root));

    // A link in place of the rule file is not followed.
    fs::remove(program / kRuleFileName);
    // The target holds an acceptable rule, so the link itself is the only ground for the refusal
    // below.
    Write(base / "elsewhere.rules", kRule);
    fs::create_symlink(base / "elsewhere.rules", program / kRuleFileName);
    EXPECT_EQ(Run(), kExitFilesMissing);
    EXPECT_TRUE(fs::is_empty(root));

    // An empty program folder is a case of its own, with a different message that is compared in
    // full.
    InstallOptions noFolder{{}, root, nullptr};
    out.str({});
    EXPECT_EQ(UdevRuleInstaller(noFolder).Run(out), kExitFilesMissing);
    EXPECT_EQ(out.str(), "Setup cannot find the files.\n");
}

TEST_F(UdevRuleInstallerTest, UnwritableRulesFolderFailsWithInstallCode)
{
    Write(program / kRuleFileName, kRule);
    // A file where the rules folder belongs: no write succeeds, as root neither.
    Write(Rules(), "not a folder");
    // This file matches the card but lies one level above the rules folder. It is part of the
    // snapshot, so a failed install that deleted it would show.
    Write(root / "etc/udev/keep.rules", "SUBSYSTEM==\"usb\", ATTRS{idVendor}==\"0471\", ATTRS{idProduct}==\"2378\"\n");
    const auto before = Listing(root);
    EXPECT_EQ(Run(), kExitInstallFailed);
    EXPECT_NE(out.str().find("Install Driver fails.\n"), std::string::npos) << out.str();
    EXPECT_EQ(Listing(root), before);
}

TEST_F(UdevRuleInstallerTest, WritesTheExactRuleRemovesEarlierOnesAndIsIdempotent)
{
    Write(program / kRuleFileName, kRule);
    // Written with ATTR instead of ATTRS and with another mode; it still counts as an earlier rule
    // because it matches the same vendor and product.
    const std::string older = "SUBSYSTEM==\"usb\", ATTR{idVendor}==\"0471\", ATTR{idProduct}==\"2378\", MODE=\"0666\"\n";
    const std::string other = "SUBSYSTEM==\"usb\", ATTRS{idVendor}==\"046d\", TAG+=\"uaccess\"\n";
    Write(Rules() / "50-zentusb.rules", older);
    Write(Rules() / "60-other.rules", other);
    Write(Rules() / "70-card-notes.txt", older);                  // no rules file
    fs::create_symlink("/dev/null", Rules() / "80-masked.rules");  // a masked rule stays
    Write(Rules() / kRuleFileName, "old content of ours\n");
    Write(Rules() / "99-ledcard.rules", kRule);  // the number earlier versions gave it

    ::umask(0);  // the installed rule is 0644 whatever the umask
    // The code is kept and checked later, so the umask is set back before any expectation runs.
    const int code = Run();
    ::umask(022);
    EXPECT_EQ(code, kExitInstalled) << out.str();
    EXPECT_EQ(Read(Rules() / kRuleFileName), kRule);
    EXPECT_EQ(fs::status(Rules() / kRuleFileName).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    EXPECT_FALSE(fs::exists(Rules() / "50-zentusb.rules"));
    EXPECT_FALSE(fs::exists(Rules() / "99-ledcard.rules")) << "it would act after the seat rules";
    EXPECT_NE(out.str().find("Remove earlier rule " + (Rules() / "50-zentusb.rules").string() + " OK."), std::string::npos);
    EXPECT_EQ(Read(Rules() / "60-other.rules"), other);
    EXPECT_EQ(Read(Rules() / "70-card-notes.txt"), older);
    EXPECT_TRUE(fs::is_symlink(Rules() / "80-masked.rules"));

    const auto afterFirst = Listing(root);
    // The four are the installed rule, 60-other.rules, 70-card-notes.txt and the masked link.
    EXPECT_EQ(Listing(Rules()).size(), 4u);  // no temporary file left
    // The second run finds its own rule, which names the card too, and must not take it for an
    // earlier one.
    EXPECT_EQ(Run(), kExitInstalled);
    EXPECT_EQ(Listing(root), afterFirst);
    EXPECT_NE(out.str().find("No earlier rule should be deleted.\n"), std::string::npos) << out.str();
}

// A user who is not root cannot write the system's rules: told so, nothing tried.
TEST_F(UdevRuleInstallerTest, AUserWhoIsNotRootIsAskedToRunItAsRoot)
{
    Write(program / kRuleFileName, kRule);
    std::vector<std::vector<std::string>> calls;
    // The options point at the real root, so the refusal has to come before the first write. The
    // callback returns an empty string, which stands for success.
    InstallOptions options{program, "/", [&](const std::vector<std::string>& arguments) {
                               calls.push_back(arguments);
                               return std::string();
                           }};
    options.asRoot = false;
    EXPECT_EQ(UdevRuleInstaller(options).Run(out), kExitInstallFailed);
    EXPECT_NE(out.str().find("Installing the rule into /etc/udev/rules.d needs root: run the program as root"),
              std::string::npos)
        << out.str();
    EXPECT_EQ(out.str().find("missing"), std::string::npos) << out.str();
    EXPECT_TRUE(calls.empty()) << "udev is left alone";
    // Below a root of their own, a user may install (an image being built).
    options.root = root;
    options.udev = nullptr;
    out.str({});
    EXPECT_EQ(UdevRuleInstaller(options).Run(out), kExitInstalled) << out.str();
}

TEST_F(UdevRuleInstallerTest, ReloadsUdevAndAFailedReloadStillInstalls)
{
    Write(program / kRuleFileName, kRule);
    std::vector<std::vector<std::string>> calls;
    EXPECT_EQ(Run([&](const std::vector<std::string>& a) { calls.push_back(a); return std::string(); }), kExitInstalled);
    // An assertion that ends the test, since the next lines index both calls.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (std::vector<std::string>{"control", "--reload-rules"}));
    // The trigger is narrowed to this vendor and product, so that other USB devices get no new add
    // event.
    EXPECT_EQ(calls[1], (std::vector<std::string>{"trigger", "--action=add", "--subsystem-match=usb",
                                                  "--attr-match=idVendor=0471", "--attr-match=idProduct=2378"}));

    calls.clear();
    // A non-empty result is the failure's reason and is printed behind the command. The rule is
    // already in place by then, so the exit code stays that of an installed rule.
    EXPECT_EQ(Run([&](const std::vector<std::string>& a) { calls.push_back(a); return std::string("exit code 1"); }),
              kExitInstalled);
    EXPECT_EQ(calls.size(), 1u);  // no trigger after a failed reload
    EXPECT_NE(out.str().find("udevadm control --reload-rules failed: exit code 1\n"), std::string::npos) << out.str();
    EXPECT_EQ(Read(Rules() / kRuleFileName), kRule);

    EXPECT_EQ(Run(), kExitInstalled);
    EXPECT_NE(out.str().find("udev not reloaded"), std::string::npos) << out.str();
}
