/*
 * Checks how IniFile reads, lists, writes and deletes entries, down to the exact bytes left in the
 * file. Each test gets a fresh temporary folder from the fixture, puts raw bytes into a file
 * there, calls IniFile on it and compares the returned text or the whole file afterwards. Most of
 * the rules stand in tables of cases, and each row names itself in the failure message. Reading
 * and writing go through binary streams, so line ends, byte-order marks and GBK bytes reach the
 * comparison unchanged. The last test has several threads write to one file at once.
 */
#include "platform/CodePage.h"
#include "platform/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using platform::IniFile;

namespace {

// A new fixture object is made for each test, so no test sees another's file.
class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X characters in this very buffer, so the string must be
        // writable and holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "ini_test_XXXXXX").string();
        // A fatal failure in SetUp keeps the test body from running, so no test works on a folder
        // that was not made.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        // Only the path is set: the file does not exist until Put or a write creates it, which the
        // test for a missing file relies on.
        m_file = m_dir / "runinfo.ini";
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Replaces the whole file. The stream is closed on return, so the bytes are in the file before
    // IniFile opens it.
    void Put(const std::string& bytes) const
    {
        std::ofstream out(m_file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // Gives the file's raw bytes, and an empty string when the file can't be opened.
    std::string Get() const
    {
        std::ifstream in(m_file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    fs::path m_dir;
    fs::path m_file;
};

// ---------------------------------------------------------------- reading

struct ReadCase {
    const char* name;
    // Raw bytes of the file, while the names and values below are wide text, so a row also tests
    // the decoding.
    const char* content;
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* defaultValue;
    const wchar_t* expected;
};

TEST_F(IniFileTest, ReadFollowsTheProfileRules)
{
    // The last row needs parsing by character: the second byte of its GBK name is 0x5D, the same
    // as ']', so a search by bytes would end the section name in the middle of the character. The
    // row with the empty value differs from the missing key: "k=" gives an empty text, not the
    // default "d".
    const ReadCase cases[] = {
        {"plain value", "[language]\r\nactive=_en-us\r\n", L"language", L"active", L"d", L"_en-us"},
        {"section name case-insensitive", "[Language]\r\nactive=_en-us\r\n", L"LANGUAGE", L"active", L"d", L"_en-us"},
        {"key name case-insensitive", "[language]\r\nActive=_en-us\r\n", L"language", L"aCTIVE", L"d", L"_en-us"},
        {"blanks around names and value", "  [ language ]  \r\n  active  =  _en-us  \r\n", L"language", L"active",
         L"d", L"_en-us"},
        {"tabs trimmed", "[language]\r\n\tactive\t=\t_en-us\t\r\n", L"language", L"active", L"d", L"_en-us"},
        {"caller's names trimmed", "[language]\r\nactive=x\r\n", L" language ", L" active ", L"d", L"x"},
        {"double quotes removed", "[a]\r\nk=\"quoted value\"\r\n", L"a", L"k", L"d", L"quoted value"},
        {"single quotes removed", "[a]\r\nk='quoted'\r\n", L"a", L"k", L"d", L"quoted"},
        {"blanks inside quotes kept", "[a]\r\nk=\"  x  \"\r\n", L"a", L"k", L"d", L"  x  "},
        {"unmatched quote kept", "[a]\r\nk=\"open\r\n", L"a", L"k", L"d", L"\"open"},
        {"mixed quotes kept", "[a]\r\nk=\"x'\r\n", L"a", L"k", L"d", L"\"x'"},
        {"a lone quote kept", "[a]\r\nk=\"\r\n", L"a", L"k", L"d", L"\""},
        {"empty value is found, not the default", "[a]\r\nk=\r\n", L"a", L"k", L"d", L""},
        {"value holding '='", "[a]\r\nk=b=c\r\n", L"a", L"k", L"d", L"b=c"},
        {"missing section gives the default", "[b]\r\nk=v\r\n", L"a", L"k", L"dflt", L"dflt"},
        {"missing key gives the default", "[a]\r\nx=v\r\n", L"a", L"k", L"dflt", L"dflt"},
        {"default loses trailing blanks", "[a]\r\n", L"a", L"k", L"dflt  \t", L"dflt"},
        {"key of the next section not seen", "[a]\r\n[b]\r\nk=v\r\n", L"a", L"k", L"d", L"d"},
        {"key before any section not seen", "k=v\r\n[a]\r\n", L"a", L"k", L"d", L"d"},
        {"comment line is no key", "[a]\r\n;k=v\r\n", L"a", L"k", L"d", L"d"},
        {"line without '=' is no key", "[a]\r\nk\r\n", L"a", L"k", L"d", L"d"},
        {"first of two keys counts", "[a]\r\nk=1\r\nk=2\r\n", L"a", L"k", L"d", L"1"},
        {"first of two sections counts", "[a]\r\nk=1\r\n[A]\r\nk=2\r\n", L"a", L"k", L"d", L"1"},
        {"comment after a header", "[a] ; note\r\nk=v\r\n", L"a", L"k", L"d", L"v"},
        {"LF line ends", "[a]\nk=v\n", L"a", L"k", L"d", L"v"},
        {"no final line end", "[a]\r\nk=v", L"a", L"k", L"d", L"v"},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF[a]\r\nk=v\r\n", L"a", L"k", L"d", L"v"},
        {"UTF-8 text", "[a]\r\nk=\xE4\xB8\xAD\xE6\x96\x87\r\n", L"a", L"k", L"d", L"\u4e2d\u6587"},
        {"GBK text", "[\xD3\xEF\xD1\xD4]\r\n\xC3\xFB\xB3\xC6=\xD6\xD0\xCE\xC4\r\n", L"\u8bed\u8a00", L"\u540d\u79f0",
         L"d", L"\u4e2d\u6587"},
        {"GBK trail byte ']' inside a section name", "[\x83\x5D]\r\nk=v\r\n", L"\u50dd", L"k", L"d", L"v"},
    };
    for (const ReadCase& c : cases) {
        Put(c.content);
        // A new IniFile for each row, so nothing read for an earlier row can answer for this one.
        EXPECT_EQ(IniFile(m_file).ReadString(c.section, c.key, c.defaultValue), c.expected) << c.name;
    }
}

// Neither reading nor listing treats an absent file as an error: one gives the default, the other
// an empty list.
TEST_F(IniFileTest, MissingFileGivesTheDefault)
{
    EXPECT_EQ(IniFile(m_dir / "none.ini").ReadString(L"language", L"active", L"_zh-cn"), L"_zh-cn");
    EXPECT_TRUE(IniFile(m_dir / "none.ini").SectionNames().empty());
}

struct BufferCase {
    const char* name;
    const wchar_t* key;  // "k" holds "abcdef"; "none" is missing and the default "xyz" applies
    size_t size;
    // Characters copied, without the terminator.
    size_t expectedCount;
    const wchar_t* expectedText;
};

// The size counts the terminator too. For "abcdef", size 7 gives 6 characters, while size 6 gives
// 5 and the text "abcde". The default is cut by the same rule: "xyz" in size 3 becomes "xy".
TEST_F(IniFileTest, BufferReadCopiesSizeMinusOneCharacters)
{
    Put("[a]\r\nk=abcdef\r\n");
    const BufferCase cases[] = {
        {"room to spare", L"k", 260, 6, L"abcdef"},
        {"size - 1 characters fit exactly", L"k", 7, 6, L"abcdef"},
        {"size characters are cut", L"k", 6, 5, L"abcde"},
        {"size 2", L"k", 2, 1, L"a"},
        {"size 1 holds the terminator only", L"k", 1, 0, L""},
        {"default fits", L"none", 4, 3, L"xyz"},
        {"default is cut too", L"none", 3, 2, L"xy"},
    };
    for (const BufferCase& c : cases) {
        // One element more than IniFile is told about. It holds '#', and a terminator written at
        // index size would overwrite it.
        std::vector<wchar_t> buffer(c.size + 1, L'#');
        const size_t count = IniFile(m_file).ReadString(L"a", c.key, L"xyz", buffer.data(), c.size);
        EXPECT_EQ(count, c.expectedCount) << c.name;
        EXPECT_EQ(std::wstring(buffer.data()), c.expectedText) << c.name;
        EXPECT_EQ(buffer[c.size], L'#') << c.name << ": wrote past the buffer";
    }
    // With size 0 there is no room even for the terminator, so nothing may be written and the
    // count is 0.
    wchar_t untouched = L'#';
    EXPECT_EQ(IniFile(m_file).ReadString(L"a", L"k", L"", &untouched, 0), 0u) << "size 0";
    EXPECT_EQ(untouched, L'#') << "size 0 touched the buffer";
}

TEST_F(IniFileTest, SectionAndKeyNamesAreListedOnceInFileOrder)
{
    // Holds one trap for each rule: a key before the first section, a commented key, a key
    // repeated in another case and a section repeated in another case.
    Put("top=1\r\n[one]\r\nA=1\r\n;c=2\r\nb = 2\r\na=3\r\n[Two]\r\nx=1\r\n[ONE]\r\nz=1\r\n");
    const IniFile ini(m_file);
    // The spelling of the first occurrence is kept, so [ONE] adds nothing to "one".
    EXPECT_EQ(ini.SectionNames(), (std::vector<std::wstring>{L"one", L"Two"}));
    // "a" repeats "A", and "z" stands in the second copy of the section, which is not looked into,
    // so two names remain.
    EXPECT_EQ(ini.KeyNames(L"ONE"), (std::vector<std::wstring>{L"A", L"b"}));
    EXPECT_TRUE(ini.KeyNames(L"three").empty());
}

// ---------------------------------------------------------------- writing

struct WriteCase {
    const char* name;
    const char* before;
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* value;
    // The complete file expected afterwards, so a change to an unrelated line fails the row as
    // well.
    const char* after;
};

TEST_F(IniFileTest, WriteChangesOnlyTheLinesItConcerns)
{
    // A replaced line keeps its indent, the key's spelling and the blanks around '=', but loses
    // the blanks after the value: "  Active = _zh-cn  " becomes "  Active = _en-us". A new key
    // goes after the section's last line that is not blank, so the empty line before [b] still
    // separates the sections. Added lines take the line end the file uses, and a replaced line
    // keeps its own.
    const WriteCase cases[] = {
        {"existing key replaced in place, other lines kept",
         "; run info\r\n\r\n[version]\r\nversion=1.6.8\r\n  junk line\r\n[language]\r\n  Active = _zh-cn  \r\nx=1\r\n",
         L"LANGUAGE", L"active", L"_en-us",
         "; run info\r\n\r\n[version]\r\nversion=1.6.8\r\n  junk line\r\n[language]\r\n  Active = _en-us\r\nx=1\r\n"},
        {"only the first of two keys", "[a]\r\nk=1\r\nk=2\r\n", L"a", L"k", L"9", "[a]\r\nk=9\r\nk=2\r\n"},
        {"new key at the end of its section, not of the file",
         "[a]\r\nx=1\r\n; about a\r\n\r\n[b]\r\ny=2\r\n", L"a", L"k", L"v",
         "[a]\r\nx=1\r\n; about a\r\nk=v\r\n\r\n[b]\r\ny=2\r\n"},
        {"new key into an empty section", "[a]\r\n[b]\r\n", L"a", L"k", L"v", "[a]\r\nk=v\r\n[b]\r\n"},
        {"new section appended at the end", "[a]\r\nx=1\r\n", L"b", L"k", L"v", "[a]\r\nx=1\r\n[b]\r\nk=v\r\n"},
        {"missing final line end supplied", "[a]\r\nx=1", L"a", L"k", L"v", "[a]\r\nx=1\r\nk=v\r\n"},
        {"empty file", "", L"a", L"k", L"v", "[a]\r\nk=v\r\n"},
        {"empty value", "[a]\r\nk=old\r\n", L"a", L"k", L"", "[a]\r\nk=\r\n"},
        {"LF file stays LF", "[a]\nx=1\n", L"a", L"k", L"v", "[a]\nx=1\nk=v\n"},
        {"LF file, new section", "[a]\nx=1\n", L"b", L"k", L"v", "[a]\nx=1\n[b]\nk=v\n"},
        {"mixed ends keep their own", "[a]\r\nx=1\ny=2\r\n", L"a", L"x", L"5", "[a]\r\nx=5\ny=2\r\n"},
        {"byte-order mark kept", "\xEF\xBB\xBF[a]\r\nk=1\r\n", L"a", L"k", L"\u4e2d",
         "\xEF\xBB\xBF[a]\r\nk=\xE4\xB8\xAD\r\n"},
        {"GBK file written back in GBK",
         "; \xD6\xD0\xCE\xC4\r\n[\xD3\xEF\xD1\xD4]\r\n\xC3\xFB\xB3\xC6=\xD6\xD0\xCE\xC4\r\n", L"\u8bed\u8a00",
         L"\u540d\u79f0", L"\u82f1\u6587",
         "; \xD6\xD0\xCE\xC4\r\n[\xD3\xEF\xD1\xD4]\r\n\xC3\xFB\xB3\xC6=\xD3\xA2\xCE\xC4\r\n"},
        {"GBK file, new key in GBK", "[\xD3\xEF\xD1\xD4]\r\n", L"\u8bed\u8a00", L"\u540d\u79f0", L"\u4e2d",
         "[\xD3\xEF\xD1\xD4]\r\n\xC3\xFB\xB3\xC6=\xD6\xD0\r\n"},
    };
    // The GBK rows hold only with this code page; stopping here tells a wrong set-up from a wrong
    // write.
    ASSERT_EQ(platform::AnsiCodePage(), platform::CP_GBK);
    for (const WriteCase& c : cases) {
        Put(c.before);
        EXPECT_TRUE(IniFile(m_file).WriteString(c.section, c.key, c.value)) << c.name;
        EXPECT_EQ(Get(), c.after) << c.name;
    }
}

// The second write adds Chinese text to a file that holds only ASCII so far. It comes out as UTF-8
// although the code page is GBK; a file that already holds GBK text stays GBK, as the table above
// shows.
TEST_F(IniFileTest, WriteCreatesAMissingFileWithExactBytes)
{
    ASSERT_TRUE(IniFile(m_file).WriteString(L"language", L"active", L"_en-us"));
    EXPECT_EQ(Get(), "[language]\r\nactive=_en-us\r\n");
    ASSERT_TRUE(IniFile(m_file).WriteString(L"\u8bed\u8a00", L"k", L"\u4e2d"));
    EXPECT_EQ(Get(), "[language]\r\nactive=_en-us\r\n[\xE8\xAF\xAD\xE8\xA8\x80]\r\nk=\xE4\xB8\xAD\r\n")
        << "a new file is UTF-8";
}

// A write makes the file but not the folder above it: it returns false and leaves the disk as it
// was.
TEST_F(IniFileTest, WriteDoesNotCreateAMissingFolder)
{
    const fs::path file = m_dir / "Dravenholt" / "runinfo.ini";
    EXPECT_FALSE(IniFile(file).WriteString(L"language", L"active", L"_en-us"));
    EXPECT_FALSE(fs::exists(file.parent_path()));
}

// Each text would be read back as something else. The key "k=j" with value "x" would give the line
// "k=j=x", which is key "k" with value "j=x"; a line break in a value would start a line of its
// own, even a new section.
TEST_F(IniFileTest, WriteRefusesTextThatWouldBreakTheFile)
{
    const std::string before = "[a]\r\nk=1\r\n";
    const struct {
        const char* name;
        const wchar_t* section;
        const wchar_t* key;
        const wchar_t* value;
    } cases[] = {
        {"line break in the value", L"a", L"k", L"x\r\n[b]"},
        {"LF in the value", L"a", L"k", L"x\nk2=y"},
        {"line break in the key", L"a", L"k\n", L"x"},
        {"'=' in the key", L"a", L"k=j", L"x"},
        {"key starting with ';'", L"a", L";k", L"x"},
        {"key starting with '['", L"a", L"[k", L"x"},
        {"empty key", L"a", L" ", L"x"},
        {"']' in the section", L"a]", L"k", L"x"},
        {"empty section", L"", L"k", L"x"},
    };
    for (const auto& c : cases) {
        Put(before);
        // A refusal has two parts: the false result and a file left byte for byte as it was.
        EXPECT_FALSE(IniFile(m_file).WriteString(c.section, c.key, c.value)) << c.name;
        EXPECT_EQ(Get(), before) << c.name;
    }
}

TEST_F(IniFileTest, DeleteKeyAndSection)
{
    // Section "a" occurs twice and its first copy holds the key twice, each time in a different
    // case, so the rows show how far each kind of delete reaches.
    const std::string before = "; head\r\n[a]\r\nk=1\r\n; about k\r\nK=2\r\nj=3\r\n\r\n[b]\r\nk=4\r\n[A]\r\nm=5\r\n";
    const struct {
        const char* name;
        bool wholeSection;
        const wchar_t* section;
        // Null in the rows that delete a section; DeleteKey is not called for those.
        const wchar_t* key;
        std::string after;
    } cases[] = {
        {"key: every copy in the first section", false, L"A", L"k",
         "; head\r\n[a]\r\n; about k\r\nj=3\r\n\r\n[b]\r\nk=4\r\n[A]\r\nm=5\r\n"},
        {"missing key: nothing changes", false, L"a", L"zz", before},
        {"key of a missing section: nothing changes", false, L"c", L"k", before},
        {"section: every copy with all its lines", true, L"a", nullptr, "; head\r\n[b]\r\nk=4\r\n"},
        {"missing section: nothing changes", true, L"c", nullptr, before},
    };
    for (const auto& c : cases) {
        Put(before);
        const IniFile ini(m_file);
        // True also when there was nothing to delete: the result tells that the entry is gone, not
        // that it was found. Deleting key "k" takes both "k=1" and "K=2" but leaves the comment
        // between them, while deleting the section takes its comments and blank lines along.
        EXPECT_TRUE(c.wholeSection ? ini.DeleteSection(c.section) : ini.DeleteKey(c.section, c.key)) << c.name;
        EXPECT_EQ(Get(), c.after) << c.name;
    }
    // An absent file counts as success too, and the delete must not leave an empty file behind.
    const IniFile missing(m_dir / "none.ini");
    EXPECT_TRUE(missing.DeleteKey(L"a", L"k"));
    EXPECT_TRUE(missing.DeleteSection(L"a"));
    EXPECT_FALSE(fs::exists(missing.path())) << "a delete created the file";
}

// A write changes one entry of a shared file, so two writers that both start from the same old
// content would lose one entry. The test makes such overlaps likely and then looks for each entry.
TEST_F(IniFileTest, ConcurrentWritersLoseNothing)
{
    Put("[keep]\r\nx=1\r\n");
    constexpr int kThreads = 8;
    constexpr int kKeys = 12;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([this, t] {
            // Each thread has its own IniFile, so the writers have to be kept apart by file; a
            // lock inside one object would not do.
            const IniFile ini(m_file);
            for (int k = 0; k < kKeys; ++k)
                ini.WriteString(L"s" + std::to_wstring(t % 2), L"t" + std::to_wstring(t) + L"k" + std::to_wstring(k),
                                std::to_wstring(t * 100 + k));
        });
    }
    for (auto& th : threads)
        th.join();
    // Read only after the joins, when the file no longer changes.
    const IniFile ini(m_file);
    EXPECT_EQ(ini.ReadString(L"keep", L"x"), L"1");
    for (int t = 0; t < kThreads; ++t) {
        for (int k = 0; k < kKeys; ++k) {
            // Even threads share section s0 and odd ones s1. Thread 3 with key 5 writes t3k5=305
            // into s1; as k stays below 100, no two entries have the same value.
            EXPECT_EQ(ini.ReadString(L"s" + std::to_wstring(t % 2), L"t" + std::to_wstring(t) + L"k" + std::to_wstring(k)),
                      std::to_wstring(t * 100 + k))
                << "thread " << t << " key " << k;
        }
    }
    // 8 threads with 12 keys each make 96 names, 48 in each section. More would mean torn or
    // foreign keys.
    EXPECT_EQ(ini.KeyNames(L"s0").size() + ini.KeyNames(L"s1").size(), static_cast<size_t>(kThreads * kKeys));
}

}  // namespace
