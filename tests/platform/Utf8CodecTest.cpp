// The UTF-8 codec: the two sets of source rules, long texts whose ASCII runs and
// multi-byte characters cross the decoder's chunks, strict validation, and the
// code-page layer's UTF-8 and pure-ASCII conversions.

#include "platform/CodePage.h"
#include "platform/Utf8Codec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace platform;

namespace {

TEST(Utf8Codec, FileTextAndCountedStringRules)
{
    const struct {
        const char* name;
        std::string bytes;
        std::wstring text;
        std::wstring string;
    } rows[] = {
        {"zero byte", std::string("a\0b", 3), L"a", std::wstring(L"a\0b", 3)},
        {"cut off at the end", "ab\xE4\xB8", L"ab", L"ab?"},
        {"cut off lead alone", "ab\xF0", L"ab", L"ab?"},
        {"broken in the middle", "\xE4\xB8" "A", L"?A", L"?A"},
        {"overlong", "\xC0\x80z", L"?z", L"?z"},
        {"surrogate code point", "\xED\xA0\x80", L"?", L"?"},
        {"continuation without lead", "\x80\x80", L"??", L"??"},
        {"zero after eight ASCII bytes", std::string("abcdefgh\0ij", 11), L"abcdefgh", std::wstring(L"abcdefgh\0ij", 11)},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(DecodeUtf8(row.bytes, Utf8Source::Text), row.text) << row.name;
        EXPECT_EQ(DecodedUtf8Length(row.bytes, Utf8Source::Text), row.text.size()) << row.name;
        EXPECT_EQ(DecodeUtf8(row.bytes, Utf8Source::String), row.string) << row.name;
        EXPECT_EQ(MultiByteToWide(row.bytes, CP_UTF8), row.string) << row.name;
    }
}

TEST(Utf8Codec, LongTextsAcrossChunksAndRuns)
{
    // Pieces that decode independently of their neighbours; every offset of a
    // multi-byte character against the eight-byte runs and the chunks is met.
    const struct {
        std::string bytes;
        std::wstring text;
    } pieces[] = {{"abcdefghijk", L"abcdefghijk"}, {"\xC3\xA9", L"\u00E9"}, {"\xE4\xB8\xAD", L"\u4E2D"},
                  {"\xF0\x9F\x98\x80", std::wstring(1, static_cast<wchar_t>(0x1F600))}, {"\xFF", L"?"},
                  {"x", L"x"}, {"\x80", L"?"}, {"<tag a=\"1\">", L"<tag a=\"1\">"}};
    std::string bytes;
    std::wstring text;
    for (size_t k = 0; bytes.size() < 70000; ++k) {
        const auto& piece = pieces[(k * 7 + k / 3) % std::size(pieces)];
        bytes += piece.bytes;
        text += piece.text;
    }
    EXPECT_EQ(DecodeUtf8(bytes, Utf8Source::Text), text);
    EXPECT_EQ(DecodedUtf8Length(bytes, Utf8Source::Text), text.size());
    EXPECT_EQ(DecodeUtf8(bytes, Utf8Source::String), text);
    std::wstring out(bytes.size(), L'#');
    size_t consumed = 0;
    EXPECT_EQ(DecodeUtf8Into(bytes, out.data(), Utf8Source::Text, &consumed), text.size());
    EXPECT_EQ(consumed, bytes.size());
    EXPECT_EQ(out.substr(0, text.size()), text);

    std::wstring appended = L"head";
    EXPECT_EQ(DecodeUtf8Append(bytes, appended, Utf8Source::Text), bytes.size());
    EXPECT_EQ(appended, L"head" + text);

    // Encoding gives back the valid pieces byte for byte.
    std::string valid;
    std::wstring validText;
    for (size_t k = 0; valid.size() < 20000; ++k) {
        const auto& piece = pieces[k % 4];
        valid += piece.bytes;
        validText += piece.text;
    }
    EXPECT_EQ(EncodeUtf8(validText), valid);
    EXPECT_TRUE(IsValidUtf8(valid));
    EXPECT_EQ(WideToMultiByte(validText, CP_UTF8), valid);
}

// Marking while decoding: exactly the blocks that get a '<' are marked, wherever the
// '<' falls in ASCII runs of every length (against the 16- and 32-byte steps of the
// widening) and after multi-byte or invalid sequences; nothing is marked past a zero
// byte that ends file text, and bits set before stay set. The text itself is what
// the pieces stand for.
TEST(Utf8Codec, AppendMarksTheBlocksThatGetTheMarkCharacter)
{
    const struct {
        std::string bytes;
        std::wstring text;
    } pieces[] = {{"\xE4\xB8\xAD", L"\u4E2D"}, {"\xFF", L"?"}, {"\xC3\xA9", L"\u00E9"}, {"\xE4\xB8<", L"?<"},
                  {"\xF0\x9F\x98\x80", std::wstring(1, static_cast<wchar_t>(0x1F600))}};
    std::string bytes;
    std::wstring text;
    for (size_t run = 0; run < 140; ++run) {
        std::string ascii(run, 'a');
        for (size_t k = 0; k < run; ++k)
            ascii[k] = static_cast<char>('a' + (k * 7 + run) % 26);
        if (run > 0)
            ascii[(run * 13) % run] = '<';
        if (run > 40)
            ascii[run - 1 - run % 9] = '<';
        bytes += ascii + pieces[run % std::size(pieces)].bytes;
        text += std::wstring(ascii.begin(), ascii.end()) + pieces[run % std::size(pieces)].text;
    }
    size_t cut = bytes.size() / 2;
    while ((static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80)
        --cut;  // between two characters
    const std::string withZero = bytes.substr(0, cut) + std::string(1, '\0') + "<<<<" + bytes.substr(cut);
    const struct {
        const char* name;
        std::string bytes;
        Utf8Source source;
        unsigned shift;
    } rows[] = {
        {"blocks of 16, counted string", bytes, Utf8Source::String, 4},
        {"blocks of 64, file text", bytes, Utf8Source::Text, 6},
        {"blocks of 1", bytes, Utf8Source::Text, 0},
        {"zero byte ends file text", withZero, Utf8Source::Text, 4},
    };
    const std::wstring head = L"head<";  // not decoded here: only the bit set before marks its block
    for (const auto& row : rows) {
        const size_t blocks = ((head.size() + row.bytes.size()) >> row.shift) + 1;
        std::vector<uint64_t> bits((blocks + 63) / 64, 0);
        bits[0] = 1;
        std::vector<uint8_t> first(blocks, 0xEE), last(blocks, 0xEE);
        const Utf8BlockMarks marks{'<', row.shift, bits.data(), first.data(), last.data()};
        std::wstring out = head;
        const size_t consumed = DecodeUtf8Append(row.bytes, out, row.source, &marks);

        const bool zeroEnds = row.bytes.size() != bytes.size();
        EXPECT_EQ(consumed, zeroEnds ? cut : bytes.size()) << row.name;
        const std::wstring expected = head + (zeroEnds ? DecodeUtf8(bytes.substr(0, cut), row.source) : text);
        EXPECT_TRUE(out == expected) << row.name;
        std::vector<bool> marked(blocks, false);
        marked[0] = true;
        for (size_t i = head.size(); i < out.size(); ++i) {
            if (out[i] == L'<')
                marked[i >> row.shift] = true;
        }
        size_t wrong = 0;
        for (size_t b = 0; b < blocks; ++b)
            wrong += ((bits[b / 64] >> (b % 64)) & 1) != marked[b];
        EXPECT_EQ(wrong, 0u) << row.name;
        // The offsets of the first and the last '<' of each block decoded here (the
        // first of block 0, marked before, is not written).
        std::vector<uint8_t> firstWanted(blocks, 0xEE), lastWanted(blocks, 0xEE);
        for (size_t i = head.size(); i < out.size(); ++i) {
            if (out[i] != L'<')
                continue;
            const size_t b = i >> row.shift;
            const auto offset = static_cast<uint8_t>(i & ((size_t{1} << row.shift) - 1));
            if (firstWanted[b] == 0xEE && b != 0)
                firstWanted[b] = offset;
            lastWanted[b] = offset;
        }
        EXPECT_TRUE(first == firstWanted) << row.name << ": first offsets";
        EXPECT_TRUE(last == lastWanted) << row.name << ": last offsets";
    }
    // Without marks the same text comes out.
    std::wstring plain;
    EXPECT_EQ(DecodeUtf8Append(bytes, plain, Utf8Source::Text), bytes.size());
    EXPECT_TRUE(plain == text);
}

// Blocks of 64 bytes that mix one-, two- and three-byte sequences decode at once on
// processors that can; in a block holding anything else the characters before it do,
// and the rest goes byte by byte. Each odd sequence is put at every offset of two such
// blocks (and where its continuation bytes fall behind one) amid valid mixed text with
// '<' among it: the text is what the pieces stand for, with both sets of source rules,
// and exactly the '<' are marked.
TEST(Utf8Codec, OddSequencesAtEveryOffsetOfAMixedBlock)
{
    struct Unit {
        std::string bytes;
        std::wstring text;
    };
    const Unit units[] = {{"\xE4\xB8\xAD", L"\u4E2D"}, {"\xC3\xA9", L"\u00E9"}, {"<", L"<"}, {"\xE6\x96\x87", L"\u6587"},
                          {"a", L"a"}};
    // Valid mixed text of exactly `bytes` bytes.
    const auto filler = [&units](size_t bytes, size_t seed, Unit& into) {
        for (size_t k = seed; bytes > 0; ++k) {
            const Unit& unit = units[k % std::size(units)];
            const Unit& fits = unit.bytes.size() <= bytes ? unit : units[std::size(units) - 1];
            into.bytes += fits.bytes;
            into.text += fits.text;
            bytes -= fits.bytes.size();
        }
    };
    const struct {
        const char* name;
        std::string bytes;
        std::wstring text;    // file text; nullopt-like "ends" marks a zero byte
        std::wstring string;  // counted string
        bool endsText;
    } odd[] = {
        {"overlong three-byte", "\xE0\x80\x80", L"?", L"?", false},
        {"surrogate", "\xED\xA0\x80", L"?", L"?", false},
        {"last before the surrogates", "\xED\x9F\xBF", L"\uD7FF", L"\uD7FF", false},
        {"first three-byte", "\xE0\xA0\x80", L"\u0800", L"\u0800", false},
        {"overlong two-byte C0", "\xC0\x80", L"?", L"?", false},
        {"overlong two-byte C1", "\xC1\xBF", L"?", L"?", false},
        {"four-byte", "\xF0\x9F\x98\x80", std::wstring(1, static_cast<wchar_t>(0x1F600)),
         std::wstring(1, static_cast<wchar_t>(0x1F600)), false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", L"?", L"?", false},
        {"continuation without lead", "\x80", L"?", L"?", false},
        {"three-byte broken by ASCII", "\xE4\xB8" "A", L"?A", L"?A", false},
        {"two-byte broken by a lead", "\xC3\xE4\xB8\xAD", L"?\u4E2D", L"?\u4E2D", false},
        {"F8", "\xF8", L"?", L"?", false},
        {"zero byte", std::string(1, '\0'), L"", std::wstring(1, L'\0'), true},
    };
    for (const auto& piece : odd) {
        for (size_t offset = 0; offset <= 140; ++offset) {
            SCOPED_TRACE(testing::Message() << piece.name << " at offset " << offset);
            Unit before, after;
            filler(offset, offset, before);
            filler(100, offset + 1, after);
            const std::string bytes = before.bytes + piece.bytes + after.bytes;
            const std::wstring text = before.text + (piece.endsText ? L"" : piece.text + after.text);
            EXPECT_TRUE(DecodeUtf8(bytes, Utf8Source::Text) == text);
            EXPECT_TRUE(DecodeUtf8(bytes, Utf8Source::String) == before.text + piece.string + after.text);

            std::vector<uint64_t> bits((bytes.size() + 63) / 64 + 1, 0);
            const Utf8BlockMarks marks{'<', 0, bits.data()};
            std::wstring out;
            DecodeUtf8Append(bytes, out, Utf8Source::Text, &marks);
            ASSERT_TRUE(out == text);
            size_t wrong = 0;
            for (size_t i = 0; i < bits.size() * 64; ++i)
                wrong += ((bits[i / 64] >> (i % 64)) & 1) != (i < out.size() && out[i] == L'<');
            EXPECT_EQ(wrong, 0u) << "characters marked wrongly";
        }
    }
}

// What one path makes of the bytes, by every entry of the decoder.
struct Decoded {
    std::wstring text, string, into, marked;
    size_t length = 0, consumed = 0, appended = 0;
    std::vector<uint64_t> bits;
    std::vector<uint8_t> first, last;

    bool operator==(const Decoded&) const = default;
};

Decoded DecodeEveryWay(const std::string& bytes)
{
    Decoded d;
    d.text = DecodeUtf8(bytes, Utf8Source::Text);
    d.string = DecodeUtf8(bytes, Utf8Source::String);
    d.length = DecodedUtf8Length(bytes, Utf8Source::Text);
    d.into.assign(bytes.size(), L'#');
    d.into.resize(DecodeUtf8Into(bytes, d.into.data(), Utf8Source::Text, &d.consumed));
    const size_t blocks = (bytes.size() >> 2) + 2;
    d.bits.assign((blocks + 63) / 64, 0);
    d.first.assign(blocks, 0xEE);
    d.last.assign(blocks, 0xEE);
    const Utf8BlockMarks marks{'<', 2, d.bits.data(), d.first.data(), d.last.data()};
    d.marked = L"x";
    d.appended = DecodeUtf8Append(bytes, d.marked, Utf8Source::Text, &marks);
    return d;
}

// Puts the path back as it was when the test ends.
struct PathKept {
    Utf8DecoderPath before = CurrentUtf8DecoderPath();
    ~PathKept() { SetUtf8DecoderPath(before); }
};

// Every block path this processor runs, forced in turn, gives what the scalar path
// gives, by every entry and with the marks: on valid text mixing one-, two- and
// three-byte characters with '<' among them, with each odd or invalid sequence put
// at every offset across the edges of two blocks of each size, and on long
// pseudo-random mixes of valid and invalid bytes that cross the decoder's chunks.
TEST(Utf8Codec, EveryDecoderPathDecodesAsTheScalarOne)
{
    const PathKept kept;
    std::vector<Utf8DecoderPath> paths;
    for (const auto path : {Utf8DecoderPath::Sse4, Utf8DecoderPath::Avx2, Utf8DecoderPath::Avx512}) {
        if (CanRunUtf8DecoderPath(path))
            paths.push_back(path);
        else
            std::printf("[ note     ] this processor cannot run the %s path\n", Utf8DecoderPathName(path));
    }
    const char* units[] = {"\xE4\xB8\xAD", "\xC3\xA9", "<", "\xE6\x96\x87", "a", "\xEF\xBC\x8C", " ", "\xDF\xBF"};
    const auto valid = [&units](size_t bytes, size_t seed) {
        std::string s;
        for (size_t k = seed; s.size() < bytes; k = k * 5 + 3) {
            const std::string unit = units[k % std::size(units)];
            s += unit.size() <= bytes - s.size() ? unit : std::string(bytes - s.size(), 'a');
        }
        return s;
    };
    const std::string odd[] = {"\xE0\x80\x80", "\xED\xA0\x80", "\xED\x9F\xBF", "\xE0\xA0\x80", "\xC0\x80", "\xC1\xBF",
                               "\xF0\x9F\x98\x80", "\xF4\x90\x80\x80", "\x80", "\xE4\xB8" "A", "\xC3\xE4\xB8\xAD",
                               "\xF8", std::string(1, '\0'), "\xE4", "\xE4\xB8", "\xC3", "\xBF\xBF"};
    std::vector<std::string> inputs;
    for (const auto& piece : odd) {
        for (size_t offset = 0; offset <= 132; ++offset) {
            inputs.push_back(valid(offset, offset) + piece + valid(140, offset + 1));
            inputs.push_back(valid(offset, offset + 2) + piece);  // the piece at the very end
        }
    }
    uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 16; };
    for (int n = 0; n < 12; ++n) {
        std::string s;
        const size_t size = 9000 + next() % 9000;
        while (s.size() < size) {
            const unsigned r = next() % 100;
            if (r < 85)
                s += units[next() % std::size(units)];
            else if (r < 97 || n < 4)
                s += odd[next() % (std::size(odd) - 1)];  // no zero byte in the first ones
            else
                s += static_cast<char>(next() & 0xFF);
        }
        inputs.push_back(s);
    }
    ASSERT_TRUE(SetUtf8DecoderPath(Utf8DecoderPath::Scalar));
    std::vector<Decoded> wanted;
    for (const auto& bytes : inputs)
        wanted.push_back(DecodeEveryWay(bytes));
    // The scalar path itself keeps the rules on a plain case.
    EXPECT_TRUE(wanted[0].text == L"?" + DecodeUtf8(valid(140, 1), Utf8Source::Text));
    for (const auto path : paths) {
        ASSERT_TRUE(SetUtf8DecoderPath(path));
        ASSERT_EQ(CurrentUtf8DecoderPath(), path);
        size_t wrong = 0;
        for (size_t k = 0; k < inputs.size(); ++k) {
            if (!(DecodeEveryWay(inputs[k]) == wanted[k]) && ++wrong <= 3)
                ADD_FAILURE() << Utf8DecoderPathName(path) << " path differs on input " << k << " ("
                              << inputs[k].size() << " bytes)";
        }
        EXPECT_EQ(wrong, 0u) << Utf8DecoderPathName(path);
    }
    EXPECT_TRUE(SetUtf8DecoderPath(Utf8DecoderPath::Scalar));
}

TEST(Utf8Codec, StrictValidation)
{
    EXPECT_TRUE(IsValidUtf8(""));
    EXPECT_TRUE(IsValidUtf8("plain ascii text, longer than eight"));
    EXPECT_TRUE(IsValidUtf8("\xE4\xB8\xAD\xF0\x9F\x98\x80"));
    for (const char* bad : {"abcdefgh\xC3", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80", "\xC3" "A",
                            "12345678\xFF"})
        EXPECT_FALSE(IsValidUtf8(bad)) << bad;
    EXPECT_TRUE(IsAscii("abcdefghijklmnop"));
    EXPECT_FALSE(IsAscii("abcdefghijklmno\x80"));
    EXPECT_FALSE(IsAscii("\xC3\xA9"));
}

TEST(Utf8Codec, AsciiThroughTheCodePagesAndBackOnEveryThreadsDescriptors)
{
    const std::string ascii = "Screen 1: 128x64 <ok>";
    for (const int codePage : {CP_GBK, CP_BIG5, 1252}) {
        EXPECT_EQ(MultiByteToWide(ascii, codePage), L"Screen 1: 128x64 <ok>") << codePage;
        EXPECT_EQ(WideToMultiByte(L"Screen 1: 128x64 <ok>", codePage), ascii) << codePage;
    }
    // The kept descriptors start every text in a fresh state, whatever came before.
    EXPECT_EQ(MultiByteToWide("A\x81", CP_GBK), L"A?");
    EXPECT_EQ(MultiByteToWide("\xD6\xD0", CP_GBK), L"中");
    EXPECT_EQ(WideToMultiByte(L"中\u0E01", CP_GBK), "\xD6\xD0?");
    EXPECT_EQ(WideToMultiByte(L"文", CP_GBK), "\xCE\xC4");
    EXPECT_EQ(NativePath(L"/tmp/中"), "/tmp/\xE4\xB8\xAD");
}

}  // namespace
