#pragma once
// Copies of the records a large-screen reader serves through its recordsets, made
// field by field into the designer's records. Every recordset and every array the
// getters hand out is released or freed here.

#include "common/design/DesignRecordsets.h"
#include "common/design/lib/DesignRecords.h"

#include <vector>

namespace renquist {

class RecordsetCopy {
public:
    static std::vector<design::MCBSocketRecord> Sockets(IMCBSocketDataInterface* list);
    static std::vector<design::ScreenBoxItem> Boxes(ILogicLargeScreenBoxDataListInterface* list);
    static std::vector<design::LogicScreenLineRecord> Lines(ILogicLargeScreenLineListInterface* list);
    static std::vector<design::BoxDesignRecord> BoxDesigns(IBoxDesignDataListInterface* list);
};

}  // namespace renquist
