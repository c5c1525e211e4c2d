// The settings-file service on real files: the new file, the layout of every
// change, the buffer rules, the scopes and the status.

#include "Jasmor/ConfigFileImpl.h"
#include "SettingsFolder.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Laid out by hand: 38 + 2 + 11 + 2 + 12 bytes.
const std::string kNewFile = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<OrvaneDoc>\r\n</OrvaneDoc>";

// The folder is declared before the service, so it is set up first and still there when the
// service is destroyed.
class ConfigFileTest : public ::testing::Test {
protected:
    std::wstring Path(const fs::path& path) const { return m_folder.Wide(path); }
    // Folds the result and the value into one string: a refusal gives <false>, and a success that
    // left the buffer alone would give <untouched>. `path` matters for SETTING_SCOPE_PATH; the
    // other scopes find their own file.
    std::wstring Read(const wchar_t* section, const wchar_t* key, int scope, const wchar_t* path = nullptr)
    {
        wchar_t buffer[260] = L"<untouched>";
        if (!m_service.GetString(section, key, buffer, 260, scope, path))
            return L"<false>";
        return buffer;
    }

    SettingsFolder m_folder;
    CConfigFileImpl m_service;
};

TEST_F(ConfigFileTest, FirstUserOperationCreatesTheFolderAndTheExact65ByteFile)
{
    // Not even the folder exists yet, so the operation below has to create both the folder and the
    // file.
    ASSERT_FALSE(fs::exists(m_folder.UserFile().parent_path()));
    EXPECT_EQ(m_service.GetStatus(), -1) << "nothing is loaded before the first user operation";

    // A read is enough to load the user settings and create the file, though the read itself fails
    // for lack of the key.
    EXPECT_EQ(Read(L"S", L"K", SETTING_SCOPE_USER), L"<false>") << "the new file has no keys";
    EXPECT_EQ(m_service.GetStatus(), 0);
    ASSERT_EQ(kNewFile.size(), 65u);
    EXPECT_EQ(SettingsFolder::Get(m_folder.UserFile()), kNewFile);

    // ...and the service then operates on it.
    ASSERT_TRUE(m_service.SetString(L"S", L"K", L"v", SETTING_SCOPE_USER, nullptr));
    EXPECT_EQ(Read(L"S", L"K", SETTING_SCOPE_USER), L"v");
    EXPECT_EQ(SettingsFolder::Get(m_folder.UserFile()),
              SettingsText({"<OrvaneDoc>", "<S>", "<K>v</K>", "</S>", "</OrvaneDoc>"}));
    EXPECT_TRUE(fs::is_empty(m_folder.Root())) << "nothing is written into the program folder";
    // Nothing but the settings file is left in the folder (no temporary files).
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_folder.UserFile().parent_path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"UserSetting.xml"});
}

// The program folder's file is the user's first copy; every change goes to the user's
// copy and the shipped file stays as it was (the program folder may be read-only).
TEST_F(ConfigFileTest, TheShippedFileIsTheUsersFirstCopyAndIsNeverWritten)
{
    // With no user file yet, the first user operation takes over this content instead of the empty
    // document.
    const std::string shipped = SettingsText({"<OrvaneDoc>", "<S>", "<K>shipped</K>", "</S>", "</OrvaneDoc>"});
    SettingsFolder::Put(m_folder.ShippedUserFile(), shipped);
    EXPECT_EQ(Read(L"S", L"K", SETTING_SCOPE_USER), L"shipped");
    ASSERT_TRUE(m_service.SetString(L"S", L"K", L"mine", SETTING_SCOPE_USER, nullptr));
    EXPECT_EQ(SettingsFolder::Get(m_folder.UserFile()),
              SettingsText({"<OrvaneDoc>", "<S>", "<K>mine</K>", "</S>", "</OrvaneDoc>"}));
    EXPECT_EQ(SettingsFolder::Get(m_folder.ShippedUserFile()), shipped);

    // An upgrade that ships another file changes nothing of what the user has.
    SettingsFolder::Put(m_folder.ShippedUserFile(),
                        SettingsText({"<OrvaneDoc>", "<S>", "<K>upgraded</K>", "</S>", "</OrvaneDoc>"}));
    // A new service has nothing in memory, so it must load from disk. It finds the user's file in
    // place and leaves the newly shipped one unused.
    CConfigFileImpl later;
    wchar_t buffer[260] = {};
    ASSERT_TRUE(later.GetString(L"S", L"K", buffer, 260, SETTING_SCOPE_USER, nullptr));
    EXPECT_EQ(std::wstring(buffer), L"mine");
}

