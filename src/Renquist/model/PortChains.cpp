/*
 * Checks the wiring of a design and derives the screen chain of each controller socket. Build
 * counts chain ends against sockets, walks from each wired point through the connecting lines, and
 * then has the extent computed from the finished chains. CheckMessage applies similar rules to a
 * const document and runs Build on a copy to find unreached screens. Wiring is held twice, as
 * sockets on the screens' points and as screenId on the boards, and both must agree: the rules
 * count the boards while the walks start from the points.
 */
#include "Renquist/model/PortChains.h"

#include "Renquist/model/ScreenExtent.h"
#include "Renquist/model/ScreenFields.h"

#include <algorithm>
#include <set>

namespace renquist {
namespace {

// The socket rules: H half-connected screens, U used sockets, P sockets.
const wchar_t* SocketRuleBroken(size_t h, size_t u, size_t p)
{
    if (h != u && h != 2 * u)
        return PortChains::kSocketsUnset;
    if (h != p && h != 2 * p)
        return PortChains::kWiringRule;
    return nullptr;
}

size_t UsedSockets(const PhysicsScreenDocument& doc)
{
    return static_cast<size_t>(std::count_if(doc.lineBoards.begin(), doc.lineBoards.end(),
                                             [](const LineBoard& b) { return b.screenId != 0; }));
}

bool HasAnySocket(const design::LogicScreenRecord& s) { return HasSocket(s, 1) || HasSocket(s, 2); }

// Walks the chain that enters `start` at `entry` and appends every screen reached,
// with its entry point, to the board. False when a line names a screen that is not
// there.
bool WalkChain(PhysicsScreenDocument& doc, design::LogicScreenRecord& start, int entry, LineBoard& board,
               std::set<int32_t>& reached)
{
    board.screens.clear();
    board.entryPoints.clear();
    design::LogicScreenRecord* current = &start;
    int currentEntry = entry;
    std::set<int32_t> usedLines;
    while (true) {
        // A screen fed from both ends is walked twice and keeps the entry point of the later walk;
        // each board keeps its own in entryPoints.
        SetEntryPoint(*current, static_cast<uint16_t>(currentEntry));
        board.screens.push_back(ScreenId(*current));
        board.entryPoints.push_back(static_cast<uint16_t>(currentEntry));
        reached.insert(ScreenId(*current));
        const int32_t exitLine = PointLine(*current, 3 - currentEntry);
        // No line is followed twice, so the walk ends after at most as many steps as there are
        // lines.
        if (exitLine == 0 || !usedLines.insert(exitLine).second)
            return true;  // the end of the chain (or a ring closed on itself)
        const design::LogicScreenLineRecord* line = doc.FindLine(exitLine);
        if (!line)
            return false;
        // The point is compared as well as the id, which picks the right end even when both ends
        // lie on the same screen.
        const bool leavesFromStart = FromId(*line) == ScreenId(*current) && FromPoint(*line) == 3 - currentEntry;
        const int32_t nextId = leavesFromStart ? ToId(*line) : FromId(*line);
        const int nextPoint = leavesFromStart ? ToPoint(*line) : FromPoint(*line);
        design::LogicScreenRecord* next = doc.FindScreen(nextId);
        // Any other point would make 3 - currentEntry leave the range 1 to 2.
        if (!next || (nextPoint != 1 && nextPoint != 2))
            return false;
        current = next;
        currentEntry = nextPoint;
    }
}

}  // namespace

// A false result can leave the chains cleared or partly filled, so callers must not use them then.
bool PortChains::Build(PhysicsScreenDocument& doc)
{
    if (doc.screens.empty())
        return false;
    for (LineBoard& board : doc.lineBoards) {
        board.screens.clear();
        board.entryPoints.clear();
    }
    std::set<int32_t> reached;
    // A lone screen is exempt from the counting rules; it needs a socket, and each socket it names
    // must have a board.
    if (doc.screens.size() == 1) {
        design::LogicScreenRecord& s = doc.screens.front();
        if (!HasAnySocket(s))
            return false;
        for (int point = 1; point <= 2; ++point) {
            if (!HasSocket(s, point))
                continue;
            LineBoard* board = doc.FindLineBoard(PointSocket(s, point));
            if (!board)
                return false;
            board->screens = {ScreenId(s)};
            board->entryPoints = {static_cast<uint16_t>(point)};
            reached.insert(ScreenId(s));
        }
        ScreenExtent::ComputeExtent(doc);
        return true;
    }

    size_t half = 0;
    for (const auto& s : doc.screens) {
        // A socket makes a screen half-connected whatever its other point holds. In the header's
        // drawing A and C count and B, with two lines, does not, so half is 2.
        const int kind = HasAnySocket(s) ? 1 : LineCount(s);
        if (kind == 0)
            return false;
        if (kind == 1)
            ++half;
    }
    if (SocketRuleBroken(half, UsedSockets(doc), doc.lineBoards.size()))
        return false;
    for (auto& s : doc.screens) {
        for (int point = 1; point <= 2; ++point) {
            if (!HasSocket(s, point))
                continue;
            LineBoard* board = doc.FindLineBoard(PointSocket(s, point));
            if (!board || !WalkChain(doc, s, point, *board, reached))
                return false;
        }
    }
    // A screen that no chain reaches is on no line board and would be lost.
    if (reached.size() != doc.screens.size())
        return false;
    // Comes last because the board origins are taken from the chains just filled.
    ScreenExtent::ComputeExtent(doc);
    return true;
}

std::wstring PortChains::CheckMessage(const PhysicsScreenDocument& doc)
{
    if (doc.screens.size() == 1) {
        const auto& s = doc.screens.front();
        if (!HasAnySocket(s))
            return kUnconnected;
        for (int point = 1; point <= 2; ++point)
            if (HasSocket(s, point) && !doc.FindLineBoard(PointSocket(s, point)))
                return kUnconnected;
        return kCheckDone;
    }
    size_t half = 0;
    for (const auto& s : doc.screens) {
        const int lines = LineCount(s);
        // Tested before the socket rules, so a loose screen is reported ahead of any wrong socket
        // count.
        if (lines == 0)
            return kUnconnected;
        if (lines == 1)
            ++half;
    }
    if (const wchar_t* broken = SocketRuleBroken(half, UsedSockets(doc), doc.lineBoards.size()))
        return broken;
    // The wiring rules hold; a screen that no socket's chain reaches is still unconnected.
    PhysicsScreenDocument copy = doc;
    if (!Build(copy))
        return kUnconnected;
    return kCheckDone;
}

}  // namespace renquist
