#pragma once
// What the box grid of the controller management dialog takes from elsewhere:
// - IBoxGridModel: the grid's table model (rows = boxes, columns = the column set
//   of boxgrid), which updates its own cells from the link core; the dialog only
//   places and shows it. Model row r is grid row r + 1 (grid row 0 is the header),
//   model column c grid column c + 1 (grid column 0 the row numbers).
// - IBoxGridCommands: the box operations the context menu starts that belong to
//   other dialogs and tasks (gamma and brightness panels, the box-number editor,
//   correction data, colour correction, the SDRAM task, the disconnect-line mode).

#include "Halvern/models/BoxGridMenu.h"

#include <cstdint>
#include <string>
#include <vector>

class QAbstractItemModel;
class ControlDialogModel;

class IBoxGridModel {
public:
    virtual ~IBoxGridModel() = default;
    virtual QAbstractItemModel* ItemModel() = 0;
    // Sets the column set (header keys of grid columns 1, 2, ...) and empties the rows.
    virtual void SetColumns(const std::vector<const wchar_t*>& headerKeys) = 0;
    // Lists the boxes of the loaded screen (with a driver file) or the cards of the
    // sending card's ports (without one).
    virtual void ShowBoxes(ControlDialogModel& dialog) = 0;
    // Brings the listed boxes' cells up to what detection has found since (takes the
    // device lock); a model that lists no boxes of its own does nothing.
    virtual void RefreshBoxes(ControlDialogModel&) {}
    // Lets go of whatever the model keeps hooked to the dialog's model (the scan's
    // card rows); a dialog that owns its model calls it before the model goes.
    virtual void Release() {}
    // The cell's data: low 16 bits the receiver index, upper 16 bits 0 for port 0.
    virtual uint32_t CellData(int modelRow, int modelColumn) const = 0;
};

class IBoxGridCommands {
public:
    virtual ~IBoxGridCommands() = default;
    // The gamma and brightness popups for the cards of the selected cells of their
    // column (none when the selection is not a run of cells of that one column).
    virtual void AdjustGamma(const std::vector<uint16_t> receivers[2]) = 0;
    virtual void AdjustBrightness(const std::vector<uint16_t> receivers[2]) = 0;
    // The box-number editor for the box; `titlePrefix` is its type text.
    virtual void EditBoxNumber(const std::wstring& titlePrefix, const std::wstring& currentNumber) = 0;
    virtual void ColourCorrection() = 0;
    // The user gamma table editor, which writes every connected controller.
    virtual void UserGammaTable() = 0;
    virtual void WriteReceiverSdramData() = 0;
    virtual void SetBreakLineMode(uint8_t mode, const std::vector<uint16_t> receivers[2]) = 0;
};