TEST_F(ConfigFileTest, NewFileTakesItsPermissionsFromTheUmaskWhichStaysAsItWas)
{
    // A new file gets mode 0666 less the bits of the umask: 022 gives 0644, 027 gives 0640 and 077
    // gives 0600.
    struct Case {
        mode_t umask;
        fs::perms expected;
    };
    const fs::perms rw = fs::perms::owner_read | fs::perms::owner_write;
    const Case cases[] = {
        {022, rw | fs::perms::group_read | fs::perms::others_read},
        {027, rw | fs::perms::group_read},
        {077, rw},
    };
    // The umask belongs to the whole process; the old one is kept here and restored after the loop
    // so that other tests do not inherit the last case's.
    const mode_t original = ::umask(022);
    for (const Case& c : cases) {
        // Permissions are settled at creation, so the file of the previous case has to go first.
        // Removing a file that does not exist is no error.
        fs::remove(m_folder.UserFile());
        ::umask(c.umask);
        CConfigFileImpl service;
        EXPECT_EQ(service.LoadUserSettings(), 0);
        // umask() can be read only by setting it: it returns the previous mask, and passing the
        // same value leaves it as it is.
        EXPECT_EQ(::umask(c.umask), c.umask) << "the process-wide umask was changed";
        EXPECT_EQ(service.GetStatus(), 0) << "umask " << c.umask;
        EXPECT_EQ(fs::status(m_folder.UserFile()).permissions(), c.expected) << "umask " << c.umask;
    }
    ::umask(original);
}

TEST_F(ConfigFileTest, StatusCodes)
{
    // -1 until the first load; 0 after a load; -2 when loading failed.
    EXPECT_EQ(m_service.GetStatus(), -1);
    // An explicit load creates the user file just as a first operation does.
    EXPECT_EQ(m_service.LoadUserSettings(), 0);
    EXPECT_EQ(m_service.GetStatus(), 0);

    // A file that does not parse: -2, and every user operation fails until a load
    // succeeds; the other scopes do not care.
    const std::string broken = SettingsText({"<OrvaneDoc>", "<S>"});
    SettingsFolder::Put(m_folder.UserFile(), broken);
    // The return value does not reveal the failure; a caller has to ask GetStatus().
    EXPECT_EQ(m_service.LoadUserSettings(), 0) << "LoadUserSettings always answers 0";
    EXPECT_EQ(m_service.GetStatus(), -2);
    EXPECT_EQ(Read(L"S", L"K", SETTING_SCOPE_USER), L"<false>");
    EXPECT_FALSE(m_service.SetString(L"S", L"K", L"v", SETTING_SCOPE_USER, nullptr));
    EXPECT_FALSE(m_service.DeleteKey(L"S", L"K", SETTING_SCOPE_USER, nullptr));
    EXPECT_FALSE(m_service.DeleteSection(L"S", SETTING_SCOPE_USER, true, nullptr));
    EXPECT_EQ(SettingsFolder::Get(m_folder.UserFile()), broken) << "a failed load never rewrites the file";
    EXPECT_EQ(m_service.GetStatus(), -2) << "a user operation does not retry the load";

    // Named files are loaded apart from the user document, so this read works while the status is
    // -2.
    const fs::path other = m_folder.Root() / "other.xml";
    SettingsFolder::Put(other, SettingsText({"<OrvaneDoc>", "<S>", "<K>2</K>", "</S>", "</OrvaneDoc>"}));
    EXPECT_EQ(Read(L"S", L"K", SETTING_SCOPE_PATH, Path(other).c_str()), L"2");

    // Mending the file on disk is not enough; the explicit load is what brings the user scope
    // back.
    SettingsFolder::Put(m_folder.UserFile(), SettingsText({"<OrvaneDoc>", "<S>", "<K>1</K>", "</S>", "</OrvaneDoc>"}));
    m_service.LoadUserSettings();
    EXPECT_EQ(m_service.GetStatus(), 0);
    EXPECT_EQ(Read(L"S", L"K", SETTING_SCOPE_USER), L"1");
}

