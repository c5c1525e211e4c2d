// The wiring rules and what they give the line boards: the port chains with their
// entry points, the connection check's verdict, the extent and the valid-pixel
// areas, and the limits of a new screen's name.

#include "Renquist/model/ConnectionCheck.h"
#include "Renquist/model/PortChains.h"
#include "Renquist/model/ScreenExtent.h"
#include "Renquist/model/ScreenFields.h"
#include "Renquist/model/ScreenNameRule.h"
#include "RenquistFixtures.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace renquist;

namespace {

// A design on a controller of `sockets` sockets, built screen by screen.
class Design {
public:
    // Sockets are numbered from 0 in the order they are added. The boards are rebuilt once the
    // list is complete, since each socket needs its board before Socket() can look it up.
    explicit Design(int sockets)
    {
        for (int i = 0; i < sockets; ++i)
            doc.header.controller.lstSockets.push_back({L"GN", 0});
        doc.RebuildLineBoards();
    }
    // A screen of one box that fills it.
    int32_t Screen(int x = 0, int y = 0, int w = 128, int h = 128)
    {
        // Ids run from 1 in the order of the calls, so the expected chains below name the first
        // screen 1 and the second 2.
        auto& s = doc.AddScreen();
        s.lX = x;
        s.lY = y;
        Width(s) = w;
        Height(s) = h;
        design::ScreenBoxItem box;
        box.sWidth = static_cast<int16_t>(w);
        box.sHeight = static_cast<int16_t>(h);
        s.lstBoxes.push_back(box);
        return ScreenId(s);
    }
    // Point 1 is the screen's start and point 2 its end. The screen must exist. The socket need
    // not: with socket 5 on a controller of two, the point is still set but no board is found,
    // which is how a case below gets a socket the controller lacks.
    void Socket(int32_t screen, int point, uint16_t socket)
    {
        SetPointSocket(*doc.FindScreen(screen), point, socket);
        if (LineBoard* board = doc.FindLineBoard(socket))
            board->screenId = screen;
    }
    void Line(int32_t from, int fromPoint, int32_t to, int toPoint)
    {
        design::LogicScreenLineRecord line;
        LineId(line) = doc.nextLineId++;
        SetEnds(line, from, fromPoint, to, toPoint);
        SetPointLine(*doc.FindScreen(from), fromPoint, LineId(line));
        SetPointLine(*doc.FindScreen(to), toPoint, LineId(line));
        doc.lines.push_back(line);
    }
    PhysicsScreenDocument doc;
};

using Chain = std::vector<int32_t>;
using Entries = std::vector<uint16_t>;

}  // namespace

