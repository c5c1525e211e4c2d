/*
 * Checks and applies changes to the wiring between screens, line boards and connection lines.
 * FollowChain is the base: CanAssignPort and AddLine use it to find the far end of a chain and
 * compare the socket there before anything is changed. A link is stored twice, as a line's id on a
 * screen's points and as the line's two ends, and a socket likewise on the point and on its line
 * board. The editing methods therefore update both sides together.
 */
#include "Renquist/model/ChainEditing.h"

#include "Renquist/model/ScreenFields.h"

#include <algorithm>
#include <set>

namespace renquist {

bool ChainEditing::IsFreePoint(const design::LogicScreenRecord& s, int point)
{
    return PointLine(s, point) == 0 && !HasSocket(s, point);
}

bool ChainEditing::FollowChain(const PhysicsScreenDocument& doc, int32_t screen, int point, int32_t& endScreen,
                               int& endPoint)
{
    if (point != 1 && point != 2)
        return false;
    // Remembers the visited screens: in a ring no exit is free, and without this the loop would
    // not end.
    std::set<int32_t> seen;
    int32_t current = screen;
    int entry = point;
    while (true) {
        const auto* s = doc.FindScreen(current);
        if (!s || !seen.insert(current).second)
            return false;  // a missing screen, or a ring
        // The points are 1 and 2, so 3 minus the entry is the other one. Entering A at 1 leaves at
        // 2; if that line ends at point 1 of B and B has no line at 2, the result is B, point 2.
        const int exit = 3 - entry;
        const auto* line = doc.FindLine(PointLine(*s, exit));
        if (!line) {
            endScreen = current;
            endPoint = exit;
            // A point without a line is a true end; an id that matches no line makes the walk
            // fail, though the outputs are already set.
            return PointLine(*s, exit) == 0;
        }
        if (FromId(*line) == ToId(*line))
            return false;
        // Lines may be walked against their stored direction, so the far side is whichever end is
        // not the current screen.
        if (FromId(*line) == current) {
            current = ToId(*line);
            entry = ToPoint(*line);
        } else {
            current = FromId(*line);
            entry = FromPoint(*line);
        }
    }
}

bool ChainEditing::CanAssignPort(const PhysicsScreenDocument& doc, int32_t screen, int point, bool master,
                                 uint16_t socket)
{
    const auto* s = doc.FindScreen(screen);
    if (!s || HasSocket(*s, point))
        return false;
    int32_t endScreen = 0;
    int endPoint = 0;
    if (!FollowChain(doc, screen, point, endScreen, endPoint))
        return false;
    // Not null, as the walk has just found this screen in the same document.
    const auto* end = doc.FindScreen(endScreen);
    if (!HasSocket(*end, endPoint))
        return true;
    const uint16_t other = PointSocket(*end, endPoint);
    if (other == socket)
        return false;
    const LineBoard* board = doc.FindLineBoard(other);
    // One end must be master and the other auxiliary, so an equal role is refused. Without a board
    // for the far socket there is no role to compare.
    return !(board && (board->kind != 0) == master);
}

bool ChainEditing::RunPortCommand(PhysicsScreenDocument& doc, int32_t screen, int point, int command)
{
    auto* s = doc.FindScreen(screen);
    if (!s || (point != 1 && point != 2))
        return false;
    const int boards = static_cast<int>(doc.lineBoards.size());
    if (command == ClearCommand(boards)) {
        if (!HasSocket(*s, point))
            return false;
        // The board is freed along with the point; if it stayed set, the socket could not be
        // assigned again.
        if (LineBoard* board = doc.FindLineBoard(PointSocket(*s, point))) {
            board->kind = 0;
            board->screenId = 0;
        }
        SetPointSocket(*s, point, kNoSocket);
        return true;
    }
    if (command < kFirstPortCommand || command >= ClearCommand(boards))
        return false;
    // Commands go in pairs, master first: 4098 is 3 past the first, so socket 1 as auxiliary. With
    // two line boards the clear command is 4099.
    const uint16_t socket = static_cast<uint16_t>((command - kFirstPortCommand) / 2);
    const bool master = (command - kFirstPortCommand) % 2 == 0;
    if (!CanAssignPort(doc, screen, point, master, socket))
        return false;
    LineBoard* board = doc.FindLineBoard(socket);
    // A board feeds one screen at a time, so a socket in use elsewhere must be cleared before it
    // can move.
    if (!board || board->screenId != 0)
        return false;
    board->kind = master ? 1 : 0;
    board->screenId = screen;
    SetPointSocket(*s, point, socket);
    return true;
}

int32_t ChainEditing::AddLine(PhysicsScreenDocument& doc, int32_t from, int fromPoint, int32_t to, int toPoint,
                              const std::vector<PointRecord>& corners)
{
    auto* a = doc.FindScreen(from);
    auto* b = doc.FindScreen(to);
    // From an end point to a start point or back, between two screens, both free.
    if (!a || !b || from == to || fromPoint + toPoint != 3 || !IsFreePoint(*a, fromPoint) || !IsFreePoint(*b, toPoint))
        return 0;
    // The two chains joined must not end in the same socket, nor in two masters or
    // two auxiliaries.
    int32_t endB = 0, endA = 0;
    int pointB = 0, pointA = 0;
    // As the two points add up to 3, 3 - toPoint is fromPoint. Each walk enters at the point to be
    // joined and so runs away from the new line to the outer end of its chain.
    if (FollowChain(doc, to, toPoint, endB, pointB) && FollowChain(doc, from, 3 - toPoint, endA, pointA)) {
        const auto* farB = doc.FindScreen(endB);
        const auto* farA = doc.FindScreen(endA);
        // Only two occupied ends can conflict; with one of them free the line is accepted.
        if (HasSocket(*farB, pointB) && HasSocket(*farA, pointA)) {
            const uint16_t socketB = PointSocket(*farB, pointB), socketA = PointSocket(*farA, pointA);
            if (socketA == socketB)
                return 0;
            const LineBoard* boardA = doc.FindLineBoard(socketA);
            const LineBoard* boardB = doc.FindLineBoard(socketB);
            if (boardA && boardB && boardA->kind == boardB->kind)
                return 0;
        }
    }
    design::LogicScreenLineRecord line;
    LineId(line) = doc.nextLineId++;
    SetEnds(line, from, fromPoint, to, toPoint);
    line.lstPoints = corners;
    SetPointLine(*a, fromPoint, LineId(line));
    SetPointLine(*b, toPoint, LineId(line));
    doc.lines.push_back(std::move(line));
    // `line` has been moved from, so the id is read from the stored element.
    return LineId(doc.lines.back());
}

void ChainEditing::RemoveLine(PhysicsScreenDocument& doc, int32_t lineId)
{
    // The points are cleared first and by id, since a point left with the id of a removed line
    // would make FollowChain fail.
    for (auto& s : doc.screens)
        for (int point = 1; point <= 2; ++point)
            if (PointLine(s, point) == lineId)
                SetPointLine(s, point, 0);
    auto& lines = doc.lines;
    lines.erase(std::remove_if(lines.begin(), lines.end(), [lineId](const auto& l) { return LineId(l) == lineId; }),
                lines.end());
}

}  // namespace renquist
