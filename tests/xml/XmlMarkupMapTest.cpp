// The markup map the loader builds while decoding: every search through it finds
// what a plain search of the text finds, however the text was grown, and a file
// loaded with it parses to the same records as the same text parsed directly.

#include "XmlTreeCompare.h"

#include "common/XmlMarkupMap.h"
#include "common/XmlTokenizer.h"
#include "platform/Utf8Codec.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace {

// A text of `length` characters (letters, a few of them above U+FFFF) with '<'
// at the given positions.
std::wstring TextWithOpens(size_t length, const std::vector<size_t>& opens)
{
    std::wstring text;
    for (size_t i = 0; i < length; ++i)
        text += i % 97 == 5 ? static_cast<wchar_t>(0x1F600) : static_cast<wchar_t>(L'a' + i % 26);
    for (const size_t at : opens)
        text[at] = L'<';
    return text;
}

// Every start position, from before the text to past its end.
std::string Mismatch(const CXmlMarkupMap& map, const std::wstring& text)
{
    std::vector<size_t> next(text.size() + 2, std::wstring::npos);  // the plain search's answers
    for (size_t i = text.size(); i-- > 0;)
        next[i] = text[i] == L'<' ? i : next[i + 1];
    for (size_t from = 0; from <= text.size() + 1; ++from) {
        const size_t got = map.FindOpen(text, from);
        const size_t expected = next[from];
        if (got != expected)
            return "from " + std::to_string(from) + ": " + std::to_string(got) + " instead of " +
                   std::to_string(expected);
    }
    return {};
}

}  // namespace

TEST(XmlMarkupMap, FindsWhatAPlainSearchFinds)
{
    constexpr size_t B = CXmlMarkupMap::kBlock;
    std::vector<size_t> dense;
    for (size_t at = 3; at < 200 * B; at += B / 2)
        dense.push_back(at);
    const struct {
        const char* name;
        size_t length;
        std::vector<size_t> opens;
        size_t piece;  // characters added per Extend
    } cases[] = {
        {"no markup", 70 * 64 * B, {}, 1000},
        {"at the block edges", 3 * B + 1, {0, B - 1, B, 2 * B - 1, 3 * B}, 5},
        {"far apart, over several map words", 70 * 64 * B, {1, 64 * B * 65 + 7, 70 * 64 * B - 1}, 4096},
        {"one block in the middle", 130 * B, {77 * B + 13, 77 * B + 14}, 130 * B},
        {"several in a block, first and last at its edges", 4 * B,
         {B, B + 9, B + 10, B + 40, 2 * B - 1, 3 * B + 5, 3 * B + 6}, 7},
        {"markup in most blocks", 200 * B, dense, 100 * B},
        {"sparse first, dense later", 400 * B, [&] {
             std::vector<size_t> v{10 * B};
             for (const size_t at : dense)
                 v.push_back(at + 200 * B);
             return v;
         }(), 100 * B},
    };
    for (const auto& c : cases) {
        const std::wstring full = TextWithOpens(c.length, c.opens);
        CXmlMarkupMap map;
        for (size_t grown = 0; grown < full.size();) {
            grown = std::min(full.size(), grown + c.piece);
            map.Extend(std::wstring_view(full).substr(0, grown));
        }
        EXPECT_LE(map.Length(), full.size()) << c.name;
        EXPECT_EQ(Mismatch(map, full), "") << c.name;
    }

    // A map never extended finds through the text itself.
    const std::wstring text = TextWithOpens(5 * B, {2 * B + 1});
    EXPECT_EQ(Mismatch(CXmlMarkupMap(), text), "");
}

