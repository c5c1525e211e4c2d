#pragma once
// The name of a new physical screen: at most 23 characters and at most 24 bytes in
// the ANSI code page the files store their texts in (12 Chinese characters in GBK).

#include <string>

namespace renquist {

class ScreenNameRule {
public:
    static constexpr const wchar_t* kTooLong = L"大屏规格型号在0~24字符，或者是0~12汉字之间.";

    static bool Fits(const std::wstring& name);
};

}  // namespace renquist
