#pragma once
// The texts of the cell designer, from the module's language files (section
// "Tesmara"), each with the text shown when the language service has none.

#include "Tesmara/cell/CellModel.h"

#include <QString>

#include <array>

namespace tesmara {

enum class CellText {
    Title, Frame, SizeLabel, LampSize, LampSizeFormat, AddRed, AddGreen, AddBlue, ShowInfo, HideInfo,
    Delete, Merge, Separate, Browse, Ok, Exit, LedTotal, LogicalCell, LedSize, LedPixels, LedPlace,
    CellSizeRange, CheckCellSize, ChooseCell, ChooseLight, LampMissing, SelectLed, MergeTooFew, MergeColours,
    SeparateNone, EmptyCell, OpenFailed,
    Count
};

struct CellTextEntry {
    CellText id;
    const wchar_t* key;
    const char* fallback;  // UTF-8
};

// Every text in the order of CellText.
const std::array<CellTextEntry, size_t(CellText::Count)>& CellTextTable();
QString CellDesignText(CellText id);
// What the user reads for a message of the cell design (none: empty).
QString CellMessageText(const CellModel::Outcome& outcome);

}  // namespace tesmara