TEST_F(ConfigFileTest, UserdataThatCannotBeAFolderFailsTheLoad)
{
    // A plain file takes the place of the settings folder, so the folder cannot be created.
    // SetString is the first user operation here and therefore runs into the failed load, which
    // must leave that file alone.
    SettingsFolder::Put(m_folder.UserFile().parent_path(), "a file, not a folder");
    EXPECT_FALSE(m_service.SetString(L"S", L"K", L"v", SETTING_SCOPE_USER, nullptr));
    EXPECT_EQ(m_service.GetStatus(), -2);
    EXPECT_EQ(SettingsFolder::Get(m_folder.UserFile().parent_path()), "a file, not a folder");
}

TEST_F(ConfigFileTest, ForeignRootFailsEveryOperationAndLeavesTheFileAsItWas)
{
    // Another name, the right name with one letter more and the right name in lower case: the root
    // has to match in full and in case.
    const std::vector<std::string> files = {
        SettingsText({"<doc>", "<S>", "<K>1</K>", "</S>", "</doc>"}),
        SettingsText({"<OrvaneDocs>", "<S>", "<K>1</K>", "</S>", "</OrvaneDocs>"}),
        SettingsText({"<orvanedoc>", "<S>", "<K>1</K>", "</S>", "</orvanedoc>"}),
    };
    // One operation with its arguments bound, leaving service, scope and path open, so that the
    // loops below can run each one in all three scopes.
    struct Operation {
        const char* name;
        std::function<bool(CConfigFileImpl&, int, const wchar_t*)> call;
    };
    const std::vector<Operation> operations = {
        {"GetString",
         [](CConfigFileImpl& s, int scope, const wchar_t* p) {
             wchar_t buffer[16];
             return s.GetString(L"S", L"K", buffer, 16, scope, p);
         }},
        {"SetString existing key", [](CConfigFileImpl& s, int scope, const wchar_t* p) { return s.SetString(L"S", L"K", L"2", scope, p); }},
        {"SetString new section", [](CConfigFileImpl& s, int scope, const wchar_t* p) { return s.SetString(L"N", L"K", L"2", scope, p); }},
        {"DeleteKey", [](CConfigFileImpl& s, int scope, const wchar_t* p) { return s.DeleteKey(L"S", L"K", scope, p); }},
        {"DeleteSection keep", [](CConfigFileImpl& s, int scope, const wchar_t* p) { return s.DeleteSection(L"S", scope, false, p); }},
        {"DeleteSection remove", [](CConfigFileImpl& s, int scope, const wchar_t* p) { return s.DeleteSection(L"S", scope, true, p); }},
    };
    // The path goes to every call, but just SETTING_SCOPE_PATH uses it; the other two scopes read
    // the user and system files, which get the same content.
    const fs::path byPath = m_folder.Root() / "foreign.xml";
    for (const std::string& content : files) {
        SettingsFolder::Put(m_folder.UserFile(), content);
        SettingsFolder::Put(m_folder.SystemFile(), content);
        SettingsFolder::Put(byPath, content);
        // A service keeps the user file it has loaded, so each content needs a new one.
        CConfigFileImpl service;
        for (const Operation& op : operations) {
            for (int scope : {SETTING_SCOPE_USER, SETTING_SCOPE_SYSTEM, SETTING_SCOPE_PATH}) {
                EXPECT_FALSE(op.call(service, scope, Path(byPath).c_str()))
                    << op.name << ", scope " << scope << ", file " << content;
            }
        }
        // Compared after all the operations have run, so a write by any one of them would show.
        EXPECT_EQ(SettingsFolder::Get(m_folder.UserFile()), content);
        EXPECT_EQ(SettingsFolder::Get(m_folder.SystemFile()), content);
        EXPECT_EQ(SettingsFolder::Get(byPath), content);
        EXPECT_EQ(service.GetStatus(), 0) << "a foreign root still loads; only the operations fail";
    }
}

