#pragma once
// The row sets of the object kinds, one entry per type code: whether an object serves
// the kind's interface, the builder, the refresher and the applier. Kinds whose rows
// depend on more than the mask can tell (single-line text) have no refresher: their
// set is built again instead.

#include "common/widgets/PropertyGridRow.h"

class IProperty;

namespace silvaro {

class PanelCore;

struct RowSet {
    int type;
    const char* interfaceName;
    bool (*serves)(IProperty* object);
    bool (*show)(PanelCore& panel, IProperty* object);
    bool (*update)(PanelCore& panel, IProperty* object, int mask);  // null: show again
    void (*apply)(PanelCore& panel, IProperty* object, propgrid::PropertyRow& row);  // null: none
    // Which rows an object of the kind has, when that varies within the kind (an
    // Office document's type); objects of different layouts never share rows.
    int (*layout)(IProperty* object) = nullptr;
};

// The entry of a type code; null for a code without a row set.
const RowSet* RowSetOf(int type);

// One declaration per kind (their sources are named after them).
bool ShowSolutionRows(PanelCore& panel, IProperty* object);
bool UpdateSolutionRows(PanelCore& panel, IProperty* object, int mask);
void ApplySolutionRow(PanelCore& panel, IProperty* object, propgrid::PropertyRow& row);
bool ShowScreenRows(PanelCore& panel, IProperty* object);
bool UpdateScreenRows(PanelCore& panel, IProperty* object, int mask);
void ApplyScreenRow(PanelCore& panel, IProperty* object, propgrid::PropertyRow& row);
bool ShowProgramWndRows(PanelCore& panel, IProperty* object);
bool UpdateProgramWndRows(PanelCore& panel, IProperty* object, int mask);
void ApplyProgramWndRow(PanelCore& panel, IProperty* object, propgrid::PropertyRow& row);
bool ShowProgramRows(PanelCore& panel, IProperty* object);
bool UpdateProgramRows(PanelCore& panel, IProperty* object, int mask);
void ApplyProgramRow(PanelCore& panel, IProperty* object, propgrid::PropertyRow& row);
bool ShowTextRows(PanelCore& panel, IProperty* object);
bool UpdateTextRows(PanelCore& panel, IProperty* object, int mask);
void ApplyTextRow(PanelCore& panel, IProperty* object, propgrid::PropertyRow& row);
bool ShowFlashRows(PanelCore& panel, IProperty* object);
bool UpdateFlashRows(PanelCore& panel, IProperty* object, int mask);
void ApplyFlashRow(PanelCore& panel, IProperty* object, propgrid::PropertyRow& row);
bool ShowOfficeRows(PanelCore& panel, IProperty* object);
bool UpdateOfficeRows(PanelCore& panel, IProperty* object, int mask);
void ApplyOfficeRow(PanelCore& panel, IProperty* object, propgrid::PropertyRow& row);
bool ShowPictureRows(PanelCore& panel, IProperty* object);
bool UpdatePictureRows(PanelCore& panel, IProperty* object, int mask);
void ApplyPictureRow(PanelCore& panel, IProperty* object, propgrid::PropertyRow& row);
bool ShowMediaRows(PanelCore& panel, IProperty* object);
bool UpdateMediaRows(PanelCore& panel, IProperty* object, int mask);
void ApplyMediaRow(PanelCore& panel, IProperty* object, propgrid::PropertyRow& row);
bool ShowVideoInputRows(PanelCore& panel, IProperty* object);
bool UpdateVideoInputRows(PanelCore& panel, IProperty* object, int mask);
void ApplyVideoInputRow(PanelCore& panel, IProperty* object, propgrid::PropertyRow& row);
bool ShowLineTXTRows(PanelCore& panel, IProperty* object);
void ApplyLineTXTRow(PanelCore& panel, IProperty* object, propgrid::PropertyRow& row);
bool ShowDateTimeRows(PanelCore& panel, IProperty* object);
bool UpdateDateTimeRows(PanelCore& panel, IProperty* object, int mask);
void ApplyDateTimeRow(PanelCore& panel, IProperty* object, propgrid::PropertyRow& row);
bool ShowCalTimeRows(PanelCore& panel, IProperty* object);
bool UpdateCalTimeRows(PanelCore& panel, IProperty* object, int mask);
void ApplyCalTimeRow(PanelCore& panel, IProperty* object, propgrid::PropertyRow& row);

}  // namespace silvaro