// The map the decoder marks slice by slice (as the loader does) finds what a plain
// search finds: sparse markup, markup after multi-byte characters, and a text that
// turns dense half way, after which the map ends and the rest is searched directly.
TEST(XmlMarkupMap, MarkedByTheDecoderFindsWhatAPlainSearchFinds)
{
    std::string sparse;
    for (int k = 0; sparse.size() < 40000; ++k)
        sparse += k % 9 == 4 ? "<t a='1'>" : k % 3 == 0 ? "\xE5\xB1\x8F\xE5\xB9\x95 text " : "plain words, ";
    std::string dense = sparse.substr(0, 9000);
    for (int k = 0; dense.size() < 30000; ++k)
        dense += "<k" + std::to_string(k) + "/>";
    const struct {
        const char* name;
        std::string bytes;
        size_t slice;
    } cases[] = {{"sparse", sparse, 4096}, {"sparse, odd slices", sparse, 777}, {"dense later", dense, 8192}};
    for (const auto& c : cases) {
        CXmlMarkupMap map;
        std::wstring text;
        map.Room(c.bytes.size());
        for (size_t done = 0, end = 0; done < c.bytes.size(); done = end) {
            // Slices end between characters, as the loader's do.
            end = std::min(c.bytes.size(), done + c.slice);
            while (end < c.bytes.size() && (static_cast<unsigned char>(c.bytes[end]) & 0xC0) == 0x80)
                ++end;
            const std::string_view slice = std::string_view(c.bytes).substr(done, end - done);
            const platform::Utf8BlockMarks* marks = map.Room(text.size() + slice.size());
            platform::DecodeUtf8Append(slice, text, platform::Utf8Source::String, marks);
            map.Marked(text.size());
        }
        ASSERT_TRUE(text == platform::DecodeUtf8(c.bytes, platform::Utf8Source::String)) << c.name;
        EXPECT_EQ(Mismatch(map, text), "") << c.name;
        if (c.bytes.size() == dense.size())
            EXPECT_LT(map.Length(), text.size()) << "a dense text ends the map";
        else
            EXPECT_EQ(map.Length(), text.size()) << c.name;
    }
}

// A text run crosses many blocks without markup; the tokenizer with the map gives
// the same tokens as without it.
TEST(XmlMarkupMap, TokensAreTheSameWithTheMap)
{
    std::wstring text = L"<r>";
    for (int k = 0; k < 300; ++k)
        text += std::wstring(static_cast<size_t>(k * 37 % 500), L'x') + L"<e a='1'/>" + std::wstring(k % 3, L' ') +
                L"<!-- c -->";
    text += L"</r>";
    CXmlMarkupMap map;
    map.Extend(text);
    CXmlTokenizer plain(text);
    CXmlTokenizer mapped(text, 0, &map);
    for (;;) {
        const XmlToken a = plain.Next();
        const XmlToken b = mapped.Next();
        ASSERT_EQ(static_cast<int>(a.kind), static_cast<int>(b.kind));
        ASSERT_EQ(a.start, b.start);
        ASSERT_EQ(a.end, b.end);
        if (a.kind == XmlTokenKind::End)
            break;
    }
}

// Long paragraphs, a share of them non-ASCII, with elements cut by the loader's
// pieces: the loaded document has the records of the same text set directly.
TEST(XmlMarkupMap, LoadedFileParsesLikeItsText)
{
    XmlTempFolder folder;
    const std::wstring path = folder.File("texts.xml");
    std::string bytes = "<Texts>\r\n";
    for (int n = 0; bytes.size() < (size_t{5} << 20) / 2; ++n) {
        bytes += "<Text id=\"" + std::to_string(n) + "\">";
        for (int k = 0; k < 1 + n % 40; ++k)
            bytes += n % 4 == 3 ? "\xE5\xB1\x8F\xE5\xB9\x95 &amp; " : "The screen shows the programme. ";
        bytes += n % 7 == 0 ? "<b/>tail</Text>\r\n" : "</Text>\r\n";
    }
    bytes += "</Texts>\r\n";
    {
        std::ofstream out(std::string(path.begin(), path.end()), std::ios::binary);
        out << bytes;
    }
    CXmlDocument loaded;
    ASSERT_TRUE(loaded.Load(path));
    CXmlDocument direct;
    ASSERT_TRUE(direct.SetDocument(loaded.GetDocument().c_str()));
    EXPECT_EQ(loaded.GetRecordCount(), direct.GetRecordCount());
    EXPECT_EQ(CompareTrees(loaded, direct), "");
    EXPECT_EQ(CheckLinks(loaded), "");
}