TEST_F(ConfigFileTest, BufferTakesAValueOnlyWithRoomForItsTerminatingZero)
{
    const fs::path file = m_folder.Root() / "values.xml";
    SettingsFolder::Put(file, SettingsText({"<OrvaneDoc>", "<S>", "<Four>abcd</Four>", "<Empty/>", "<Esc>a&lt;b</Esc>",
                                            "</S>", "</OrvaneDoc>"}));
    // `size` is what GetString is told and counts the terminating zero: "abcd" needs 5. The
    // escaped value is 6 characters in the file but 3 once decoded, so 4 is enough.
    struct Case {
        const wchar_t* key;
        unsigned size;
        bool fits;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"Four", 5, true, L"abcd"},  // size - 1 characters fit
        {L"Four", 4, false, nullptr},  // exactly size characters do not
        {L"Four", 1, false, nullptr},
        {L"Four", 0, false, nullptr},
        {L"Empty", 1, true, L""},
        {L"Empty", 0, false, nullptr},
        {L"Esc", 4, true, L"a<b"},  // the decoded text counts
        {L"Esc", 3, false, nullptr},
        {L"Missing", 100, false, nullptr},
    };
    for (const Case& c : cases) {
        // Filled with a marker so that a stray write shows. The real buffer is 8 characters, so a
        // case that is meant to fit must not state a larger size.
        std::wstring buffer(8, L'#');
        const bool got = m_service.GetString(L"S", c.key, buffer.data(), c.size, SETTING_SCOPE_PATH, Path(file).c_str());
        const std::string label = "key " + std::string(c.key, c.key + wcslen(c.key)) + ", size " + std::to_string(c.size);
        EXPECT_EQ(got, c.fits) << label;
        // On a refusal all eight markers must remain; a shortened value is not acceptable either.
        if (c.fits)
            EXPECT_EQ(std::wstring(buffer.c_str()), c.expected) << label;
        else
            EXPECT_EQ(buffer, std::wstring(8, L'#')) << label << ": the buffer must stay untouched";
    }
}

// One row per change: the file before, the call, the file after, byte for byte.
struct LayoutCase {
    // `change` takes scope and path as arguments, so that one row serves for all three scopes.
    const char* name;
    std::string before;
    std::function<bool(CConfigFileImpl&, int, const wchar_t*)> change;
    std::string after;
};

