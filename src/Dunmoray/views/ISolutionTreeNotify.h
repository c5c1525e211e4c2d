#pragma once
// What the solution tree tells the editor about the operator's actions; the object is
// always the one of the tree node concerned. The editor's dialog implements it.

class IProperty;

namespace dunmoray {

class ISolutionTreeNotify {
public:
    virtual void OnSelChanged(IProperty* object) = 0;
    virtual void OnContextMenu(IProperty* object, int screenX, int screenY) = 0;
    virtual void OnCopy(IProperty* object) = 0;
    virtual void OnCut(IProperty* object) = 0;
    virtual void OnPaste() = 0;
    virtual void OnMoveUp(IProperty* object) = 0;
    virtual void OnMoveDown(IProperty* object) = 0;
    virtual void OnDelete(IProperty* object) = 0;
    // The node's new label; the answer is not used.
    virtual int OnRename(IProperty* object, const wchar_t* label) = 0;

protected:
    ~ISolutionTreeNotify() = default;
};

}  // namespace dunmoray
