#pragma once
// The check of a box's 12-digit serial number.

#include <string>

namespace korvane {

class BoxNumberText {
public:
    static constexpr const wchar_t* kUnset = L"000000000000";

    // 0 valid; -1 the unset number "000000000000"; -2 not 12 characters; -3 a
    // character that is not a decimal digit. Tested in this order.
    static int Check(const std::wstring& text);
};

}  // namespace korvane
