#pragma once
// The connection check as the user follows it: the prompt texts with how long each
// stays, and in between the walks along every socket's chain, screen by screen,
// each screen walked from the point its chain enters it at. Made up front from the
// design, then played by the panel.

#include "Renquist/model/PhysicsScreenDocument.h"

#include <string>
#include <vector>

namespace renquist {

struct CheckStep {
    enum class Kind { Message, Walk, Close };
    Kind kind = Kind::Message;
    std::wstring text;  // Message
    int delayMs = 0;    // Message: how long it stays; Close: the wait before closing
    int32_t screen = 0; // Walk: the screen walked, from `point`
    int point = 0;
    int32_t line = 0;   // Walk: the line the chain came in by (0 at its first screen)
};

class ConnectionCheck {
public:
    static constexpr const wchar_t* kStart = L"开始检测 ...";
    static constexpr const wchar_t* kCorrect = L"显示屏连接正确. 开始排序...";

    static std::vector<CheckStep> Script(const PhysicsScreenDocument& doc);
};

}  // namespace renquist
