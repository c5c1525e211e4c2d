/*
 * Decides whether the boxes of a large screen form one unbroken chain and returns the outcome as a
 * list of steps, leaving the model unchanged. The tests go from simple to thorough: no boxes at
 * all, a box without a line, the number of end boxes, then a walk along the lines. A failed test
 * ends the plan early, and a chain that passes gets its walk as marking steps.
 */
#include "Vesperon/model/ConnectionCheckPlan.h"

#include "common/SupportHelpers.h"

namespace vesperon {

std::vector<CheckStep> PlanConnectionCheck(const LargeScreenModel& model)
{
    constexpr int kClose = 2000, kStep = 300;
    std::vector<CheckStep> steps;
    const auto& boxes = model.boxItems;
    if (boxes.empty()) {
        steps.push_back({CheckStep::Close, {}, kNoPosition, 0});
        return steps;
    }
    steps.push_back({CheckStep::Text, L"开始检测...", kNoPosition, 500});
    std::vector<size_t> ends;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const int degree = boxes[i].Degree();
        // A lone box needs no line, so this case must come before the general test for unconnected
        // boxes.
        if (degree == 0 && boxes.size() == 1) {
            steps.push_back({CheckStep::MarkBox, {}, i, 0});
            steps.push_back({CheckStep::Text, L"检测完成.", kNoPosition, 200});
            steps.push_back({CheckStep::Close, {}, kNoPosition, kClose});
            return steps;
        }
        if (degree == 0) {
            steps.push_back({CheckStep::Text, L"存在未连接箱体.", kNoPosition, 200});
            steps.push_back({CheckStep::Close, {}, kNoPosition, kClose});
            return steps;
        }
        if (degree == 1)
            ends.push_back(i);
    }
    // A closed ring has no end box and two separate chains have four; both stop here.
    if (ends.size() != 2) {
        steps.push_back({CheckStep::Text, L"连线规则错误，必须存在两个半连接箱体.", kNoPosition, 500});
        steps.push_back({CheckStep::Close, {}, kNoPosition, kClose});
        return steps;
    }
    // The walk: it must reach every box, or some hang on no cable (a separate ring).
    std::vector<CheckStep> walk;
    size_t current = ends[0];
    size_t line = kNoPosition;
    size_t visited = 1;
    walk.push_back({CheckStep::MarkBox, {}, current, kStep});
    // The bound stops a walk that keeps circling; it then leaves with a count above the number of
    // boxes and is refused below.
    while (visited <= boxes.size()) {
        const auto& box = boxes[current];
        if (line == kNoPosition)
            line = box.connector1LineNumber != 0 ? box.connector1Line : box.connector2Line;
        else
            line = box.connector1Line != line ? box.connector1Line : box.connector2Line;
        if (line == kNoPosition || line >= model.connectionLines.size())
            break;
        const auto& l = model.connectionLines[line];
        const size_t next = l.fromBox == current ? l.toBox : l.fromBox;
        if (next == kNoPosition)
            break;
        walk.push_back({CheckStep::MarkLine, {}, line, kStep});
        walk.push_back({CheckStep::MarkBox, {}, next, kStep});
        current = next;
        ++visited;
        if (boxes[current].Degree() != 2)
            break;
    }
    if (visited != boxes.size()) {
        steps.push_back({CheckStep::Text,
                         GetModuleLanguageTextOr(L"Vesperon", L"IDS_LARGESCREEN_CHECK_UNWIRED", L"连线规则错误，存在未接入连线的箱体."),
                         kNoPosition, 500});
        steps.push_back({CheckStep::Close, {}, kNoPosition, kClose});
        return steps;
    }
    steps.push_back({CheckStep::Text, L"箱体连接正确. 开始箱体排序...", kNoPosition, 500});
    steps.push_back({CheckStep::HidePrompt, {}, kNoPosition, 0});
    // The marks were kept apart until now, so a refused chain shows none of them.
    steps.insert(steps.end(), walk.begin(), walk.end());
    steps.push_back({CheckStep::Unselect, {}, kNoPosition, 0});
    steps.push_back({CheckStep::ShowPrompt, {}, kNoPosition, 0});
    steps.push_back({CheckStep::Text, L"排序完成.", kNoPosition, 500});
    steps.push_back({CheckStep::Close, {}, kNoPosition, kClose});
    return steps;
}

}  // namespace vesperon