std::vector<LayoutCase> LayoutCases()
{
    // The usual starting point: one section with two keys, so a row also shows that the
    // neighbouring key stays where it was.
    const std::string twoKeys = SettingsText({"<OrvaneDoc>", "<A>", "<K>1</K>", "<L>2</L>", "</A>", "</OrvaneDoc>"});
    // New elements go on lines of their own without indentation, and a removed element takes its
    // line with it. Deleting the one section of `twoKeys` therefore ends exactly at kNewFile,
    // while keeping the section leaves its start and end tags on two lines.
    return {
        {"SetString: missing section in a new file", kNewFile,
         [](CConfigFileImpl& s, int scope, const wchar_t* p) { return s.SetString(L"S", L"K", L"v", scope, p); },
         SettingsText({"<OrvaneDoc>", "<S>", "<K>v</K>", "</S>", "</OrvaneDoc>"})},
        {"SetString: missing section goes after the last one", twoKeys,
         [](CConfigFileImpl& s, int scope, const wchar_t* p) { return s.SetString(L"B", L"X", L"9", scope, p); },
         SettingsText({"<OrvaneDoc>", "<A>", "<K>1</K>", "<L>2</L>", "</A>", "<B>", "<X>9</X>", "</B>", "</OrvaneDoc>"})},
        {"SetString: missing key becomes the section's last child", twoKeys,
         [](CConfigFileImpl& s, int scope, const wchar_t* p) { return s.SetString(L"A", L"M", L"3", scope, p); },
         SettingsText({"<OrvaneDoc>", "<A>", "<K>1</K>", "<L>2</L>", "<M>3</M>", "</A>", "</OrvaneDoc>"})},
        {"SetString: existing key gets only its text replaced", twoKeys,
         [](CConfigFileImpl& s, int scope, const wchar_t* p) { return s.SetString(L"A", L"K", L"true", scope, p); },
         SettingsText({"<OrvaneDoc>", "<A>", "<K>true</K>", "<L>2</L>", "</A>", "</OrvaneDoc>"})},
        {"SetString: the value is escaped", twoKeys,
         [](CConfigFileImpl& s, int scope, const wchar_t* p) { return s.SetString(L"A", L"L", L"a<b&c>", scope, p); },
         SettingsText({"<OrvaneDoc>", "<A>", "<K>1</K>", "<L>a&lt;b&amp;c&gt;</L>", "</A>", "</OrvaneDoc>"})},
        {"SetString: an empty key element gets its text",
         SettingsText({"<OrvaneDoc>", "<A>", "<K/>", "</A>", "</OrvaneDoc>"}),
         [](CConfigFileImpl& s, int scope, const wchar_t* p) { return s.SetString(L"A", L"K", L"5", scope, p); },
         SettingsText({"<OrvaneDoc>", "<A>", "<K>5</K>", "</A>", "</OrvaneDoc>"})},
        {"SetString: comments and attributes stay",
         SettingsText({"<!-- kept -->", "<OrvaneDoc v=\"1\">", "<A x=\"y\">", "<K>1</K>", "</A>", "</OrvaneDoc>"}),
         [](CConfigFileImpl& s, int scope, const wchar_t* p) { return s.SetString(L"A", L"K", L"2", scope, p); },
         SettingsText({"<!-- kept -->", "<OrvaneDoc v=\"1\">", "<A x=\"y\">", "<K>2</K>", "</A>", "</OrvaneDoc>"})},
        {"DeleteKey removes the key and its line", twoKeys,
         [](CConfigFileImpl& s, int scope, const wchar_t* p) { return s.DeleteKey(L"A", L"K", scope, p); },
         SettingsText({"<OrvaneDoc>", "<A>", "<L>2</L>", "</A>", "</OrvaneDoc>"})},
        {"DeleteSection keeping the section leaves it empty", twoKeys,
         [](CConfigFileImpl& s, int scope, const wchar_t* p) { return s.DeleteSection(L"A", scope, false, p); },
         SettingsText({"<OrvaneDoc>", "<A>", "</A>", "</OrvaneDoc>"})},
        {"DeleteSection removing the section", twoKeys,
         [](CConfigFileImpl& s, int scope, const wchar_t* p) { return s.DeleteSection(L"A", scope, true, p); },
         kNewFile},
        {"DeleteSection of an empty section element",
         SettingsText({"<OrvaneDoc>", "<A/>", "<B>", "<K>1</K>", "</B>", "</OrvaneDoc>"}),
         [](CConfigFileImpl& s, int scope, const wchar_t* p) { return s.DeleteSection(L"A", scope, true, p); },
         SettingsText({"<OrvaneDoc>", "<B>", "<K>1</K>", "</B>", "</OrvaneDoc>"})},
    };
}

TEST_F(ConfigFileTest, ChangesGiveByteExactFilesInEveryScope)
{
    const fs::path byPath = m_folder.Root() / "named.xml";
    for (const LayoutCase& c : LayoutCases()) {
        for (int scope : {SETTING_SCOPE_USER, SETTING_SCOPE_SYSTEM, SETTING_SCOPE_PATH}) {
            // The file the scope works on, which is where the content is put before and compared
            // after the change.
            const fs::path file = scope == SETTING_SCOPE_USER     ? m_folder.UserFile()
                                  : scope == SETTING_SCOPE_SYSTEM ? m_folder.SystemFile()
                                                                  : byPath;
            SettingsFolder::Put(file, c.before);
            CConfigFileImpl service;  // loads the user file as it now is
            // The path is passed in all scopes; for the user and system scopes it has no effect on
            // which file changes.
            EXPECT_TRUE(c.change(service, scope, Path(byPath).c_str())) << c.name << ", scope " << scope;
            EXPECT_EQ(SettingsFolder::Get(file), c.after) << c.name << ", scope " << scope;
        }
    }
}

