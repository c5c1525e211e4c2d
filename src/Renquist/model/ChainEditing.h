#pragma once
// The editing rules of the wiring: a connection line joins the end point (2) of one
// large screen to the start point (1) of another, both free; a socket goes to a free
// end of a chain. The two free ends of one chain never carry the same socket, nor
// two masters or two auxiliaries:
//
//     P0 master ──▶ [1 A 2] ──── [1 B 2] ◀── P1 auxiliary     accepted
//     P0 master ──▶ [1 A 2] ──── [1 B 2] ◀── P1 master        refused

#include "Renquist/model/PhysicsScreenDocument.h"

#include <cstdint>

namespace renquist {

class ChainEditing {
public:
    // The port menu's commands for a design of `boards` line boards: socket i as
    // master kFirstPortCommand + 2i, as auxiliary kFirstPortCommand + 2i + 1, and
    // the clear command kFirstPortCommand + 2 boards.
    static constexpr int kFirstPortCommand = 4095;
    static int MasterCommand(int socket) { return kFirstPortCommand + 2 * socket; }
    static int AuxiliaryCommand(int socket) { return kFirstPortCommand + 2 * socket + 1; }
    static int ClearCommand(int boards) { return kFirstPortCommand + 2 * boards; }

    // Walks from `screen` entered at `point` through its other point along the
    // lines to the chain's free end. False when a line has the same screen at both
    // ends or leads nowhere.
    static bool FollowChain(const PhysicsScreenDocument& doc, int32_t screen, int point, int32_t& endScreen,
                            int& endPoint);
    static bool CanAssignPort(const PhysicsScreenDocument& doc, int32_t screen, int point, bool master, uint16_t socket);
    // Runs a port menu command on point `point` of `screen`; true when the design
    // changed.
    static bool RunPortCommand(PhysicsScreenDocument& doc, int32_t screen, int point, int command);
    // Adds the line from point `fromPoint` of `from` to point `toPoint` of `to`
    // through `corners` (design pixels, the ends included) when the rules accept it;
    // its id, or 0 when it is refused.
    static int32_t AddLine(PhysicsScreenDocument& doc, int32_t from, int fromPoint, int32_t to, int toPoint,
                           const std::vector<PointRecord>& corners);
    // Removes the line and frees the points it joined.
    static void RemoveLine(PhysicsScreenDocument& doc, int32_t lineId);
    // True when the point has neither a line nor a socket.
    static bool IsFreePoint(const design::LogicScreenRecord& s, int point);
};

}  // namespace renquist
