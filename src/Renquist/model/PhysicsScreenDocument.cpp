/*
 * Holds the design's lists and hands out and looks up the ids that tie them together. Ids start at
 * 1, which leaves 0 free to mean "none" in the links between screens, lines and boards. Lookups
 * are linear searches returning pointers into the vectors, so a result is valid only until its
 * list is changed.
 */
#include "Renquist/model/PhysicsScreenDocument.h"

#include "Renquist/model/ScreenFields.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace renquist {

// The returned reference lasts only until `screens` grows again; keep the id for longer use.
design::LogicScreenRecord& PhysicsScreenDocument::AddScreen()
{
    design::LogicScreenRecord& screen = screens.emplace_back();
    ScreenId(screen) = nextLogicScreenId++;
    SetPointSocket(screen, 1, kNoSocket);
    SetPointSocket(screen, 2, kNoSocket);
    return screen;
}

// The counters restart at 1, so the screens and lines must go in the same step, or a new entry
// could share an id with an old one. Board screenIds are zeroed for the same reason: an old id
// could otherwise match a new screen.
void PhysicsScreenDocument::ClearDesign()
{
    boxDesigns.clear();
    screens.clear();
    lines.clear();
    nextLineId = 1;
    nextLogicScreenId = 1;
    for (LineBoard& board : lineBoards)
        board.screenId = 0;
}

// Needs header.controller to be set first. Existing boards are dropped along with their wiring,
// and socketIndex becomes the position in lstSockets, counted from 0.
void PhysicsScreenDocument::RebuildLineBoards()
{
    lineBoards.clear();
    const size_t count = header.controller.lstSockets.size();
    for (size_t i = 0; i < count; ++i) {
        LineBoard board;
        board.socketIndex = static_cast<uint16_t>(i);
        lineBoards.push_back(board);
    }
}

design::LogicScreenRecord* PhysicsScreenDocument::FindScreen(int32_t id)
{
    // The const overload does the search. Casting const away is legal here because this object is
    // itself not const.
    return const_cast<design::LogicScreenRecord*>(std::as_const(*this).FindScreen(id));
}

const design::LogicScreenRecord* PhysicsScreenDocument::FindScreen(int32_t id) const
{
    if (id == 0)
        return nullptr;
    const auto it = std::find_if(screens.begin(), screens.end(), [id](const auto& s) { return ScreenId(s) == id; });
    return it == screens.end() ? nullptr : &*it;
}

design::LogicScreenLineRecord* PhysicsScreenDocument::FindLine(int32_t id)
{
    return const_cast<design::LogicScreenLineRecord*>(std::as_const(*this).FindLine(id));
}

const design::LogicScreenLineRecord* PhysicsScreenDocument::FindLine(int32_t id) const
{
    // 0 marks a point without a line, so it is answered without a search.
    if (id == 0)
        return nullptr;
    const auto it = std::find_if(lines.begin(), lines.end(), [id](const auto& l) { return LineId(l) == id; });
    return it == lines.end() ? nullptr : &*it;
}

LineBoard* PhysicsScreenDocument::FindLineBoard(uint16_t socketIndex)
{
    return const_cast<LineBoard*>(std::as_const(*this).FindLineBoard(socketIndex));
}

const LineBoard* PhysicsScreenDocument::FindLineBoard(uint16_t socketIndex) const
{
    const auto it = std::find_if(lineBoards.begin(), lineBoards.end(),
                                 [socketIndex](const LineBoard& b) { return b.socketIndex == socketIndex; });
    return it == lineBoards.end() ? nullptr : &*it;
}

bool PhysicsScreenDocument::HasBoxDesign(const std::array<uint8_t, 64>& identity) const
{
    // Compared as text: the bytes up to the first zero.
    const auto text = [](const std::array<uint8_t, 64>& bytes) {
        // strnlen stops at 64 bytes, so an identity that fills the whole array needs no closing
        // zero.
        return std::string(reinterpret_cast<const char*>(bytes.data()), strnlen(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    };
    const std::string wanted = text(identity);
    return std::any_of(boxDesigns.begin(), boxDesigns.end(),
                       [&](const design::BoxDesignRecord& d) { return text(d.byTrailer) == wanted; });
}

}  // namespace renquist