TEST_F(ConfigFileTest, MissingSectionOrKeyChangesNothing)
{
    // Both ways of deleting a section report false when there is none, as does a key missing from
    // a section that exists.
    const fs::path file = m_folder.Root() / "named.xml";
    const std::string content = SettingsText({"<OrvaneDoc>", "<A>", "<K>1</K>", "</A>", "</OrvaneDoc>"});
    SettingsFolder::Put(file, content);
    const std::wstring path = Path(file);
    EXPECT_FALSE(m_service.DeleteKey(L"A", L"Missing", SETTING_SCOPE_PATH, path.c_str())) << "missing key";
    EXPECT_FALSE(m_service.DeleteKey(L"Missing", L"K", SETTING_SCOPE_PATH, path.c_str())) << "missing section";
    EXPECT_FALSE(m_service.DeleteSection(L"Missing", SETTING_SCOPE_PATH, false, path.c_str())) << "keep";
    EXPECT_FALSE(m_service.DeleteSection(L"Missing", SETTING_SCOPE_PATH, true, path.c_str())) << "remove";
    EXPECT_EQ(SettingsFolder::Get(file), content);
}

TEST_F(ConfigFileTest, DuplicateKeysAndSectionsAffectOnlyTheFirst)
{
    const fs::path file = m_folder.Root() / "twice.xml";
    // Two sections A, the first with two keys K: the values 1, 2 and 3 tell which of them an
    // operation reached.
    SettingsFolder::Put(file, SettingsText({"<OrvaneDoc>", "<A>", "<K>1</K>", "<K>2</K>", "</A>", "<A>", "<K>3</K>",
                                            "</A>", "</OrvaneDoc>"}));
    const std::wstring path = Path(file);
    EXPECT_EQ(Read(L"A", L"K", SETTING_SCOPE_PATH, path.c_str()), L"1");

    // Replaces the 1 with 9; the second K in the same section and the K in the second section
    // stay.
    ASSERT_TRUE(m_service.SetString(L"A", L"K", L"9", SETTING_SCOPE_PATH, path.c_str()));
    EXPECT_EQ(SettingsFolder::Get(file), SettingsText({"<OrvaneDoc>", "<A>", "<K>9</K>", "<K>2</K>", "</A>", "<A>",
                                                       "<K>3</K>", "</A>", "</OrvaneDoc>"}));

    ASSERT_TRUE(m_service.DeleteKey(L"A", L"K", SETTING_SCOPE_PATH, path.c_str()));
    EXPECT_EQ(Read(L"A", L"K", SETTING_SCOPE_PATH, path.c_str()), L"2") << "the second key is now the first";

    // Removes the first A together with its remaining K; the second A, with the value 3, is then
    // the one left.
    ASSERT_TRUE(m_service.DeleteSection(L"A", SETTING_SCOPE_PATH, true, path.c_str()));
    EXPECT_EQ(SettingsFolder::Get(file), SettingsText({"<OrvaneDoc>", "<A>", "<K>3</K>", "</A>", "</OrvaneDoc>"}));
}

