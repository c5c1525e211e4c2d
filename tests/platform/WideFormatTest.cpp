/*
 * Compares what the printf-style formatters FormatWide and FormatAnsi return with the exact text
 * expected. In both tables the formatting happens while the rows are built, so the loop that
 * follows only compares and names the failing format. A separate test asks for results thousands
 * of characters long. The fixture selects the ANSI code page before each test, because the rows
 * that cross between wide and narrow text depend on it.
 */
#include "platform/WideFormat.h"

#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <cstdint>

using platform::FormatAnsi;
using platform::FormatWide;

namespace {

class WideFormatTest : public ::testing::Test {
protected:
    // The bytes D6 D0 mean 中 under GBK, so the %S rows hold only once this call has succeeded. A
    // fatal failure here makes GoogleTest skip the test body.
    void SetUp() override { ASSERT_TRUE(platform::SetAnsiCodePage(platform::CP_GBK)); }
};

TEST_F(WideFormatTest, WideFormats)
{
    // In a wide format %s and %c take wide arguments and %S and %C narrow ones, while %hs and %ls
    // fix the width themselves. Precision cuts before width pads: [%5.2s] reduces abcdef to ab,
    // then adds three spaces. Width counts characters, not bytes or screen columns, so 中文 under
    // %-8s gets six spaces. %hd keeps the low 16 bits, which turns 65537 into 1. The unknown %y
    // must consume no argument, or the %d after it would not receive the 1.
    const struct {
        const char* name;
        std::wstring actual;
        std::wstring expected;
    } rows[] = {
        {"%s takes a wide string", FormatWide(L"%s receiver card connected", L"第2张"), L"第2张 receiver card connected"},
        {"%5.2s", FormatWide(L"[%5.2s]", L"abcdef"), L"[   ab]"},
        {"%-8s|", FormatWide(L"%-8s|", L"中文"), L"中文      |"},
        {"%.*s", FormatWide(L"%.*s", 3, L"abcdef"), L"abc"},
        {"%*s negative width aligns left", FormatWide(L"%*s|", -4, L"a"), L"a   |"},
        {"%S takes a narrow ANSI string", FormatWide(L"%S/%S", "abc", "\xD6\xD0"), L"abc/中"},
        {"%hs and %ls", FormatWide(L"%hs-%ls", "n", L"w"), L"n-w"},
        {"%ws", FormatWide(L"%ws", L"w"), L"w"},
        {"%c takes a wide character", FormatWide(L"%c%c", L'中', L'x'), L"中x"},
        {"%C takes a narrow character", FormatWide(L"%C", 'q'), L"q"},
        {"%3c", FormatWide(L"%3c|", L'y'), L"  y|"},
        {"null string", FormatWide(L"%s", static_cast<const wchar_t*>(nullptr)), L"(null)"},
        {"%d", FormatWide(L"%d|%5d|%-5d|%05d|%+d", -42, 7, 7, 42, 3), L"-42|    7|7    |00042|+3"},
        {"%*d", FormatWide(L"%*d", 6, 12), L"    12"},
        {"%u of -1", FormatWide(L"%u", -1), L"4294967295"},
        {"%x %X %08X %#x", FormatWide(L"%x %X %08X %#x", 255u, 255u, 0xBEEFu, 16u), L"ff FF 0000BEEF 0x10"},
        {"%ld", FormatWide(L"%ld", -5000000000L), L"-5000000000"},
        {"%lld", FormatWide(L"%lld", 9000000000LL), L"9000000000"},
        {"%I64d", FormatWide(L"%I64d", -9000000000LL), L"-9000000000"},
        {"%I64u", FormatWide(L"%I64u", 18446744073709551615ULL), L"18446744073709551615"},
        {"%I64X", FormatWide(L"%I64X", 0x1234567890ABCDEFULL), L"1234567890ABCDEF"},
        {"%hd truncates", FormatWide(L"%hd", 65537), L"1"},
        {"%f %.2f %05.1f", FormatWide(L"%f %.2f %05.1f", 1.5, 3.14159, 3.14159), L"1.500000 3.14 003.1"},
        {"%g %e", FormatWide(L"%g %e", 0.5, 12345.678), L"0.5 1.234568e+04"},
        {"%p", FormatWide(L"%p", reinterpret_cast<void*>(uintptr_t{0x1234})), L"0000000000001234"},
        {"%%", FormatWide(L"100%% %d%%", 5), L"100% 5%"},
        {"unknown conversion kept", FormatWide(L"%y %d", 1), L"%y 1"},
        {"lone % at the end", FormatWide(L"end %"), L"end %"},
        {"arguments stay in step after strings", FormatWide(L"%s=%d,%S=%u", L"a", 1, "b", 2u), L"a=1,b=2"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.actual, row.expected) << row.name;
}

TEST_F(WideFormatTest, NarrowFormats)
{
    // The roles are swapped for a narrow format: %s takes narrow text and %S wide text, which is
    // converted to the code page, two bytes for each of these Chinese characters. 1LL << 40 does
    // not fit in 32 bits, so its row fails if %I64d reads only an int.
    const struct {
        const char* name;
        std::string actual;
        std::string expected;
    } rows[] = {
        {"%s takes a narrow string", FormatAnsi("[%s]", "abc"), "[abc]"},
        {"%S takes a wide string, written as ANSI", FormatAnsi("%S", L"中文"), "\xD6\xD0\xCE\xC4"},
        {"%ls", FormatAnsi("%ls", L"w"), "w"},
        {"%d %I64d", FormatAnsi("%d %I64d", -1, 1LL << 40), "-1 1099511627776"},
        {"%-4s|", FormatAnsi("%-4s|", "ab"), "ab  |"},
        {"%c", FormatAnsi("%c", 'z'), "z"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.actual, row.expected) << row.name;
}

TEST_F(WideFormatTest, OutputIsNotLimited)
{
    // The three ways to a long result are a long argument, a large width and a large precision.
    const std::wstring longText(5000, L'字');
    const std::wstring out = FormatWide(L"<%s>", longText.c_str());
    EXPECT_EQ(out, L"<" + longText + L">");
    EXPECT_EQ(FormatWide(L"%2000d", 1).size(), 2000u);
    // The digit 1, the decimal point and 300 zeros make 302 characters.
    EXPECT_EQ(FormatWide(L"%.300f", 1.0).size(), 302u);
    EXPECT_EQ(FormatAnsi("%3000s", "x").size(), 3000u);
}

}  // namespace
