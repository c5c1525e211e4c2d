#pragma once
// The module the intelligent-setting wizard hands the module designer with
// notification 18, turned into the designer's own record and document: the module's
// information (40 pins, the scan interval as scan rows, the size, the name and the
// two chips), the socket of the pin library the user chose (its pins and signals as
// the file has them) or else the wizard's default socket of 40 pins (the data lines
// first, then clock, latch and OE, then the address lines or the row-driver signals
// of a scan chip with bit 4), the cells of the whole module in the work area, and the walk parameters of its
// channels.

#include "Tesmara/document/ModuleDocument.h"
#include "Tesmara/layout/ModuleParameterRecord.h"
#include "Tesmara/wizard/ModuleSettingRecord.h"

namespace tesmara {

class WizardModuleLoader {
public:
    static ModuleParameterRecord ToParameterRecord(const ModuleSettingRecord& module);
    // A new document of the record's module (its background sized, no picture), on
    // `socket` when one is given.
    static ModuleDocument ToDocument(const ModuleParameterRecord& record, const SocketPins* socket = nullptr);
    // What the wizard reads again once the layout is made: the module's size and its
    // points per data group and per scan.
    static void WriteBack(const ModuleParameterRecord& record, ModuleSettingRecord& module);
};

}  // namespace tesmara
