#pragma once
// The wiring rules of a physical screen and the chains they give every output
// socket. A large screen has two connection points; each is wired to a socket of
// the controller or by a connection line to a point of another large screen, so the
// screens fed by one socket form a daisy chain:
//
//     P0 ──▶ [1  A  2] ──── [1  B  2] ──── [2  C  1] ◀── P1
//
// A socket's chain is walked from the screen wired to it: each screen is entered at
// one point and left by the line at its other point. Each screen's entry point goes
// beside it into the line board (1 or 2).

#include "Renquist/model/PhysicsScreenDocument.h"

#include <string>

namespace renquist {

class PortChains {
public:
    // Fills every line board's chain and entry points and the screens' entry points,
    // then the extent. False when the design is incomplete: no screen, a screen
    // neither wired to a socket nor by a line, a socket number the controller does
    // not have, counts of half-connected screens and sockets that break the socket
    // rules, or a screen that no socket's chain reaches (it would not be stored).
    static bool Build(PhysicsScreenDocument& doc);

    // The connection check's verdict as the user reads it: "检测完成." when the
    // wiring is correct, else the message of the first rule broken.
    static std::wstring CheckMessage(const PhysicsScreenDocument& doc);

    static constexpr const wchar_t* kUnconnected = L"存在未连接箱体.";
    static constexpr const wchar_t* kSocketsUnset = L"未设置或者未正确设置主控板插头地址.";
    static constexpr const wchar_t* kWiringRule =
        L"连线规则错误，必须存在相同个数的主控板插头显示屏半连接 \n 或者大屏半连接数为主控板插头的两倍.";
    static constexpr const wchar_t* kCheckDone = L"检测完成.";
};

}  // namespace renquist
