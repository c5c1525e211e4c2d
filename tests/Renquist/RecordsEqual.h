/*
 * Turns each design record into a tuple of the values that count for a test and compares records
 * through one constrained operator==. Nested records go the same way, because std::tuple and
 * std::vector apply == to their elements and find the operator in namespace design by
 * argument-dependent lookup. The tuples hold copies, so nothing in them depends on a temporary. A
 * field added to a record takes part only once it is listed in that record's Fields overload;
 * until then a difference in it goes unnoticed.
 */
#pragma once
// Field-by-field equality of the design records, for round-trip tests: every field
// a file stores takes part, blocks by their bytes. Fields no file stores (canvas
// colours, walk marks) are left out.

#include "common/design/lib/DesignRecords.h"

#include <tuple>
#include <vector>

namespace design {

// Compares blocks by content and not by pointer. A null block yields an empty vector and so equals
// a block of zero bytes.
inline std::vector<uint8_t> Bytes(const Block& block) { return block ? *block : std::vector<uint8_t>(); }

inline auto Fields(const MCBSocketRecord& r) { return std::make_tuple(r.strName, r.ulValue); }
inline auto Fields(const MCBRecord& r)
{
    // usSocketCount is not listed, so a model that declares three sockets but holds two equals one
    // that declares two and holds the same two.
    return std::make_tuple(r.strName, r.sParam1, r.sParam2, r.lParam3, r.sParam4, r.lstSockets);
}
inline auto Fields(const PlnnRecord& r) { return std::make_tuple(r.byParam1, r.byParam2, r.sParam3); }
inline auto Fields(const ModuleDataRecord& m)
{
    return std::make_tuple(m.strName, m.sParam1, m.sParam2, m.sParam3, m.sParam4, m.lParam5, m.lstBytes, m.lParam6,
                           m.lParam7, m.sParam8, m.sParam9, m.sParam10, m.sParam11, m.lParam12, m.sParam13, m.lParam14,
                           m.lParam15, m.sParam16, m.sParam17, m.sParam18, m.sParam19, m.sParam20, m.strText1,
                           m.sParam21, m.strText2, m.lstWords, m.sParam22, m.sParam23, m.sParam24, m.byExtra);
}
inline auto Fields(const HUBRecord& h) { return std::make_tuple(h.lstPlnn, h.sParam1, h.lParam2, h.lParam3, h.lstModules); }
inline auto Fields(const ExecPointRecord& p)
{
    return std::make_tuple(p.sParam1, p.sParam2, p.sParam3, p.lParam4, p.sParam5, p.sParam6, p.sParam7, p.sParam8, p.sParam9);
}
inline auto Fields(const LEDRecord& l)
{
    return std::make_tuple(l.sParam1, l.sParam2, l.sParam3, l.sParam4, l.sParam5, l.sParam6, l.sParam7, l.sParam8,
                           l.sParam9, l.sParam10, l.sParam11, l.byParam12, l.byParam13, l.byParam14, l.lParam15);
}
inline auto Fields(const LayoutRecord& l)
{
    // Copies out the LEDs the run covers, so two runs are equal when their LEDs are, even if they
    // view different lists or different parts of one list.
    const auto span = l.lstLEDs.Span();
    return std::make_tuple(l.lParam1, l.lParam2, l.sParam3, l.sParam4, l.byParam5,
                           std::vector<LEDRecord>(span.begin(), span.end()));
}
inline auto Fields(const BitmapRecord& b) { return std::make_tuple(b.sParam1, b.sParam2, Bytes(b.pData), b.strName); }
inline auto Fields(const ModuleLayoutRecord& m)
{
    return std::make_tuple(m.byHeader, m.lstExecPoints, m.lstLayouts, m.lstBitmaps, m.bitmapA, m.bitmapB);
}
inline auto Fields(const PointVerifyRecord& p) { return std::make_tuple(p.byBlockA, p.lParam1, p.byBlockB, p.lParam2, p.lParam3); }
inline auto Fields(const BoxDesignRecord& b)
{
    // bIsValue decides whether ulValue or pBlockData counts, and the other one is replaced by a
    // constant. Two designs with bIsValue set and ulValue 5 are equal whatever their blocks hold.
    // The flag is compared too, so a design with a value of 0 does not equal one with an empty
    // block.
    return std::make_tuple(b.lParam1, b.lParam2, b.lParam3, b.mcb, b.sParam4, b.sParam5, b.sParam6, b.sParam7, b.sParam8,
                           b.wszName, b.lstHUBs, b.lstModuleLayouts, b.bIsValue, b.bIsValue ? b.ulValue : 0u,
                           b.bIsValue ? std::vector<uint8_t>() : Bytes(b.pBlockData), b.lParam9, b.lParam10, b.lParam11,
                           b.lParam12, b.lParam13, b.lParam14, Bytes(b.pExtraData), Bytes(b.pSDRAMTemplateData),
                           b.ulRegisterTable, b.usRegisterCount, b.fParamValue, b.byParamBlock, b.lstPointVerify, b.byTrailer);
}
inline auto Fields(const ModulePosRecord& p) { return std::make_tuple(p.sParam1, p.sParam2, p.sParam3, p.sParam4, p.lParam5); }
inline auto Fields(const ScreenBoxItem& b)
{
    return std::make_tuple(b.strName, b.lParam1, b.lParam2, b.lParam3, b.sX, b.sY, b.sWidth, b.sHeight, b.lstModulePos,
                           b.sParam4, b.sParam5, b.sParam6, b.sParam7, b.byBlock);
}
inline auto Fields(const LogicScreenLineRecord& l)
{
    return std::make_tuple(l.lstPoints, l.lParam1, l.lParam2, l.sParam3, l.lParam4, l.sParam5);
}
inline auto Fields(const LogicScreenRecord& s)
{
    return std::make_tuple(s.lX, s.lY, s.lParam7, s.lParam8, s.lstBoxes, s.lstLines, s.lParam9, s.sParam10, s.sParam11,
                           s.sParam12, s.lParam13, s.lParam14, s.sParam15, s.sParam16, s.sParam17, s.sParam18, s.sParam19,
                           s.sParam20, s.sParam21, s.sParam22, s.lParam23, s.lParam24, s.lParam25, s.strName, s.mcb,
                           s.byBlock);
}
inline auto Fields(const ValidPixelRecord& v) { return std::make_tuple(v.lParam1, v.lParam2, v.lParam3, v.lParam4); }

// The constraint limits the operator to types that have a Fields overload, so it does not compete
// for other types.
template <typename T>
    requires requires(const T& t) { Fields(t); }
bool operator==(const T& a, const T& b)
{
    // Tuples compare element by element with ==, so fParamValue must match exactly, without a
    // tolerance.
    return Fields(a) == Fields(b);
}

}  // namespace design

// PointRecord lives in the global namespace.
inline bool operator==(const PointRecord& a, const PointRecord& b) { return a.dX == b.dX && a.dY == b.dY; }
