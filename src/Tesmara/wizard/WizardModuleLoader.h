#pragma once
// The module the intelligent-setting wizard hands the module designer with
// notification 18, turned into the designer's own record and document: the module's
// information (40 pins, the scan interval as scan rows, the size, the name and the
// two chips), the wizard's default socket (the data lines first, then clock, latch
// and OE, then the address lines or the row-driver signals of a scan chip with bit
// 4), the cells of the whole module in the work area, and the walk parameters of its
// channels.

#include "Tesmara/document/ModuleDocument.h"
#include "Tesmara/layout/ModuleParameterRecord.h"
#include "Tesmara/wizard/ModuleSettingRecord.h"

namespace tesmara {

class WizardModuleLoader {
public:
    static ModuleParameterRecord ToParameterRecord(const ModuleSettingRecord& module);
    // A new document of the record's module (its background sized, no picture).
    static ModuleDocument ToDocument(const ModuleParameterRecord& record);
    // What the wizard reads again once the layout is made: the module's size and its
    // points per data group and per scan.
    static void WriteBack(const ModuleParameterRecord& record, ModuleSettingRecord& module);
};

}  // namespace tesmara
