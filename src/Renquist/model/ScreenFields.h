#pragma once
// Named access to the fields of the shared design records as the physical-screen
// designer uses them. The records (common/design/lib) name their fields by their
// place; the designer reads and writes them through these names only.
//
//   large screen (LogicScreenRecord)      box (ScreenBoxItem)        line (LogicScreenLineRecord)
//   lParam7, lParam8   width, height      lParam1   box id           lParam1  line id
//   lParam9            id                 lParam2   in-line id       lParam2  from id
//   sParam10, 11       socket at point    lParam3   out-line id      sParam3  from point
//                      1 and 2 (0xFFFF)   sX .. sHeight geometry     lParam4  to id
//   sParam12           entry point        sParam4 .. 7 connector     sParam5  to point
//   lParam13, 14       line at point 1, 2              positions
//   sParam19 .. 22     point 1 x, y, point 2 x, y

#include "common/design/lib/DesignRecords.h"

#include <cstdint>

namespace renquist {

using design::LogicScreenLineRecord;
using design::LogicScreenRecord;
using design::ScreenBoxItem;

constexpr uint16_t kNoSocket = 0xFFFF;

// Large screen.
inline int32_t& ScreenId(LogicScreenRecord& s) { return s.lParam9; }
inline int32_t ScreenId(const LogicScreenRecord& s) { return s.lParam9; }
inline int32_t& Width(LogicScreenRecord& s) { return s.lParam7; }
inline int32_t Width(const LogicScreenRecord& s) { return s.lParam7; }
inline int32_t& Height(LogicScreenRecord& s) { return s.lParam8; }
inline int32_t Height(const LogicScreenRecord& s) { return s.lParam8; }
// The socket wired at connection point 1 or 2; kNoSocket when none.
inline uint16_t PointSocket(const LogicScreenRecord& s, int point)
{
    return static_cast<uint16_t>(point == 1 ? s.sParam10 : s.sParam11);
}
inline void SetPointSocket(LogicScreenRecord& s, int point, uint16_t socket)
{
    (point == 1 ? s.sParam10 : s.sParam11) = static_cast<int16_t>(socket);
}
inline bool HasSocket(const LogicScreenRecord& s, int point) { return PointSocket(s, point) != kNoSocket; }
inline uint16_t EntryPoint(const LogicScreenRecord& s) { return static_cast<uint16_t>(s.sParam12); }
inline void SetEntryPoint(LogicScreenRecord& s, uint16_t point) { s.sParam12 = static_cast<int16_t>(point); }
// The id of the document line at connection point 1 or 2; 0 when none.
inline int32_t PointLine(const LogicScreenRecord& s, int point) { return point == 1 ? s.lParam13 : s.lParam14; }
inline void SetPointLine(LogicScreenRecord& s, int point, int32_t lineId) { (point == 1 ? s.lParam13 : s.lParam14) = lineId; }
inline int LineCount(const LogicScreenRecord& s) { return (s.lParam13 != 0 ? 1 : 0) + (s.lParam14 != 0 ? 1 : 0); }
// Connection point 1 or 2 inside the screen, in pixels.
inline int PointX(const LogicScreenRecord& s, int point) { return static_cast<uint16_t>(point == 1 ? s.sParam19 : s.sParam21); }
inline int PointY(const LogicScreenRecord& s, int point) { return static_cast<uint16_t>(point == 1 ? s.sParam20 : s.sParam22); }
inline void SetPoint(LogicScreenRecord& s, int point, int x, int y)
{
    (point == 1 ? s.sParam19 : s.sParam21) = static_cast<int16_t>(x);
    (point == 1 ? s.sParam20 : s.sParam22) = static_cast<int16_t>(y);
}

// Box.
inline int32_t& BoxId(ScreenBoxItem& b) { return b.lParam1; }
inline int32_t BoxId(const ScreenBoxItem& b) { return b.lParam1; }
inline int32_t InLineId(const ScreenBoxItem& b) { return b.lParam2; }
inline int32_t OutLineId(const ScreenBoxItem& b) { return b.lParam3; }
// The box's connector 1 or 2 relative to the box.
inline int ConnectorX(const ScreenBoxItem& b, int point) { return static_cast<uint16_t>(point == 1 ? b.sParam4 : b.sParam6); }
inline int ConnectorY(const ScreenBoxItem& b, int point) { return static_cast<uint16_t>(point == 1 ? b.sParam5 : b.sParam7); }

// Line.
inline int32_t& LineId(LogicScreenLineRecord& l) { return l.lParam1; }
inline int32_t LineId(const LogicScreenLineRecord& l) { return l.lParam1; }
inline int32_t FromId(const LogicScreenLineRecord& l) { return l.lParam2; }
inline int FromPoint(const LogicScreenLineRecord& l) { return static_cast<uint16_t>(l.sParam3); }
inline int32_t ToId(const LogicScreenLineRecord& l) { return l.lParam4; }
inline int ToPoint(const LogicScreenLineRecord& l) { return static_cast<uint16_t>(l.sParam5); }
// The walk mark the connection check gives a line it follows, and the colour a
// marked line is drawn in (a COLORREF of one byte: 255, red, unless set); neither is
// stored in the file.
inline uint8_t& LineMark(LogicScreenLineRecord& l) { return l.byTail[16]; }
inline uint8_t LineMark(const LogicScreenLineRecord& l) { return l.byTail[16]; }
inline uint8_t& LineMarkColour(LogicScreenLineRecord& l) { return l.byTail[17]; }
inline uint8_t LineMarkColour(const LogicScreenLineRecord& l) { return l.byTail[17]; }
inline void SetEnds(LogicScreenLineRecord& l, int32_t fromId, int fromPoint, int32_t toId, int toPoint)
{
    l.lParam2 = fromId;
    l.sParam3 = static_cast<int16_t>(fromPoint);
    l.lParam4 = toId;
    l.sParam5 = static_cast<int16_t>(toPoint);
}

}  // namespace renquist
