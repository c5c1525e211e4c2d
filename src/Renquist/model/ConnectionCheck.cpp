/*
 * Turns a design into a list of timed prompts and walks that is played back later. PortChains
 * gives the verdict first. A refused design gets that message and a close, while an accepted one
 * gets a walk for each wired point it starts from. The document is only read, and the steps hold
 * ids rather than pointers into it.
 */
#include "Renquist/model/ConnectionCheck.h"

#include "Renquist/model/PortChains.h"
#include "Renquist/model/ScreenFields.h"

#include <set>

namespace renquist {
namespace {

CheckStep Message(const std::wstring& text, int delay) { return {CheckStep::Kind::Message, text, delay, 0, 0, 0}; }
CheckStep Walk(int32_t screen, int point, int32_t line = 0) { return {CheckStep::Kind::Walk, {}, 0, screen, point, line}; }
CheckStep Close() { return {CheckStep::Kind::Close, {}, 2000, 0, 0, 0}; }

// The chain from `screen` entered at `point`, one walk per screen.
void WalkChain(const PhysicsScreenDocument& doc, int32_t screen, int point, std::vector<CheckStep>& steps)
{
    // Lines already followed; a line met a second time ends the walk, so a ring cannot loop
    // forever.
    std::set<int32_t> lines;
    int32_t current = screen;
    int entry = point;
    int32_t cameBy = 0;
    while (const auto* s = doc.FindScreen(current)) {
        steps.push_back(Walk(current, entry, cameBy));
        // Points are 1 and 2, so 3 - entry is the opposite one: entered at 1, the screen is left
        // at 2.
        const int32_t exit = PointLine(*s, 3 - entry);
        const auto* line = doc.FindLine(exit);
        if (!line || !lines.insert(exit).second || FromId(*line) == ToId(*line))
            return;
        // A line may have been drawn in either direction, so the walk goes on at whichever end is
        // not the point just left.
        const bool forward = FromId(*line) == current && FromPoint(*line) == 3 - entry;
        current = forward ? ToId(*line) : FromId(*line);
        entry = forward ? ToPoint(*line) : FromPoint(*line);
        cameBy = exit;
    }
}

}  // namespace

std::vector<CheckStep> ConnectionCheck::Script(const PhysicsScreenDocument& doc)
{
    std::vector<CheckStep> steps{Message(kStart, 20)};
    const auto fail = [&steps](const std::wstring& text) {
        steps.push_back(Message(text, 500));
        steps.push_back(Close());
        return steps;
    };
    // Everything below relies on this verdict. An empty document never passes it, because Build
    // refuses one.
    const std::wstring verdict = PortChains::CheckMessage(doc);
    if (verdict != PortChains::kCheckDone)
        return fail(verdict);
    // A lone screen has no line to follow, so each wired point gets its own three steps. With both
    // points wired the script has 1 + 2 * 3 + 1 = 8 steps.
    if (doc.screens.size() == 1) {
        const auto& s = doc.screens.front();
        for (int point = 1; point <= 2; ++point) {
            if (!HasSocket(s, point))
                continue;
            steps.push_back(Message(kCorrect, 200));
            steps.push_back(Walk(ScreenId(s), point));
            steps.push_back(Message(PortChains::kCheckDone, 200));
        }
        steps.push_back(Close());
        return steps;
    }
    steps.push_back(Message(kCorrect, 500));
    for (const auto& s : doc.screens) {
        // Walks start only at screens with a single line, the ends of a chain. A chain with a
        // socket at both ends is walked twice, once from each.
        if (LineCount(s) != 1)
            continue;
        for (int point = 1; point <= 2; ++point) {
            if (!HasSocket(s, point))
                continue;
            wchar_t text[64];
            swprintf(text, 64, L"检测 P%d 地址连接显示屏 ...\n", PointSocket(s, point));
            steps.push_back(Message(text, 800));
            WalkChain(doc, ScreenId(s), point, steps);
        }
    }
    steps.push_back(Message(PortChains::kCheckDone, 500));
    steps.push_back(Close());
    return steps;
}

}  // namespace renquist
