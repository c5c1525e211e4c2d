/*
 * Checks the lookup from error code to Chinese text and the reading of a typed code. The two meet
 * in the range: reading yields any 16-bit value, so the lookup must answer for negative and large
 * codes too, with one fallback text.
 */
#include "tools/Mirdel/ErrorCodeTable.h"

#include <gtest/gtest.h>

using mirdel::ErrorCodeText;
using mirdel::ParseErrorCode;

TEST(ErrorCodeTable, TextsOfTheTableAndNoneOutsideIt)
{
    struct Case {
        int code;
        const char* text;
    } cases[] = {
        {0, "正常"},
        {3, "通信错误或者设备不存在"},
        {10, "箱体模块数与编号模块数不一致"},
        {17, "组合校正数据索取文件名失败。"},
        {19, "正在从设备中创建校正文件"},
        {20, "找不到信息"},
        {-1, "找不到信息"},
        {32767, "找不到信息"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorCodeText(c.code), QString::fromUtf8(c.text)) << c.code;
}

TEST(ErrorCodeTable, CodesAreReadAsSixteenBitNumbers)
{
    // Values wrap instead of being refused: 65555 - 65536 = 19, and 32768 has only the sign bit
    // set, giving -32768. Input that is no whole number gives nullopt, which differs from code 0.
    struct Case {
        const char* text;
        std::optional<short> code;
    } cases[] = {
        {"0", 0},
        {" 19 ", 19},
        {"+7", 7},
        {"-1", -1},
        {"32767", 32767},
        {"32768", -32768},
        {"65536", 0},     // only the low 16 bits are kept
        {"65555", 19},
        {"4295032851", 19},  // 2^32 + 65536 + 19: wider than 32 bits as well
        {"", std::nullopt},
        {"-", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"０", std::nullopt},  // a full-width digit is no digit
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseErrorCode(QString::fromUtf8(c.text)), c.code) << c.text;
}
