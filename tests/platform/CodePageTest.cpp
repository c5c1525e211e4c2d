/*
 * Converts short texts between wide strings and code-page bytes and compares them with fixed byte
 * sequences, including input that has no counterpart on the other side. The ANSI code page is one
 * setting shared by all the tests: the calls that take no code page follow it, so the fixture sets
 * it to GBK before each test and again afterwards.
 */
#include "platform/CodePage.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class CodePageTest : public ::testing::Test {
protected:
    // ASSERT rather than EXPECT: when GBK cannot be set, the test body does not run at all.
    void SetUp() override { ASSERT_TRUE(SetAnsiCodePage(CP_GBK)); }
    void TearDown() override { SetAnsiCodePage(CP_GBK); }
};

TEST_F(CodePageTest, ConvertsBothWays)
{
    // The bytes of LED屏1 are split into two literals before the 1, because a hex escape takes in
    // every hex digit that follows it.
    const struct {
        const char* name;
        int codePage;
        std::wstring wide;
        std::string bytes;
    } rows[] = {
        {"GBK chinese", CP_GBK, L"中文", "\xD6\xD0\xCE\xC4"},
        {"GBK mixed", CP_GBK, L"LED屏1", "LED\xC6\xC1" "1"},
        {"Big5 chinese", CP_BIG5, L"中文", "\xA4\xA4\xA4\xE5"},
        {"UTF-8", CP_UTF8, L"中", "\xE4\xB8\xAD"},
        {"ASCII", CP_GBK, L"plain", "plain"},
        {"empty", CP_GBK, L"", ""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(WideToMultiByte(row.wide, row.codePage), row.bytes) << row.name;
        EXPECT_EQ(MultiByteToWide(row.bytes, row.codePage), row.wide) << row.name;
    }
}

TEST_F(CodePageTest, WhatCannotBeConvertedBecomesAQuestionMark)
{
    // A lead byte without a valid trail costs only itself: 0x81 before 0x0A gives one question
    // mark, and the line feed survives as its own character.
    const struct {
        const char* name;
        std::string bytes;
        std::wstring wide;
    } toWide[] = {
        {"byte 0xFF is no GBK character", "A\xFF" "B", L"A?B"},
        {"lead byte without its trail at the end", "A\x81", L"A?"},
        {"lead byte followed by a control byte", "\x81\x0A", L"?\n"},
    };
    for (const auto& row : toWide)
        EXPECT_EQ(MultiByteToWide(row.bytes, CP_GBK), row.wide) << row.name;

    EXPECT_EQ(WideToMultiByte(L"A\u0E01B", CP_GBK), "A?B") << "Thai letter has no GBK code";
    // wchar_t is 32 bits wide on Linux, so the emoji is one character and gives one question mark,
    // not the two of a surrogate pair.
    EXPECT_EQ(WideToMultiByte(L"\U0001F600", CP_GBK), "?") << "emoji has no GBK code";
}

TEST_F(CodePageTest, AnsiCodePageCanBeChangedAndRestored)
{
    EXPECT_EQ(AnsiCodePage(), CP_GBK);
    EXPECT_EQ(WideToAnsiString(L"中"), "\xD6\xD0");

    ASSERT_TRUE(SetAnsiCodePage(CP_BIG5));
    EXPECT_EQ(AnsiCodePage(), CP_BIG5);
    EXPECT_EQ(WideToAnsiString(L"中"), "\xA4\xA4");
    EXPECT_EQ(AnsiToWideString("\xA4\xE5"), L"文");

    ASSERT_TRUE(SetAnsiCodePage(CP_GBK));
    EXPECT_EQ(WideToAnsiString(L"中"), "\xD6\xD0");
}

// Whether ASCII bytes widen byte for byte follows the code page as it is set, and
// stays with the old one when a code page is refused.
TEST_F(CodePageTest, AsciiWideningFollowsTheCodePage)
{
    // GBK comes back after UTF-8, so the answer has to change in both directions. The last row
    // leaves UTF-8 set, and the check of the refused page below relies on that.
    const struct {
        int codePage;
        bool widens;
    } rows[] = {{CP_GBK, true}, {CP_BIG5, true}, {1252, true}, {CP_UTF8, false}, {CP_GBK, true}, {CP_UTF8, false}};
    for (const auto& row : rows) {
        ASSERT_TRUE(SetAnsiCodePage(row.codePage));
        EXPECT_EQ(AnsiWidensAsciiBytes(), row.widens) << row.codePage;
        wchar_t wide[2] = {};
        EXPECT_EQ(AnsiAsciiToWide("ab", wide), row.widens) << row.codePage;
    }
    EXPECT_FALSE(SetAnsiCodePage(12345));
    EXPECT_FALSE(AnsiWidensAsciiBytes()) << "still UTF-8";
}

TEST_F(CodePageTest, UnknownCodePageIsRejectedAndTheOldOneKept)
{
    EXPECT_FALSE(SetAnsiCodePage(12345));
    EXPECT_FALSE(SetAnsiCodePage(CP_ACP));
    EXPECT_EQ(AnsiCodePage(), CP_GBK);
}

// Converting into a field that already holds text replaces all of it, whether the
// new text is ASCII (widened in place) or not, and in every ANSI code page.
TEST_F(CodePageTest, ConversionIntoAFieldReplacesWhatItHeld)
{
    const struct {
        int codePage;
        std::string bytes;
        std::wstring before, after;
    } rows[] = {
        {CP_GBK, "short", L"a much longer text held before", L"short"},
        {CP_GBK, "grows beyond the old one", L"old", L"grows beyond the old one"},
        {CP_GBK, "LED\xC6\xC1", L"LED plain", L"LED屏"},
        {CP_GBK, "\xC6\xC1 LED", L"a longer text held before", L"屏 LED"},
        {CP_GBK, "", L"emptied", L""},
        {CP_BIG5, "\xA4\xA4", L"x", L"中"},
        {CP_UTF8, "\xE4\xB8\xAD" "1", L"before", L"中1"},
        {CP_UTF8, "ascii", L"", L"ascii"},
    };
    // For "short" over the 30 characters held before, exactly five may remain; a conversion that
    // only overwrote the start would leave the old tail behind.
    for (const auto& row : rows) {
        ASSERT_TRUE(SetAnsiCodePage(row.codePage));
        std::wstring field = row.before;
        AnsiToWideInto(row.bytes, field);
        EXPECT_EQ(field, row.after) << row.codePage << " " << row.bytes;
        EXPECT_EQ(field, AnsiToWideString(row.bytes)) << row.codePage << " " << row.bytes;
    }
}

}  // namespace
