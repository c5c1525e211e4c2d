/*
 * Turns a large-screen file into a screen of the document and wires it to line boards.
 * ImportPortScreen loads through ImportScreen, which gets a reader from the factory and has
 * AddScreen copy what it loaded; it then assigns the port's socket and line board. CombinePorts
 * works on the result of these imports, filling free points or adding the line between two
 * screens. A line board with screenId 0 counts as free throughout, and a point counts as free when
 * it has neither line nor socket.
 */
#include "Renquist/import/PortScreenImport.h"

#include "Renquist/import/RecordsetCopy.h"
#include "Renquist/model/ScreenFields.h"
#include "common/SupportHelpers.h"
#include "common/design/DesignPluginIds.h"

#include <cstring>
#include <memory>

namespace renquist {
namespace {

// Point `point` of the box, in the large screen.
void SetFromBox(design::LogicScreenRecord& s, int screenPoint, const design::ScreenBoxItem& box, int boxPoint)
{
    // Adds the connector's offset to the box position: a box at x 64 with its connector at offset
    // 10 puts the point at x 74.
    SetPoint(s, screenPoint, box.sX + ConnectorX(box, boxPoint), box.sY + ConnectorY(box, boxPoint));
}

// The screen's connection points from its first and last box: a box with no line at
// its connector 1 is entered there, else one with no line at connector 2 there.
void DeriveConnectionPoints(design::LogicScreenRecord& s)
{
    if (s.lstBoxes.empty())
        return;
    // A lone box is both first and last, so its two connectors become the two points whether or
    // not lines are on them.
    if (s.lstBoxes.size() == 1) {
        SetFromBox(s, 1, s.lstBoxes.front(), 1);
        SetFromBox(s, 2, s.lstBoxes.front(), 2);
        return;
    }
    // Connector 1 is preferred when both are free. When both carry a line, neither branch runs and
    // the point keeps its earlier value.
    const auto pick = [&s](int screenPoint, const design::ScreenBoxItem& box) {
        if (InLineId(box) == 0)
            SetFromBox(s, screenPoint, box, 1);
        else if (OutLineId(box) == 0)
            SetFromBox(s, screenPoint, box, 2);
    };
    pick(1, s.lstBoxes.front());
    pick(2, s.lstBoxes.back());
}

}  // namespace

PortScreenImport::ReaderFactory PortScreenImport::FromHost()
{
    // The host is asked at each call of the factory, not when the factory is made, so each import
    // works with a reader of its own.
    return [] {
        return QueryPluginInterface<ILogicLargeScreenDataInterface>(design_ids::kTiberlinClsid,
                                                                     design_ids::IID_LOGIC_LARGE_SCREEN_DATA,
                                                                     GetPluginHost());
    };
}

int PortScreenImport::ImportScreen(PhysicsScreenDocument& doc, const ReaderFactory& readers, const std::wstring& path,
                                   int32_t* screenId)
{
    // An empty factory is handled like one that returns null. The reader is released on return,
    // which is possible because AddScreen copies what it reads into the document.
    ReaderPtr reader(readers ? readers() : nullptr);
    if (!reader)
        return kNoReader;
    if (reader->Load(path.c_str()) != 0)
        return kCannotLoad;
    // The document gains a screen only once loading has succeeded, so kNoReader and kCannotLoad
    // leave it unchanged.
    const int32_t id = AddScreen(doc, *reader);
    if (screenId)
        *screenId = id;
    return kDone;
}

int32_t PortScreenImport::AddScreen(PhysicsScreenDocument& doc, ILogicLargeScreenDataInterface& loaded)
{
    ILogicLargeScreenDataInterface* reader = &loaded;
    design::LogicScreenRecord& s = doc.AddScreen();
    s.lParam23 = reader->GetMajorVersion();
    s.lParam24 = reader->GetMinorVersion();
    s.lParam25 = reader->GetBuildVersion();
    // Copies at most 63 bytes and stops at the first zero byte; without a trailer the block keeps
    // what the new screen had.
    if (const char* identity = reader->GetTrailer())
        std::memcpy(s.byBlock.data(), identity, strnlen(identity, 63));
    Width(s) = reader->GetScreenWidth();
    Height(s) = reader->GetScreenHeight();
    if (const wchar_t* name = reader->GetName())
        s.strName = name;
    if (const wchar_t* model = reader->GetMCBName())
        s.mcb.strName = model;
    s.mcb.sParam1 = reader->GetMCBParam1();
    s.mcb.sParam2 = reader->GetMCBParam2();
    s.mcb.lParam3 = reader->GetMCBParam3();
    s.mcb.sParam4 = reader->GetMCBParam4();
    s.mcb.usSocketCount = reader->GetMCBSocketCount();
    s.mcb.lstSockets = RecordsetCopy::Sockets(reader->GetMCBSocketData());
    s.lstBoxes = RecordsetCopy::Boxes(reader->GetBoxDataList());
    // Needs the boxes already copied, since it reads their positions and line ids; the screen's
    // own lines play no part.
    DeriveConnectionPoints(s);
    s.lstLines = RecordsetCopy::Lines(reader->GetLineList());
    // The trailer serves as the identity. Checking against the growing document drops repeats
    // within this file as well as designs that an earlier import brought in.
    for (auto& design : RecordsetCopy::BoxDesigns(reader->GetBoxDesignDataList()))
        if (!doc.HasBoxDesign(design.byTrailer))
            doc.boxDesigns.push_back(std::move(design));
    return ScreenId(s);
}

int PortScreenImport::ImportPortScreen(PhysicsScreenDocument& doc, const ReaderFactory& readers,
                                       const std::wstring& path, uint16_t port, uint8_t kind, bool useFirstBox)
{
    int32_t id = 0;
    if (const int loaded = ImportScreen(doc, readers, path, &id); loaded != kDone)
        return loaded;
    // The id comes from the import that just succeeded, so the lookup finds the screen.
    design::LogicScreenRecord& s = *doc.FindScreen(id);
    LineBoard* board = doc.FindLineBoard(port);
    // Tested after the load, so a port whose board is taken still leaves the new screen in the
    // document, unwired.
    if (!board || board->screenId != 0)
        return kNoFreeLineBoard;
    const design::ScreenBoxItem* decisive = nullptr;
    if (!s.lstBoxes.empty())
        decisive = useFirstBox ? &s.lstBoxes.front() : &s.lstBoxes.back();
    // Point 1 is taken for a single box or when the deciding box has a line at connector 1;
    // otherwise, also for a screen without boxes, it is point 2.
    if (s.lstBoxes.size() == 1 || (decisive && InLineId(*decisive) != 0))
        SetPointSocket(s, 1, port);
    else
        SetPointSocket(s, 2, port);
    board->kind = kind;
    board->screenId = ScreenId(s);
    return kDone;
}

void PortScreenImport::CombinePorts(PhysicsScreenDocument& doc)
{
    if (doc.screens.size() == 1) {
        design::LogicScreenRecord& s = doc.screens.front();
        for (LineBoard& board : doc.lineBoards) {
            // Boards already wired by an import are passed over, as are sockets above 1. The
            // board's kind is not changed here.
            if (board.screenId != 0 || board.socketIndex > 1)
                continue;
            board.screenId = ScreenId(s);
            // The socket goes to a free point; a screen whose two points are taken
            // keeps them (one socket per point).
            if (!HasSocket(s, 1))
                SetPointSocket(s, 1, board.socketIndex);
            else if (!HasSocket(s, 2))
                SetPointSocket(s, 2, board.socketIndex);
        }
        return;
    }
    if (doc.screens.size() != 2)
        return;
    design::LogicScreenRecord& a = doc.screens[0];
    design::LogicScreenRecord& b = doc.screens[1];
    // With both points free, lastWins gives 2 and otherwise 1, so the usual line leaves the first
    // screen at its end point and enters the second at its start point. 0 means that no point is
    // free.
    const auto freePoint = [](const design::LogicScreenRecord& s, bool lastWins) {
        int found = 0;
        for (int point = 1; point <= 2; ++point)
            if (PointLine(s, point) == 0 && !HasSocket(s, point) && (lastWins || found == 0))
                found = point;
        return found;
    };
    const int from = freePoint(a, true);
    const int to = freePoint(b, false);
    if (from == 0 || to == 0)
        return;
    design::LogicScreenLineRecord line;
    LineId(line) = doc.nextLineId++;
    SetEnds(line, ScreenId(a), from, ScreenId(b), to);
    // Points are stored relative to their screen, so the screen position is added: a screen at x
    // 200 with its point at x 50 gives a line end at x 250.
    line.lstPoints = {{static_cast<double>(a.lX + PointX(a, from)), static_cast<double>(a.lY + PointY(a, from))},
                      {static_cast<double>(b.lX + PointX(b, to)), static_cast<double>(b.lY + PointY(b, to))}};
    // Both screens must carry the line's id as well, since a walk along the chain finds its next
    // line through the points.
    SetPointLine(a, from, LineId(line));
    SetPointLine(b, to, LineId(line));
    doc.lines.push_back(std::move(line));
}

}  // namespace renquist
