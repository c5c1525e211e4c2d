#pragma once
// The solution tree as the editor's operations use it: the tree shows the solution,
// its screens, their programmes and the programme windows (items are not in it).
// Nodes are found through the objects' ids, which the tree sets when it inserts an
// object. The tree panel implements it; tests use a model of their own.

class IProperty;

class ISolutionTreeMgr {
public:
    // Inserts the object's node under the parent's node directly after `after`'s.
    virtual bool InsertAfter(IProperty* parent, IProperty* after, IProperty* object) = 0;
    // Inserts the object's node as the last child of the parent's node.
    virtual bool AppendChild(IProperty* parent, IProperty* object) = 0;
    // Inserts the object as the last child of the selected node (at the root when
    // nothing is selected) and selects it.
    virtual bool AppendToSelected(IProperty* object) = 0;
    // Removes the object's node; false when the object has no node.
    virtual bool RemoveObject(IProperty* object) = 0;
    // Refreshes the object's label (the solution's shows its screen count).
    virtual void UpdateItemText(IProperty* object) = 0;
    virtual IProperty* GetSelected() = 0;
    virtual IProperty* GetSelectedParent() = 0;
    virtual void Select(IProperty* object) = 0;
    virtual IProperty* GetNextSibling(IProperty* object) = 0;
    virtual IProperty* GetPreviousSibling(IProperty* object) = 0;
    virtual void Clear() = 0;

protected:
    ~ISolutionTreeMgr() = default;
};
