/*
 * Maps error codes to their texts and reads a code from typed text. The two functions are
 * independent: the parser accepts any 16-bit value, and the lookup handles those outside the
 * table.
 */
#include "tools/Mirdel/ErrorCodeTable.h"

#include <array>
#include <cstdint>

namespace mirdel {
namespace {

// The position in the list is the code, so a text inserted in the middle would shift the codes of
// all that follow.
const std::array<const char*, 20> kTexts = {
    "正常",
    "逐点校正使能未打开",
    "箱体编号不存在或者不合法",
    "通信错误或者设备不存在",
    "模块编号文件不存在。错误原因由于无效模块行导致创建模块编号文件失败。",
    "模块编号文件不存在。错误原因由于创建模块编号文件期间发生通信错误。",
    "模块编号文件不存在。错误原因由于创建模块编号文件失败",
    "模块编号文件不存在。错误原因由于拷贝编号文件失败",
    "模块编号文件不存在",
    "解析模块编号文件失败",
    "箱体模块数与编号模块数不一致",
    "逐点校正数据文件不存在",
    "组合校正数据发生内存申请失败",
    "组合校正数据发生无效模块行",
    "组合校正数据发生解析逐点校正数据文件失败",
    "组合校正数据期间，出现逐点校正数据文件非法",
    "组合校正数据发生未知错误",
    "组合校正数据索取文件名失败。",
    "创建箱体校正文件失败",
    "正在从设备中创建校正文件",
};

}  // namespace

QString ErrorCodeText(int code)
{
    if (code >= 0 && code < static_cast<int>(kTexts.size()))
        return QString::fromUtf8(kTexts[static_cast<size_t>(code)]);
    return QString::fromUtf8("找不到信息");
}

std::optional<short> ParseErrorCode(const QString& text)
{
    const QString trimmed = text.trimmed();
    int at = 0;
    bool negative = false;
    if (at < trimmed.size() && (trimmed[at] == u'+' || trimmed[at] == u'-'))
        negative = trimmed[at++] == u'-';
    // Catches both an empty text and a lone sign.
    if (at == trimmed.size())
        return std::nullopt;
    uint16_t value = 0;  // wraps: only the low 16 bits are kept
    for (; at < trimmed.size(); ++at) {
        const QChar c = trimmed[at];
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // Wrapping at each digit gives the same low 16 bits as wrapping once at the end: "65537"
        // reaches 6553, then 65537, which is kept as 1.
        value = static_cast<uint16_t>(value * 10u + static_cast<unsigned>(c.unicode() - u'0'));
    }
    if (negative)
        value = static_cast<uint16_t>(0u - value);
    return static_cast<short>(value);
}

}  // namespace mirdel
