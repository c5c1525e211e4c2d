// The animated connection check's steps: the texts the user reads and the boxes and
// lines marked along the chain, for layouts that pass and layouts that fail.
#include "ScreenSamples.h"

#include "Vesperon/model/ConnectionCheckPlan.h"

#include <gtest/gtest.h>

using namespace vesperon;

namespace {

// "T<text>" for a text, "box <number>" / "line <number>" for a mark, "hide", "show",
// "none" and "close" for the rest.
std::vector<std::wstring> Render(const LargeScreenModel& m, const std::vector<CheckStep>& steps)
{
    std::vector<std::wstring> out;
    for (const auto& s : steps) {
        switch (s.kind) {
        case CheckStep::Text: out.push_back(L"T" + s.text); break;
        case CheckStep::HidePrompt: out.push_back(L"hide"); break;
        case CheckStep::ShowPrompt: out.push_back(L"show"); break;
        case CheckStep::MarkBox: out.push_back(L"box " + std::to_wstring(m.boxItems[s.index].boxNumber)); break;
        case CheckStep::MarkLine: out.push_back(L"line " + std::to_wstring(m.connectionLines[s.index].lineNumber)); break;
        case CheckStep::Unselect: out.push_back(L"none"); break;
        case CheckStep::Close: out.push_back(L"close"); break;
        }
    }
    return out;
}

LargeScreenModel Boxes(size_t count, const std::vector<std::pair<size_t, size_t>>& joins)
{
    LargeScreenModel m;
    const auto d = vesperontest::SampleDesign(10, 10, {1, 5}, {9, 5}, 1);
    for (size_t i = 0; i < count; ++i)
        m.AddBox(d, static_cast<uint16_t>(10 * i), 0);
    for (auto [from, to] : joins)
        EXPECT_TRUE(m.AddLine(from, 1, to, 2, {}));
    return m;
}

}  // namespace

TEST(ConnectionCheckPlanTest, TextsAndMarksPerLayout)
{
    struct Case {
        const char* what;
        LargeScreenModel model;
        std::vector<std::wstring> steps;
    };
    const std::wstring start = L"T开始检测...";
    const std::vector<Case> cases = {
        {"empty canvas: the prompt only closes", Boxes(0, {}), {L"close"}},
        {"one box", Boxes(1, {}), {start, L"box 1", L"T检测完成.", L"close"}},
        {"unconnected box", Boxes(3, {{0, 1}}), {start, L"T存在未连接箱体.", L"close"}},
        {"ring", Boxes(3, {{0, 1}, {1, 2}, {2, 0}}),
         {start, L"T连线规则错误，必须存在两个半连接箱体.", L"close"}},
        {"chain beside a ring", Boxes(5, {{0, 1}, {2, 3}, {3, 4}, {4, 2}}),
         {start, L"T连线规则错误，存在未接入连线的箱体.", L"close"}},
        // Added as B (1), C (2), A (3): A.1 -> B.2 is line 1, B.1 -> C.2 line 2; the walk
        // starts at C, the first end box in list order.
        {"chain added out of order", Boxes(3, {{2, 0}, {0, 1}}),
         {start, L"T箱体连接正确. 开始箱体排序...", L"hide", L"box 2", L"line 2", L"box 1", L"line 1", L"box 3",
          L"none", L"show", L"T排序完成.", L"close"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Render(c.model, PlanConnectionCheck(c.model)), c.steps);
    }
    // Every mark of the walk is followed by the pause the user follows it by.
    const auto chain = Boxes(3, {{2, 0}, {0, 1}});
    for (const auto& s : PlanConnectionCheck(chain)) {
        if (s.kind == CheckStep::MarkBox || s.kind == CheckStep::MarkLine) {
            EXPECT_EQ(s.ms, 300);
        }
    }
}
