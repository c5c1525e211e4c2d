#pragma once
// The explorer view as the editor's operations use it: it shows the children of the
// current object as rows, each row carrying its object, and keeps the selection mark
// (SetSelected) of the objects of its selected rows.

#include <vector>

class IProperty;

class IEditorExplorer {
public:
    // True when the explorer view's window has the keyboard focus.
    virtual bool HasFocus() const = 0;
    // The objects of the selected rows, in selection order.
    virtual std::vector<IProperty*> SelectedObjects() const = 0;
    virtual void ClearSelection() = 0;
    // Removes the row of the object.
    virtual void RemoveRow(IProperty* object) = 0;
    // Removes every row.
    virtual void ClearRows() = 0;
    // Removes every row and forgets the object whose children it showed: the
    // solution's objects are going.
    virtual void ForgetObjects() = 0;
    // Ends a series of row removals (lays the rows out again).
    virtual void FinishRefill() = 0;
    virtual bool IsFirstRow(IProperty* object) const = 0;
    virtual bool IsLastRow(IProperty* object) const = 0;
    virtual void Redraw() = 0;

protected:
    ~IEditorExplorer() = default;
};