TEST(PortChainsTest, ChainsAndVerdictPerWiring)
{
    struct Case {
        const char* what;
        int sockets;
        std::function<void(Design&)> wire;
        bool complete;
        const wchar_t* message;
        // The position in this list is the socket number. {{1, 2}, {1, 1}} means the socket
        // reaches screen 1 and then screen 2 and enters both at point 1.
        std::vector<std::pair<Chain, Entries>> boards;  // expected chains when complete
    };
    const std::vector<Case> cases = {
        {"one screen, socket at its start", 2, [](Design& d) { d.Socket(d.Screen(), 1, 0); }, true,
         PortChains::kCheckDone, {{{1}, {1}}, {{}, {}}}},
        {"one screen, socket at its end", 2, [](Design& d) { d.Socket(d.Screen(), 2, 0); }, true,
         PortChains::kCheckDone, {{{1}, {2}}, {{}, {}}}},
        {"one screen, sockets at both points", 2,
         [](Design& d) {
             // Each socket has a chain of its own, so the one screen appears on both boards,
             // entered at point 1 from socket 0 and at point 2 from socket 1.
             const int32_t s = d.Screen();
             d.Socket(s, 1, 0);
             d.Socket(s, 2, 1);
         },
         true, PortChains::kCheckDone, {{{1}, {1}}, {{1}, {2}}}},
        {"one screen without sockets", 2, [](Design& d) { d.Screen(); }, false, PortChains::kUnconnected, {}},
        {"one screen on a socket the controller lacks", 2, [](Design& d) { d.Socket(d.Screen(), 1, 5); }, false,
         PortChains::kUnconnected, {}},
        {"A on P0, A's end to B's start", 2,
         [](Design& d) {
             // The chain enters A at point 1, leaves by point 2 and follows the line to B's point
             // 1, hence the entry points 1, 1.
             const int32_t a = d.Screen(), b = d.Screen(128);
             d.Socket(a, 1, 0);
             d.Line(a, 2, b, 1);
         },
         true, PortChains::kCheckDone, {{{1, 2}, {1, 1}}, {{}, {}}}},
        {"A on P0, A's end to B's end", 2,
         [](Design& d) {
             // The line now arrives at B's end, so B's entry point is 2 although the order of the
             // screens is unchanged.
             const int32_t a = d.Screen(), b = d.Screen(128);
             d.Socket(a, 1, 0);
             d.Line(a, 2, b, 2);
         },
         true, PortChains::kCheckDone, {{{1, 2}, {1, 2}}, {{}, {}}}},
        {"line drawn from B to A", 2,
         [](Design& d) {
             // Only the direction stored in the line differs from the case before last; the same
             // chain is expected, so a line must be followed from either end.
             const int32_t a = d.Screen(), b = d.Screen(128);
             d.Socket(a, 1, 0);
             d.Line(b, 1, a, 2);
         },
         true, PortChains::kCheckDone, {{{1, 2}, {1, 1}}, {{}, {}}}},
        {"a chain fed from both ends", 2,
         [](Design& d) {
             // Socket 1 enters B at its end, leaves by its start and reaches A at its end: screens
             // 2, 1 with entry points 2, 2, the mirror image of the chain from socket 0.
             const int32_t a = d.Screen(), b = d.Screen(128);
             d.Socket(a, 1, 0);
             d.Socket(b, 2, 1);
             d.Line(a, 2, b, 1);
         },
         true, PortChains::kCheckDone, {{{1, 2}, {1, 1}}, {{2, 1}, {2, 2}}}},
        {"two screens on sockets of their own, no line", 2,
         [](Design& d) {
             // The verdict and the result of Build() are separate: the message reports unconnected
             // screens, yet each screen is reached by a socket and both chains are built.
             d.Socket(d.Screen(), 1, 0);
             d.Socket(d.Screen(128), 1, 1);
         },
         true, PortChains::kUnconnected, {{{1}, {1}}, {{2}, {1}}}},
        {"two chains, one socket used of two", 2,
         [](Design& d) {
             // Screens 3 and 4 are joined to each other but to no socket, while socket 1 is still
             // free.
             const int32_t a = d.Screen(), b = d.Screen(128), c = d.Screen(0, 128), e = d.Screen(128, 128);
             d.Socket(a, 1, 0);
             d.Line(a, 2, b, 1);
             d.Line(c, 2, e, 1);
         },
         false, PortChains::kSocketsUnset, {}},
        {"one chain, one socket used of three", 3,
         [](Design& d) {
             // The same wiring passes above on a controller of two sockets; the third socket alone
             // changes the verdict.
             const int32_t a = d.Screen(), b = d.Screen(128);
             d.Socket(a, 1, 0);
             d.Line(a, 2, b, 1);
         },
         false, PortChains::kWiringRule, {}},
        {"a screen with no socket and no line", 2,
         [](Design& d) {
             const int32_t a = d.Screen(), b = d.Screen(128);
             d.Socket(a, 1, 0);
             d.Line(a, 2, b, 1);
             d.Screen(256);
         },
         false, PortChains::kUnconnected, {}},
        // The counts alone would pass this design (4 half-connected screens, 2 used
        // sockets of 2), but no socket reaches A and B: they would be on no line
        // board and lost from the file.
        {"a chain without any socket beside a chain fed from both ends", 2,
         [](Design& d) {
             const int32_t a = d.Screen(), b = d.Screen(128), c = d.Screen(0, 128), e = d.Screen(128, 128);
             d.Line(a, 2, b, 1);
             d.Socket(c, 1, 0);
             d.Socket(e, 2, 1);
             d.Line(c, 2, e, 1);
         },
         false, PortChains::kUnconnected, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Design d(c.sockets);
        c.wire(d);
        // The verdict is taken before Build() has run, from the wiring alone.
        EXPECT_EQ(PortChains::CheckMessage(d.doc), c.message);
        ASSERT_EQ(PortChains::Build(d.doc), c.complete);
        // Cases that are not complete list no boards, so nothing is compared for them.
        for (size_t i = 0; i < c.boards.size(); ++i) {
            EXPECT_EQ(d.doc.lineBoards[i].screens, c.boards[i].first) << "board " << i;
            EXPECT_EQ(d.doc.lineBoards[i].entryPoints, c.boards[i].second) << "board " << i;
        }
    }
}

TEST(ScreenExtentTest, ValidPixelAreasPerShape)
{
    // Left and top, then width and height, both one larger than the pixels covered: a 128 x 128
    // screen at the origin gives 0, 0, 129, 129.
    struct Area {
        int a, b, c, d;
    };
    struct Case {
        const char* what;
        std::function<void(Design&)> build;
        std::vector<Area> areas;
    };
    const std::vector<Case> cases = {
        {"the port's screens fill the whole screen",
         [](Design& d) {
             // Two screens of 128 x 64 side by side merge into a single area of 256 x 64, stored
             // as 257, 65.
             const int32_t a = d.Screen(0, 0, 128, 64), b = d.Screen(128, 0, 128, 64);
             d.Socket(a, 1, 0);
             d.Line(a, 2, b, 1);
         },
         {{0, 0, 257, 65}}},
        {"an L: two screens above one on the left",
         [](Design& d) {
             // The shape is split into horizontal bands: rows from 0 are 256 wide across two
             // screens, and rows from 128 are 128 wide under the left one.
             const int32_t a = d.Screen(0, 0), b = d.Screen(128, 0), c = d.Screen(0, 128);
             d.Socket(a, 1, 0);
             d.Line(a, 2, b, 1);
             d.Line(b, 2, c, 1);
         },
         {{0, 0, 257, 129}, {0, 128, 129, 129}}},
        {"two blocks one above the other with empty rows between",
         [](Design& d) {
             // Rows 128 to 199 hold no screen and give no area; the second area starts at row 200.
             const int32_t a = d.Screen(0, 0), b = d.Screen(0, 200);
             d.Socket(a, 1, 0);
             d.Line(a, 2, b, 1);
         },
         {{0, 0, 129, 129}, {0, 200, 129, 129}}},
        {"screens away from the origin",
         [](Design& d) {
             // The area keeps the screen's place at 100, 50 and is not moved to the origin.
             const int32_t a = d.Screen(100, 50, 64, 32);
             d.Socket(a, 1, 0);
         },
         {{100, 50, 65, 33}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Design d(2);
        c.build(d);
        // Has to come before the areas are computed, because they are taken from the screens on
        // each board's chain.
        ASSERT_TRUE(PortChains::Build(d.doc));
        ScreenExtent::BuildValidPixels(d.doc);
        const auto& got = d.doc.lineBoards[0].validPixels;
        // Fatal, since the loop indexes both lists by the number of areas found.
        ASSERT_EQ(got.size(), c.areas.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(std::tie(got[i].lParam1, got[i].lParam2, got[i].lParam3, got[i].lParam4),
                      std::tie(c.areas[i].a, c.areas[i].b, c.areas[i].c, c.areas[i].d))
                << "area " << i;
    }
}

TEST(ScreenExtentTest, ExtentAndOriginsOfThePorts)
{
    Design d(2);
    const int32_t a = d.Screen(100, 40, 128, 64), b = d.Screen(0, 300, 64, 64);
    d.Socket(a, 1, 0);
    d.Line(a, 2, b, 1);
    ASSERT_TRUE(PortChains::Build(d.doc));
    // The extent runs from 0 to the farthest right and bottom edges, which may belong to different
    // screens: 100 + 128 = 228 from A and 300 + 64 = 364 from B. Build() fills it in, along with
    // the origins.
    EXPECT_EQ(d.doc.totalWidth, 228);
    EXPECT_EQ(d.doc.totalHeight, 364);
    // The origin is the smallest X and the smallest Y of the chain, each taken on its own: X 0
    // comes from B and Y 40 from A, though no screen lies at 0, 40.
    EXPECT_EQ(d.doc.lineBoards[0].originX, 0) << "screens at X 100 and 0";
    EXPECT_EQ(d.doc.lineBoards[0].originY, 40);
    EXPECT_EQ(d.doc.lineBoards[1].originX, 0) << "an empty chain";
    Design empty(2);
    empty.Screen();
    // Build() is not called here and the screen has no socket, so the board's chain is empty and
    // no area may result.
    ScreenExtent::BuildValidPixels(empty.doc);
    EXPECT_TRUE(empty.doc.lineBoards[0].validPixels.empty()) << "a port without a wired screen";
}

TEST(ScreenNameRuleTest, CharactersAndAnsiBytes)
{
    // Two limits hold at once: at most 23 characters and at most 24 bytes in the code page. 24
    // letters are within the byte limit but one character too many; 11 two-byte characters and two
    // letters make 13 characters and exactly 24 bytes, and one more letter breaks the byte limit.
    const std::vector<std::pair<std::wstring, bool>> cases = {
        {L"", true},
        {std::wstring(23, L'a'), true},
        {std::wstring(24, L'a'), false},
        {std::wstring(12, L'屏'), true},   // 24 GBK bytes
        {std::wstring(13, L'屏'), false},  // 26 bytes
        {std::wstring(11, L'屏') + L"ab", true},
        {std::wstring(11, L'屏') + L"abc", false},  // 25 bytes
    };
    for (const auto& [name, fits] : cases)
        EXPECT_EQ(ScreenNameRule::Fits(name), fits) << name.size() << " characters";
}

TEST(ConnectionCheckTest, PromptTextsDelaysAndWalks)
{
    using Kind = CheckStep::Kind;
    // Message: text and delay; walk: screen, entry point and the line that led there
    // (the check marks it); close: its wait.
    const auto render = [](const std::vector<CheckStep>& steps) {
        // Each step becomes one line of text, so a whole script is compared at once and a mismatch
        // prints in readable form.
        std::vector<std::wstring> out;
        // A walk step whose line is 0 was reached from the socket and not over a line, so its text
        // ends after the entry point.
        for (const auto& s : steps) {
            if (s.kind == Kind::Message)
                out.push_back(s.text + L" (" + std::to_wstring(s.delayMs) + L")");
            else if (s.kind == Kind::Walk)
                out.push_back(L"walk " + std::to_wstring(s.screen) + L" from " + std::to_wstring(s.point) +
                              (s.line ? L" by line " + std::to_wstring(s.line) : L""));
            else
                out.push_back(L"close (" + std::to_wstring(s.delayMs) + L")");
        }
        return out;
    };
    struct Case {
        const char* what;
        std::function<void(Design&)> wire;
        std::vector<std::wstring> steps;
    };
    const std::vector<Case> cases = {
        {"one screen, sockets at both points: start point first",
         [](Design& d) {
             // The sockets are set end point first, so the expected order can only come from the
             // points and not from the order of the calls.
             const int32_t s = d.Screen();
             d.Socket(s, 2, 1);
             d.Socket(s, 1, 0);
         },
         {L"开始检测 ... (20)", L"显示屏连接正确. 开始排序... (200)", L"walk 1 from 1", L"检测完成. (200)",
          L"显示屏连接正确. 开始排序... (200)", L"walk 1 from 2", L"检测完成. (200)", L"close (2000)"}},
        {"one screen without sockets", [](Design& d) { d.Screen(); },
         {L"开始检测 ... (20)", L"存在未连接箱体. (500)", L"close (2000)"}},
        {"A on P0, A's end to B's end",
         [](Design& d) {
             const int32_t a = d.Screen(), b = d.Screen(128);
             d.Socket(a, 1, 0);
             d.Line(a, 2, b, 2);
         },
         {L"开始检测 ... (20)", L"显示屏连接正确. 开始排序... (500)", L"检测 P0 地址连接显示屏 ...\n (800)",
          L"walk 1 from 1", L"walk 2 from 2 by line 1", L"检测完成. (500)", L"close (2000)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Design d(2);
        c.wire(d);
        // Script() gets the document as wired, with no call to Build() before it.
        EXPECT_EQ(render(ConnectionCheck::Script(d.doc)), c.steps);
    }
}