TEST_F(ConfigFileTest, SystemAndNamedFilesAreReadAgainButTheUserFileIsKept)
{
    // The same document with a different value, so the value read tells which state of the file
    // was used.
    const auto withValue = [](const char* value) {
        return SettingsText({"<OrvaneDoc>", "<S>", (std::string("<K>") + value + "</K>").c_str(), "</S>", "</OrvaneDoc>"});
    };
    const fs::path named = m_folder.Root() / "named.xml";
    // One service does both reads of a file, so getting "second" means that it does not reuse an
    // earlier parse in these scopes.
    for (const auto& [scope, file] : {std::pair{SETTING_SCOPE_SYSTEM, m_folder.SystemFile()}, std::pair{SETTING_SCOPE_PATH, named}}) {
        SettingsFolder::Put(file, withValue("first"));
        EXPECT_EQ(Read(L"S", L"K", scope, Path(named).c_str()), L"first") << "scope " << scope;
        SettingsFolder::Put(file, withValue("second"));
        EXPECT_EQ(Read(L"S", L"K", scope, Path(named).c_str()), L"second") << "scope " << scope << ": changed on disk";
    }

    // The user document, in contrast, stays in memory: a change made on disk by others is not seen
    // until LoadUserSettings.
    SettingsFolder::Put(m_folder.UserFile(), withValue("first"));
    EXPECT_EQ(Read(L"S", L"K", SETTING_SCOPE_USER), L"first");
    SettingsFolder::Put(m_folder.UserFile(), withValue("second"));
    EXPECT_EQ(Read(L"S", L"K", SETTING_SCOPE_USER), L"first") << "the user file is parsed once";
    m_service.LoadUserSettings();
    EXPECT_EQ(Read(L"S", L"K", SETTING_SCOPE_USER), L"second") << "LoadUserSettings reads it again";
}

TEST_F(ConfigFileTest, ReadOnlyFileIsAFailedWriteAndStaysAsItWas)
{
    const std::string content = SettingsText({"<OrvaneDoc>", "<S>", "<K>1</K>", "</S>", "</OrvaneDoc>"});
    const fs::path named = m_folder.Root() / "locked.xml";
    // On POSIX a file's own mode does not prevent a rename over it, as that depends on the folder.
    // A change must still fail here, and the mode is compared at the end to catch a file that was
    // replaced.
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    for (const auto& [scope, file] : {std::pair{SETTING_SCOPE_USER, m_folder.UserFile()},
                                      std::pair{SETTING_SCOPE_SYSTEM, m_folder.SystemFile()},
                                      std::pair{SETTING_SCOPE_PATH, named}}) {
        SettingsFolder::Put(file, content);
        fs::permissions(file, readOnly);
        // A new service for each scope, so that no document changed in memory by a failed user
        // write carries over.
        CConfigFileImpl service;
        const std::wstring path = Path(named);
        wchar_t buffer[8] = L"";
        // Read before the changes: a failed write may stay in the kept user document, so a later
        // read could give another value than the file.
        EXPECT_TRUE(service.GetString(L"S", L"K", buffer, 8, scope, path.c_str())) << "scope " << scope << ": reads work";
        EXPECT_FALSE(service.SetString(L"S", L"K", L"2", scope, path.c_str())) << "scope " << scope;
        EXPECT_FALSE(service.SetString(L"N", L"K", L"2", scope, path.c_str())) << "scope " << scope;
        EXPECT_FALSE(service.DeleteKey(L"S", L"K", scope, path.c_str())) << "scope " << scope;
        EXPECT_FALSE(service.DeleteSection(L"S", scope, true, path.c_str())) << "scope " << scope;
        EXPECT_EQ(SettingsFolder::Get(file), content) << "scope " << scope;
        EXPECT_EQ(fs::status(file).permissions(), readOnly) << "scope " << scope << ": still read-only";
    }
}

TEST_F(ConfigFileTest, UnknownScopesNullPathsAndMissingFilesFail)
{
    const fs::path missing = m_folder.Root() / "missing.xml";
    const std::wstring path = Path(missing);
    struct Case {
        const char* name;
        int scope;
        const wchar_t* path;
    };
    // Scopes 3 and -1 do not exist; the other rows are valid scopes that lack a path or a file.
    const Case cases[] = {
        {"scope 3", 3, path.c_str()},
        {"scope -1", -1, path.c_str()},
        {"scope 2 without path", SETTING_SCOPE_PATH, nullptr},
        {"scope 2, file missing", SETTING_SCOPE_PATH, path.c_str()},
        {"scope 1, no SysSetting.xml", SETTING_SCOPE_SYSTEM, nullptr},
    };
    for (const Case& c : cases) {
        wchar_t buffer[8] = L"";
        EXPECT_FALSE(m_service.GetString(L"S", L"K", buffer, 8, c.scope, c.path)) << c.name;
        EXPECT_FALSE(m_service.SetString(L"S", L"K", L"v", c.scope, c.path)) << c.name;
        EXPECT_FALSE(m_service.DeleteKey(L"S", L"K", c.scope, c.path)) << c.name;
        EXPECT_FALSE(m_service.DeleteSection(L"S", c.scope, true, c.path)) << c.name;
    }
    // A failed SetString must not leave a file behind in the system or path scope, unlike in the
    // user scope, where a missing file is created on loading.
    EXPECT_FALSE(fs::exists(missing)) << "only the user file is ever created";
    EXPECT_FALSE(fs::exists(m_folder.SystemFile()));
}

