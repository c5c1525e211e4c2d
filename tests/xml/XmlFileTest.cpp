// UTF-8 files of CXmlDocument: decoding rules, status texts, byte-order mark, and a
// save that fails without touching the old file.

#include "XmlTreeCompare.h"

#include "common/XmlDocument.h"
#include "platform/Utf8Codec.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <sys/resource.h>

namespace {

// Narrows the path character by character, which is right for ASCII paths only. A file that cannot
// be opened gives an empty string.
std::string ReadBytes(const std::wstring& path)
{
    std::ifstream in(std::string(path.begin(), path.end()), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the file's content. The stream closes on return, so a Load that follows sees all the
// bytes.
void WriteBytes(const std::wstring& path, const std::string& bytes)
{
    std::ofstream out(std::string(path.begin(), path.end()), std::ios::binary);
    out << bytes;
}

// Builds text from character numbers, including lone surrogates. 0x1F600 fits into one element
// only because wchar_t has 32 bits here.
std::wstring W(std::initializer_list<unsigned> chars)
{
    std::wstring s;
    for (const unsigned c : chars)
        s += static_cast<wchar_t>(c);
    return s;
}

// The length of `text` serves as an expected value too, for the call that only counts.
struct DecodeCase {
    const char* name;
    std::string bytes;
    std::wstring text;
};

// Literals such as "A\x80" "B" are split because a hex escape takes in all hex digits that follow,
// and B is one. A malformed sequence gives a single '?', and the character that interrupts it is
// kept: E4 B8 'A' becomes "?A". A sequence cut off by the end gives nothing.
const DecodeCase kDecodeCases[] = {
    {"ASCII", "ab", L"ab"},
    {"two bytes", "\xC3\xA9", W({0xE9})},
    {"three bytes", "\xE4\xB8\xAD", W({0x4E2D})},
    {"four bytes give one character", "\xF0\x9F\x98\x80", W({0x1F600})},
    {"continuation byte without lead", "A\x80" "B", L"A?B"},
    {"byte 0xFF", "\xFF" "a", L"?a"},
    {"overlong two bytes", "\xC0\x80", L"?"},
    {"overlong three bytes", "\xE0\x80\x80", L"?"},
    {"surrogate code point", "\xED\xA0\x80", L"?"},
    {"above U+10FFFF", "\xF4\x90\x80\x80", L"?"},
    {"missing continuation", "\xC3" "A", L"?A"},
    {"broken in the middle", "\xE4\xB8" "A", L"?A"},
    {"cut off at the very end", "ab\xE4\xB8", L"ab"},
    {"zero byte ends the text", std::string("a\0b", 3), L"a"},
    {"byte-order mark stays", "\xEF\xBB\xBFx", W({0xFEFF, 'x'})},
};

TEST(XmlUtf8, Decoding)
{
    for (const DecodeCase& c : kDecodeCases) {
        EXPECT_EQ(platform::DecodeUtf8(c.bytes, platform::Utf8Source::Text), c.text) << c.name;
        // With a null buffer the function returns the number of characters the bytes decode to.
        EXPECT_EQ(CXmlDocument::DecodeUtf8(nullptr, c.bytes.data(), c.bytes.size()), c.text.size()) << c.name;
        // No character comes from less than one byte, so this size plus one for the terminator is
        // enough. The '#' filling would show up in the comparison if the terminator were missing.
        std::wstring buffer(c.bytes.size() + 1, L'#');
        CXmlDocument::DecodeUtf8(buffer.data(), c.bytes.data(), c.bytes.size());
        EXPECT_EQ(std::wstring(buffer.c_str()), c.text) << c.name;
    }
}

// With a buffer the return value counts bytes used, not characters written: "\xC3\xA9z" gives 3
// but fills two characters, so the terminator is at index 2.
TEST(XmlUtf8, BytesConsumed)
{
    wchar_t buffer[8];
    EXPECT_EQ(CXmlDocument::DecodeUtf8(buffer, "ab\xE4\xB8", 4), 2u);  // the cut-off sequence is not consumed
    EXPECT_EQ(CXmlDocument::DecodeUtf8(buffer, "a\0b", 3), 1u);
    EXPECT_EQ(CXmlDocument::DecodeUtf8(buffer, "\xC3\xA9z", 3), 3u);
    EXPECT_EQ(buffer[2], L'\0');
}

// The pair D83D DE00 has to give the same four bytes as the single character 1F600. An unpaired
// half becomes '?', and the character after it is kept.
TEST(XmlUtf8, Encoding)
{
    const struct {
        const char* name;
        std::wstring text;
        std::string bytes;
    } rows[] = {
        {"ASCII", L"a<", "a<"},
        {"two bytes", W({0xE9}), "\xC3\xA9"},
        {"three bytes", W({0x4E2D}), "\xE4\xB8\xAD"},
        {"one character above U+FFFF", W({0x1F600}), "\xF0\x9F\x98\x80"},
        {"a surrogate pair is one sequence", W({0xD83D, 0xDE00}), "\xF0\x9F\x98\x80"},
        {"high surrogate at the very end", W({'a', 0xD83D}), "a?"},
        {"lone low surrogate", W({0xDE00, 'b'}), "?b"},
        {"high surrogate without low", W({0xD83D, 'b'}), "?b"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(platform::EncodeUtf8(row.text), row.bytes) << row.name;
}

TEST(XmlFile, LoadWithByteOrderMark)
{
    XmlTempFolder folder;
    const std::wstring path = folder.File("bom.xml");
    WriteBytes(path, "\xEF\xBB\xBF<a>\xE4\xB8\xAD</a>");
    CXmlDocument doc;
    ASSERT_TRUE(doc.Load(path));
    // Bytes: 3 for the mark, 3 for <a>, 3 for the character, 4 for </a>. Characters: 1 + 3 + 1 +
    // 4.
    EXPECT_EQ(doc.GetError(), L"13 bytes to 9 wide chars");
    EXPECT_EQ(doc.GetDocument()[0], static_cast<wchar_t>(0xFEFF));
    ASSERT_TRUE(doc.FindNextElement(L"a"));
    EXPECT_EQ(doc.GetElementText(), W({0x4E2D}));
    // The mark stays in the text at offset 0, so the root element starts at 1.
    EXPECT_EQ(doc.GetRecord(doc.GetRecord(0).firstChild).start, 1u);
}

TEST(XmlFile, LoadReportsStatusAndParseError)
{
    XmlTempFolder folder;
    const std::wstring path = folder.File("two.xml");
    WriteBytes(path, "<a/><b/>");
    CXmlDocument doc;
    EXPECT_FALSE(doc.Load(path));
    // The read succeeded and the parse failed, so the message holds the status first and the parse
    // error after a comma.
    EXPECT_EQ(doc.GetError(), L"8 bytes to 8 wide chars, Root element has sibling");

    WriteBytes(path, "");
    EXPECT_FALSE(doc.Load(path));
    EXPECT_EQ(doc.GetError(), L"0 bytes to 0 wide chars, Empty document");
}

// Files longer than the pieces the reader takes at a time: characters cut by the
// end of a piece, a zero byte far into the file, a sequence cut off by the end of
// the file. The text is what decoding the whole file at once gives.
TEST(XmlFile, LargeFilesDecodeAsOneWhole)
{
    XmlTempFolder folder;
    const std::wstring path = folder.File("large.xml");
    std::string body = "<r>";
    const std::string pieces[] = {"\xE4\xB8\xAD", "ab", "\xF0\x9F\x98\x80", "\xC3\xA9", "x", "\xFF"};
    // One round of the pieces is 13 bytes long, an odd number, so the ends of power-of-two blocks
    // fall at changing places within the characters.
    for (size_t k = 0; body.size() < (size_t{3} << 20) + 100; ++k)
        body += pieces[k % std::size(pieces)];
    const struct {
        const char* name;
        std::string bytes;
        bool wellFormed;
    } cases[] = {
        {"whole", body + "</r>", true},
        {"zero byte after the first megabyte", body.substr(0, (size_t{1} << 20) + 7) + std::string(1, '\0') + body,
         false},
        {"cut off at the end", body + "</r>\xE4\xB8", true},
    };
    for (const auto& c : cases) {
        WriteBytes(path, c.bytes);
        const std::wstring expected = platform::DecodeUtf8(c.bytes, platform::Utf8Source::Text);
        CXmlDocument doc;
        EXPECT_EQ(doc.Load(path), c.wellFormed) << c.name;
        // Compared inside EXPECT_TRUE so that a failure prints two sizes instead of millions of
        // characters.
        EXPECT_TRUE(doc.GetDocument() == expected) << c.name << ": " << doc.GetDocument().size() << " against "
                                                   << expected.size();
        // Finding the text at position 0 means the message starts with it; a parse error may
        // follow. The byte count is that of the whole file, even where a zero byte ended the text
        // early.
        EXPECT_EQ(doc.GetError().rfind(std::to_wstring(c.bytes.size()) + L" bytes to " +
                                           std::to_wstring(expected.size()) + L" wide chars",
                                       0),
                  0u)
            << c.name;
    }
}

TEST(XmlFile, MissingFile)
{
    XmlTempFolder folder;
    // Set beforehand to show that a failed read leaves the caller's text alone.
    std::wstring text = L"kept";
    std::wstring status;
    EXPECT_FALSE(CXmlDocument::ReadFileText(folder.File("none.xml"), text, status));
    EXPECT_EQ(status, L"No such file or directory");
    EXPECT_EQ(text, L"kept");

    CXmlDocument doc;
    doc.SetDocument(L"<a/>");
    EXPECT_FALSE(doc.Load(folder.File("none.xml")));
    EXPECT_EQ(doc.GetError(), L"No such file or directory");
    EXPECT_EQ(doc.GetDocument(), L"<a/>");  // unchanged
}

TEST(XmlFile, SaveWritesUtf8WithoutByteOrderMark)
{
    XmlTempFolder folder;
    const std::wstring path = folder.File("out.xml");
    CXmlDocument doc;
    doc.AddElement(L"r", W({0x4E2D, 0x1F600}).c_str());
    ASSERT_TRUE(doc.Save(path));
    EXPECT_EQ(ReadBytes(path), "<r>\xE4\xB8\xAD\xF0\x9F\x98\x80</r>\r\n");
    // Characters: <r> 3, content 2, </r> 4, line break 2. The content takes 3 + 4 bytes, which
    // makes 16.
    EXPECT_EQ(doc.GetError(), L"11 wide chars to 16 bytes");

    CXmlDocument again;
    ASSERT_TRUE(again.Load(path));
    EXPECT_EQ(again.GetDocument(), doc.GetDocument());
}

TEST(XmlFile, SaveIntoMissingFolderFails)
{
    XmlTempFolder folder;
    CXmlDocument doc;
    doc.SetDocument(L"<a/>");
    EXPECT_FALSE(doc.Save(folder.File("no/such/folder.xml")));
    EXPECT_EQ(doc.GetError(), L"No such file or directory");
}

// A write that fails half-way (here: the file size limit of the process, which also
// holds for root) must leave the old file exactly as it was.
TEST(XmlFile, FailedSaveLeavesTheOldFile)
{
    XmlTempFolder folder;
    const std::wstring path = folder.File("settings.xml");
    const std::string old = "<OrvaneDoc>\r\n<old>1</old>\r\n</OrvaneDoc>\r\n";
    WriteBytes(path, old);

    CXmlDocument doc;
    ASSERT_TRUE(doc.Load(path));
    ASSERT_TRUE(doc.FindNextElement(L"OrvaneDoc"));
    // Far larger than the limit set below, so the save cannot complete under it.
    ASSERT_TRUE(doc.AddElement(L"big", std::wstring(200000, L'x').c_str(), CXmlDocument::kChild));

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Only the soft limit is lowered; the hard limit stays, so the old value can be set again
    // afterwards.
    rlimit small = saved;
    small.rlim_cur = 4096;
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with EFBIG, whose text
    // is the error expected below.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is checked only after limit and handler are restored, as a failing check may
    // itself write output.
    const bool saved_ok = doc.Save(path);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(doc.GetError(), L"File too large");
    EXPECT_EQ(ReadBytes(path), old);
    // Only settings.xml may be in the folder.
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path()))
        ++files;
    EXPECT_EQ(files, 1u) << "a temporary file was left behind";

    // Without the limit the same save goes through.
    EXPECT_TRUE(doc.Save(path));
    // The 13 bytes are <big>, </big> and one line break: 5 + 6 + 2.
    EXPECT_EQ(ReadBytes(path).size(), old.size() + 200000 + 13);
}

}  // namespace
