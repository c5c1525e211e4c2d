#pragma once
// The type data of every box design of the loaded driver, in design order, where
// the link steps, the box-template verification and the pixel colour correction
// look a box up by its design link. A type holds its design's SDRAM box template
// in its three parts (template data, register table, module block) with the CRCs
// a card reports of that image, its template number (the design's place from 1),
// its box template data for 0x280000 (the design's 512 KB memory image) and the
// size of its correction and verify data (the design's verify memory size).

#include "Halvern/detect/BoxTypeData.h"

#include <list>
#include <vector>

struct BoxDesignRecord;
struct LogicScreenBoxRecord;

class BoxTypeTable {
public:
    // Replaces the types by those of `designs` (empty: no box has a type).
    void Build(const std::list<BoxDesignRecord>& designs);
    // The type of the box's design; null when the box has no design.
    const BoxTypeData* TypeOf(const LogicScreenBoxRecord& box) const;
    size_t Size() const { return m_types.size(); }

private:
    std::vector<BoxTypeData> m_types;
};