TEST_F(ConfigFileTest, NamesThatAreNoTagsAreRefused)
{
    // The file holds section A with key K, so a bad name in one position is paired with a good one
    // in the other and is the sole reason for the refusal.
    const fs::path file = m_folder.Root() / "named.xml";
    const std::string content = SettingsText({"<OrvaneDoc>", "<A>", "<K>1</K>", "</A>", "</OrvaneDoc>"});
    SettingsFolder::Put(file, content);
    const std::wstring path = Path(file);
    // An empty name would match the first element whatever its tag; the others
    // would write markup that no longer parses.
    for (const wchar_t* name : {L"", L"A B", L"A/K", L"<A>", L"1A", L"A=1"}) {
        const std::string label(name, name + wcslen(name));
        // The marker must survive both refused reads.
        wchar_t buffer[8] = L"#";
        EXPECT_FALSE(m_service.GetString(name, L"K", buffer, 8, SETTING_SCOPE_PATH, path.c_str())) << "section " << label;
        EXPECT_FALSE(m_service.GetString(L"A", name, buffer, 8, SETTING_SCOPE_PATH, path.c_str())) << "key " << label;
        EXPECT_STREQ(buffer, L"#") << label;
        EXPECT_FALSE(m_service.SetString(name, L"K", L"2", SETTING_SCOPE_PATH, path.c_str())) << "section " << label;
        EXPECT_FALSE(m_service.SetString(L"A", name, L"2", SETTING_SCOPE_PATH, path.c_str())) << "key " << label;
        EXPECT_FALSE(m_service.DeleteKey(L"A", name, SETTING_SCOPE_PATH, path.c_str())) << "key " << label;
        EXPECT_FALSE(m_service.DeleteSection(name, SETTING_SCOPE_PATH, true, path.c_str())) << "section " << label;
    }
    // A null section name is refused as well, and with a null buffer the refusal must come before
    // anything is written to it.
    EXPECT_FALSE(m_service.GetString(nullptr, L"K", nullptr, 8, SETTING_SCOPE_PATH, path.c_str()));
    // Compared before the next call, which succeeds and changes the file.
    EXPECT_EQ(SettingsFolder::Get(file), content);
    // Both the section and the key are new, so the call has to accept the two names as tags and
    // write them.
    EXPECT_TRUE(m_service.SetString(L"_x-1.y", L"\u00e9t\u00e9", L"2", SETTING_SCOPE_PATH, path.c_str()))
        << "underscores, digits, dots, dashes and non-ASCII letters are tag characters";
}

TEST_F(ConfigFileTest, UserFileDeletedAfterLoadingIsAFailedWriteKeptInMemory)
{
    // Loads the user settings, creating the file, and leaves the document in memory.
    ASSERT_TRUE(m_service.SetString(L"S", L"K", L"1", SETTING_SCOPE_USER, nullptr));
    fs::remove(m_folder.UserFile());
    // The change is made in memory first and then fails to reach the disk, so a false result does
    // not mean that the kept value is the old one.
    EXPECT_FALSE(m_service.SetString(L"S", L"K", L"2", SETTING_SCOPE_USER, nullptr));
    EXPECT_FALSE(fs::exists(m_folder.UserFile())) << "a write-back never creates the file";
    EXPECT_EQ(Read(L"S", L"K", SETTING_SCOPE_USER), L"2") << "the change stays in the kept document";
}

}  // namespace
