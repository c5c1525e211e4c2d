/*
 * Builds small ZIP payloads, hands them to ArchiveExtractor::Install and compares the folder on
 * disk, the returned result and the manifest with what is expected. The cases range over entry
 * names that lead out of the target, data damaged before or during the writing, folders that are
 * refused, a link inside the target and a second installation over a first. Each test works in its
 * own scratch folder, and the target below it does not exist until an installation or the test
 * itself creates it. Error texts go through setup::English before they are searched for a telling
 * fragment.
 */
#include "SetupCommon/ArchiveExtractor.h"
#include "SetupCommon/PathRules.h"
#include "TestArchive.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <fstream>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using setup::ArchiveExtractor;

namespace {

// Gives paths relative to root, in a set, so the order in which the disk lists them does not
// matter. Folders are left out, which means an empty one goes unnoticed here. The iterator throws
// when root does not exist, so call this only where an installation is expected to be present.
std::set<std::string> FilesBelow(const fs::path& root)
{
    std::set<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (!e.is_directory())
            files.insert(fs::relative(e.path(), root).string());
    return files;
}

// Binary mode keeps line ends as they are. A file that cannot be opened reads as an empty string,
// just like an empty file, so check existence separately where that matters.
std::string Read(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class ArchiveInstall : public ::testing::Test {
protected:
    // Deletes the folder with everything in it when the fixture is destroyed, after each test.
    QTemporaryDir scratch;
    fs::path root() const { return scratch.path().toStdString(); }
    // Neither opt nor suite exists at first, so a successful installation has to create the parent
    // folder as well.
    fs::path target() const { return root() / "opt" / "suite"; }
};

TEST_F(ArchiveInstall, OnlyEntriesInsideTheFolderLandAndTheManifestListsEveryFileWritten)
{
    // The third value is a Unix mode with its file type: 040755 is a folder, 0100755 an executable
    // file and 0120777 a symbolic link, whose content is the path it points to. The first four
    // entries are acceptable; the other six each break a rule by name or type.
    const std::string payload = BuildZip(root(), {
        {"player/", "", 040755},
        {"player/Startup", "#!/bin/sh\n", 0100755},
        {"player/userdata/UserSetting.xml", "<OrvaneDoc/>"},
        {"controller/runinfo.ini", "[language]\r\nactive=_zh-cn\r\n"},
        {"../evil.txt", "outside"},
        {"player/../../escape.txt", "outside"},
        {"/tmp/absolute.txt", "outside"},
        {"C:/drive.txt", "outside"},
        {"player\\back.txt", "outside"},
        {"player/link", "/etc/passwd", 0120777},
    });
    std::vector<size_t> progress;
    const auto result = ArchiveExtractor::Install(payload, target(), [&](size_t done, size_t total, const std::string&) {
        progress.push_back(done);
        // The total counts all ten entries, refused ones included, while the progress checked at
        // the end stops at 4: three files and the entry for the folder player/.
        EXPECT_EQ(total, 10u);
    });
    ASSERT_TRUE(result.ok) << result.error;

    EXPECT_EQ(FilesBelow(target()), (std::set<std::string>{"player/Startup", "player/userdata/UserSetting.xml",
                                                           "controller/runinfo.ini", "install.manifest"}));
    EXPECT_EQ(Read(target() / "player/userdata/UserSetting.xml"), "<OrvaneDoc/>");
    EXPECT_FALSE(fs::exists(root() / "opt" / "evil.txt"));
    EXPECT_FALSE(fs::exists(root() / "escape.txt"));
    EXPECT_FALSE(fs::exists("/tmp/absolute.txt"));
    struct stat st {};
    ASSERT_EQ(::stat((target() / "player/Startup").c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IXUSR) << "the launcher keeps its executable bit";

    // Refused entries do not make the installation fail; they are reported beside a successful
    // result, under the names the archive gives them, not in a resolved form.
    std::set<std::string> rejected;
    for (const auto& r : result.rejected)
        rejected.insert(r.name);
    EXPECT_EQ(rejected, (std::set<std::string>{"../evil.txt", "player/../../escape.txt", "/tmp/absolute.txt",
                                               "C:/drive.txt", "player\\back.txt", "player/link"}));

    // The manifest is read back from the disk, since that copy is what remains after the installer
    // has finished.
    setup::Manifest onDisk;
    ASSERT_TRUE(onDisk.Read(target(), nullptr));
    std::set<std::string> listed(onDisk.files.begin(), onDisk.files.end());
    std::set<std::string> written = FilesBelow(target());
    // The manifest does not list itself, so it has to leave the set before the two are compared.
    written.erase("install.manifest");
    EXPECT_EQ(listed, written);
    EXPECT_TRUE(onDisk.createdRoot);
    // Only player/ has an entry of its own. The other two folders come from the paths of files and
    // must be recorded all the same.
    EXPECT_EQ(std::set<std::string>(onDisk.folders.begin(), onDisk.folders.end()),
              (std::set<std::string>{"player", "player/userdata", "controller"}));
    EXPECT_EQ(progress, (std::vector<size_t>{1, 2, 3, 4}));
}

TEST_F(ArchiveInstall, ADamagedPayloadWritesNothing)
{
    std::string payload = BuildZip(root(), {{"a.txt", std::string(5000, 'a')}, {"b.txt", std::string(5000, 'b')}});
    // Flip bytes inside the second entry's compressed data: its CRC no longer matches.
    const size_t second = payload.find("b.txt");
    // The search stops at the name in the entry's local header, because the archive's directory,
    // which repeats the names, comes at the end. The name takes 5 bytes, so offsets 10 and 11 lie
    // behind it.
    ASSERT_NE(second, std::string::npos);
    payload[second + 10] ^= 0x55;
    payload[second + 11] ^= 0x55;

    // Cutting the archive in half loses the directory at its end, without which a ZIP cannot be
    // listed.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"corrupted entry", payload},
        {"truncated archive", payload.substr(0, payload.size() / 2)},
        {"not an archive", std::string("PK\x03\x04 this is not really a zip file")},
        {"empty", std::string()},
    };
    for (const auto& c : cases) {
        const auto result = ArchiveExtractor::Install(c.bytes, target());
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_NE(setup::English(result.error).find("damaged"), std::string::npos) << c.what << ": " << result.error;
        // Even the target folder must not appear, so the payload has to be checked before any
        // folder is made.
        EXPECT_FALSE(fs::exists(target())) << c.what << ": nothing may be half-installed";
    }
}

// Where the compressed data of the entry at `name` lies in a ZIP built by BuildZip:
// after its local header, which holds the name and extra field lengths.
std::pair<size_t, size_t> CompressedData(const std::string& zip, const std::string& name)
{
    const std::string signature("PK\x03\x04", 4);
    // Moves from signature to signature by searching, not by adding up sizes. Four bytes that look
    // like a signature inside compressed data are passed over unless the wanted name follows at
    // the right distance.
    for (size_t at = zip.find(signature); at != std::string::npos; at = zip.find(signature, at + 4)) {
        // ZIP numbers are little-endian: the bytes 34 12 give 0x1234. The cast to uint8_t prevents
        // a byte of 80 or above from being extended as a negative char.
        const auto u16 = [&](size_t o) { return size_t(uint8_t(zip[at + o])) | size_t(uint8_t(zip[at + o + 1])) << 8; };
        const auto u32 = [&](size_t o) { return u16(o) | u16(o + 2) << 16; };
        // A local header has 30 fixed bytes, with the compressed size at 18, the name length at 26
        // and the extra length at 28. For player/Morvessa.so, 18 characters long, and no extra
        // field, the data starts 48 bytes after the signature.
        const size_t nameLength = u16(26), extraLength = u16(28);
        if (zip.compare(at + 30, nameLength, name) == 0)
            return {at + 30 + nameLength + extraLength, u32(18)};
    }
    // Callers must test for npos before using the offset.
    return {std::string::npos, 0};
}

// A byte flipped anywhere in an entry's compressed data: some flips end the data
// early (the entry comes out shorter and the library's own CRC check never runs),
// others change its bytes, a few leave what it unpacks to as it was. A flip that
// changes the entry is refused before anything is written, naming the entry, and an
// earlier installation in the folder is left as it was; one that does not installs
// the entry's own bytes.
TEST_F(ArchiveInstall, AFlippedByteOfAnEntryNeverInstallsADifferentFile)
{
    std::string text;
    // The number changes from line to line (0, 919, 838 and so on), so the text does not shrink to
    // a handful of bytes and leaves enough compressed data to flip.
    for (int i = 0; text.size() < 3000; ++i)
        text += "line " + std::to_string(i * 7919 % 1000) + " of the player's module\n";
    // The entry to be damaged stands between two intact ones. An installer that wrote as it went
    // would already have replaced the old Startup before it met the damage.
    const std::string payload =
        BuildZip(root(), {{"player/Startup", "#!/bin/sh\n"}, {"player/Morvessa.so", text}, {"player/z.txt", "z"}});
    const std::string earlier = BuildZip(root(), {{"player/Startup", "old"}});
    ASSERT_TRUE(ArchiveExtractor::Install(earlier, target()).ok);
    const auto [start, length] = CompressedData(payload, "player/Morvessa.so");
    ASSERT_NE(start, std::string::npos);
    ASSERT_GT(length, 100u);
    size_t refused = 0;
    for (size_t offset = start; offset < start + length; ++offset) {
        // Tries the lowest and the highest bit of each byte, which makes two installations per
        // offset.
        for (const uint8_t flip : {uint8_t(0x01), uint8_t(0x80)}) {
            std::string damaged = payload;
            damaged[offset] = static_cast<char>(uint8_t(damaged[offset]) ^ flip);
            const auto result = ArchiveExtractor::Install(damaged, target());
            const std::string where = "byte " + std::to_string(offset - start) + " of " + std::to_string(length) +
                                      " flipped by " + std::to_string(flip);
            if (result.ok) {
                ASSERT_EQ(Read(target() / "player/Morvessa.so"), text) << where << " installed another file";
                // A harmless flip has replaced the earlier installation, so it is set up afresh;
                // otherwise the checks after a later refusal would find the new files instead of
                // the old one.
                fs::remove_all(target());
                ASSERT_TRUE(ArchiveExtractor::Install(earlier, target()).ok);
                continue;
            }
            ++refused;
            const std::string said = setup::English(result.error);
            EXPECT_NE(said.find("'player/Morvessa.so'"), std::string::npos) << where << ": " << said;
            // These are fatal checks because a changed folder would make the following rounds fail
            // as well and hide the first cause.
            ASSERT_EQ(FilesBelow(target()), (std::set<std::string>{"player/Startup", "install.manifest"})) << where;
            ASSERT_EQ(Read(target() / "player/Startup"), "old") << where;
        }
    }
    // There are 2 * length attempts, so this asks for more than half of them to be refused. It
    // also keeps the test from passing when no flip is ever detected.
    EXPECT_GT(refused, length) << "most flips change the entry";
}

// The bytes are counted and summed again while each file is written: an entry that
// no longer matches its record then (here its data changes under the installer
// after the first file was written) stops the installation, which removes what it
// wrote and names the damaged entry.
TEST_F(ArchiveInstall, AnEntryDamagedWhileItIsWrittenStopsTheInstallationAndRollsItBack)
{
    std::string payload = BuildZip(root(), {{"controller/Dravenholt", std::string(4000, 'd')},
                                            {"controller/Halvern.so", std::string(6000, 'h')},
                                            {"controller/z.txt", "z"}});
    const auto [start, length] = CompressedData(payload, "controller/Halvern.so");
    ASSERT_NE(start, std::string::npos);
    std::vector<std::string> written;
    // The callback runs after a file has been written, which the existence check below confirms.
    // That gives the test a fixed moment between the first and the second entry.
    const auto result = ArchiveExtractor::Install(payload, target(), [&](size_t, size_t, const std::string& name) {
        written.push_back(name);
        if (written.size() == 1) {
            EXPECT_TRUE(fs::exists(target() / "controller/Dravenholt"));
            // Changes one byte in place, in the middle of the second entry's data. The string
            // keeps its size and storage, so the installer can go on reading it.
            payload[start + length / 2] ^= 0x20;
        }
    });
    EXPECT_FALSE(result.ok);
    const std::string said = setup::English(result.error);
    EXPECT_NE(said.find("'controller/Halvern.so'"), std::string::npos) << said;
    EXPECT_NE(said.find("CRC-32"), std::string::npos) << said;
    EXPECT_NE(said.find("was removed"), std::string::npos) << said;
    // Neither the damaged entry nor the one after it is reported as done.
    EXPECT_EQ(written, (std::vector<std::string>{"controller/Dravenholt"}));
    EXPECT_FALSE(fs::exists(target())) << "the rollback removes the written file and the folders it made";
}

TEST_F(ArchiveInstall, AFolderThatIsNotAllowedIsRefusedBeforeAnythingIsWritten)
{
    const std::string payload = BuildZip(root(), {{"a.txt", "a"}});
    const fs::path locked = root() / "locked";
    fs::create_directories(locked);
    ::chmod(locked.c_str(), 0555);
    // HOME can be unset, in which case the table uses a made-up home folder instead.
    const char* home = std::getenv("HOME");
    struct Case {
        std::string folder;
        // A fragment of the expected message, so that a folder refused for the wrong reason fails
        // too. The path with /../x would resolve to a place beside the target, yet it is refused
        // for the '..' itself.
        std::string says;
    } cases[] = {
        {"/", "root"},
        {"/usr", "system folder"},
        {"/usr/lib", "system folder"},
        {"/etc/suite", "system folder"},
        {"/home", "system folder"},
        {"/home/someone", "home folder"},
        {home ? home : "/home/x", "home folder"},
        {"relative/path", "absolute"},
        {target().string() + "/../x", "'..'"},
        {"//server/share", "empty"},
    };
    for (const auto& c : cases) {
        const auto result = ArchiveExtractor::Install(payload, c.folder);
        EXPECT_FALSE(result.ok) << c.folder;
        EXPECT_NE(setup::English(result.error).find(c.says), std::string::npos) << c.folder << ": " << result.error;
    }
    // A folder the user may not write into; root may write anywhere, so then the
    // rule is checked in a child that runs as an unprivileged user.
    const std::string lockedTarget = (locked / "suite").string();
    std::string reason;
    // An ordinary user can run the whole installation here. For root only the path check runs, in
    // the child, and its message comes back through the pipe.
    if (::geteuid() != 0) {
        const auto result = ArchiveExtractor::Install(payload, lockedTarget);
        EXPECT_FALSE(result.ok);
        reason = setup::English(result.error);
    } else {
        ::chmod(root().c_str(), 0755);  // the child must see the folders on the way
        int channel[2];
        ASSERT_EQ(::pipe(channel), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(channel[0]);
            // The group has to change first, because after setuid the process no longer has the
            // right to change it. Exit code 2 marks a failed change, which the parent's status
            // check turns into a test failure.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(2);
            // The child leaves through _exit, so no destructor runs in it and the scratch folder
            // it shares with the parent is not deleted early.
            const auto verdict = setup::ValidateInstallPath(lockedTarget);
            const std::string text = verdict.usable ? "usable" : setup::English(verdict.reason);
            (void)!::write(channel[1], text.data(), text.size());
            ::_exit(0);
        }
        ::close(channel[1]);
        char buffer[512];
        ssize_t n;
        // The read returns 0 only when no write end is open any more, which is why the parent
        // closes its own copy before this loop.
        while ((n = ::read(channel[0], buffer, sizeof buffer)) > 0)
            reason.append(buffer, static_cast<size_t>(n));
        ::close(channel[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_NE(reason.find("may not write"), std::string::npos) << reason;
    // Restoring the mode after this check lets the scratch folder be removed normally.
    EXPECT_TRUE(fs::is_empty(locked));
    ::chmod(locked.c_str(), 0755);
    // A folder that does not exist yet is usable, even when its parent is missing too.
    EXPECT_TRUE(setup::ValidateInstallPath((root() / "new" / "deeper").string()).usable);
}

// As root every folder is writable: the system's trees are refused at any depth by
// their place alone, the folders meant for the machine's own programs are not.
TEST_F(ArchiveInstall, SystemTreesAreRefusedAtAnyDepthButTheFoldersOfLocalPrograms)
{
    // A shared top folder is refused while a folder of one's own below it is accepted: /mnt
    // against /mnt/disk/suite, /opt against /opt/Pymor/Quib Player6.0. /usr/local/bin stays
    // refused although /usr/local/lib/suite is not.
    struct Case {
        const char* folder;
        bool refused;
    } cases[] = {
        {"/etc/systemd/system", true},
        {"/usr/lib/x86_64-linux-gnu", true},
        {"/var/lib/dpkg", true},
        {"/usr/share/applications/suite", true},
        {"/boot/grub/suite", true},
        {"/lib/udev/rules.d", true},
        {"/opt", true},
        {"/usr/local", true},
        {"/usr/local/bin", true},
        {"/usr/local/share", true},
        {"/tmp", true},
        {"/mnt", true},
        {"/opt/Pymor/Quib Player6.0", false},
        {"/usr/local/Pymor/Quib Player6.0", false},
        {"/usr/local/lib/suite", false},
        {"/srv/shows/suite", false},
        {"/mnt/disk/suite", false},
    };
    for (const auto& c : cases) {
        const setup::PathVerdict verdict = setup::ValidateInstallPath(c.folder);
        const std::string reason = setup::English(verdict.reason);
        const bool system = reason.find("system folder") != std::string::npos;
        // Looks only at the system folder rule. An accepted row may still be unusable on this
        // machine for another reason, such as missing write permission, so usable is not checked
        // for those rows.
        EXPECT_EQ(system, c.refused) << c.folder << ": " << verdict.reason;
        if (c.refused) {
            EXPECT_FALSE(verdict.usable) << c.folder;
            EXPECT_NE(reason.find("/opt, /usr/local or your home folder"), std::string::npos) << reason;
        }
    }
}

TEST_F(ArchiveInstall, AFileIsNeverWrittenThroughALinkInTheFolder)
{
    fs::create_directories(target());
    fs::create_directories(root() / "elsewhere");
    // The entry's name is harmless in itself; only the link already on disk would carry the file
    // out of the target. Checking names is therefore not enough, and the installer has to look at
    // the folders it passes through.
    fs::create_directory_symlink(root() / "elsewhere", target() / "player");
    const std::string payload = BuildZip(root(), {{"player/Startup", "x"}});
    const auto result = ArchiveExtractor::Install(payload, target());
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(fs::is_empty(root() / "elsewhere"));
}

TEST_F(ArchiveInstall, InstallingOverAnEarlierInstallationKeepsForeignFilesAndListsBothRuns)
{
    ASSERT_TRUE(ArchiveExtractor::Install(BuildZip(root(), {{"player/old.so", "1"}, {"player/a", "1"}}), target()).ok);
    // The unnamed stream closes at the end of the statement, so the note is on disk before the
    // second run starts.
    std::ofstream(target() / "player" / "notes.txt") << "mine";
    const auto second = ArchiveExtractor::Install(BuildZip(root(), {{"player/a", "2"}}), target());
    ASSERT_TRUE(second.ok) << second.error;
    EXPECT_EQ(Read(target() / "player/a"), "2");
    EXPECT_EQ(Read(target() / "player/notes.txt"), "mine");
    // player/old.so is not in the second payload and comes from the first run's manifest, while
    // notes.txt, which no run installed, is left out. The vector comparison also fixes the order
    // and allows no duplicate of player/a.
    EXPECT_EQ(second.manifest.files, (std::vector<std::string>{"player/a", "player/old.so"}));
    // The second run found the folder in place, yet the flag stays true because the first run had
    // created it.
    EXPECT_TRUE(second.manifest.createdRoot);
}

}  // namespace
