/*
 * Walks nested lists depth first, one cursor per list, with every value read passed to Sink. A
 * Walk function takes over the recordset it is given and releases it on return, so callers pass a
 * fresh one and don't touch it afterwards. Child lists are fetched anew for each parent row and
 * released before the parent moves on. A null list counts as empty at every level. Arrays that
 * getters hand out as the caller's are freed here with delete[].
 */
#pragma once
// Walks every recordset reachable from a box design list or a line board list and
// reads every getter, so that a harness reaches all data a damaged file produced.

#include "common/design/DesignRecordsets.h"

namespace fuzzwalk {

// Releases a recordset at the end of a scope.
template <typename T>
struct Hold {
    // May be null: loops test it before use, and the destructor skips it.
    T* p;
    explicit Hold(T* object) : p(object) {}
    ~Hold()
    {
        if (p != nullptr)
            p->Release();
    }
    // A copy would call Release a second time for the same reference.
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
};

// Keeps the getter reads alive: the sum goes through a volatile, so the compiler cannot drop them
// as unused results.
inline void Sink(long long value)
{
    static volatile long long sink;
    sink = sink + value;
}

inline void WalkBitmaps(IBitmapDataRecordset* bitmaps)
{
    Hold<IBitmapDataRecordset> hold(bitmaps);
    // A null list makes `on` false before any call; a false MoveFirst likewise ends the walk with
    // no row read.
    for (bool on = bitmaps != nullptr && bitmaps->MoveFirst(); on; on = bitmaps->MoveNext()) {
        // The array belongs to the caller, so it is freed for each row; delete[] accepts null for
        // a row without data.
        delete[] bitmaps->GetData();
        Sink(bitmaps->GetDataLength() + bitmaps->GetParam1() + bitmaps->GetName()[0]);
    }
}

inline void WalkBoxDesigns(IBoxDesignDataListInterface* boxes)
{
    Hold<IBoxDesignDataListInterface> hold(boxes);
    for (bool on = boxes != nullptr && boxes->MoveFirst(); on; on = boxes->MoveNext()) {
        delete[] boxes->GetSDRAMTemplateData();
        delete[] boxes->GetRegisterTable();
        uint8_t* block = nullptr;
        Sink(boxes->GetValueOrBlock(&block));
        delete[] block;
        Sink(boxes->GetExtraData(&block));
        delete[] block;
        // Index 8191 needs a parameter block of at least 8192 elements. Reading the far end lets a
        // memory checker notice a shorter one.
        Sink(boxes->GetName()[0] + boxes->GetMCBName()[0] + boxes->GetParamBlock()[8191]);
        // This holder and those below live for one box row. They are destroyed in reverse order at
        // the end of the loop body, before boxes->MoveNext() runs, and the box list itself goes
        // last.
        Hold<IMCBSocketDataInterface> sockets(boxes->GetMCBSocketData());
        // No MoveFirst here: the list is read from the row it stands on when handed out, and
        // MoveNext only decides whether another follows. The same form serves the other child
        // lists.
        for (bool s = sockets.p != nullptr; s; s = sockets.p->MoveNext())
            Sink(sockets.p->GetName()[0] + sockets.p->GetValue());
        Hold<IBoxModuleByPointVerifyInterface> pv(boxes->GetPointVerifyList());
        // The fixed indices 23 and 63 again touch the far end, for blocks of 24 and 64 elements.
        for (bool s = pv.p != nullptr; s; s = pv.p->MoveNext())
            Sink(pv.p->GetBlockA()[23] + pv.p->GetBlockB()[63] + pv.p->GetParam1());
        Hold<IHUBListDataInterface> hubs(boxes->GetHUBList());
        for (bool h = hubs.p != nullptr; h; h = hubs.p->MoveNext()) {
            // Declared inside the loop, so the lists of one hub are released before the next hub
            // is reached.
            Hold<IPlnnListDataInterface> pins(hubs.p->GetPlnnList());
            for (bool s = pins.p != nullptr; s; s = pins.p->MoveNext())
                Sink(pins.p->GetParam3());
            Hold<IModuleDataInterface> modules(hubs.p->GetModuleList());
            for (bool m = modules.p != nullptr; m; m = modules.p->MoveNext()) {
                delete[] modules.p->GetBytes();
                delete[] modules.p->GetWords();
                Sink(modules.p->GetName()[0] + modules.p->GetText1()[0] + modules.p->GetExtra()[63]);
            }
        }
        Hold<IModuleLayoutDataInterface> layouts(boxes->GetModuleLayoutList());
        for (bool l = layouts.p != nullptr; l; l = layouts.p->MoveNext()) {
            Hold<IExecPointDataRecordset> points(layouts.p->GetExecPointList());
            for (bool s = points.p != nullptr; s; s = points.p->MoveNext())
                Sink(points.p->GetParam4());
            Hold<ILayoutDataRecordset> entries(layouts.p->GetLayoutList());
            // Three levels below the box: each layout entry has its own LED list, held only while
            // that entry is current.
            for (bool e = entries.p != nullptr; e; e = entries.p->MoveNext()) {
                Hold<ILEDDataRecordset> leds(entries.p->GetLEDList());
                for (bool s = leds.p != nullptr; s; s = leds.p->MoveNext())
                    Sink(leds.p->GetParam15());
            }
            // Passed without a Hold, since WalkBitmaps releases what it receives; holding them
            // here too would release them twice.
            WalkBitmaps(layouts.p->GetBitmapList());
            WalkBitmaps(layouts.p->GetBitmapA());
            WalkBitmaps(layouts.p->GetBitmapB());
        }
    }
}

inline void WalkScreenBoxes(ILogicLargeScreenBoxDataListInterface* boxes)
{
    Hold<ILogicLargeScreenBoxDataListInterface> hold(boxes);
    // Starts at the current row, unlike WalkBoxDesigns, which calls MoveFirst.
    for (bool on = boxes != nullptr; on; on = boxes->MoveNext()) {
        Sink(boxes->GetX() + boxes->GetWidth() + boxes->GetName()[0] + boxes->GetBlock()[63]);
        Hold<IModulePosDataInterface> positions(boxes->GetModulePosList());
        for (bool s = positions.p != nullptr; s; s = positions.p->MoveNext())
            Sink(positions.p->GetParam5());
    }
}

inline void WalkLines(ILogicLargeScreenLineListInterface* lines)
{
    Hold<ILogicLargeScreenLineListInterface> hold(lines);
    for (bool on = lines != nullptr; on; on = lines->MoveNext()) {
        // The points are a caller-owned array, freed unread; only the count and a parameter reach
        // Sink.
        delete[] lines->GetPoints();
        Sink(lines->GetPointCount() + lines->GetParam4());
    }
}

inline void WalkLineBoards(ILineboradDataInterface* boards)
{
    Hold<ILineboradDataInterface> hold(boards);
    for (bool on = boards != nullptr; on; on = boards->MoveNext()) {
        delete[] boards->GetWords();
        Hold<IPhysicsScreenValidPixelInterface> pixels(boards->GetValidPixelList());
        for (bool s = pixels.p != nullptr; s; s = pixels.p->MoveNext())
            Sink(pixels.p->GetParam4());
        Hold<ILogicScreenDataInterface> screens(boards->GetLogicScreenList());
        for (bool s = screens.p != nullptr; s; s = screens.p->MoveNext()) {
            Sink(screens.p->GetX() + screens.p->GetParam7() + screens.p->GetName()[0] + screens.p->GetBlock()[63]);
            // Ownership of both lists passes to the callee, while the socket list below is walked
            // in place and needs its own Hold.
            WalkScreenBoxes(screens.p->GetBoxDataList());
            WalkLines(screens.p->GetLineList());
            Hold<IMCBSocketDataInterface> sockets(screens.p->GetMCBSocketData());
            for (bool k = sockets.p != nullptr; k; k = sockets.p->MoveNext())
                Sink(sockets.p->GetValue());
        }
    }
}

}  // namespace fuzzwalk
